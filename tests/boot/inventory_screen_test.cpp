// The inventory screen as the program builds it, driven through the pointer as a finger
// would: every drag of the table lands, swaps or is refused as the equipment rules say, and
// afterwards every cell shows exactly what the inventory holds there.

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "components/dragdrop/DragAndDropCell.h"
#include "components/dragdrop/DragAndDropItem.h"
#include "components/inventory/BackpackAndChests.h"
#include "components/inventory/ItemDetailsInventory.h"
#include "components/inventory/ItensBody.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "repository/ItemRepository.h"
#include "rules/BodySlots.h"
#include "rules/Slots.h"
#include "scenes/inventory/InventoryScene.h"
#include "ui/DialogUtil.h"
#include "ui/EventManager.h"
#include "ui/LockUtil.h"

using namespace gloomward;

namespace {

// Builds a catalogue entry with only the fields these drags depend on; the defaults give a common
// item that does not stack. The tier is 1 throughout, so entries differ in type, picture, rarity
// and grouping.
ItemDetails entry(std::string id, std::vector<std::string> types, std::string img, int32_t rarity = 1,
                  bool groupable = false) {
  ItemDetails details;
  details.id = std::move(id);
  details.type = std::move(types);
  details.img = std::move(img);
  details.r = rarity;
  details.tier = 1;
  details.groupable = groupable;
  return details;
}

// Catalogue entries whose pictures the game ships.
std::vector<ItemDetails> catalogue() {
  return {entry("sword", {"swo"}, "iron-sword"),     entry("great-sword", {"swo", "2h"}, "greatsword"),
          entry("dagger", {"dag"}, "steel-dagger"),  entry("dagger-b", {"dag"}, "bone-knife"),
          entry("shield", {"shi"}, "kite-shield"),   entry("ring", {"rin"}, "tin-ring"),
          entry("ring-b", {"rin"}, "garnet-ring"),   entry("helmet", {"hel"}, "iron-helm"),
          entry("helmet-b", {"hel"}, "leather-cap"), entry("epic-helm", {"hel"}, "horned-helm", 4),
          entry("mat1", {"ingot"}, "poor", 1, true)};
}

// Where items lie: slot id to catalogue id.
using Layout = std::map<std::string, std::string>;

// One row of the table: the layout before, a single drag, and what must hold afterwards. A refused
// drag is written with the same layout before and after. The last field has a default, so only
// rows with unidentified items name it.
struct DragCase {
  const char* name;
  Layout before;
  int rows;
  std::string from;
  // For a tab the number is its index, so "tab1" is the second tab, whose cells start at 18.
  std::string to;  // a slot id, "tab1" for a tab, "attributeBox" for no cell at all
  Layout after;
  std::string dialogTitle;  // empty: no dialog
  // A count and not a flag, so an event raised twice for one drag fails the row.
  int equipped;             // "NEW_ITEM_EQUIPED" raised
  std::vector<std::string> unidentified = {};
};

// Fills the slots from one number to the other, both included, with the same material, on a copy
// of the given layout. chestFull(layout, 18, 22) adds five items and leaves 23 free.
Layout chestFull(Layout layout, int from, int to) {
  for (int n = from; n <= to; ++n) layout[std::to_string(n)] = "mat1";
  return layout;
}

// The chest rows turn on how many cells are open: 18 in the backpack plus 6 for each bought row.
// With one row, cells 18 to 23 are open, so filling all six refuses the tab, while filling 18 to
// 22 sends the sword to 23. With two rows, 24 to 29 open as well, so the sword lands in 24. The
// first row is also the base for the two tests outside the table.
const DragCase CASES[] = {
    {"swordIntoAnEmptyHand", {{"0", "sword"}}, 0, "0", "han1", {{"han1", "sword"}}, "", 1},
    {"swordSwapsWithTheSwordInHand",
     {{"han1", "sword"}, {"0", "great-sword"}},
     0,
     "0",
     "han1",
     {{"han1", "great-sword"}, {"0", "sword"}},
     "",
     1},
    {"twoHandedRefusedBesideADagger",
     {{"han2", "dagger"}, {"0", "great-sword"}},
     0,
     "0",
     "han1",
     {{"han2", "dagger"}, {"0", "great-sword"}},
     "",
     0},
    {"twoHandedMovesFromHandToHand", {{"han1", "great-sword"}}, 0, "han1", "han2", {{"han2", "great-sword"}}, "", 1},
    {"daggerRefusedBesideATwoHanded",
     {{"han1", "great-sword"}, {"0", "dagger"}},
     0,
     "0",
     "han2",
     {{"han1", "great-sword"}, {"0", "dagger"}},
     "",
     0},
    {"twoDaggers",
     {{"han1", "dagger"}, {"0", "dagger-b"}},
     0,
     "0",
     "han2",
     {{"han1", "dagger"}, {"han2", "dagger-b"}},
     "",
     1},
    {"shieldBesideASword",
     {{"han1", "sword"}, {"0", "shield"}},
     0,
     "0",
     "han2",
     {{"han1", "sword"}, {"han2", "shield"}},
     "",
     1},
    {"ringsSwap", {{"rin1", "ring"}, {"0", "ring-b"}}, 0, "0", "rin1", {{"rin1", "ring-b"}, {"0", "ring"}}, "", 1},
    {"ringFitsTheSecondRingSlot", {{"0", "ring"}}, 0, "0", "rin2", {{"rin2", "ring"}}, "", 1},
    {"ringRefusedByTheHelmetSlot", {{"0", "ring"}}, 0, "0", "hel", {{"0", "ring"}}, "", 0},
    {"swordRefusedByAHand", {{"0", "helmet"}}, 0, "0", "han1", {{"0", "helmet"}}, "", 0},
    {"wornHelmetRefusedOntoASword",
     {{"hel", "helmet"}, {"0", "sword"}},
     0,
     "hel",
     "0",
     {{"hel", "helmet"}, {"0", "sword"}},
     "",
     0},
    {"wornHelmetSwapsWithAnother",
     {{"hel", "helmet"}, {"0", "helmet-b"}},
     0,
     "hel",
     "0",
     {{"hel", "helmet-b"}, {"0", "helmet"}},
     "",
     1},
    {"wornHelmetTakenOff", {{"hel", "helmet"}}, 0, "hel", "3", {{"3", "helmet"}}, "", 1},
    {"unidentifiedRefusedOnTheBody", {{"0", "sword"}}, 0, "0", "han1", {{"0", "sword"}}, "Identify Item", 0, {"0"}},
    {"unidentifiedMovesInTheBackpack", {{"0", "sword"}}, 0, "0", "7", {{"7", "sword"}}, "", 0, {"0"}},
    {"levelTooLow", {{"0", "epic-helm"}}, 0, "0", "hel", {{"0", "epic-helm"}}, "Level Required", 0},
    {"backpackToBackpack", {{"0", "sword"}, {"1", "ring"}}, 0, "0", "5", {{"5", "sword"}, {"1", "ring"}}, "", 0},
    {"backpackSwap", {{"0", "sword"}, {"1", "ring"}}, 0, "0", "1", {{"1", "sword"}, {"0", "ring"}}, "", 0},
    {"ownCellChangesNothing", {{"0", "sword"}}, 0, "0", "0", {{"0", "sword"}}, "", 0},
    {"outsideEveryCellReturns", {{"han1", "sword"}}, 0, "han1", "attributeBox", {{"han1", "sword"}}, "", 0},
    {"fullChestTabRefused", chestFull({{"0", "sword"}}, 18, 23), 1, "0", "tab1", chestFull({{"0", "sword"}}, 18, 23),
     "No Free Slots", 0},
    {"chestTabTakesTheFirstFreeCell", chestFull({{"0", "sword"}}, 18, 22), 1, "0", "tab1",
     chestFull({{"23", "sword"}}, 18, 22), "", 0},
    {"lockedCellsAreNeverChosen", chestFull({{"0", "sword"}}, 18, 23), 2, "0", "tab1",
     chestFull({{"24", "sword"}}, 18, 23), "", 0},
};

// Opens the real inventory screen on the layout of one case and gives the tests a drag by slot id,
// the inventory as a layout, and a comparison of the cells with it. The three counters record the
// events raised since the listeners were added.
struct InventoryScreenWorld : WholeGame {
  int equipped = 0;
  int drops = 0;
  int bodyDrops = 0;

