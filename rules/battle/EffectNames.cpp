/*
 * Checks a skill's effect text against the two name tables by pattern matching, without running
 * it: each regular expression captures one quoted argument, and a captured name missing from its
 * table becomes one problem line.
 */
#include "rules/battle/EffectNames.h"

#include <algorithm>
#include <regex>

namespace gloomward {
namespace {

template <size_t N>
bool holds(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The quoted names the calls of `function` carry in the place of `pattern`.
std::vector<std::string> quotedArguments(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> names;
  // Group 1 is the text between the quotes; a name used twice is returned twice, so it is reported
  // twice.
  for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator(); ++match)
    names.push_back((*match)[1].str());
  return names;
}

}  // namespace

bool IsEffectStatus(std::string_view name) { return holds(EFFECT_STATUSES, name); }
bool IsEffectElement(std::string_view name) { return holds(EFFECT_ELEMENTS, name); }

std::vector<std::string> UnknownEffectNames(std::string_view effect) {
  // The second argument of addStatus, the fourth of damage; either quote.
  static const std::regex STATUS(R"(\baddStatus\s*\(\s*[^,()]*,\s*["']([^"']*)["'])");
  // The arguments before the quoted name may hold no comma or parenthesis, so damage(f1, f2, 10,
  // "wind") is caught while damage(f1, f2, max(1, 2), "wind") is passed over.
  static const std::regex ELEMENT(R"(\bdamage\s*\(\s*[^,()]*,\s*[^,()]*,\s*[^,()]*,\s*["']([^"']*)["'])");
  const std::string text(effect);
  std::vector<std::string> problems;
  for (const auto& name : quotedArguments(text, STATUS))
    if (!IsEffectStatus(name)) problems.push_back("addStatus names the unknown status \"" + name + "\"");
  for (const auto& name : quotedArguments(text, ELEMENT))
    if (!IsEffectElement(name)) problems.push_back("damage names the unknown element \"" + name + "\"");
  return problems;
}

}  // namespace gloomward
