/*
 * Opens a TCP socket to the local server, turns it into a TLS connection on request, and moves
 * bytes under deadlines that the test sets. The constructor leaves fd_ at -1 when it fails;
 * startTls fills tls_, and from then on reads and writes go through OpenSSL instead of recv and
 * send. Deadlines are points on the steady clock, turned into poll timeouts again before each
 * wait, so many small reads cannot stretch a limit. Two free functions at the end deal with the
 * memory and open-file limits of processes.
 */
#include "tests/server/support/RawConnection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gloomward::test {
namespace {

// Port 0 leaves the choice of a port to the kernel, which is how the source side uses this.
sockaddr_in loopback(const std::string& address, int port) {
  sockaddr_in socketAddress{};
  socketAddress.sin_family = AF_INET;
  socketAddress.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr);
  return socketAddress;
}

// Never below 0, because a negative timeout would make poll wait for ever. Part milliseconds are
// cut off, so 0.9 ms left counts as 0, which callers take as the end.
int millisecondsLeft(std::chrono::steady_clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

}  // namespace

RawConnection::RawConnection(int port, const std::string& sourceAddress) {
  // A server that closes while the test still writes must fail the write, not kill the test.
  std::signal(SIGPIPE, SIG_IGN);
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return;
  const sockaddr_in source = loopback(sourceAddress, 0);
  const sockaddr_in server = loopback("127.0.0.1", port);
  // The bind comes before the connect, or the kernel would choose the source address itself.
  if (bind(fd, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
      connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
    close(fd);
    return;
  }
  // Set only once connected, so that fd_ >= 0 means a usable connection.
  fd_ = fd;
}

// SSL_set_fd does not hand the socket over to OpenSSL, so SSL_free leaves it open and it is closed
// here.
RawConnection::~RawConnection() {
  if (tls_) SSL_free(tls_);
  if (context_) SSL_CTX_free(context_);
  if (fd_ >= 0) close(fd_);
}

// Meant for one call per connection: context_ and tls_ are freed only by the destructor, which
// also clears up after a false answer.
bool RawConnection::startTls(const TlsOffer& offer, std::string_view sentAhead) {
  if (fd_ < 0) return false;
  context_ = SSL_CTX_new(TLS_client_method());
  // Old versions and suites must be refused by the server, not by this client's own defaults.
  SSL_CTX_set_security_level(context_, 0);
  SSL_CTX_set_min_proto_version(context_, offer.minVersion);
  SSL_CTX_set_max_proto_version(context_, offer.maxVersion);
  if (SSL_CTX_set_cipher_list(context_, offer.tls12Ciphers.c_str()) != 1) return false;
  tls_ = SSL_new(context_);
  if (!sentAhead.empty()) {
    // The ClientHello is made into memory first (the handshake then waits for an answer that
    // the empty input cannot give), sent after the bytes ahead of it, and the handshake goes on
    // over the socket.
    BIO* hello = BIO_new(BIO_s_mem());
    SSL_set_bio(tls_, BIO_new(BIO_s_mem()), hello);
    // Success is impossible without an answer from the server; the call is made for the
    // ClientHello it leaves in `hello`.
    if (SSL_connect(tls_) == 1) return false;
    char* bytes = nullptr;
    const long size = BIO_get_mem_data(hello, &bytes);
    std::string first(sentAhead);
    first.append(bytes, static_cast<size_t>(size));
    // One send for both parts, so that they leave together; a short write counts as a failure.
    if (::send(fd_, first.data(), first.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(first.size())) return false;
  }
  // Replaces and frees the two memory BIOs, if there were any. The handshake state stays in tls_,
  // so the next SSL_connect goes on from the ClientHello already sent instead of making another.
  SSL_set_fd(tls_, fd_);
  return SSL_connect(tls_) == 1;
}

bool RawConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // SSL_write takes an int length, so a large piece goes out in steps of at most 1 MiB: 2.5 MiB
    // takes at least three rounds.
    const long written = tls_ ? SSL_write(tls_, bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), 1 << 20)))
                              : ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

long RawConnection::readSome(char* into, size_t size, std::chrono::milliseconds limit) {
  // Bytes that OpenSSL has already decrypted are invisible to poll; waiting for them on the socket
  // could use up the whole limit.
  if (!tls_ || SSL_pending(tls_) == 0) {
    pollfd waiting{fd_, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(limit.count()));
    if (ready < 0) return -1;
    if (ready == 0) return 0;
  }
  const long got = tls_ ? SSL_read(tls_, into, static_cast<int>(size)) : recv(fd_, into, size, 0);
  if (got > 0) return got;
  // A TLS record that carried no data yet (a ticket after the handshake) is not the end.
  if (tls_ && SSL_get_error(tls_, static_cast<int>(got)) == SSL_ERROR_WANT_READ) return 0;
  return -1;
}

