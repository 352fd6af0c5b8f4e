/*
 * Gives the catalogue rules one way to refuse content: a check hands a condition and a ready
 * message to require, and a false condition goes on to fail, which throws. UniqueIds remembers
 * what it has seen, so each list of entries needs its own; the other helpers keep no state.
 */
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/MultiText.h"
#include "model/Price.h"
#include "server/catalogue/Catalogue.h"
#include "server/catalogue/ContentError.h"

namespace gloomward::server {

// Small checks shared by the catalogue rules. Each throws ContentError(file, entry, ...).

[[noreturn]] inline void fail(std::string_view file, const std::string& entry, const std::string& problem) {
  throw ContentError(std::string(file), entry, problem);
}

// Callers build the message before the call even when the check holds, so its parts must be
// readable in both cases.
inline void require(bool holds, std::string_view file, const std::string& entry, const std::string& problem) {
  if (!holds) fail(file, entry, problem);
}

inline std::string quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The label of an entry in rule messages: "id=12".
inline std::string idLabel(std::string_view key, const std::string& value) { return std::string(key) + "=" + value; }

// Records each id once; refuses the second sighting.
class UniqueIds {
 public:
  explicit UniqueIds(std::string_view file) : file_(file) {}
  void add(const std::string& id, const std::string& entry) {
    require(!id.empty(), file_, entry, "the id is empty");
    // insert reports in second whether the id was new: adding "7" twice throws on the second call.
    require(seen_.insert(id).second, file_, entry, "duplicate id " + quote(id));
  }

 private:
  // Only a view: the file name must outlive this object.
  std::string_view file_;
  std::set<std::string> seen_;
};

void requireTexts(std::string_view file, const std::string& entry, const MultiText& text, std::string_view field);
void requireCurrency(std::string_view file, const std::string& entry, const Price& price, std::string_view field);
void requireItem(const Catalogue& catalogue, std::string_view file, const std::string& entry, const std::string& itemId,
                 std::string_view field);
void requireLoot(const Catalogue& catalogue, std::string_view file, const std::string& entry,
                 const std::vector<LootDrop>& loot);

}  // namespace gloomward::server
