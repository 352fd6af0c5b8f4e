/*
 * Decides whether a wearer's hands satisfy a skill or a relic by pairing requirement codes with
 * tests on the inventory. Each AbleToUse overload hands its own code list to meets, which skips
 * the codes not required and stops at the first test that fails.
 */
#include "rules/Requirements.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "rules/Hands.h"

namespace gloomward {
namespace {

using HandsTest = bool (*)(const Inventory&, const ItemCatalogue&);

constexpr std::pair<std::string_view, HandsTest> TESTS[] = {
    {"shield", HasShield},       {"bow", HasBow},     {"ddagger", HasDoubleDagger}, {"1h", HasOneHanddedWeapon},
    {"2h", HasTwoHanddedWeapon}, {"staff", HasStaff},
};

HandsTest testOf(std::string_view code) {
  for (const auto& [known, test] : TESTS)
    if (known == code) return test;
  return nullptr;
}

// Only the codes of the owner's kind count; content is checked to list no others.
template <size_t N>
bool meets(const std::vector<std::string>& required, const std::array<std::string_view, N>& codes,
           const Inventory& wearer, const ItemCatalogue& catalogue) {
  for (const std::string_view code : codes) {
    // The result of testOf is called without a null check, so a code added to SKILL_REQUIREMENTS
    // or RELIC_REQUIREMENTS needs an entry in TESTS too.
    if (std::ranges::find(required, code) != required.end() && !testOf(code)(wearer, catalogue)) return false;
  }
  return true;
}

}  // namespace

bool AbleToUse(const Skill& skill, const Inventory& wearer, const ItemCatalogue& catalogue) {
  return meets(skill.require, SKILL_REQUIREMENTS, wearer, catalogue);
}

bool AbleToUse(const Relic& relic, const Inventory& wearer, const ItemCatalogue& catalogue) {
  return meets(relic.require, RELIC_REQUIREMENTS, wearer, catalogue);
}

}  // namespace gloomward