std::string RawConnection::receiveUntil(std::string_view expected, std::chrono::milliseconds limit) {
  std::string received;
  const auto end = std::chrono::steady_clock::now() + limit;
  char buffer[16 * 1024];
  // The search covers everything received so far, so `expected` is found even when it is split
  // over two reads. An empty `expected` matches at once and nothing is read.
  while (received.find(expected) == std::string::npos) {
    const int left = millisecondsLeft(end);
    if (left == 0) break;
    const long got = readSome(buffer, sizeof buffer, std::chrono::milliseconds(left));
    if (got < 0) break;
    received.append(buffer, static_cast<size_t>(got));
  }
  return received;
}

std::string RawConnection::sendWhileReceivingUntil(const std::function<std::string()>& next, std::string_view expected,
                                                   std::chrono::milliseconds limit) {
  // Non-blocking for the length of this call: a write to a server that has stopped reading would
  // otherwise block, and its answer would never be read.
  const int flags = fcntl(fd_, F_GETFL);
  fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  // A write that would block is retried with the same bytes, which may sit at another address.
  if (tls_) SSL_set_mode(tls_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  std::string received;
  std::string unsent = next();
  bool writing = !unsent.empty();
  size_t offset = 0;
  const auto end = std::chrono::steady_clock::now() + limit;
  char buffer[16 * 1024];
  while (received.find(expected) == std::string::npos) {
    const int left = millisecondsLeft(end);
    if (left == 0) break;
    // POLLOUT is asked for only while something is unsent; a socket with room in its buffer would
    // otherwise make poll return at once, round after round.
    pollfd waiting{fd_, static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0};
    // With decrypted bytes pending the poll is skipped and revents stays 0, so that round only
    // reads. A poll that times out or is interrupted goes back to the deadline check.
    if (!(tls_ && SSL_pending(tls_) > 0) && poll(&waiting, 1, left) <= 0) continue;
    if ((waiting.revents & (POLLIN | POLLHUP | POLLERR)) || (tls_ && SSL_pending(tls_) > 0)) {
      const long got = tls_ ? SSL_read(tls_, buffer, sizeof buffer) : recv(fd_, buffer, sizeof buffer, 0);
      if (got > 0) {
        received.append(buffer, static_cast<size_t>(got));
      } else if (!tls_ || (SSL_get_error(tls_, static_cast<int>(got)) != SSL_ERROR_WANT_READ &&
                           SSL_get_error(tls_, static_cast<int>(got)) != SSL_ERROR_WANT_WRITE)) {
        break;  // closed
      }
    }
    if (writing && (waiting.revents & POLLOUT)) {
      const size_t size = std::min<size_t>(unsent.size() - offset, 1 << 20);
      const long written = tls_ ? SSL_write(tls_, unsent.data() + offset, static_cast<int>(size))
                                : ::send(fd_, unsent.data() + offset, size, MSG_NOSIGNAL);
      if (written > 0) {
        offset += static_cast<size_t>(written);
        // The next piece is fetched only when the last one is fully sent, so a long body need not
        // be in memory as a whole.
        if (offset == unsent.size()) {
          unsent = next();
          offset = 0;
          writing = !unsent.empty();
        }
      } else if (tls_ ? SSL_get_error(tls_, static_cast<int>(written)) != SSL_ERROR_WANT_WRITE &&
                            SSL_get_error(tls_, static_cast<int>(written)) != SSL_ERROR_WANT_READ
                      : errno != EAGAIN) {
        writing = false;  // the server no longer reads; its answer may still be on the way
      }
    }
  }
  // Blocking mode has to come back: send() takes any failed write as a lost connection, and a full
  // buffer would look like one.
  fcntl(fd_, F_SETFL, flags);
  return received;
}

bool RawConnection::closedByServerWithin(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  char buffer[4096];
  // An answer of 0 from readSome only means nothing yet, so the wait goes on with the time left.
  // Read errors count as closed too.
  for (int left = millisecondsLeft(end); left > 0; left = millisecondsLeft(end)) {
    if (readSome(buffer, sizeof buffer, std::chrono::milliseconds(left)) < 0) return true;
  }
  return false;
}

std::string RawConnection::tlsVersion() const { return tls_ ? SSL_get_version(tls_) : ""; }

std::string RawConnection::tlsCipher() const { return tls_ ? SSL_get_cipher_name(tls_) : ""; }

bool RawConnection::tlsCompressed() const { return tls_ && SSL_get_current_compression(tls_) != nullptr; }

size_t peakResidentBytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  size_t kilobytes = 0;
  // Reads the first word of each line and skips the rest. A line `VmHWM: 2048 kB` gives 2048 *
  // 1024 = 2097152; 0 means that the file or the line was not found.
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

bool allowOpenFiles(size_t count) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  if (limit.rlim_cur >= count) return true;
  // The soft limit can be raised up to the hard one. With soft 1024 and hard 4096, a count of 3000
  // sets the soft limit to 3000, while 5000 is refused here.
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < count) return false;
  limit.rlim_cur = count;
  return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

}  // namespace gloomward::test
