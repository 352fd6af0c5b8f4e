#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gloomward::server {

// The fixed vocabularies the client knows; content and requests are checked against them.

inline constexpr std::array<std::string_view, 8> CURRENCIES = {
    "gold", "keys", "gem", "exp", "trophies", "cash", "ticket", "lcoin"};

// Race codes. The first four are free to everyone; the high elf cannot be owned.
inline constexpr std::array<std::string_view, 7> RACES = {"human", "orc",  "dwarf", "elf",
                                                          "h-elf", "d-elf", "draconid"};
inline constexpr std::array<std::string_view, 4> FREE_RACES = {"human", "orc", "dwarf", "elf"};
// Races a player may play: the free ones and those sold in the gem shop.
inline constexpr std::array<std::string_view, 6> PLAYABLE_RACES = {"human", "orc",   "dwarf",
                                                                   "elf",   "d-elf", "draconid"};

inline constexpr std::array<std::string_view, 7> NPC_IDS = {
    "rachel", "merkur", "barrel", "djoo", "ancient-d", "troll", "old-woman"};
inline constexpr std::array<std::string_view, 3> MOUNTS = {"horse", "wolf", "dragon"};

inline constexpr std::array<std::string_view, 13> BODY_SLOTS = {
    "han1", "han2", "hel", "arm", "bel", "pan", "boo", "pau", "glo", "bra", "rin1", "rin2", "nec"};
inline constexpr std::array<std::string_view, 9> WEAPONS = {"swo", "axe", "dag", "spe", "ham",
                                                            "bow", "shi", "sta", "lan"};
// Main types of armour: each fits the body slot of its name, a ring either ring slot.
inline constexpr std::array<std::string_view, 10> ARMOUR = {"hel", "arm", "bel", "pan", "boo",
                                                            "pau", "glo", "bra", "rin", "nec"};
// Main types of stackable goods: consumables ("foo"), ingots, and trade goods for NPC levels.
inline constexpr std::array<std::string_view, 3> GOODS = {"foo", "ingot", "res"};

// Item attribute codes ("dmg-12").
inline constexpr std::array<std::string_view, 16> ITEM_ATTRIBUTES = {
    "hp",      "dmg",   "def",  "agi",        "cri",     "dod",   "magic",      "magicr",
    "poisonr", "firer", "icer", "lightningr", "poisoni", "firei", "lightningi", "icei"};

inline constexpr std::array<std::string_view, 5> SKILL_TREES = {"adv", "war", "mag", "ass", "oth"};
inline constexpr std::array<std::string_view, 3> SKILL_KINDS = {"a", "p", "e"};
inline constexpr std::array<std::string_view, 5> SKILL_REQUIREMENTS = {"shield", "bow", "ddagger",
                                                                       "1h", "2h"};
inline constexpr std::array<std::string_view, 3> RELIC_REQUIREMENTS = {"staff", "bow", "ddagger"};

inline constexpr int32_t MIN_RARITY = 1;
inline constexpr int32_t MAX_RARITY = 7;
inline constexpr int32_t MAX_NPC_LEVEL = 6;
// Six-slot backpack rows a character can buy.
inline constexpr size_t BUYABLE_ROWS = 9;

template <size_t N>
bool isOneOf(std::string_view value, const std::array<std::string_view, N>& codes) {
  return std::find(codes.begin(), codes.end(), value) != codes.end();
}

}  // namespace gloomward::server
