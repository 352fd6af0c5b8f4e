/*
 * Gives the loader and the rule checks one shared spelling of each content file name.
 * loadCatalogue joins the name to the folder to open the file, and the checks put the same
 * constant into their errors, so a message names the file that was read.
 */
#pragma once

namespace gloomward::server {

// The catalogue files of the content folder, one per catalogue.
inline constexpr const char* PARAMS_FILE = "params.json";
inline constexpr const char* ITEMS_FILE = "items.json";
inline constexpr const char* MONSTERS_FILE = "monsters.json";
inline constexpr const char* SKILLS_FILE = "skills.json";
inline constexpr const char* SKILL_TREES_FILE = "skill-trees.json";
inline constexpr const char* GEM_SHOP_FILE = "gem-shop.json";
inline constexpr const char* CHESTS_FILE = "chests.json";
inline constexpr const char* NPC_FILE = "npc-improvements.json";
inline constexpr const char* RELICS_FILE = "relics.json";
inline constexpr const char* MOUNTS_FILE = "mounts.json";
inline constexpr const char* LEAGUES_FILE = "leagues.json";
inline constexpr const char* NEGOTIATION_FILE = "negotiation-details.json";
inline constexpr const char* NEW_CHARACTER_FILE = "new-character.json";
inline constexpr const char* LOOT_FILE = "loot.json";

}  // namespace gloomward::server
