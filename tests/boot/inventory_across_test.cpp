/*
 * Takes an inventory through a full round trip: loaded from a real server, changed on the client,
 * saved, cleared, loaded again and compared. Item moves change the local inventory and reach the
 * server with the save, while a drink is consumed through a service call that the test waits for.
 * The last part turns to buying backpack rows and checks that a refusal sends no request. The
 * steps share one character and one inventory, so their order matters.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "BootWorld.h"
#include "GameServer.h"
#include "model/Json.h"
#include "net/Repository.h"
#include "repository/CharRepository.h"
#include "repository/InventoryRepository.h"
#include "repository/ItemRepository.h"
#include "repository/ParamsRepository.h"
#include "services/CharService.h"
#include "services/InventoryQueries.h"
#include "services/InventoryService.h"
#include "services/InventoryShopService.h"
#include "services/ItemService.h"
#include "services/TimeSyncService.h"
#include "ui/LockUtil.h"

using namespace gloomward;
using testsupport::GameServer;
using testsupport::runFramesUntil;

namespace {

// Turns a load that reports through a callback into a blocking step: it passes in a callback that
// sets a flag, then runs frames until the flag is set. The result is false if the callback does
// not come in time.
template <typename Load>
bool loaded(Load load) {
  bool done = false;
  load([&] { done = true; });
  return runFramesUntil([&] { return done; });
}

// Asks the server anew instead of reading the client's character; -1 stands for no answer in time.
int serverEnergy() {
  std::optional<int> energy;
  Repository<PlayerChar>().Get("/chars", [&](const PlayerChar& fresh) { energy = fresh.ene; });
  return runFramesUntil([&] { return energy.has_value(); }) ? *energy : -1;
}

// Takes a copy, so sorting leaves the live inventory's order alone. Two inventories with the same
// items in a different order then give equal Json.
Json sorted(Inventory inventory) {
  Sort(inventory);
  return Json(inventory);
}

}  // namespace

TEST(InventoryAcrossClientAndServer, equippedMovedAndConsumedItemsComeBackTheSameAfterAReload) {
  BootWorld w;
  GameServer server;
  server.addAccount("hero@example.com", "device-password", testsupport::NewCharacter{"Aria", "human", "f"});
  server.login("hero@example.com", "device-password");
  // Every nested callback captures done by value, because the outer calls may have returned before
  // the inner answers arrive.
  ASSERT_TRUE(loaded([](auto done) {
    ParamsRepository::LoadParams([done] {
      TimeSyncService::SyncTime([done] { CharService::LoadChar([done] { ItemRepository::LoadItems(done); }); });
    });
  })) << server.output();
  ASSERT_TRUE(loaded(InventoryRepository::LoadInventory)) << server.output();
  Inventory& inventory = InventoryService::GetInventory();

  // A new character wears a few pieces and carries two energy drinks and a war horn.
  EXPECT_GE(inventory.body.size(), 2u);
  Slot* drinks = GetSlotFromItemId(inventory, "energy");
  ASSERT_NE(drinks, nullptr);
  EXPECT_EQ(drinks->item.count, 2);
  EXPECT_NE(GetSlotFromItemId(inventory, "horn"), nullptr);

  // Take the weapon off, move it across the backpack, and put it on in the other hand.
  ASSERT_NE(GetSlotBody(inventory, "han1"), nullptr);
  // The value is taken without a check, so a full backpack throws here and fails the test.
  const std::string free = FindFirstFreeSlot(inventory).value();
  ASSERT_TRUE(InventoryService::IsItemAndSlotValid(GetSlotBody(inventory, "han1")->item, free));
  // The weapon goes han1, free slot, 17, han2. Validity is asked before the moves on and off the
  // body, as MoveItem is given only the two slot ids.
  MoveItem(inventory, "han1", free);
  MoveItem(inventory, free, "17");
  ASSERT_TRUE(InventoryService::IsItemAndSlotValid(GetSlotBackpack(inventory, "17")->item, "han2"));
  MoveItem(inventory, "17", "han2");

  // One drink, used through the server.
  const int energyBefore = serverEnergy();
  // The amount comes from the loaded catalogue, so the expected energy follows the server's data
  // instead of a number fixed here.
  const int restores = ItemRepository::GetItemDetailById("energy").effect.recoverEnergy;
  bool consumed = false;
  ItemService::ConsumeItem(GetSlotFromItemId(inventory, "energy")->i, GetSlotFromItemId(inventory, "energy")->item,
                           [&] { consumed = true; });
  ASSERT_TRUE(runFramesUntil([&] { return consumed; })) << server.output();
  EXPECT_EQ(GetSlotFromItemId(inventory, "energy")->item.count, 1);
  EXPECT_EQ(serverEnergy(), energyBefore + restores);

  const Json kept = sorted(inventory);
  ASSERT_TRUE(loaded(InventoryRepository::SaveInventory)) << server.output();
  // Emptied first, so the comparison below sees what the load brought and not what the client
  // still held.
  InventoryRepository::ClearInventory();
  ASSERT_TRUE(loaded(InventoryRepository::LoadInventory)) << server.output();
  // Fetched again after the clear and the reload instead of through the reference taken earlier.
  EXPECT_EQ(sorted(InventoryService::GetInventory()), kept);
  EXPECT_NE(GetSlotBody(InventoryService::GetInventory(), "han2"), nullptr);
  EXPECT_EQ(GetSlotBody(InventoryService::GetInventory(), "han1"), nullptr);

  // A row the character cannot pay for is refused before anything is asked; every row bought
  // leaves nothing to buy.
  PlayerChar& character = CharService::GetPlayerChar();
  // Guards the premise: a character who could afford the row would make the refusal below
  // meaningless.
  ASSERT_LT(character.gold, InventoryShopService::GetPriceNextRowSlots().price);
  // Locked as a caller would before buying, so the check below shows that the refusal path
  // releases the lock itself.
  LockUtil::Lock();
  bool bought = false;
  InventoryShopService::BuyRowSlots([&] { bought = true; });
  w.frames(3);
  EXPECT_FALSE(bought);
  EXPECT_FALSE(LockUtil::locked);
  EXPECT_EQ(server.requestCount("POST", "/shop/buy/slot"), 0);
  EXPECT_EQ(character.GetSlotsBought(), 0);
  // Nine rows is the full number; asking for the price of a tenth throws instead of returning one.
  character.shop.slot = 9;
  EXPECT_THROW(InventoryShopService::GetPriceNextRowSlots(), std::logic_error);
}
