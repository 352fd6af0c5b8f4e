#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "tests/server/support/PinnedClient.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TempFolder.h"

namespace gloomward::test {

struct TestAccount {
  std::string email;
  std::string password;
  int64_t id = 0;
};

// One real server for a whole test suite, in a fresh data folder, with three accounts: the
// hero (character "Aria", human, female), the hero's buddy (character "Borin", dwarf, male)
// and a newcomer without a character.
class GameServerFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  static PinnedClient client();
  // POST "/auth"; answers the login token, failing the test when there is none.
  static std::string login(const TestAccount& account);

  static std::unique_ptr<TempFolder> data_;
  static std::unique_ptr<ServerProcess> server_;
  static TestAccount hero_;
  static TestAccount buddy_;
  static TestAccount newcomer_;
};

}  // namespace gloomward::test
