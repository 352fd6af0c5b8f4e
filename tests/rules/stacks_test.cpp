#include "rules/Stacks.h"

#include <gtest/gtest.h>
#include <string>

#include "model/Inventory.h"

using namespace gloomward;

namespace {

Slot stack(const std::string& slot, const std::string& id, int32_t count) {
  return {slot, {id, 0, "", {}, 0, count, false}};
}

}  // namespace

// The pieces of an item are counted over every stack that holds it, wherever the first lies.
TEST(Stacks, everyStackOfAnItemCounts) {
  const Inventory inventory{{}, {stack("9", "mat1", 2), stack("0", "energy", 4), stack("3", "mat1", 3)}};
  EXPECT_EQ(CountItem(inventory, "mat1"), 5);
  EXPECT_TRUE(HasItemCount(inventory, "mat1", 2));
  EXPECT_TRUE(HasItemCount(inventory, "mat1", 5));
  EXPECT_FALSE(HasItemCount(inventory, "mat1", 6));
  EXPECT_TRUE(HasItemCount(inventory, "energy", 4));
  EXPECT_FALSE(HasItemCount(inventory, "mat2", 0)) << "an item not held at all";
}

// A piece used or sold comes from the stack named, and the entry goes with its last piece.
TEST(Stacks, piecesLeaveTheNamedStack) {
  Inventory inventory{{}, {stack("7", "energy", 2), stack("3", "energy", 1)}};
  ASSERT_EQ(GetSlotHolding(inventory, "7", "horn"), nullptr);
  Slot* used = GetSlotHolding(inventory, "3", "energy");
  ASSERT_NE(used, nullptr);
  RemoveItemOrDecrementCount(inventory, *used, 1);
  ASSERT_EQ(inventory.slots.size(), 1u);
  EXPECT_EQ(inventory.slots[0].i, "7");
  EXPECT_EQ(inventory.slots[0].item.count, 2);
}
