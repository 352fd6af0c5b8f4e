/*
 * Checks a proposed character name and words the refusal. The checks run from the raw bytes
 * towards the finer rules, and later ones lean on earlier ones: once the character check has
 * passed, the name is plain ASCII, so its byte count is its character count and it can be quoted
 * in a message. Trimming is a separate step for the caller, since the check refuses outer spaces
 * and does not remove them.
 */
#include "rules/CharacterNames.h"

namespace gloomward {
namespace {

constexpr const char* EXPECTED = "letters A to Z, digits, spaces and hyphens";

// Takes an unsigned byte: as a signed char, bytes from 0x80 up would be negative and pass for less
// than 0x20.
bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

// C1 controls are U+0080 to U+009F, in UTF-8 0xC2 followed by 0x80 to 0x9F.
bool holdsControl(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (isControl(byte)) return true;
    // The bound on i + 1 keeps a name ending in 0xC2 from being read past its end; that lone byte
    // is left to the character check.
    if (byte == 0xC2 && i + 1 < name.size()) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

bool allowed(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
}

// How the refusal names the character at `at`: the whole UTF-8 sequence quoted, or a word for
// bytes that are no UTF-8 text, which an answer must not carry.
std::string describeCharacterAt(std::string_view name, std::size_t at) {
  // The lead byte gives the sequence length. 0xC0, 0xC1 and 0xF5 upwards never start a UTF-8
  // sequence, nor does a continuation byte, so they get 0.
  const auto lead = static_cast<unsigned char>(name[at]);
  const std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  bool whole = length > 0 && at + length <= name.size();
  // Each following byte must have the form 10xxxxxx. The bytes C3 A9 are quoted as one two-byte
  // character, whereas C3 followed by a letter, or by nothing, falls back to the wording for
  // broken text.
  for (std::size_t i = 1; whole && i < length; ++i) whole = (static_cast<unsigned char>(name[at + i]) & 0xC0) == 0x80;
  if (!whole) return "bytes that are not UTF-8 text";
  return "\"" + std::string(name.substr(at, length)) + "\"";
}

}  // namespace

std::string TrimName(std::string_view name) {
  const auto first = name.find_first_not_of(' ');
  // A name that is empty or all spaces ends here; the length computed below needs a real first and
  // last position.
  if (first == std::string_view::npos) return {};
  const auto last = name.find_last_not_of(' ');
  return std::string(name.substr(first, last - first + 1));
}

NameCheck CheckCharacterName(std::string_view name) {
  // Goes first so that the messages further down, which quote parts of the name, cannot carry a
  // control character.
  if (holdsControl(name)) return {NameFault::ControlCharacter, "A character name cannot hold control characters."};
  if (name.find('<') != std::string_view::npos || name.find('>') != std::string_view::npos)
    return {NameFault::ColourTag, "A character name cannot hold colour tags or the signs < and >; it may hold " +
                                      std::string(EXPECTED) + "."};
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (allowed(name[i])) continue;
    return {NameFault::Character,
            "A character name may hold only " + std::string(EXPECTED) + ", not " + describeCharacterAt(name, i) + "."};
  }
  // The empty test guards front and back, which need at least one character; an empty name goes on
  // to be refused as too short.
  if (!name.empty() && (name.front() == ' ' || name.back() == ' '))
    return {NameFault::Blank, "A character name cannot start or end with a space."};
  if (name.size() < MIN_NAME_LENGTH)
    return {NameFault::TooShort, "A character name has at least 3 characters; \"" + std::string(name) + "\" has " +
                                     std::to_string(name.size()) + "."};
  if (name.size() > MAX_NAME_LENGTH)
    return {NameFault::TooLong,
            "A character name has at most 16 characters; this one has " + std::to_string(name.size()) + "."};
  if (name.find("  ") != std::string_view::npos)
    return {NameFault::DoubleSpace, "A character name cannot hold two spaces in a row."};
  return {};
}

}  // namespace gloomward
