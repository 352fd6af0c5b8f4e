#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "LoginRoad.h"
#include "Screenshots.h"
#include "model/Json.h"
#include "tests/server/support/CharacterRows.h"

using testsupport::GameServer;

namespace {

const std::string SHOTS = "inventory";

const std::map<std::string, std::string> GRANTED{{"GLOOMWARD_LOCATION_PERMISSION", "granted"}};

// A fresh instance of a catalogue item, as the server makes them.
gloomward::Json instance(const std::string& id, int count = 1) {
  static const gloomward::Json catalogue = [] {
    std::ifstream in(GameServer::contentFolder() / "items.json");
    return gloomward::Json::parse(in);
  }();
  for (const auto& entry : catalogue)
    if (entry.at("id") == id)
      return {{"id", id},
              {"price", entry.value("sellPrice", 0)},
              {"p", entry.value("primary", "")},
              {"s", entry.value("secondary", std::vector<std::string>{})},
              {"lv", 0},
              {"count", count},
              {"needIdentify", false}};
  throw std::runtime_error("no item " + id + " in the shipped catalogue");
}

gloomward::Json slot(const std::string& id, gloomward::Json item) { return {{"i", id}, {"item", std::move(item)}}; }

// Worn basics and a rusty sword; in the backpack drinks, a horn, swords and rings of every
// rarity; chest 1 (one row bought) full of ingots.
gloomward::Json heroInventory() {
  gloomward::Json body = gloomward::Json::array(
      {slot("han1", instance("swo-rusty")), slot("arm", instance("arm-tunic")), slot("pan", instance("pan-cloth")),
       slot("boo", instance("boo-sandals")), slot("rin1", instance("rin-tin"))});
  gloomward::Json slots = gloomward::Json::array(
      {slot("0", instance("energy", 2)), slot("1", instance("horn")), slot("2", instance("swo-knight")),
       slot("3", instance("rin-garnet")), slot("4", instance("swo-iron")), slot("5", instance("swo-ember")),
       slot("6", instance("dag-viper")), slot("7", instance("hel-crown")), slot("8", instance("rin-void")),
       slot("9", instance("swo-greatsword")), slot("10", instance("mat3", 4))});
  for (int n = 18; n < 24; ++n) slots.push_back(slot(std::to_string(n), instance("mat1", n - 16)));
  return {{"body", body}, {"slots", slots}};
}

const std::string BACKPACK = "Canvas/backpack/slotsBackpack/";

// The open inventory, an item panel, and a drag held half-way, at both shapes; the drag is let
// go outside every cell, so the item goes back where it was.
std::vector<std::string> pictureLines(const std::string& language, const std::string& emberName) {
  std::vector<std::string> lines = atBothShapes(SHOTS, "inventory-" + language);
  auto add = [&lines](std::vector<std::string> more) { lines.insert(lines.end(), more.begin(), more.end()); };
  add({"tap " + BACKPACK + "slot_5/slot", "expect-text Canvas/itemDetails/name " + emberName});
  add(atBothShapes(SHOTS, "item-panel-" + language));
  add({"tap Canvas/itemDetails/btnClose", "press " + BACKPACK + "slot_8/slot/item", "move Canvas/attributeBox",
       "expect-visible DragAndDropCanvas/Icon"});
  add(atBothShapes(SHOTS, "drag-" + language));
  add({"release Canvas/attributeBox", "expect-hidden DragAndDropCanvas/Icon",
       "expect-visible " + BACKPACK + "slot_8/slot/item"});
  return lines;
}

// Aria on a server of her own, with the test inventory and one bought row; `rows` sets more.
struct HeroWithItems {
  GameServer server;
  gloomward::test::CharacterRows rows{withItems(server)};

  static const std::filesystem::path& withItems(GameServer& server) {
    server.addAccount("hero@example.com", "set-by-the-server-tool", testsupport::NewCharacter{"Aria", "human", "f"});
    gloomward::test::CharacterRows rows(server.dataFolder());
    rows.setInventory("Aria", heroInventory());
    rows.setField("Aria", "shop", {{"slot", 1}});
    return server.dataFolder();
  }
};

}  // namespace

