#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Across.h"
#include "rules/InventorySlots.h"
#include "services/InventoryService.h"
#include "services/ItemService.h"

using namespace gloomward;

namespace {

Slot drinks(const std::string& slot, int32_t count) { return {slot, {"energy", 10, "", {}, 0, count, false}}; }

}  // namespace

// The player uses a drink from a stack that is not the first of its kind in the list: the
// client and the server take the piece from that same stack.
TEST_F(Across, aConsumedPieceLeavesTheUsedStackOnBothSides) {
  rows().setInventory(PLAYER, Inventory{{}, {drinks("7", 2), drinks("3", 1)}});
  loadAsClient();
  Inventory& held = InventoryService::GetInventory();

  bool used = false;
  ItemService::ConsumeItem("3", GetSlotBackpack(held, "3")->item, [&] { used = true; });
  ASSERT_TRUE(testsupport::runFramesUntil([&] { return used; })) << server().output();

  const Json expected = Json(std::vector<Slot>{drinks("7", 2)});
  EXPECT_EQ(Json(held.slots), expected);
  EXPECT_EQ(Json(inventory().slots), expected);
}
