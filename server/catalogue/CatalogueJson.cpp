/*
 * Ties each catalogue record to the fields that make up its JSON form. ContentFile learns the
 * allowed keys of a server part by writing out a default one, so a field missing from such a
 * part's list would be refused as an unknown key.
 */
#include "model/JsonRecord.h"
#include "server/catalogue/Catalogue.h"

namespace gloomward::server {

GLOOMWARD_JSON_RECORD(LootDrop, item, chance, min, max)
GLOOMWARD_JSON_RECORD(ItemTemplate, primary, secondary, sellPrice, needIdentify)
GLOOMWARD_JSON_RECORD(MonsterRewards, goldMin, goldMax, loot)
GLOOMWARD_JSON_RECORD(ChestContents, loot)
GLOOMWARD_JSON_RECORD(DifficultyLoot, difficulty, dropFactor, keyChance, keysMin, keysMax, gemChance, gemsMin, gemsMax)
GLOOMWARD_JSON_RECORD(ChestRoll, chest, rarities, items)
GLOOMWARD_JSON_RECORD(LootRules, difficulties, chests)
GLOOMWARD_JSON_RECORD(StartingItem, slot, item, count)
GLOOMWARD_JSON_RECORD(NewCharacterRules, gold, gems, keys, luckcoin, maxEnergy, maxLevel, arenaTickets, items, skills)

}  // namespace gloomward::server