// A player rearranges the inventory in a real window: a sword from the backpack into the
// first hand, two rings swapped, a drop on a full chest tab refused, one drink of two sold;
// then the screen closes with one save, and opening and closing it again sends none.
TEST(InventoryScreen, dragsSwapsSellsAndSavesOnce) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  HeroWithItems hero;
  GameServer& server = hero.server;
  Device device(server);

  std::vector<std::string> script = loginLines(device, "hero@example.com");
  auto add = [&script](std::vector<std::string> lines) { script.insert(script.end(), lines.begin(), lines.end()); };
  add({"tap Canvas/menu/btnBackpack", "expect-scene Inventory"});
  add(pictureLines("en", "Emberbrand"));
  // The iron sword into the first hand; the rusty one takes its cell.
  add({"drag " + BACKPACK + "slot_4/slot/item Canvas/body/hand1/slot", "tap Canvas/body/hand1/slot",
       "expect-text Canvas/itemDetails/name Iron Sword", "tap " + BACKPACK + "slot_4/slot",
       "expect-text Canvas/itemDetails/name Rusty Sword"});
  // The garnet ring and the tin ring change places.
  add({"drag " + BACKPACK + "slot_3/slot/item Canvas/body/ring1/slot", "tap Canvas/body/ring1/slot",
       "expect-text Canvas/itemDetails/name Garnet Ring", "tap " + BACKPACK + "slot_3/slot",
       "expect-text Canvas/itemDetails/name Tin Ring"});
  // Chest 1 is full: the sword stays where it was.
  add({"drag " + BACKPACK + "slot_2/slot/item Canvas/backpack/tabs/tab1",
       "expect-text Canvas/new-dialog/dialog/title No Free Slots", "tap Canvas/new-dialog/dialog/btnGreen",
       "expect-hidden Canvas/new-dialog", "expect-visible " + BACKPACK + "slot_2/slot/item"});
  // One drink of two sold at once (a common item); the gold comes with the server's answer.
  add({"tap " + BACKPACK + "slot_0/slot", "expect-text Canvas/itemDetails/count Count: 2",
       "tap Canvas/itemDetails/btnSell", "expect-text Canvas/counters/currencies/gold/value 310",
       "expect-text " + BACKPACK + "slot_0/count 1", "tap Canvas/header/btnClose", "expect-scene Home",
       // Nothing changed this time: closing sends nothing.
       "tap Canvas/menu/btnBackpack", "expect-scene Inventory", "tap Canvas/header/btnClose", "expect-scene Home"});

  auto run = device.launch(script, false, GRANTED, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << server.output();
  EXPECT_EQ(server.requestCount("POST", "/inventory"), 1) << server.output();
  EXPECT_EQ(server.requestCount("POST", "/shop/sell/0"), 1) << server.output();
  EXPECT_EQ(run.output.find("HttpError"), std::string::npos) << run.output;
}

// The same pictures in Portuguese, the language chosen in the settings.
TEST(InventoryScreen, picturesInPortuguese) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  HeroWithItems hero;
  GameServer& server = hero.server;
  Device device(server);
  std::vector<std::string> script = loginLines(device, "hero@example.com");
  auto add = [&script](std::vector<std::string> lines) { script.insert(script.end(), lines.begin(), lines.end()); };
  add(portugueseLines());
  add({"expect-hidden Canvas/lock", "tap Canvas/menu/btnBackpack", "expect-scene Inventory",
       "expect-text Canvas/header/title Mochila"});
  add(pictureLines("pt", "Lâmina de Brasa"));
  add({"tap Canvas/header/btnClose", "expect-scene Home"});
  auto run = device.launch(script, false, GRANTED, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << server.output();
  EXPECT_EQ(server.requestCount("POST", "/inventory"), 0) << "nothing was moved";
}

