/*
 * Tests the keeping of a character's JSON text, which textOf may reuse only while the version and
 * the fields that change without a version still match. Each result is compared with a fresh
 * serialisation of the same record.
 */
#include <functional>
#include <gtest/gtest.h>

#include "model/Json.h"
#include "server/routes/OwnCharacterTexts.h"

namespace gloomward::server {
namespace {

// The reference the kept text must equal. The replace handler substitutes invalid UTF-8, where the
// default one would throw.
std::string freshText(const PlayerChar& record) {
  return Json(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

PlayerChar hero() {
  PlayerChar record;
  record.id = "c1";
  record.nm = "Aria";
  record.ene = 3;
  record.maxEnergy = 20;
  record.lastUpdate = 1'000;
  record.arenaTickets = 4;
  record.lastArenaTicket = 2'000;
  return record;
}

struct Change {
  const char* what;
  std::function<void(PlayerChar&, int64_t& version)> apply;
};

// Whatever changed, the text is the record's as it stands now, never the one kept before.
TEST(OwnCharacterTexts, aChangedRowOrCounterGetsItsOwnText) {
  // Only the first change moves the version; the others keep it at 7, so a comparison of versions
  // alone would return an outdated text.
  const Change changes[] = {
      {"a write of the row",
       [](PlayerChar& r, int64_t& v) {
         r.gold += 5;
         v = 8;
       }},
      {"an energy point caught up",
       [](PlayerChar& r, int64_t&) {
         r.ene += 1;
         r.lastUpdate += 60'000;
       }},
      {"the energy timer stopped", [](PlayerChar& r, int64_t&) { r.lastUpdate = 0; }},
      {"an arena ticket caught up", [](PlayerChar& r, int64_t&) { r.arenaTickets += 1; }},
      {"the ticket timer moved", [](PlayerChar& r, int64_t&) { r.lastArenaTicket += 60'000; }},
      {"another character",
       [](PlayerChar& r, int64_t&) {
         r.id = "c2";
         r.nm = "Bran";
       }},
  };
  for (const auto& change : changes) {
    OwnCharacterTexts texts;
    PlayerChar record = hero();
    int64_t version = 7;
    // Fills the store first; without this call the later one would have no older text to return by
    // mistake.
    ASSERT_EQ(*texts.textOf(record, version), freshText(record));
    change.apply(record, version);
    EXPECT_EQ(*texts.textOf(record, version), freshText(record)) << change.what;
  }
}

TEST(OwnCharacterTexts, theSameVersionAndCountersGetTheKeptText) {
  OwnCharacterTexts texts;
  const PlayerChar record = hero();
  const auto first = texts.textOf(record, 7);
  // Compares the returned handles without dereferencing them, unlike the check below, which
  // compares the texts.
  EXPECT_EQ(texts.textOf(record, 7), first);
  EXPECT_EQ(*first, freshText(record));
}

}  // namespace
}  // namespace gloomward::server
