/*
 * Creates the server and its two accounts once for the suite and the client world anew for each
 * test, so what a test changes on the server is still there for the next one. SetUp takes a token
 * for each account; get and post choose between them by character name, and record and inventory
 * build on get. loadAsClient instead goes through the client's own repositories, whose character
 * and inventory TearDown clears.
 */
#include "Across.h"

#include <string_view>

#include "repository/CharRepository.h"
#include "repository/InventoryRepository.h"
#include "repository/ItemRepository.h"
#include "repository/ParamsRepository.h"
#include "services/CharService.h"
#include "services/TimeSyncService.h"

using namespace gloomward;

namespace {

constexpr const char* PLAYER_EMAIL = "aria@example.com";
constexpr const char* OTHER_EMAIL = "borin@example.com";
constexpr const char* PASSWORD = "device-password";

int portOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

// Starts a loader that takes a callback and runs frames until it is called; false means that the
// wait ended without it.
template <typename Load>
bool loaded(Load load) {
  bool done = false;
  load([&] { done = true; });
  return testsupport::runFramesUntil([&] { return done; });
}

}  // namespace

void Across::SetUpTestSuite() {
  server_ = new testsupport::GameServer;
  server_->addAccount(PLAYER_EMAIL, PASSWORD, testsupport::NewCharacter{PLAYER, "human", "f"});
  server_->addAccount(OTHER_EMAIL, PASSWORD, testsupport::NewCharacter{OTHER, "dwarf", "m"});
}

void Across::TearDownTestSuite() {
  delete server_;
  server_ = nullptr;
}

void Across::SetUp() {
  world_ = std::make_unique<BootWorld>();
  otherToken_ = server_->login(OTHER_EMAIL, PASSWORD);
  playerToken_ = server_->login(PLAYER_EMAIL, PASSWORD);  // the client's own login, last
  direct_ = std::make_unique<test::PinnedClient>(portOf(server_->url()), server_->pinnedKey());
}

void Across::TearDown() {
  // These values are static and outlive the fixture object, so the next test would otherwise start
  // with this one's character, inventory and time offset.
  InventoryRepository::ClearInventory();
  CharRepository::ClearPlayerChar();
  TimeSyncService::diff = 0;
  world_.reset();
}

httplib::Result Across::get(const std::string& path, const char* name) {
  // The string_view makes this a comparison of text, not of pointers. A name other than PLAYER
  // gets the second account's token.
  return direct_->get(path, std::string_view(name) == PLAYER ? playerToken_ : otherToken_);
}

httplib::Result Across::post(const std::string& path, const Json& body, const char* name) {
  return direct_->post(path, body.dump(), std::string_view(name) == PLAYER ? playerToken_ : otherToken_);
}

PlayerChar Across::record(const char* name) {
  const auto answer = get("/chars", name);
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
  // without an answer the caller gets an empty record.
  EXPECT_TRUE(answer && answer->status == 200);
  return answer ? Json::parse(answer->body).get<PlayerChar>() : PlayerChar{};
}

Inventory Across::inventory(const char* name) {
  const auto answer = get("/inventory", name);
  EXPECT_TRUE(answer && answer->status == 200);
  return answer ? Json::parse(answer->body).get<Inventory>() : Inventory{};
}

int64_t Across::serverTime() { return std::stoll(get("/time")->body); }

void Across::loadAsClient() {
  // Each load starts in the callback of the one before, so the order is fixed and done is called
  // only after the items.
  ASSERT_TRUE(loaded([](auto done) {
    ParamsRepository::LoadParams([done] {
      TimeSyncService::SyncTime([done] { CharService::LoadChar([done] { ItemRepository::LoadItems(done); }); });
    });
  })) << server_->output();
  ASSERT_TRUE(loaded(InventoryRepository::LoadInventory)) << server_->output();
}