  // Catalogue, character, inventory and listeners are all in place before the scene loads, because
  // the screen is built from them.
  InventoryScreenWorld(const DragCase& c) {
    ItemRepository::StoreItems(catalogue());
    PlayerChar& hero = *CharRepository::GetPlayerChar();
    // No experience keeps the hero at the bottom level, which is what makes the helmet of rarity 4
    // too high for him in the level case.
    hero.exp = 0;
    hero.shop.slot = c.rows;
    Inventory inventory;
    for (const auto& [slot, id] : c.before) {
      ItemInventory item;
      item.id = id;
      item.price = 5;
      // An item counts as unidentified when its starting slot is listed, so the list holds slot
      // ids and not item ids.
      item.needIdentify = std::find(c.unidentified.begin(), c.unidentified.end(), slot) != c.unidentified.end();
      (IsBodyCode(slot) ? inventory.body : inventory.slots).push_back({slot, item});
    }
    InventoryRepository::StoreInventory(inventory);
    // The listeners capture this, so the destructor has to remove each one by the same event,
    // owner and name; one left behind would write to a destroyed world.
    EventManager::StartListening(EventManager::NEW_ITEM_EQUIPED, this, "equipped", [this] { ++equipped; });
    EventManager::StartListening(EventManager::ITEM_DROP, this, "drop", [this] { ++drops; });
    EventManager::StartListening(EventManager::ITEM_DROP_BODY, this, "body", [this] { ++bodyDrops; });
    engine.scenes().load("Inventory", engine::LoadMode::Single);
    frames(3);
  }
  ~InventoryScreenWorld() {
    EventManager::StopListening(EventManager::NEW_ITEM_EQUIPED, this, "equipped");
    EventManager::StopListening(EventManager::ITEM_DROP, this, "drop");
    EventManager::StopListening(EventManager::ITEM_DROP_BODY, this, "body");
  }

