/*
 * Checks how the server stores device passwords and how it treats logins that fail: in their text,
 * their timing and their load on the server. One server and data folder serve the whole suite, set
 * up once with three kinds of account, and the tests reach the stored hashes straight in the
 * database while that server runs. Logins go over HTTP through loginWith, and expectRefused holds
 * each checked refusal to the same status and text. The second test writes the old hash it needs
 * itself, so it does not depend on the tests before it.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sodium.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "model/Auth.h"
#include "model/Json.h"
#include "tests/server/support/DatabaseRows.h"
#include "tests/server/support/OutboxMail.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TempFolder.h"
#include "tests/server/support/VerificationCalls.h"

namespace gloomward::test {
namespace {

using Clock = std::chrono::steady_clock;

// The same text is expected for a wrong password, an unknown address and an unverified account, so
// the answer does not tell them apart.
constexpr const char* WRONG_LOGIN = "Wrong e-mail or password.";
constexpr const char* KEYED_FORM = "$blake2b-keyed$";

// Measured on the steady clock, which a change of the system time cannot move backwards.
double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy because it sorts, so the caller's samples keep their order. The list must not be
// empty. For an even count it returns the upper of the two middle values: with 300 samples, the
// one at index 150.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The hash an account made before device passwords were keyed kept: libsodium's Argon2id
// text form at its interactive cost, as the server made it then.
std::string oldArgon2idHash(const std::string& password) {
  // sodium_init gives 1 when the library was already started, so only a negative value is a
  // failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  char hash[crypto_pwhash_STRBYTES];
  // The salt is random, so two calls with one password give different texts. A test that wants to
  // compare must keep the returned one.
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("Argon2id ran out of memory");
  }
  return hash;
}

// One server for the suite with a device verified on the login road, an address that asked
// for a code but never typed it, and an account made by add-account.
class DevicePasswordTest : public ::testing::Test {
 protected:
  // The account and settings.json are written before the server starts on the folder. DEVICE then
  // takes the whole road: it asks for a code, reads it from the mail in the data folder and trades
  // it for a device password. PENDING stops after asking.
  static void SetUpTestSuite() {
    data_ = std::make_unique<TempFolder>();
    addAccount(data_->path(), OLD, OLD_PASSWORD, {"Oldtimer", "elf", "m"});
    std::ofstream(data_->path() / "settings.json") << R"({"codeRequestsPerClient": 1000})";
    server_ = std::make_unique<ServerProcess>(data_->path());
    PinnedClient http = client();
    ASSERT_EQ(requestCode(http, DEVICE)->status, 200);
    devicePassword_ = devicePassword(validateCode(http, DEVICE, lastMailTo(data_->path(), DEVICE).code));
    ASSERT_EQ(requestCode(http, PENDING)->status, 200);
  }
  static void TearDownTestSuite() {
    // The server goes before the folder it was started on.
    server_.reset();
    data_.reset();
  }

  static PinnedClient client() { return PinnedClient(server_->port(), server_->pinnedKey()); }

  static std::string storedHash(const std::string& email) {
    return DatabaseRows(data_->path())
        .readText("SELECT password_hash FROM accounts WHERE email = ?1", {email})
        .value_or("(no account)");
  }

  // ASSERT_TRUE leaves only this helper when there is no answer; the calling test goes on.
  static void expectRefused(const httplib::Result& answer, const std::string& why) {
    ASSERT_TRUE(answer) << why;
    EXPECT_EQ(answer->status, 401) << why;
    EXPECT_EQ(answer->body, WRONG_LOGIN) << why;
  }

  static constexpr const char* DEVICE = "device@example.com";
  static constexpr const char* PENDING = "pending@example.com";
  static constexpr const char* OLD = "old@example.com";
  static constexpr const char* OLD_PASSWORD = "old-device-password";
  static std::unique_ptr<TempFolder> data_;
  static std::unique_ptr<ServerProcess> server_;
  static std::string devicePassword_;
};

std::unique_ptr<TempFolder> DevicePasswordTest::data_;
std::unique_ptr<ServerProcess> DevicePasswordTest::server_;
std::string DevicePasswordTest::devicePassword_;

TEST_F(DevicePasswordTest, aVerifiedDeviceLogsInAndOnlyAKeyedHashOfItsPasswordIsKept) {
  ASSERT_FALSE(devicePassword_.empty());
  PinnedClient http = client();
  const auto login = loginWith(http, DEVICE, devicePassword_);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 200) << login->body;
  // Dropping the first character gives a password that is nearly right.
  expectRefused(loginWith(http, DEVICE, devicePassword_.substr(1)), "a wrong password");

  const std::string stored = storedHash(DEVICE);
  EXPECT_TRUE(stored.starts_with(KEYED_FORM)) << stored;
  EXPECT_NE(stored, devicePassword_);
  // The password must not appear anywhere inside the stored text, not even behind the prefix.
  EXPECT_EQ(stored.find(devicePassword_), std::string::npos) << stored;

  const auto key = data_->path() / "device-password-key";
  struct stat info {};
  ASSERT_EQ(::stat(key.c_str(), &info), 0) << key;
  // The mask removes the file type bits, leaving read and write for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);
}

TEST_F(DevicePasswordTest, anOldArgon2idHashStillLogsInAndIsThenKeptAsAKeyedHash) {
  const std::string old = oldArgon2idHash(OLD_PASSWORD);
  // Puts the account back into the old form while the server runs, so the next login has to check
  // against Argon2id.
  DatabaseRows(data_->path()).changeOneRow("UPDATE accounts SET password_hash = ?1 WHERE email = ?2", {old, OLD});
  PinnedClient http = client();

  expectRefused(loginWith(http, OLD, "not-the-old-password"), "a wrong password against the old hash");
  EXPECT_EQ(storedHash(OLD), old) << "a refused login changes nothing";

  // The first round is checked against the old hash and replaces it; the second proves that the
  // replacement accepts the same password. Using the token on "/chars" shows that the login really
  // works.
  for (const char* when : {"first login, from the old hash", "second login, from the keyed hash"}) {
    const auto login = loginWith(http, OLD, OLD_PASSWORD);
    ASSERT_TRUE(login) << when;
    ASSERT_EQ(login->status, 200) << when << ": " << login->body;
    const auto token = Json::parse(login->body).get<AuthResponse>().jwt;
    const auto character = http.get("/chars", token);
    ASSERT_TRUE(character) << when;
    EXPECT_EQ(character->status, 200) << when;
    const std::string stored = storedHash(OLD);
    EXPECT_TRUE(stored.starts_with(KEYED_FORM)) << when << ": " << stored;
  }
  expectRefused(loginWith(http, OLD, "not-the-old-password"), "a wrong password against the keyed hash");
}

// Anyone may try addresses: whether one plays must not show in how long the refusal takes.
// Medians of interleaved tries on one kept connection, so that a busy machine slows every case
// alike and TLS handshakes do not drown what the server does.
TEST_F(DevicePasswordTest, everyRefusedLoginTakesTheSameTime) {
  struct Case {
    std::string what;
    std::string email;
    std::vector<double> millis;
  };
  std::vector<Case> cases = {
      {"a wrong password", DEVICE, {}},
      {"an unknown address", "nobody@example.com", {}},
      {"an account not verified yet", PENDING, {}},
  };
  constexpr int TRIES = 300;
  PinnedClient http = client();
  http.keepConnection();
  for (int round = 0; round < TRIES; ++round) {
    for (size_t i = 0; i < cases.size(); ++i) {
      // The starting case moves on by one each round: round 0 runs 0, 1, 2 and round 1 runs 1, 2,
      // 0. Over 300 rounds each case takes each place 100 times, so no case gains from its
      // position.
      Case& c = cases[(i + static_cast<size_t>(round)) % cases.size()];
      const auto start = Clock::now();
      const auto answer = loginWith(http, c.email, "wrong-device-password-of-44-characters-long=");
      // The time is taken before the answer is checked, so the checks do not count.
      c.millis.push_back(millisSince(start));
      expectRefused(answer, c.what);
    }
  }
  const double reference = median(cases.front().millis);
  std::string figures;
  for (const auto& c : cases) figures += c.what + " " + std::to_string(median(c.millis)) + " ms; ";
  RecordProperty("medians", figures);
  for (const auto& c : cases) {
    const double ratio = median(c.millis) / reference;
    // The bounds are symmetric as a ratio. With a reference of 0.60 ms, another median must lie
    // between 0.50 and 0.72 ms. The first case is its own reference and gives 1.
    EXPECT_GT(ratio, 1 / 1.2) << figures;
    EXPECT_LT(ratio, 1.2) << figures;
  }
}

// Clients looping on wrong passwords, as many as the server has workers, must leave room for
// everyone else and take no memory. The time bound is generous for a busy two-core machine,
// where a slow hash per try made "/time" wait for seconds; 64 MiB a try took 2 GB.
TEST_F(DevicePasswordTest, wrongPasswordLoopsDoNotStarveOtherRequests) {
  constexpr int LOOPS = 32;
  constexpr double BOUND_MS = 1000;
  // 256 MiB, an eighth of what 32 simultaneous hashes of 64 MiB would need.
  constexpr int64_t MEMORY_BOUND_BYTES = 256 << 20;
  std::atomic<bool> stop = false;
  std::atomic<int> refused = 0;
  std::atomic<int> otherAnswers = 0;
  std::vector<std::thread> loops;
  for (int i = 0; i < LOOPS; ++i) {
    loops.emplace_back([&] {
      PinnedClient http = client();
      while (!stop) {
        const auto answer = loginWith(http, DEVICE, "wrong-device-password");
        // The conditional picks one of the two counters and increments it. A try without an answer
        // counts among the others, which must stay at 0.
        ++(answer && answer->status == 401 ? refused : otherAnswers);
      }
    });
  }
  // Gives the loops time to get going before anything is measured.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::vector<double> millis;
  PinnedClient http = client();
  for (int i = 0; i < 10; ++i) {
    const auto start = Clock::now();
    const auto answer = http.get("/time");
    millis.push_back(millisSince(start));
    // EXPECT and not ASSERT: returning here would destroy threads not yet joined, which ends the
    // whole program.
    EXPECT_TRUE(answer && answer->status == 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Read before the stop, so that it counts only tries made up to the end of the measurement.
  const int refusedDuring = refused;
  stop = true;
  for (auto& loop : loops) loop.join();

  std::string figures;
  for (const double m : millis) figures += std::to_string(m) + " ";
  RecordProperty("timeMillis", figures);
  EXPECT_GT(refusedDuring, LOOPS) << "the loops hardly ran";
  EXPECT_EQ(otherAnswers, 0);
  // The slowest of the ten answers counts, as an average could hide a single long wait.
  EXPECT_LT(*std::max_element(millis.begin(), millis.end()), BOUND_MS) << figures;
  const int64_t peak = server_->peakMemoryBytes();
  RecordProperty("peakMemoryMiB", static_cast<int>(peak >> 20));
  EXPECT_LT(peak, MEMORY_BOUND_BYTES) << (peak >> 20) << " MiB";
}

}  // namespace
}  // namespace gloomward::test
