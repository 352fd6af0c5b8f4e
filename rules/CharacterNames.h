#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gloomward {

// What a character's name may be: 3 to 16 of the letters A to Z (either case), digits, single
// spaces and hyphens, starting and ending with neither a space. Names are unique without
// regard to case; keeping to these letters lets the store compare them so.
inline constexpr std::size_t MIN_NAME_LENGTH = 3;
inline constexpr std::size_t MAX_NAME_LENGTH = 16;

enum class NameFault { None, ControlCharacter, ColourTag, Character, Blank, TooShort, TooLong, DoubleSpace };

struct NameCheck {
  NameFault fault = NameFault::None;
  std::string text;  // plain English, what is wrong and what is expected; empty when none
};

// The name without the spaces around it.
std::string TrimName(std::string_view name);

// The name as given (not trimmed); the first fault found, in the order of NameFault.
NameCheck CheckCharacterName(std::string_view name);

}  // namespace gloomward