  InventoryScene& screen() { return *engine.scenes().topScene()->findRoot("Script")->getComponent<InventoryScene>(); }
  BackpackAndChests& backpack() { return *screen().backpack; }

  // Body codes go to the body panel, and numbers to the backpack and chests. Text that is neither
  // gives null, which target uses to fall through to a plain object on the canvas.
  DragAndDropCell* cell(const std::string& slotId) {
    if (IsBodyCode(slotId)) return &screen().body->GetBodySlotFromName(slotId);
    auto n = SlotNumber(slotId);
    return n ? backpack().GetSlot(*n) : nullptr;
  }

  // Tries a tab first, then a cell, then a child of the canvas by name. "tab1" leaves "1" after
  // the prefix and gives tabs[1]. The name in the last step must exist, as its result is
  // dereferenced.
  engine::GameObject& target(const std::string& to) {
    if (to.starts_with("tab")) return *backpack().tabs[static_cast<size_t>(std::stoi(to.substr(3)))].get();
    if (DragAndDropCell* c = cell(to)) return c->gameObject();
    return *engine.scenes().topScene()->findRoot("Canvas")->findChild(to);
  }

  // Presses on the item, slides to the target in steps and lets go.
  void drag(const std::string& from, const std::string& to) {
    // Opens the tab that holds the starting cell, so that the item is on show and can be pressed:
    // slot 0 gives tab 0, slot 18 gives tab 1. A body slot belongs to no tab and needs no click.
    if (auto n = SlotNumber(from)) backpack().TabClick(*n / BackpackAndChests::SLOTS_PER_TAB);
    frames();
    // The starting cell must hold an item; an empty one gives no item to take a position from.
    engine::Vec2 a = cell(from)->GetDDItem()->gameObject().worldRect().center();
    engine::Vec2 b = target(to).worldRect().center();
    engine::Input& input = engine.input();
    input.pointerDown(a);
    // Away first, so a drop back on its own cell is a drag too.
    input.pointerMove(a + engine::Vec2{0, -60});
    // Eight equal steps from a to b. At i = 4 the pointer is halfway, and at i = 8 the factor is
    // 1, so the last move ends on the target before the release.
    for (int i = 1; i <= 8; ++i) input.pointerMove(a + (b - a) * (static_cast<float>(i) / 8));
    input.pointerUp(b);
    frames();
  }

