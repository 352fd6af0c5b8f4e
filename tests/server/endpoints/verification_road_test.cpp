/*
 * Drives a real server process along the road from an e-mail address to a login: a code is
 * requested, read back from the mail in the server's data folder, traded for a device password,
 * and that password is traded for a token. The tests share one server and one folder, so accounts,
 * mails and log lines pile up from test to test. Tests therefore use addresses of their own, apart
 * from the account made in the set-up, and compare mail counts and log positions with those taken
 * just before the step they check.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <openssl/evp.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "model/Auth.h"
#include "model/Json.h"
#include "tests/server/support/OutboxMail.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TempFolder.h"
#include "tests/server/support/VerificationCalls.h"

namespace gloomward::test {
namespace {

constexpr const char* CODE_NOT_VALID = "The verification code is not valid.";

// Some code other than `code`, as a player mistyping it would send.
std::string otherCode(const std::string& code, int shift = 1) {
  // The remainder keeps the sum within six digits: 999999 with shift 1 becomes 0. Shifts from 1 to
  // 999,999 never give the code itself, and different ones give different wrong codes.
  const int value = (std::stoi(code) + shift) % 1'000'000;
  std::string text = std::to_string(value);
  // std::to_string drops leading zeros, and a code without them would have the wrong length:
  // 000041 with shift 1 gives "42", which gets four zeros back and becomes 000042.
  return std::string(6 - text.size(), '0') + text;
}

// Answers how many bytes base64 text stands for, or 0 when it cannot be decoded. EVP_DecodeBlock
// turns each four characters into three bytes and counts the padding as zero bytes, so the padding
// is taken off again: 44 characters ending in one "=" decode to 33 and count as 32.
size_t base64DecodedSize(const std::string& text) {
  std::vector<unsigned char> bytes(text.size());
  const int length =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // Must come before the cast: -1 as a size_t would be a huge number and would pass a check for a
  // minimum length.
  if (length < 0) return 0;
  return static_cast<size_t>(length) - (text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0);
}

// One server for the suite, with the hero's account made by add-account (a character, an old
// device password) and limits high enough that no test here meets them.
class VerificationRoadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = std::make_unique<TempFolder>();
    addAccount(data_->path(), HERO, HERO_PASSWORD, {"Aria", "human", "f"});
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the server starts on the folder.
    std::ofstream(data_->path() / "settings.json")
        << R"({"codeRequestsPerAddress": 100, "codeRequestsPerClient": 1000})";
    server_ = std::make_unique<ServerProcess>(data_->path());
  }
  static void TearDownTestSuite() {
    // The process ends before the folder it works in is removed.
    server_.reset();
    data_.reset();
  }

  PinnedClient client() { return PinnedClient(server_->port(), server_->pinnedKey()); }

  // Asks for a code and answers it as read from the mail.
  std::string mailedCode(const std::string& email) {
    PinnedClient http = client();
    const auto answer = requestCode(http, email);
    EXPECT_TRUE(answer);
    // An ASSERT cannot stand in a function that returns a value, so a missing answer is recorded
    // above and leaves here as an empty code, before the pointer is used.
    if (!answer) return {};
    EXPECT_EQ(answer->status, 200) << answer->body;
    return lastMailTo(data_->path(), email).code;
  }

  // Holds every refusal to one status and one sentence, so that an answer does not tell an unknown
  // address from a wrong or used code. The ASSERT leaves only this helper; the calling test goes
  // on.
  void expectCodeRefused(const httplib::Result& answer, const std::string& why) {
    ASSERT_TRUE(answer) << why;
    EXPECT_EQ(answer->status, 400) << why;
    EXPECT_TRUE(isPlainText(*answer)) << why;
    EXPECT_EQ(answer->body, CODE_NOT_VALID) << why;
  }

  static constexpr const char* HERO = "hero@example.com";
  static constexpr const char* HERO_PASSWORD = "hero-old-device-password";
  static std::unique_ptr<TempFolder> data_;
  static std::unique_ptr<ServerProcess> server_;
};

std::unique_ptr<TempFolder> VerificationRoadTest::data_;
std::unique_ptr<ServerProcess> VerificationRoadTest::server_;

TEST_F(VerificationRoadTest, aNewAddressRegistersWithTheMailedCodeAndTheCodeWorksOnce) {
  const std::string email = "newcomer@example.com";
  PinnedClient http = client();
  const size_t mailsBefore = outboxMails(data_->path()).size();

  const auto requested = requestCode(http, email);
  ASSERT_TRUE(requested);
  ASSERT_EQ(requested->status, 200) << requested->body;
  EXPECT_TRUE(requested->body.empty());

  const auto mails = outboxMails(data_->path());
  // Stops the test unless exactly one mail was added, which also makes sure that back() below has
  // an element.
  ASSERT_EQ(mails.size(), mailsBefore + 1);
  const OutboxMail& mail = mails.back();
  EXPECT_EQ(mail.to, email);
  EXPECT_EQ(mail.subject, "Your Gloomward verification code");
  ASSERT_EQ(mail.code.size(), 6u) << mail.body;
  EXPECT_NE(mail.body.find("10 minutes"), std::string::npos) << mail.body;
  struct stat info {};
  ASSERT_EQ(::stat(mail.file.c_str(), &info), 0);
  // The mail holds a working code, so only the file's owner may read it. The mask drops the file
  // type bits that st_mode carries as well.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The account exists from the request on, but nothing logs into it before the code is typed.
  const auto early = loginWith(http, email, "any-password");
  ASSERT_TRUE(early);
  EXPECT_EQ(early->status, 401);

  const std::string password = devicePassword(validateCode(http, email, mail.code));
  EXPECT_GE(base64DecodedSize(password), 32u) << password;

  const auto login = loginWith(http, email, password);
  ASSERT_TRUE(login);
  ASSERT_EQ(login->status, 200) << login->body;
  const auto auth = Json::parse(login->body).get<AuthResponse>();
  EXPECT_TRUE(auth.chars.empty());
  const auto character = http.get("/chars", auth.jwt);
  ASSERT_TRUE(character);
  EXPECT_EQ(character->body, "{}");

  // The successful validation above used the code up, so it is now refused like a wrong one.
  expectCodeRefused(validateCode(http, email, mail.code), "the same code a second time");
}

TEST_F(VerificationRoadTest, aVerifiedDeviceReplacesTheAccountsEarlierDevicePasswordAndEndsItsToken) {
  PinnedClient http = client();
  const auto oldLogin = loginWith(http, HERO, HERO_PASSWORD);
  ASSERT_TRUE(oldLogin);
  ASSERT_EQ(oldLogin->status, 200) << oldLogin->body;
  // The old login has to come before the verification, which ends the old password: afterwards
  // there would be no way to get this token.
  const std::string oldToken = Json::parse(oldLogin->body).get<AuthResponse>().jwt;

  const std::string password = devicePassword(validateCode(http, HERO, mailedCode(HERO)));
  ASSERT_FALSE(password.empty());
  EXPECT_NE(password, HERO_PASSWORD);

  const auto login = loginWith(http, HERO, password);
  ASSERT_TRUE(login);
  ASSERT_EQ(login->status, 200) << login->body;
  // The character made by add-account is still there: a new device password changes the login, not
  // what the account owns.
  EXPECT_EQ(Json::parse(login->body).get<AuthResponse>().chars.size(), 1u);

  const auto old = loginWith(http, HERO, HERO_PASSWORD);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->status, 401) << "one device password per account: the earlier one stops";

  const auto withOldToken = http.get("/chars", oldToken);
  ASSERT_TRUE(withOldToken);
  EXPECT_EQ(withOldToken->status, 401) << "the earlier device's token ends with its password";
  EXPECT_TRUE(isPlainText(*withOldToken));
  // The same request with the new token shows that the refusal above was for the old token and not
  // for the route.
  const auto withNewToken = http.get("/chars", Json::parse(login->body).get<AuthResponse>().jwt);
  ASSERT_TRUE(withNewToken);
  EXPECT_EQ(withNewToken->status, 200) << withNewToken->body;
}

// Up to four wrong tries leave the code working; the fifth ends it.
TEST_F(VerificationRoadTest, theFifthWrongTryKillsTheCode) {
  struct Case {
    int wrongTries;
    bool rightCodeWorksAfter;
  };
  for (const Case c : {Case{4, true}, Case{5, false}}) {
    // Each case has an address of its own, so the second starts with a fresh code and no wrong
    // tries counted.
    const std::string email = "tries" + std::to_string(c.wrongTries) + "@example.com";
    const std::string code = mailedCode(email);
    ASSERT_FALSE(code.empty());
    PinnedClient http = client();
    for (int i = 1; i <= c.wrongTries; ++i) {
      // The shift grows with each try, so the tries are different codes and none of them is the
      // right one.
      expectCodeRefused(validateCode(http, email, otherCode(code, i)), "wrong try " + std::to_string(i));
    }
    const auto right = validateCode(http, email, code);
    ASSERT_TRUE(right);
    if (c.rightCodeWorksAfter) {
      EXPECT_EQ(right->status, 200) << "after " << c.wrongTries << " wrong tries: " << right->body;
    } else {
      expectCodeRefused(right, "the right code after " + std::to_string(c.wrongTries) + " wrong tries");
    }
  }
}

TEST_F(VerificationRoadTest, aNewRequestReplacesTheEarlierCode) {
  const std::string email = "twice@example.com";
  const std::string first = mailedCode(email);
  const std::string second = mailedCode(email);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // With equal codes the first would rightly be accepted, and the test would fail by chance.
  if (first == second) GTEST_SKIP() << "the two random codes happen to be equal";
  PinnedClient http = client();
  expectCodeRefused(validateCode(http, email, first), "the replaced code");
  EXPECT_FALSE(devicePassword(validateCode(http, email, second)).empty());
}

TEST_F(VerificationRoadTest, codesAreRefusedAlikeForUnknownAddressesAndOtherAccounts) {
  const std::string code = mailedCode("owner@example.com");
  PinnedClient http = client();
  expectCodeRefused(validateCode(http, "nobody@example.com", code), "an address without account");
  expectCodeRefused(validateCode(http, HERO, code), "another account's code");
  expectCodeRefused(validateCode(http, "owner@example.com", ""), "an empty code");
  // The owner's code still works after being tried on two other addresses and after one empty try
  // of its own, which is below the five that end a code.
  EXPECT_FALSE(devicePassword(validateCode(http, "owner@example.com", code)).empty());
}

TEST_F(VerificationRoadTest, addressesTheClientWouldRefuseOrThatWouldChangeTheMailGetNoMail) {
  const std::vector<std::string> refused = {
      "a@bcd",                                 // five characters
      "@bcdefgh.com",                          // the at sign first
      "nobody.example.com",                    // no at sign
      "a@b.com\r\nBcc: all@example.com",       // a line break would add a header
      "a b@example.com",                       // a space
      "<a@example.com>",                       // angle brackets close the SMTP path
      std::string(250, 'a') + "@example.com",  // longer than SMTP carries
  };
  PinnedClient http = client();
  const size_t mailsBefore = outboxMails(data_->path()).size();
  for (const auto& email : refused) {
    const auto answer = requestCode(http, email);
    ASSERT_TRUE(answer) << email;
    EXPECT_EQ(answer->status, 400) << email;
    EXPECT_TRUE(isPlainText(*answer)) << email;
    EXPECT_FALSE(answer->body.empty()) << email;
  }
  // Counted after the whole list, so a mail sent for any one of the refused addresses would show.
  EXPECT_EQ(outboxMails(data_->path()).size(), mailsBefore);

  // The other side of the length limit: "a@bcd" with five characters was refused above, six are
  // enough.
  const auto sixCharacters = requestCode(http, "a@bcde");
  ASSERT_TRUE(sixCharacters);
  EXPECT_EQ(sixCharacters->status, 200) << sixCharacters->body;
  EXPECT_EQ(outboxMails(data_->path()).size(), mailsBefore + 1);
}

TEST_F(VerificationRoadTest, theLogNamesTheAddressButNeverTheCodeThePasswordOrTheToken) {
  const std::string email = "quiet@example.com";
  const std::string code = mailedCode(email);
  PinnedClient http = client();
  const std::string password = devicePassword(validateCode(http, email, code));
  // Earlier tests have logged the same line for their logins, so the wait below looks only at what
  // comes after this point.
  const size_t logBefore = server_->output().size();
  const auto login = loginWith(http, email, password);
  ASSERT_TRUE(login);
  ASSERT_EQ(login->status, 200);
  const std::string token = Json::parse(login->body).get<AuthResponse>().jwt;

  // Without this wait the log could be read before the login is in it, and the checks for absence
  // would pass for nothing.
  ASSERT_TRUE(server_->waitForOutput("POST /auth 200", logBefore)) << server_->output();
  const std::string log = server_->output();
  EXPECT_NE(log.find("Verification code sent to " + email), std::string::npos) << log;
  // The output covers the server's whole run, so the code of each mail sent so far is looked for,
  // not just this test's.
  for (const auto& mail : outboxMails(data_->path())) EXPECT_FALSE(containsNumber(log, mail.code)) << log;
  EXPECT_EQ(log.find(password), std::string::npos) << log;
  EXPECT_EQ(log.find(token), std::string::npos) << log;
}

}  // namespace
}  // namespace gloomward::test
