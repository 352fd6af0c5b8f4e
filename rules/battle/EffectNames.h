#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace gloomward {

// The names the core scripts give effect code (the content notes' "Effect code"): statuses of
// addStatus and elements of damage, immunities and weaknesses.
inline constexpr std::array<std::string_view, 15> EFFECT_STATUSES = {
    "poison", "bleeding", "burn",   "freeze",   "silence",  "stun",         "target", "war-cry",
    "speed",  "slow",     "def-up", "def-down", "dodge-up", "magic-res-up", "bow-up"};
inline constexpr std::array<std::string_view, 6> EFFECT_ELEMENTS = {"physical", "magic",  "fire",
                                                                    "ice",      "poison", "lightning"};
// A skill's element field may also say it has none.
inline constexpr std::string_view NO_ELEMENT = "none";

bool IsEffectStatus(std::string_view name);
bool IsEffectElement(std::string_view name);

// What a skill's effect text names that the scripts lack, one line each: the status of every
// addStatus(..., "status", ...) and the element of every damage(..., "element") written with a
// quoted name. A name the text computes is not seen; the scripts refuse it when it runs.
std::vector<std::string> UnknownEffectNames(std::string_view effect);

}  // namespace gloomward