  // Empty when there is no dialog, when it is hidden or when it has no label, which is how a table
  // row says that no dialog is expected.
  std::string dialogTitle() {
    engine::GameObject* canvas = engine.scenes().topScene()->findRoot("Canvas");
    engine::GameObject* title = canvas ? canvas->find("new-dialog/dialog/title") : nullptr;
    auto* label = title && title->activeInHierarchy() ? title->getComponent<engine::Label>() : nullptr;
    return label ? label->text : "";
  }

  // Flattens body and backpack into one map keyed by slot, so the order inside the lists does not
  // matter when layouts are compared.
  Layout held() {
    Layout layout;
    const Inventory& inventory = *InventoryRepository::GetInventory();
    for (const auto* list : {&inventory.body, &inventory.slots})
      for (const Slot& s : *list) layout[s.i] = s.item.id;
    return layout;
  }

  // Every cell against the inventory: the same item, and a view that knows its slot.
  std::string disagreements() {
    // Collects every mismatch in one string instead of stopping at the first, so a failed drag
    // shows both of its ends. An empty string means full agreement.
    std::string faults;
    const Layout inventory = held();
    std::vector<std::string> ids(BODY_SLOTS.begin(), BODY_SLOTS.end());
    for (int n = 0; n < BackpackAndChests::TOTAL_SLOTS; ++n) ids.push_back(std::to_string(n));
    for (const std::string& id : ids) {
      // Asked for all cells, on hidden tabs too, so an item left behind on another tab is noticed.
      DragAndDropItem* view = cell(id)->GetDDItem();
      auto it = inventory.find(id);
      const std::string shown = view ? view->GetItem().id : "";
      const std::string holds = it == inventory.end() ? "" : it->second;
      if (shown != holds) faults += " " + id + " shows '" + shown + "' but holds '" + holds + "';";
      // A view can show the right item and still carry the slot it came from, and then its next
      // drag would start from the wrong place.
      if (view && view->GetSlot() != id) faults += " the view in " + id + " stands for " + view->GetSlot() + ";";
    }
    return faults;
  }
};

class InventoryDrags : public ::testing::TestWithParam<DragCase> {};

}  // namespace

