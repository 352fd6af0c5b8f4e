#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <openssl/ssl.h>
#include <optional>
#include <string>
#include <string_view>

namespace gloomward::test {

// What a client offers in its TLS handshake: the protocol versions and, for TLS 1.2 and
// older, the suites (OpenSSL's cipher-list form).
struct TlsOffer {
  int minVersion = TLS1_2_VERSION;
  int maxVersion = TLS1_3_VERSION;
  std::string tls12Ciphers = "DEFAULT";
};

// A connection to the server on 127.0.0.1 that does what no HTTP client does: waits idle, sends
// a head slowly or without end, offers old TLS. It connects from `sourceAddress`, any address of
// 127.0.0.0/8, so that a test can be many clients.
class RawConnection {
 public:
  // Connects over TCP; check connected().
  RawConnection(int port, const std::string& sourceAddress = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  // The TLS handshake; false when the server refuses the offer or closes the connection.
  // `sentAhead` leaves in the same write as the ClientHello, as a balancer's PROXY line may.
  bool startTls(const TlsOffer& offer = {}, std::string_view sentAhead = {});
  // Writes all of `bytes` (over TLS once started); false once the connection is gone.
  bool send(std::string_view bytes);
  // Reads what arrives until `expected` has been seen, the server closes, or `limit` passes.
  std::string receiveUntil(std::string_view expected, std::chrono::milliseconds limit);
  // As receiveUntil, while writing the pieces `next` gives until it gives an empty one: for a
  // server that answers, and stops reading, before the sending is over. One thread does both,
  // as one TLS connection cannot be used from two.
  std::string sendWhileReceivingUntil(const std::function<std::string()>& next, std::string_view expected,
                                      std::chrono::milliseconds limit);
  // True when the server closes the connection within `limit` (anything it sends is read
  // and dropped meanwhile).
  bool closedByServerWithin(std::chrono::milliseconds limit);
  // The TLS version and suite agreed on.
  std::string tlsVersion() const;
  std::string tlsCipher() const;
  bool tlsCompressed() const;

 private:
  // Waits up to `limit` for something to read; <0 error or closed, 0 nothing yet, >0 bytes read.
  long readSome(char* into, size_t size, std::chrono::milliseconds limit);

  int fd_ = -1;
  SSL_CTX* context_ = nullptr;
  SSL* tls_ = nullptr;
};

// The most memory the process has had resident, in bytes (its VmHWM).
size_t peakResidentBytes(pid_t pid);

// Lets this process hold `count` files at once; false when the system does not allow it.
bool allowOpenFiles(size_t count);

}  // namespace gloomward::test
