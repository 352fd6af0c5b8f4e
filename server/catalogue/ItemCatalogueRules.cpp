/*
 * Checks the item catalogue and the rules for a new character. checkItems tests what all items
 * share, then splits them into equipment, which carries attributes and may need identification,
 * and stackable goods, which do neither; the ingots are checked as a set at the end.
 * checkNewCharacter looks its starting items and skills up in the loaded catalogue, so it belongs
 * after checkItems. It replays the unlocking of the starting skills in their listed order.
 */
#include <stdexcept>

#include "model/PlayerChar.h"
#include "rules/BodySlots.h"
#include "rules/Builds.h"
#include "rules/ItemAttribute.h"
#include "rules/ItemTypes.h"
#include "rules/Placement.h"
#include "rules/Skills.h"
#include "rules/Slots.h"
#include "server/catalogue/CatalogueRules.h"
#include "server/catalogue/ContentFiles.h"
#include "server/catalogue/RuleHelpers.h"
#include "server/game/GameCodes.h"

namespace gloomward::server {
namespace {

constexpr int32_t FIRST_IDENTIFIED_RARITY = 4;  // identification is priced from Epic up

// A known code and a value above 0, written as the item shows it: "dmg-12", not "dmg-012".
bool isPlainAttribute(const std::string& text) {
  // Parsing the text and writing it back catches spellings that parse but are not plain. A text
  // that cannot be parsed counts as false, so the caller can report the entry instead of letting
  // the parser's exception escape.
  try {
    const ItemAttribute attribute(text);
    return IsAttributeCode(attribute.name) && attribute.value > 0 && attribute.GetString(0) == text;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

void requireAttribute(const std::string& entry, const std::string& text, std::string_view field) {
  require(isPlainAttribute(text), ITEMS_FILE, entry,
          std::string(field) + " " + quote(text) + " is not \"code-value\" with a known code and a value above 0");
}

// Expects the type list to be non-empty, which checkItems has tested before calling.
void checkEquipment(const ItemKind& item, const std::string& entry) {
  const ItemDetails& details = item.details;
  const std::string& main = details.type.front();
  require(!details.groupable, ITEMS_FILE, entry, "equipment cannot be groupable");
  requireAttribute(entry, item.instance.primary, "primary");
  for (const auto& secondary : item.instance.secondary) requireAttribute(entry, secondary, "secondary");
  // Starts at 1 because the first element is the main type; the rest are flags. A weapon with the
  // main type alone skips the loop.
  for (size_t i = 1; i < details.type.size(); ++i) {
    require(details.type[i] == TWO_HANDED && IsWeaponCode(main) && main != SHIELD, ITEMS_FILE, entry,
            "the only flag after the main type is \"2h\", on a weapon other than a shield");
  }
  require(details.effect.recoverEnergy == 0 && details.effect.attract == 0, ITEMS_FILE, entry,
          "only consumables (main type \"foo\") have an effect");
  // Reads as "if it needs identification, it is rarity 4 or above"; rare equipment need not
  // require it.
  require(!item.instance.needIdentify || details.r >= FIRST_IDENTIFIED_RARITY, ITEMS_FILE, entry,
          "only Epic (rarity 4) and rarer items can need identification");
}

// Also takes the first type without a test, relying on checkItems.
void checkGoods(const ItemKind& item, const std::string& entry) {
  const ItemDetails& details = item.details;
  const bool consumable = details.type.front() == "foo";
  require(details.type.size() == 1, ITEMS_FILE, entry, "stackable goods take no flags");
  require(details.groupable, ITEMS_FILE, entry, "stackable goods must be groupable");
  require(item.instance.primary.empty() && item.instance.secondary.empty(), ITEMS_FILE, entry,
          "stackable goods carry no attributes");
  require(!item.instance.needIdentify, ITEMS_FILE, entry, "stackable goods never need identification");
  requireTexts(ITEMS_FILE, entry, details.description, "description");
  const bool hasEffect = details.effect.recoverEnergy > 0 || details.effect.attract > 0;
  // Compares two truths, so it refuses both mismatches: a "foo" item without an effect, and an
  // ingot or resource with one.
  require(consumable == hasEffect, ITEMS_FILE, entry,
          consumable ? "a consumable needs an effect (recoverEnergy or attract above 0)"
                     : "only consumables (main type \"foo\") have an effect");
}

// Works both ways: first each rarity must have its ingot, then nothing else may use the ingot
// type.
void checkIngots(const Catalogue& catalogue) {
  for (int32_t rarity = MIN_RARITY; rarity <= MAX_RARITY; ++rarity) {
    // The id is built from the rarity, so rarity 3 must be covered by "mat3".
    const std::string id = "mat" + std::to_string(rarity);
    const ItemKind* ingot = catalogue.findItem(id);
    // Reported without an entry, since there is no item to point at.
    require(ingot != nullptr, ITEMS_FILE, "", "the ingot " + quote(id) + " is missing");
    require(ingot->details.type.front() == "ingot" && ingot->details.r == rarity, ITEMS_FILE, idLabel("id", id),
            "an ingot has the main type \"ingot\" and the rarity of its number");
  }
  for (const auto& item : catalogue.items) {
    const std::string& id = item.details.id;
    // The length is tested before id[3] is read. "mat8" fails on the digit and "mat10" on the
    // length.
    require(item.details.type.front() != "ingot" ||
                (id.size() == 4 && id.starts_with("mat") && id[3] >= '1' && id[3] <= '7'),
            ITEMS_FILE, idLabel("id", id), "only \"mat1\" to \"mat7\" are ingots");
  }
}

// The number is read only when SlotNumber gave one. Slots count from 0, so BACKPACK_SLOTS itself
// is already outside.
bool isBackpackSlot(const std::string& slot) {
  const auto number = SlotNumber(slot);
  return number && *number < BACKPACK_SLOTS;
}

}  // namespace

void checkItems(const Catalogue& catalogue) {
  UniqueIds ids(ITEMS_FILE);
  for (const auto& item : catalogue.items) {
    const ItemDetails& details = item.details;
    const std::string entry = idLabel("id", details.id);
    ids.add(details.id, entry);
    require(details.r >= MIN_RARITY && details.r <= MAX_RARITY, ITEMS_FILE, entry, "r (rarity) must be 1 to 7");
    require(details.tier == 1 || details.tier == 2, ITEMS_FILE, entry, "tier must be 1 or 2");
    // The lines below, checkEquipment, checkGoods and checkIngots all call front() on this list,
    // which is undefined when it is empty.
    require(!details.type.empty(), ITEMS_FILE, entry, "type needs at least the main type");
    requireTexts(ITEMS_FILE, entry, details.name, "name");
    require(!details.img.empty(), ITEMS_FILE, entry, "img is empty");
    require(item.instance.sellPrice >= 0, ITEMS_FILE, entry, "sellPrice is negative");
    const std::string& main = details.type.front();
    if (IsEquipment(details)) {
      checkEquipment(item, entry);
    } else {
      require(isOneOf(main, GOODS), ITEMS_FILE, entry,
              "the main type " + quote(main) + " is no weapon, armour, \"foo\", \"ingot\" or \"res\"");
      checkGoods(item, entry);
    }
  }
  // Waits until the loop has passed every item, because it reads the first type of items all over
  // the list.
  checkIngots(catalogue);
}

void checkNewCharacter(const Catalogue& catalogue) {
  const NewCharacterRules& rules = catalogue.newCharacter;
  const auto file = NEW_CHARACTER_FILE;
  require(rules.gold >= 0 && rules.gems >= 0 && rules.keys >= 0 && rules.luckcoin >= 0, file, "",
          "starting currencies cannot be negative");
  require(rules.maxEnergy > 0, file, "", "maxEnergy must be above 0");
  // The limit comes from the game parameters, so lowering maxLevel there can make this file fail.
  require(rules.maxLevel > 0 && rules.maxLevel <= catalogue.params.maxLevel, file, "",
          "maxLevel must be 1 to the maxLevel of " + std::string(PARAMS_FILE));
  require(rules.arenaTickets >= 0 && rules.arenaTickets <= PlayerChar::MAX_ARENA_TICKETS, file, "",
          "arenaTickets must be 0 to 10");
  // slots collects every slot used, worn or in the backpack; twoHandedIn collects the body slots
  // that hold a two-handed item.
  std::set<std::string> slots;
  std::set<std::string> twoHandedIn;
  for (const auto& start : rules.items) {
    const std::string entry = idLabel("slot", start.slot);
    // insert reports false when the slot is already in the set, which is how a repeated slot is
    // found.
    require(slots.insert(start.slot).second, file, entry, "two starting items in one slot");
    requireItem(catalogue, file, entry, start.item, "item");
    // Dereferenced without a test because requireItem has just refused unknown items.
    const ItemKind& item = *catalogue.findItem(start.item);
    // A count of 1 suits any item; a count of 5 passes only for groupable goods.
    require(start.count >= 1 && (start.count == 1 || item.details.groupable), file, entry,
            "count must be 1, or more for groupable goods");
    // Body slots and backpack slots follow different rules: only a worn item has to fit its slot
    // and be identified already.
    if (IsBodyCode(start.slot)) {
      require(FitsBodySlot(item.details, start.slot), file, entry,
              quote(start.item) + " cannot be worn in " + quote(start.slot));
      require(!item.instance.needIdentify, file, entry, "a worn item cannot need identification");
      if (Is2H(item.details)) twoHandedIn.insert(start.slot);
    } else {
      require(isBackpackSlot(start.slot), file, entry,
              "slot must be a body slot code or a backpack slot \"0\" to \"17\"");
    }
  }
  // Decided after the loop, since the other hand may be filled by a later entry. A two-handed
  // weapon in one hand passes alone, but not once the other hand also has an item.
  const bool bothHands = slots.contains(std::string(HAND1)) && slots.contains(std::string(HAND2));
  require(twoHandedIn.empty() || !bothHands, file, "", "a two-handed weapon leaves the other hand empty");

  // Starting skills are ones a level-1 character could unlock one after another, active, and
  // fit in one build.
  require(rules.skills.size() <= BUILD_POSITIONS, file, "", "at most six starting skills fit in build 1");
  // Grows as the list is walked, so each skill is tested only against those listed before it. A
  // skill that depends on another must therefore come after it.
  std::vector<SkillAcquired> owned;
  for (const auto& id : rules.skills) {
    const std::string entry = idLabel("skill", id);
    const Skill* skill = CatalogueSkill(catalogue.skills, id);
    require(skill != nullptr, file, entry, "no such skill in " + std::string(SKILLS_FILE));
    // Must follow the null test above, because it dereferences the skill.
    require(IsActive(*skill), file, entry, "a starting skill goes into build 1, so it must be active");
    try {
      CheckUnlock(*skill, 1, owned, catalogue.skills, catalogue.trees);
    } catch (const std::invalid_argument& refused) {
      // Always fails: it turns the refusal into a content error that names the skill and keeps the
      // reason given.
      require(false, file, entry, std::string("a level-1 character could not unlock it: ") + refused.what());
    }
    // Added only after the skill passed, so it can never count towards its own unlocking.
    owned.push_back({id, 1});
  }
}

}  // namespace gloomward::server