// A drink moved and then used, a row of chest cells bought and a rare sword sold after the
// question, each tapped twice in a row: every action sends its request once, and the server
// uses the drink from the cell the player sees. Then the tunic comes off and the worn sword is
// sold, and the character panel shows the lower power each time.
TEST(InventoryScreen, useBuyAndSellEachSendOneRequest) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  HeroWithItems hero;
  GameServer& server = hero.server;
  hero.rows.setField("Aria", "gold", 2000);
  hero.rows.setField("Aria", "ene", 5);
  hero.rows.setField("Aria", "lastUpdate", 0);
  Device device(server);
  std::vector<std::string> script = loginLines(device, "hero@example.com");
  auto add = [&script](std::vector<std::string> lines) { script.insert(script.end(), lines.begin(), lines.end()); };
  add({"tap Canvas/menu/btnBackpack", "expect-scene Inventory",
       "expect-text Canvas/counters/energy/bar/lblenergy 5/20"});
  add({"drag " + BACKPACK + "slot_0/slot/item " + BACKPACK + "slot_12/slot", "tap " + BACKPACK + "slot_12/slot",
       "tap Canvas/itemDetails/btnUse", "tap Canvas/itemDetails/btnUse",
       "expect-text Canvas/counters/energy/bar/lblenergy 10/20", "expect-text " + BACKPACK + "slot_12/count 1",
       "expect-hidden Canvas/itemDetails", "expect-text Canvas/new-dialog/dialog/title HumM!",
       "tap Canvas/new-dialog/dialog/btnGreen", "expect-hidden Canvas/new-dialog"});
  add({"tap Canvas/backpack/tabs/tab1", "expect-text Canvas/backpack/buttonSellSlots/label Buy 6 Slots 1500",
       "expect-hidden Canvas/backpack/slotsChest1/slot_24/slot", "tap Canvas/backpack/buttonSellSlots",
       "tap Canvas/backpack/buttonSellSlots", "expect-text Canvas/new-dialog/dialog/title Slots Added",
       "tap Canvas/new-dialog/dialog/btnGreen", "expect-visible Canvas/backpack/slotsChest1/slot_24/slot",
       "expect-text Canvas/counters/currencies/gold/value 500",
       "screenshot " + (screenshotFolder(SHOTS) / "row-bought.png").string()});
  add({"tap Canvas/backpack/tabs/tab0", "tap " + BACKPACK + "slot_2/slot", "tap Canvas/itemDetails/btnSell",
       "expect-text Canvas/new-dialog/dialog/title Sell", "tap Canvas/new-dialog/dialog/btnGreen",
       "expect-text Canvas/counters/currencies/gold/value 560", "expect-hidden " + BACKPACK + "slot_2/slot/item"});
  // Taking the tunic off and selling the worn sword: the character panel follows both.
  add({"expect-text Canvas/charInfo/txtPower 63", "drag Canvas/body/armor/slot/item " + BACKPACK + "slot_13/slot",
       "expect-hidden Canvas/body/armor/slot/item", "expect-visible " + BACKPACK + "slot_13/slot/item",
       "expect-text Canvas/charInfo/txtPower 56", "tap Canvas/body/hand1/slot", "tap Canvas/itemDetails/btnSell",
       "expect-text Canvas/counters/currencies/gold/value 565", "expect-hidden Canvas/body/hand1/slot/item",
       "expect-text Canvas/charInfo/txtPower 47", "tap Canvas/header/btnClose", "expect-scene Home"});
  auto run = device.launch(script, false, GRANTED, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << server.output();
  EXPECT_EQ(run.output.find("HttpError"), std::string::npos) << run.output;
  EXPECT_EQ(server.requestCount("POST", "/item/consume/energy"), 1) << server.output();
  EXPECT_EQ(server.requestCount("POST", "/shop/buy/slot"), 1) << server.output();
  EXPECT_EQ(server.requestCount("POST", "/shop/sell/2"), 1) << server.output();
  EXPECT_EQ(server.requestCount("POST", "/shop/sell/han1"), 1) << server.output();
  // Before the drink, whose cell the server had to know; before the worn sword's sale, since the
  // tunic had come off; none on closing, since nothing changed after the sale.
  EXPECT_EQ(server.requestCount("POST", "/inventory"), 2) << server.output();
}
