#pragma once

#include <string>

#include "tests/server/support/PinnedClient.h"

namespace gloomward::test {

// The login road's requests, with the wire records of the client.
httplib::Result requestCode(PinnedClient& client, const std::string& email);
httplib::Result validateCode(PinnedClient& client, const std::string& email, const std::string& code);
httplib::Result loginWith(PinnedClient& client, const std::string& email, const std::string& password);

// The password of a 200 answer to validateCode; fails the test and answers "" otherwise.
std::string devicePassword(const httplib::Result& answer);

// True when `number` stands in `text` as a number of its own (no digit right before or after),
// as a code would in a log line.
bool containsNumber(const std::string& text, const std::string& number);

bool isPlainText(const httplib::Response& response);

}  // namespace gloomward::test
