/*
 * Runs the real server program against damaged copies of its content and reads how it refuses
 * them. A table lists the damages: each names one file, a function that rewrites its text, and the
 * words the refusal has to contain. For each one the test copies the content to a fresh folder,
 * applies the change, starts the server there and checks exit code and output. The checks look for
 * parts of messages, so rewording a refusal is fine as long as the file and entry are still named.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "model/Json.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TempFolder.h"

namespace gloomward::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text. Json::parse rejects that, so a mistyped file
// name in an editJson case throws instead of passing unnoticed.
std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Turns an edit of parsed JSON into the text-to-text function a Breakage holds. The edit is
// captured by value because the returned function outlives this call. Assigning to a key that is
// not there creates it, which is how the misspelt key gets in beside the correct one.
std::function<std::string(const std::string&)> editJson(std::function<void(Json&)> edit) {
  return [edit](const std::string& text) {
    Json content = Json::parse(text);
    edit(content);
    return content.dump(2);
  };
}

struct Breakage {
  std::string name;
  std::string file;
  std::function<std::string(const std::string&)> change;  // of the file's text; empty removes the file
  std::vector<std::string> mentions;                      // what the refusal must name
};

// A copy of the real content with one file changed must stop the server before it serves, with
// a message that names the file and the entry.
TEST(ContentValidation, aBrokenCatalogueStopsTheServerNamingFileAndEntry) {
  // The edits reach entries by position, such as c[0] or c[3], while the expected words name them
  // by id. Reordering a content file therefore breaks the matching cases here even when the
  // content is still valid.
  const std::vector<Breakage> breakages = {
      {"unknown item in a loot table",
       "monsters.json",
       editJson([](Json& c) { c[0]["loot"][0]["item"] = "swo-nope"; }),
       {"monsters.json", "id=1", "swo-nope"}},
      {"duplicate id",
       "items.json",
       editJson([](Json& c) { c.push_back(c[0]); }),
       {"items.json", "duplicate id", "swo-rusty"}},
      {"file that does not parse",
       "skills.json",
       [](const std::string&) { return std::string("[{\"id\": "); },
       {"skills.json", "does not parse"}},
      {"misspelt key",
       "items.json",
       editJson([](Json& c) { c[0]["primery"] = "dmg-1"; }),
       {"items.json", "id=swo-rusty", "primery"}},
      {"unknown skill in a tree",
       "skill-trees.json",
       editJson([](Json& c) { c["mage"]["col1"]["row1"] = Json::array({"no-such-skill"}); }),
       {"skill-trees.json", "mage.col1", "no-such-skill"}},
      {"unknown item in an NPC price",
       "npc-improvements.json",
       editJson([](Json& c) { c[2]["levels"][1]["price"][0]["id"] = "ghost-ore"; }),
       {"npc-improvements.json", "name=barrel", "ghost-ore"}},
      {"reward chest missing",
       "chests.json",
       editJson([](Json& c) {
         // The chest is looked up by its id and not by position. The size is read again on each
         // pass, so the index stays in range after the erase.
         for (size_t i = 0; i < c.size(); ++i) {
           if (c[i]["id"] == 8) c.erase(i);
         }
       }),
       {"chests.json", "chest 8"}},
      {"chest odds that do not add up",
       "loot.json",
       editJson([](Json& c) { c["chests"][0]["rarities"][0] = 44; }),
       {"loot.json", "chest 1", "100"}},
      {"chest odds of a rarity its loot lacks",
       "loot.json",
       editJson([](Json& c) {
         // These odds still add up to 100 (45 + 35 + 15 + 0 + 5), so the check of the sum passes
         // and the refusal has to come from rarity 5 having odds but no loot.
         c["chests"][0]["rarities"] = Json::array({45, 35, 15, 0, 5, 0, 0});
       }),
       {"loot.json", "chest 1", "rarity 5"}},
      {"chest odds written apart from the ones rolled",
       "chests.json",
       editJson([](Json& c) { c[0]["drop"] = Json::array({"Poor: 99%"}); }),
       {"chests.json", "drop", "loot.json"}},
      {"power written by hand",
       "monsters.json",
       editJson([](Json& c) { c[3]["power"] = 9999; }),
       {"monsters.json", "id=4", "power"}},
      {"starting item in the wrong slot",
       "new-character.json",
       editJson([](Json& c) { c["items"][0]["slot"] = "hel"; }),
       {"new-character.json", "slot=hel", "swo-rusty"}},
      {"passive starting skill",
       "new-character.json",
       editJson([](Json& c) { c["skills"] = Json::array({"war-toughness"}); }),
       {"new-character.json", "skill=war-toughness", "active"}},
      {"starting skill deep in its tree",
       "new-character.json",
       editJson([](Json& c) { c["skills"] = Json::array({"war-execute"}); }),
       {"new-character.json", "skill=war-execute", "level-1"}},
      {"leagues out of order",
       "leagues.json",
       editJson([](Json& c) { c[2]["trophiesNeed"] = 100; }),
       {"leagues.json", "id=3", "rising"}},
      {"effect with an unknown status",
       "skills.json",
       editJson([](Json& c) { c[0]["effect"] = "addStatus(p2, \"sleep\", 3, 0)"; }),
       {"skills.json", "id=adv-quick-shot", "sleep"}},
      {"effect with an unknown element",
       "skills.json",
       editJson([](Json& c) { c[1]["effect"] = "damage(p1, p2, 1.0, 'lighting')"; }),
       {"skills.json", "id=adv-first-aid", "lighting"}},
      {"weakness to an unknown element",
       "monsters.json",
       editJson([](Json& c) { c[0]["week"] = Json::array({"holy"}); }),
       {"monsters.json", "id=1", "holy"}},
      {"catalogue file missing", "relics.json", nullptr, {"relics.json"}},
  };

  for (const auto& breakage : breakages) {
    // Made anew for each damage and removed with the loop's scope, so one change never mixes with
    // the next.
    const TempFolder folder;
    const fs::path content = folder.path() / "content";
    fs::copy(GLOOMWARD_CONTENT_DIR, content);
    const fs::path file = content / breakage.file;
    // An empty function, as in the missing-file case, tests false and leads to the removal below.
    if (breakage.change) {
      const std::string changed = breakage.change(readText(file));
      // The stream is a temporary that closes at the end of this statement, so the whole text is
      // on disk before the server starts.
      std::ofstream(file) << changed;
    } else {
      fs::remove(file);
    }
    const CommandResult result =
        runServerCommand({"--data", (folder.path() / "data").string(), "--port", "0", "--content", content.string()});
    EXPECT_EQ(result.exitCode, 1) << breakage.name << ":\n" << result.output;
    // Exit code 1 alone could also come from a server that began to serve and then failed; the
    // missing line shows that it stopped earlier.
    EXPECT_EQ(result.output.find("Listening on"), std::string::npos) << breakage.name;
    for (const auto& mention : breakage.mentions) {
      // An expectation and not an assertion, so one run reports each missing word of each damage.
      EXPECT_NE(result.output.find(mention), std::string::npos)
          << breakage.name << ": the message should name " << mention << ":\n"
          << result.output;
    }
  }
}

}  // namespace
}  // namespace gloomward::test
