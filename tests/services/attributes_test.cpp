/*
 * Checks how a character's attributes are put together from race and level, worn items, and the
 * Lua effects of mount, passive skills and relics, and how the box and the panel show them. The
 * first two tests use the value type and the base values alone; the CompleteSet tests fill the
 * static repositories and let AttributeService work on them. GetPlayerCharAttr leaves its result
 * in a cache that later reads rely on, so the order of calls matters in several tests.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "InventoryWorld.h"
#include "battle/ClientLuaHost.h"
#include "components/CharAttributes.h"
#include "components/PanelCharInfo.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "model/Mount.h"
#include "model/Relic.h"
#include "model/Skill.h"
#include "repository/MountRepository.h"
#include "repository/RelicRepository.h"
#include "repository/SkillsRepository.h"
#include "services/AttributeService.h"
#include "services/CharService.h"
#include "ui/EventManager.h"

using gloomward::Attr;
using gloomward::AttributeService;

namespace {

// effect is Lua source that changes p1.attr; require names the weapons the skill asks for, and an
// empty list asks for none.
gloomward::Skill passive(std::string id, std::string effect, std::vector<std::string> require = {}) {
  gloomward::Skill skill;
  skill.id = std::move(id);
  skill.tp = "p";
  skill.effect = std::move(effect);
  skill.require = std::move(require);
  return skill;
}

// effect and require work as for passive().
gloomward::Relic relic(int32_t id, std::string effect, std::vector<std::string> require = {}) {
  gloomward::Relic r;
  r.id = id;
  r.effect = std::move(effect);
  r.require = std::move(require);
  return r;
}

}  // namespace

// Sum gives 10 + 10 for hp and 7 + 7 for mapRange, but vampireDmg and magicDef are expected at 0
// instead of 10 and 8. GetSumAttributes counts just the four constructor values, 10 + 5 + 3 + 2 =
// 20, and life is ten times hp.
TEST(Attr, sumsLeaveTheScriptOnlyMembersAtZeroAndClonesKeepThem) {
  Attr a{10, 5, 3, 2};
  a.vampireDmg = 5;
  a.magicDef = 4;
  a.mapRange = 7;
  Attr b = a;
  const Attr sum = a.Sum(b);
  EXPECT_EQ(sum.hp, 20);
  EXPECT_EQ(sum.mapRange, 14);
  EXPECT_EQ(sum.vampireDmg, 0);
  EXPECT_EQ(sum.magicDef, 0);
  EXPECT_EQ(a.Sub(Attr{1, 1, 1, 1}).atk, 4);
  EXPECT_EQ(a.Clone().vampireDmg, 5);
  EXPECT_EQ((Attr{25, 0, 0, 0}.GetLife()), 250);
  EXPECT_EQ(a.GetSumAttributes(), 20);
}

TEST(AttributeService, raceAndLevelBaseGrowsOnlyTheFourMainMembers) {
  struct Case {
    std::string race;
    int32_t lv;
    Attr expected;
  };
  // Race bonuses stand outside the four growing members: magicRes 20 for the dwarf, bonusGold 10
  // for the human, fireRes 40 for draco.
  Attr dwarf5{25, 21, 20, 14};
  dwarf5.magicRes = 20;
  Attr human3{14, 15, 14, 13};
  human3.bonusGold = 10;
  // The orc is expected to be the same at level 0 as at level 1, so nothing is taken off below the
  // first level.
  for (const Case& c : {Case{"dwarf", 5, dwarf5}, Case{"orc", 1, Attr{9, 24, 7, 7}}, Case{"orc", 0, Attr{9, 24, 7, 7}},
                        Case{"human", 3, human3}, Case{"draco", 2, [] {
                                                         Attr a{11, 14, 10, 10};
                                                         a.fireRes = 40;
                                                         return a;
                                                       }()}}) {
    EXPECT_EQ(AttributeService::GetCharAttr(c.lv, c.race), c.expected) << c.race << " at level " << c.lv;
  }
  // Race names are case-sensitive, and an unknown one throws rather than giving zeros.
  EXPECT_THROW(AttributeService::GetCharAttr(3, "Orc"), std::exception);
}

// Brings in the modifiers that work on top of the inventory. The helpers write a modifier in two
// places: its definition into the catalogue, and its id into the player, who is what decides
// whether it applies.
class CompleteSet : public InventoryWorld {
 protected:
  void SetUp() override {
    InventoryWorld::SetUp();
    gloomward::ClientLuaHost::Install();
    // The repositories are static, so empty lists take away what an earlier test stored.
    gloomward::SkillsRepository::StoreSkills({});
    gloomward::MountRepository::StoreMounts({});
    gloomward::RelicRepository::StoreRelics({});
    gloomward::registerCharPanelTemplates(engine.templates());
  }

  gloomward::PlayerChar& player() { return gloomward::CharService::GetPlayerChar(); }

  // Reads the catalogue back and stores it longer by one, so several calls add up.
  void own(gloomward::Skill skill) {
    std::vector<gloomward::Skill> list = gloomward::SkillsRepository::GetSkills();
    list.push_back(skill);
    gloomward::SkillsRepository::StoreSkills(list);
    player().skills.push_back({skill.id, 1});
  }

  // Replaces the whole mount catalogue with this one entry.
  void ride(std::string effect) {
    gloomward::MountDetails mount;
    mount.id = "horse";
    mount.effect = std::move(effect);
    gloomward::MountRepository::StoreMounts({mount});
    player().mount = "horse";
  }

  void wear(std::vector<gloomward::Relic> relics) {
    // The ids are read before the vector is moved away. StoreRelics is given just these relics, so
    // a test passes all it needs in one call.
    for (const auto& r : relics) player().relics.push_back(r.id);
    gloomward::RelicRepository::StoreRelics(std::move(relics));
  }
};

TEST_F(CompleteSet, aLevelOneOrcWithNothingHasExactlyTheOrcStartAndIsCached) {
  player().race = "orc";
  // These two checks expect that nothing has been worked out yet, so they must stay before the
  // first GetPlayerCharAttr.
  EXPECT_EQ(AttributeService::GetAttrCached(), nullptr);
  EXPECT_EQ(gloomward::CharService::GetPower(), 0);
  const Attr attr = gloomward::CharService::GetPlayerCharAttr();
  EXPECT_EQ(attr, (Attr{9, 24, 7, 7}));
  EXPECT_EQ(gloomward::CharService::GetPower(), gloomward::CharService::CalculatePower(&attr));
  ASSERT_NE(AttributeService::GetAttrCached(), nullptr);
  EXPECT_EQ(*AttributeService::GetAttrCached(), attr);
}

TEST_F(CompleteSet, everyModifierSeesBasePlusItemsAndAddsOnlyItsOwnChange) {
  player().race = "orc";                     // atk 24
  put("han1", instance("sword", "dmg-10"));  // A.atk = 34
  ride("p1.attr.atk = p1.attr.atk * 2");     // +34
  own(passive("fury", "p1.attr.atk = p1.attr.atk + 5"));
  wear({relic(1, "p1.attr.atk = p1.attr.atk * 2"),
        relic(2, "p1.attr.atk = p1.attr.atk + 1")});  // +34, +1 on the same copy
  // Base and sword make 34. The mount's change is 68 - 34 = 34 and the skill's 5; the relics run
  // one after another on a single copy, 34 to 68 to 69, a change of 35. That is 108 in all, where
  // feeding each result into the next would give (34 * 2 + 5) * 2 + 1 = 147.
  EXPECT_EQ(AttributeService::GetPlayerCharAttr().atk, 34 + 34 + 5 + (68 + 1 - 34));
}

TEST_F(CompleteSet, scriptOnlyMembersStayZeroWhateverAnEffectWrites) {
  player().race = "human";
  // One script with four assignments, which Lua accepts without separators; mapRange alone is
  // expected to come through.
  ride("p1.attr.vampireDmg = 50 p1.attr.undeadDmg = 9 p1.attr.fireDef = 3 p1.attr.mapRange = 40");
  const Attr attr = AttributeService::GetPlayerCharAttr();
  EXPECT_EQ(attr.vampireDmg, 0);
  EXPECT_EQ(attr.undeadDmg, 0);
  EXPECT_EQ(attr.fireDef, 0);
  EXPECT_EQ(attr.mapRange, 40);
  // 40 / 20 adds 2 to the default range.
  EXPECT_DOUBLE_EQ(player().GetMapRange(), 40.0f / 20.0f + gloomward::PlayerChar::DEFAULT_MAP_RANGE);
}

TEST_F(CompleteSet, skillsAndRelicsThatNeedMissingWeaponsDoNothingAndFailingEffectsAreSkipped) {
  player().race = "human";  // def 8
  own(passive("guard", "p1.attr.def = p1.attr.def + 10", {"shield"}));
  own(passive("broken", "p1.attr.def = nil + 1"));
  own(passive("steady", "p1.attr.def = p1.attr.def + 1"));
  wear({relic(3, "p1.attr.magic = 50", {"staff"}), relic(4, "error('cracked')")});
  // With empty hands guard and the staff relic do not apply. The two failing effects add nothing
  // and do not stop the others, so def is 8 plus the 1 from steady, which comes after broken.
  Attr attr = AttributeService::GetPlayerCharAttr();
  EXPECT_EQ(attr.def, 9);
  EXPECT_EQ(attr.magic, 0);

  // put() does not check hands, so a 2h staff can stand beside the shield and both requirements
  // are met at once; def becomes 21.
  put("han2", instance("shield", "def-2"));
  put("han1", instance("staff", "dmg-4"));
  attr = AttributeService::GetPlayerCharAttr();
  EXPECT_EQ(attr.def, 8 + 2 + 10 + 1);
  EXPECT_EQ(attr.magic, 50);
}

TEST_F(CompleteSet, anotherCharacterUsesItsOwnItemsSkillsAndRelicsAndIsNotCached) {
  player().race = "dwarf";
  // own() also puts fury into the catalogue, where the other character's skill entry finds it by
  // id.
  own(passive("fury", "p1.attr.atk = p1.attr.atk + 5"));
  wear({relic(7, "p1.attr.hp = p1.attr.hp + 100")});

  gloomward::CharValues other;
  other.race = "orc";
  other.inventory.body.push_back({"hel", instance("helmet", "def-6")});
  other.skills = {{"fury", 1}};
  const Attr mine = AttributeService::GetPlayerCharAttr();
  const Attr attr = AttributeService::GetOtherCharAttr(other);
  // hp stays at the orc's 9, since relic 7 is in the catalogue but not among the other character's
  // relics.
  EXPECT_EQ(attr, (Attr{9, 24 + 5, 7 + 6, 7}));
  // Worked out after mine, the other character's values must not have taken its place in the
  // cache.
  EXPECT_EQ(*AttributeService::GetAttrCached(), mine);
}

// Another character's passive skills and relics ask for its own weapons: the player's hands
// neither lend them nor withhold them.
TEST_F(CompleteSet, anotherCharactersSkillsAndRelicsAreTestedOnItsOwnWeapons) {
  player().race = "human";
  own(passive("twin-guard", "p1.attr.def = p1.attr.def + 10", {"1h"}));
  // Stored directly instead of through wear(), so the player does not have this relic.
  gloomward::RelicRepository::StoreRelics({relic(5, "p1.attr.critical = p1.attr.critical + 6", {"ddagger"})});
  gloomward::CharValues other;
  other.race = "orc";  // def 7
  other.skills = {{"twin-guard", 1}};
  other.relics = {5};

  // Two daggers meet both 1h and ddagger, while the player's own hands are empty.
  other.inventory.body = {{"han1", instance("dagger")}, {"han2", instance("dagger")}};
  Attr attr = AttributeService::GetOtherCharAttr(other);
  EXPECT_EQ(attr.def, 7 + 10);
  EXPECT_EQ(attr.critical, 6);

  // The daggers change sides: now the player alone holds them, and the other character must fall
  // back to the plain orc values.
  other.inventory.body.clear();
  put("han1", instance("dagger"));
  put("han2", instance("dagger"));
  attr = AttributeService::GetOtherCharAttr(other);
  EXPECT_EQ(attr.def, 7);
  EXPECT_EQ(attr.critical, 0);
}

TEST_F(CompleteSet, theDetailsTextListsEveryValueWithTheFixedLines) {
  Attr attr;
  attr.critical = 12;
  attr.dodge = 4;
  attr.magicRes = 20;
  // The elemental values run from 1 to 12 in the order of the text, so two swapped lines would
  // show.
  attr.fireRes = 1;
  attr.poisonRes = 2;
  attr.iceRes = 3;
  attr.lightingRes = 4;
  attr.fireDmg = 5;
  attr.poisonDmg = 6;
  attr.iceDmg = 7;
  attr.lightingDmg = 8;
  attr.fireAtk = 9;
  attr.poisonAtk = 10;
  attr.iceAtk = 11;
  attr.lightingAtk = 12;
  attr.bonusGold = 10;
  const std::string title = "<color=#ec6e60ff>";
  // The whole string is compared, spelling and line breaks included. The critical damage of 150%
  // matches no value set above, and the two bonuses left alone print as 0.
  EXPECT_EQ(gloomward::PanelCharInfo::GetDetails(attr),
            title + "OFFENSIVE</color>\nCRITICAL CHANCE: 12%\nCRITICAL DAMAGE: 150%\n\n" + title +
                "DEFENSIVE</color>\nDODGE(EVASION): 4%\n\n" + title +
                "MAGIC RESISTENCE (%)</color>\nALL ELEMENTS: 20%\nFIRE: 1%\nPOISON: 2%\nICE: 3%\nLIGHTNING: 4%\n\n" +
                title + "ELEMENTAL DAMAGE (%)</color>\nFIRE: 5%\nPOISON: 6%\nICE: 7%\nLIGHTNING: 8%\n\n" + title +
                "ELEMENTAL DAMAGE</color>\nFIRE: 9\nPOISON: 10\nICE: 11\nLIGHTNING: 12\n\n" + title +
                "BATTLE</color>\nMAX MANA: 12\nMANA RECOVERY: 1/second.\n\n" + title +
                "EXTRA</color>\nEXP BONUS: 0\nGOLD DROP: 10%\nKEY BONUS: 0");
}

TEST_F(CompleteSet, theAttributeBoxShowsTheSetWhenItOpensAndAfterEveryEquipmentChange) {
  player().race = "orc";
  engine::GameObject& canvas = *engine.scenes().topScene()->findRoot("Canvas");
  engine::GameObject& holder = canvas.addChild("box");
  // Kept inactive until labels is filled, since the box writes to them when it opens.
  holder.setActive(false);
  auto& box = holder.addComponent<gloomward::CharAttributes>();
  box.labels = gloomward::addAttributeRows(holder, engine::RectTransform::fill());
  holder.setActive(true);
  frames();
  EXPECT_EQ(box.labels.atk.get()->text, "24");
  // Ten times the orc's hp of 9.
  EXPECT_EQ(box.labels.life.get()->text, "90");

  put("han1", instance("sword", "dmg-10"));
  // put() sends no event, so the test does. No frame runs before the label is read: the box has to
  // update within TriggerEvent.
  gloomward::EventManager::TriggerEvent(gloomward::EventManager::NEW_ITEM_EQUIPED);
  EXPECT_EQ(box.labels.atk.get()->text, "34");
  EXPECT_EQ(gloomward::AttributeService::GetAttrCached()->atk, 34);

  holder.setActive(false);  // a closed box stops listening
  put("hel", instance("helmet", "hp-5"));
  gloomward::EventManager::TriggerEvent(gloomward::EventManager::NEW_ITEM_EQUIPED);
  // A box still listening would show 9 + 5 = 14.
  EXPECT_EQ(box.labels.hp.get()->text, "9");
}

TEST_F(CompleteSet, theCharacterPanelShowsThePlayerFromTheCacheAndAnotherCharacterReadOnly) {
  player().race = "dwarf";
  player().img = "dwarf_f";
  player().exp = gloomward::CharService::GetExpNeed(2) + 3;  // level 2 and three points on
  engine::GameObject& canvas = *engine.scenes().topScene()->findRoot("Canvas");
  gloomward::PanelCharInfo& panel = gloomward::addCharInfoPanel(canvas, engine::RectTransform::band(0, 200));
  frames();
  // The panel shows the player from the cache, so the attributes are worked out before
  // UpdatePlayerChar.
  gloomward::AttributeService::GetPlayerCharAttr();
  panel.UpdatePlayerChar();
  EXPECT_EQ(panel.txtName.get()->text, "Aria");
  EXPECT_EQ(panel.txtRace.get()->text, "Dwarf");
  EXPECT_EQ(panel.txtLevel.get()->text, "Lv: 2");
  // Compares just the progress within the level; what follows the slash is left open.
  EXPECT_EQ(panel.txtExp.get()->text.substr(0, 2), "3/");
  EXPECT_EQ(panel.portrait.get()->picture, "Portraits/pvp_dwarf_f");
  EXPECT_EQ(panel.txtPower.get()->text,
            std::to_string(gloomward::CharService::CalculatePower(gloomward::AttributeService::GetAttrCached())));

  panel.btnDetails.get()->press();
  frames();
  engine::GameObject* details = engine.scenes().topScene()->find("Canvas/char-details/panel/details");
  // Stops the test on a missing window, since the next line dereferences it.
  ASSERT_NE(details, nullptr);
  EXPECT_NE(details->getComponent<engine::Label>()->text.find("MAGIC RESISTENCE (%)"), std::string::npos);

  gloomward::CharValues other;
  other.nm = "Borin";
  other.race = "orc";
  other.img = "orc_m";
  // The attributes are passed in, because the cache keeps the player's. The panel is read-only
  // from here, which shows in the disabled details button.
  panel.SetOtherChar(other, gloomward::AttributeService::GetOtherCharAttr(other));
  EXPECT_EQ(panel.txtName.get()->text, "Borin");
  EXPECT_EQ(panel.portrait.get()->picture, "Portraits/pvp_orc_m");
  EXPECT_FALSE(panel.btnDetails.get()->interactable);
}
