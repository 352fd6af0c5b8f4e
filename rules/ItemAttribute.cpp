/*
 * Turns item attribute text such as "hp-5" into a code and a value, and works out what that
 * attribute shows or adds. Codes are not checked while parsing; IsAttributeCode tells whether one
 * is known, and AddTo ignores those that are not. Level growth enters only through GetValuePrimary
 * and GetString, while AddTo uses the stored value as it is.
 */
#include "rules/ItemAttribute.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "rules/Rounding.h"

namespace gloomward {

namespace {

struct AttrCode {
  std::string_view code;
  int32_t Attr::*member;
};

// Read by both IsAttributeCode and AddTo, so a code added here is recognised and applied together.
// Codes must stay unique, because AddTo adds the value for each row that matches.
constexpr AttrCode ATTR_CODES[] = {
    {"hp", &Attr::hp},
    {"dmg", &Attr::atk},
    {"def", &Attr::def},
    {"agi", &Attr::agi},
    {"cri", &Attr::critical},
    {"dod", &Attr::dodge},
    {"magic", &Attr::magic},
    {"magicr", &Attr::magicRes},
    {"poisonr", &Attr::poisonRes},
    {"firer", &Attr::fireRes},
    {"icer", &Attr::iceRes},
    {"lightningr", &Attr::lightingRes},
    {"poisoni", &Attr::poisonAtk},
    {"firei", &Attr::fireAtk},
    {"lightningi", &Attr::lightingAtk},
    {"icei", &Attr::iceAtk},
};

constexpr std::pair<std::string_view, std::string_view> SECONDARY_LABELS[] = {
    {"firer", "FIRE RES"},           {"firei", "FIRE ATK"},     {"magicr", "MAGIC RES"},
    {"poisonr", "POISON RES"},       {"poisoni", "POISON ATK"}, {"icei", "ICE ATK"},
    {"lightningi", "LIGHTNING ATK"}, {"dod", "DODGE"},          {"cri", "CRITICAL"},
};

std::invalid_argument invalidText(const std::string& text) {
  return std::invalid_argument("Item attribute \"" + text + "\" is not code-value with a decimal value");
}

int32_t parseValue(const std::string& text, std::string_view piece) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The end test refuses trailing characters such as "12a", and the error test covers values too
  // large for 32 bits.
  if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) throw invalidText(text);
  return value;
}

}  // namespace

ItemAttribute::ItemAttribute(std::string name, int32_t value) : name(std::move(name)), value(value) {}

ItemAttribute::ItemAttribute(const std::string& text) {
  // An empty text is not an error; parsing is skipped and the attribute stays as initialised.
  if (text.empty()) return;
  const auto first = text.find('-');
  if (first == std::string::npos) throw invalidText(text);
  const auto second = text.find('-', first + 1);
  name = text.substr(0, first);
  // Further pieces are ignored; without a second hyphen the value runs to the end.
  value = parseValue(text, std::string_view(text).substr(first + 1, second - first - 1));
}

int32_t ItemAttribute::GetValuePrimary(int32_t lv) const {
  // In this order and in doubles: where the product lands just off a half decides the rounding.
  const double growth = lv * 0.1 * value;
  // A tenth of the value per level, but at least one point per level: value 20 at level 3 gains 6
  // and becomes 26, while value 5 at level 4 would gain 2, is raised to 4 and becomes 9.
  const auto bonus = std::max(static_cast<int32_t>(RoundHalfToEven(growth)), lv);
  return value + bonus;
}

std::string ItemAttribute::GetString(int32_t lv) const { return name + "-" + std::to_string(GetValuePrimary(lv)); }

// A named attribute whose value is zero or negative counts as empty too.
bool ItemAttribute::IsNotEmpty() const { return !name.empty() && value > 0; }

std::string ItemAttribute::GetNameSecondary() const {
  for (const auto& [code, label] : SECONDARY_LABELS)
    if (code == name) return std::string(label);
  std::string upper = name;
  // Codes without a label are shown in capitals, "hp" as "HP". The unsigned char parameter matters
  // because toupper is undefined for negative values.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper;
}

bool IsAttributeCode(std::string_view code) {
  return std::ranges::any_of(ATTR_CODES, [code](const AttrCode& known) { return known.code == code; });
}

void ItemAttribute::AddTo(Attr& attr) const {
  for (const AttrCode& code : ATTR_CODES)
    if (code.code == name) attr.*code.member += value;
}

}  // namespace gloomward
