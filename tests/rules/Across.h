#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "GameServer.h"
#include "model/Inventory.h"
#include "model/JsonRecord.h"
#include "model/PlayerChar.h"
#include "tests/boot/BootWorld.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/PinnedClient.h"

// One real gloomward-server for the suite with two characters, "Aria" (the player, human) and
// "Borin" (dwarf), shaped through their stored rows; per test a fresh client logged in as Aria.
// The server is also asked directly over a pinned HTTPS client, so that its refusals come back
// as answers instead of taking the client down its error road.
class Across : public ::testing::Test {
 protected:
  static constexpr const char* PLAYER = "Aria";
  static constexpr const char* OTHER = "Borin";

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static testsupport::GameServer& server() { return *server_; }
  static gloomward::test::CharacterRows rows() { return gloomward::test::CharacterRows(server_->dataFolder()); }
  // GET or POST on the server with the login token of `name`.
  httplib::Result get(const std::string& path, const char* name = PLAYER);
  httplib::Result post(const std::string& path, const gloomward::Json& body, const char* name = PLAYER);
  // What the server holds now, as a fresh GET answers it.
  gloomward::PlayerChar record(const char* name = PLAYER);
  gloomward::Inventory inventory(const char* name = PLAYER);
  int64_t serverTime();

  // The start-up road's loads: parameters, server time, the character, the items and the
  // inventory.
  void loadAsClient();

  std::unique_ptr<BootWorld> world_;

 private:
  static inline testsupport::GameServer* server_ = nullptr;
  std::unique_ptr<gloomward::test::PinnedClient> direct_;
  std::string playerToken_;
  std::string otherToken_;
};