TEST_P(InventoryDrags, landSwapOrAreRefusedAndTheCellsShowTheInventory) {
  const DragCase& c = GetParam();
  InventoryScreenWorld world(c);
  // Checked before the drag as well, so a screen that was built wrongly is not blamed on the move.
  ASSERT_EQ(world.disagreements(), "") << "before the drag";
  world.drag(c.from, c.to);
  EXPECT_EQ(world.held(), c.after);
  EXPECT_EQ(world.disagreements(), "");
  EXPECT_EQ(world.dialogTitle(), c.dialogTitle);
  EXPECT_EQ(world.equipped, c.equipped);
  EXPECT_EQ(world.engine.findObject("Icon"), nullptr) << "the drag picture goes with the drag";
  // A tab counts as a cell only when the drop finds a place. The full chest expects a dialog, and
  // with it no drop events. A drop refused by a cell still counts as one on a cell.
  const bool onACell = c.to != "attributeBox" && !(c.to.starts_with("tab") && !c.dialogTitle.empty());
  // Every drop on a cell is announced twice: "ItemDrop", then "item-drop-body" when the body is
  // at either end, or "ItemDrop" again.
  const bool body = IsBodyCode(c.from) || IsBodyCode(c.to);
  // From 0 to 5 gives two "ItemDrop" and no body event; from 0 to "han1" gives one of each, even
  // where the equipment rules refuse the item; a release outside gives none.
  EXPECT_EQ(world.drops, onACell ? (body ? 1 : 2) : 0);
  EXPECT_EQ(world.bodyDrops, onACell && body ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, InventoryDrags, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST(InventoryScreenLock, noDragStartsWhileTheScreenIsLocked) {
  // The first case is a drag that succeeds when the screen is open, so only the lock can explain
  // that nothing moves.
  InventoryScreenWorld world(CASES[0]);
  LockUtil::Lock();
  world.drag("0", "han1");
  // Unlocked before the checks, so that a failure does not leave the lock on for the tests that
  // follow.
  LockUtil::Unlock();
  EXPECT_EQ(world.held(), (Layout{{"0", "sword"}}));
  EXPECT_EQ(world.disagreements(), "");
  EXPECT_EQ(world.engine.findObject("Icon"), nullptr);
}

TEST(InventoryScreenRows, lockedRowsShowAPadlockAndTheirTabsAppearWithTheRows) {
  // Each row opens 6 cells on top of the first 18: 4 rows give 18 + 24 = 42, 6 give 54 and 9 give
  // all 72. The last tab begins at cell 54, yet it is already expected with 6 rows, when every
  // cell in it is still locked.
  const struct {
    int rows;
    int unlocked;
    bool chest2;
    bool chest3;
  } table[] = {{0, 18, false, false}, {4, 42, true, false}, {6, 54, true, true}, {9, 72, true, true}};
  for (const auto& row : table) {
    SCOPED_TRACE("rows " + std::to_string(row.rows));
    DragCase c = CASES[0];
    c.rows = row.rows;
    // A new world for every row count, since the count is set before the screen is built.
    InventoryScreenWorld world(c);
    BackpackAndChests& backpack = world.backpack();
    for (int n = 0; n < BackpackAndChests::TOTAL_SLOTS; ++n) {
      // Cells are found through their panel, 18 to each: slot 42 is in panel 2.
      engine::GameObject* root = backpack.GetPanel(n / 18).findChild("slot_" + std::to_string(n));
      ASSERT_NE(root, nullptr);
      EXPECT_EQ(root->findChild("slot")->activeSelf(), n < row.unlocked) << n;
      EXPECT_EQ(root->findChild("lock")->activeSelf(), n >= row.unlocked) << n;
    }
    EXPECT_EQ(backpack.tabs[2]->activeSelf(), row.chest2);
    EXPECT_EQ(backpack.tabs[3]->activeSelf(), row.chest3);
    // With every row bought nothing is left to sell, so the button must stay hidden whichever tab
    // is opened.
    if (row.rows == 9)
      for (int tab = 0; tab < BackpackAndChests::TABS_COUNT; ++tab) {
        backpack.TabClick(tab);
        EXPECT_FALSE(backpack.buttonSellSlots->gameObject().activeSelf()) << "tab " << tab;
      }
  }
}

// A floating item panel (the trade picker's) follows the finger: shown where a cell is
// pressed, 50 units to the right of it while an item is dragged, hidden when the drag ends.
TEST(FloatingItemPanel, followsTheFingerAndHidesAtTheDragsEnd) {
  WholeGame world;
  world.engine.scenes().registerScene("Floating", [](engine::Scene& s) {
    engine::GameObject& canvas = engine::createCanvas(s);
    // The panel starts at a place away from the press, so its position below must come from the
    // pointer.
    addItemDetailsPanel(canvas, engine::RectTransform::at({0, 0}, {400, 300}, {300, 300})).floatingPanelDetails = true;
  });
  world.engine.scenes().load("Floating", engine::LoadMode::Single);
  world.frames(2);
  engine::GameObject* panel = world.engine.scenes().topScene()->find("Canvas/itemDetails");
  ASSERT_FALSE(panel->activeSelf());
  world.engine.input().pointerDown({500, 700});
  // No item cell exists in this scene, so the test raises the item events itself. The pointer is
  // moved first, because the panel takes its place from where the pointer is.
  EventManager::TriggerEvent(EventManager::ITEM_POINTER_DOWN);
  world.frames();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->worldRect().center(), (engine::Vec2{500, 700}));
  world.engine.input().pointerMove({600, 800});
  EventManager::TriggerEvent(EventManager::ITEM_MOVE);
  world.frames();
  // The 50 units go on x alone: 600 + 50 = 650, while y stays at 800.
  EXPECT_EQ(panel->worldRect().center(), (engine::Vec2{650, 800}));
  world.engine.input().pointerUp({600, 800});
  EventManager::TriggerEvent(EventManager::ITEM_POINTER_UP);
  world.frames();
  EXPECT_FALSE(panel->activeSelf());
}
