/*
 * Creates characters over HTTP on a running server and checks what is accepted, what is refused
 * and in which words. Tables drive the tests of names and of race, image and platform; single
 * tests cover the starting things, the limit of one character and simultaneous requests. Most of
 * them follow one path: make an account without a character, post the creation, then read the
 * character back with the same token, so the stored state is checked and not just the answer.
 * Refusals are compared word for word, so changing a message means changing the table.
 */
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "model/CreateChar.h"
#include "model/GemShop.h"
#include "model/Inventory.h"
#include "model/Json.h"
#include "model/PlayerChar.h"
#include "tests/server/support/GameServerFixture.h"

namespace gloomward::test {
namespace {

// Status 0 stands for a call that got no response; it matches none of the statuses the tests
// count.
struct Answer {
  int status = 0;
  std::string body;
};

// Starts the calls together, each on a client of its own, and answers them in order.
std::vector<Answer> atOnce(const std::vector<std::function<httplib::Result(PinnedClient&)>>& calls, int port,
                           const std::string& key) {
  // One element per call, made before the threads start, so each thread can write its own without
  // a lock and the order follows the calls, not who finished first.
  std::vector<Answer> answers(calls.size());
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // The index is copied, since the loop goes on changing it; the rest is taken by reference,
    // which holds because the threads are joined before the function returns.
    threads.emplace_back([&, i] {
      PinnedClient own(port, key);
      own.get("/time");  // the connection is open before the race starts
      // Each thread reports in and then waits for the count to reach the number of calls. With two
      // calls, neither is sent until both connections have been used once.
      ++ready;
      while (ready < static_cast<int>(calls.size())) std::this_thread::yield();
      if (const auto result = calls[i](own)) answers[i] = {result->status, result->body};
    });
  }
  for (auto& thread : threads) thread.join();
  return answers;
}

int countStatus(const std::vector<Answer>& answers, int status) {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const Answer& answer : answers) n += answer.status == status;
  return n;
}

class CreationFixture : public GameServerFixture {
 protected:
  // A new account without a character, logged in.
  static std::string newAccount() {
    // The counter is shared by the tests of this program, so no two accounts made here have the
    // same email.
    static int made = 0;
    const TestAccount account{"player" + std::to_string(++made) + "@example.com", "device-password"};
    // The account is put straight into the server's data folder, after which the login goes
    // through the server as usual.
    addAccount(data_->path(), account.email, account.password);
    return login(account);
  }

  // Takes the client from the caller, so that racing threads can each send on their own
  // connection. The shorter form below makes a client per call and uses the default platform.
  static httplib::Result create(PinnedClient& with, const std::string& token, const CreateCharVO& vo,
                                const std::string& platform = "LinuxPlayer") {
    return with.post("/chars/create/" + platform, Json(vo).dump(), token);
  }
  static httplib::Result create(const std::string& token, const CreateCharVO& vo) {
    PinnedClient with = client();
    return create(with, token, vo);
  }

  // An account without a character is answered with 200 too, and its PlayerChar has an empty id;
  // the tests use that to see that a refusal made nothing. If no response came, the expectation
  // fails and an empty character is returned.
  static PlayerChar own(const std::string& token) {
    const auto result = client().get("/chars", token);
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body).get<PlayerChar>() : PlayerChar{};
  }
};

struct NameCase {
  const char* what;
  std::string sent;
  int status;
  std::string answer;  // the stored name when made, else the refusal
};

// Joins the fixture's helpers with GoogleTest's parameter interface, so the tests can call create
// and own as well as GetParam.
class CharacterNames : public CreationFixture, public ::testing::WithParamInterface<NameCase> {};

TEST_P(CharacterNames, areTrimmedThenCheckedWithAPlainRefusal) {
  const NameCase& c = GetParam();
  // A fresh account for each case, so a 409 can only mean that the name is taken and not that the
  // account already has a character.
  const std::string token = newAccount();
  const auto result = create(token, {c.sent, "elf", "elf_f"});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, c.status) << result->body;
  if (c.status == 200) {
    // Reads the name back from the server: "  Sir Ulric  " has to be stored without its outer
    // spaces.
    EXPECT_EQ(own(token).nm, c.answer);
  } else {
    EXPECT_EQ(result->body, c.answer);
    EXPECT_TRUE(own(token).id.empty()) << "a refused name makes no character";
  }
}

// Trimming comes before counting: "Al " is three characters as sent but is refused with 2. Lengths
// 16 and 17 sit on either side of the upper limit. The bytes C2 85 are one control character in
// UTF-8, and C3 AB is one accented letter, which the refusal must quote whole and not by its first
// byte. The last two cases rely on Aria and Borin already existing in the test data, and show that
// names are compared without regard to case and after trimming.
INSTANTIATE_TEST_SUITE_P(
    Table, CharacterNames,
    ::testing::Values(
        NameCase{"Trimmed", "  Sir Ulric  ", 200, "Sir Ulric"}, NameCase{"HyphenAndDigits", "Rook-42", 200, "Rook-42"},
        NameCase{"SixteenCharacters", "Abcdefghijklmnop", 200, "Abcdefghijklmnop"},
        NameCase{"TwoLettersAndASpace", "Al ", 400, "A character name has at least 3 characters; \"Al\" has 2."},
        NameCase{"OnlySpaces", "     ", 400, "A character name has at least 3 characters; \"\" has 0."},
        NameCase{"SeventeenCharacters", "Abcdefghijklmnopq", 400,
                 "A character name has at most 16 characters; this one has 17."},
        NameCase{"ColourTag", "<color=red>Red", 400,
                 "A character name cannot hold colour tags or the signs < and >; it may hold letters A to Z, digits, "
                 "spaces and hyphens."},
        NameCase{"ControlCharacter", "Tab\tName", 400, "A character name cannot hold control characters."},
        NameCase{"Newline", "Line\nBreak", 400, "A character name cannot hold control characters."},
        NameCase{"C1Control", "Bad\xC2\x85One", 400, "A character name cannot hold control characters."},
        NameCase{"AccentedLetter", "Zo\xC3\xAB", 400,
                 "A character name may hold only letters A to Z, digits, spaces and hyphens, not \"\xC3\xAB\"."},
        NameCase{"Punctuation", "Semi;colon", 400,
                 "A character name may hold only letters A to Z, digits, spaces and hyphens, not \";\"."},
        NameCase{"TwoSpacesInARow", "Two  Spaces", 400, "A character name cannot hold two spaces in a row."},
        NameCase{"TakenInAnotherCase", "aRiA", 409, "The name \"aRiA\" is taken. Choose another name."},
        NameCase{"TakenWithSpacesAround", " Borin ", 409, "The name \"Borin\" is taken. Choose another name."}),
    [](const auto& info) { return std::string(info.param.what); });

// Unlike NameCase it has no status, because each of these choices is refused with 400.
struct ChoiceCase {
  const char* what;
  std::string platform;
  CreateCharVO vo;
  std::string refusal;
};

class RaceAndImage : public CreationFixture, public ::testing::WithParamInterface<ChoiceCase> {};

// After the refusal the account must still be without a character, so a choice is checked before
// anything is stored.
TEST_P(RaceAndImage, areRefusedUnlessAFreeRaceWithItsOwnImage) {
  const ChoiceCase& c = GetParam();
  const std::string token = newAccount();
  PinnedClient with = client();
  const auto result = create(with, token, c.vo, c.platform);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 400);
  EXPECT_EQ(result->body, c.refusal);
  EXPECT_TRUE(own(token).id.empty());
}

// The name is the same acceptable one throughout, so only race, image or platform can cause the
// refusal. Races are refused in three ways: locked ones that have to be bought, a known one that
// cannot be played, and unknown codes. Codes are case sensitive, so "Orc" counts as unknown. An
// image must be the race's code followed by _m or _f, which rules out both "orc_m" and "elf_x" for
// an elf.
INSTANTIATE_TEST_SUITE_P(
    Table, RaceAndImage,
    ::testing::Values(
        ChoiceCase{"BoughtRace",
                   "LinuxPlayer",
                   {"Vexa", "d-elf", "d-elf_f"},
                   "The race \"d-elf\" is locked: it is bought in the gem shop. Free races: human, orc, dwarf, elf."},
        ChoiceCase{"Draconid",
                   "Android",
                   {"Vexa", "draconid", "draconid_f"},
                   "The race \"draconid\" is locked: it is bought in the gem shop. Free races: human, orc, dwarf, "
                   "elf."},
        ChoiceCase{"HighElf", "LinuxPlayer", {"Vexa", "h-elf", "h-elf_m"}, "The race \"h-elf\" cannot be played."},
        ChoiceCase{"CodeInAnotherCase",
                   "LinuxPlayer",
                   {"Vexa", "Orc", "Orc_m"},
                   "Unknown race \"Orc\"; expected human, orc, dwarf, elf, d-elf or draconid."},
        ChoiceCase{"ImageOfAnotherRace",
                   "LinuxPlayer",
                   {"Vexa", "elf", "orc_m"},
                   "The image \"orc_m\" does not match the race: expected \"elf_m\" or \"elf_f\"."},
        ChoiceCase{"ImageOfNoSex",
                   "LinuxPlayer",
                   {"Vexa", "elf", "elf_x"},
                   "The image \"elf_x\" does not match the race: expected \"elf_m\" or \"elf_f\"."},
        ChoiceCase{"UnknownPlatform",
                   "Amiga",
                   {"Vexa", "elf", "elf_f"},
                   "Unknown platform \"Amiga\"; expected LinuxPlayer, WindowsPlayer, OSXPlayer, Android, "
                   "IPhonePlayer, WindowsEditor or OSXEditor."}),
    [](const auto& info) { return std::string(info.param.what); });

class CharacterCreation : public CreationFixture {};

TEST_F(CharacterCreation, makesALevelOneCharacterWithItsStartingThings) {
  const std::string token = newAccount();
  const auto result = create(token, {"Thorga", "dwarf", "dwarf_f"});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
  const PlayerChar made = own(token);
  EXPECT_FALSE(made.id.empty());
  EXPECT_EQ(made.nm, "Thorga");
  EXPECT_EQ(made.race, "dwarf");
  EXPECT_EQ(made.img, "dwarf_f");
  EXPECT_EQ(made.exp, 0);
  EXPECT_TRUE(made.races.empty());
  EXPECT_TRUE(made.updateRaceFree);
  // A first skill to win a first fight with, in the selected build.
  ASSERT_EQ(made.skills.size(), 1u);
  EXPECT_EQ(made.skills[0].id, "war-heavy-strike");
  EXPECT_EQ(made.builds.selected, 1);
  // A build has six places, and an empty one holds a single space, not an empty string.
  EXPECT_EQ(made.builds.b1, (std::vector<std::string>{"war-heavy-strike", " ", " ", " ", " ", " "}));
  const auto inventory = client().get("/inventory", token);
  ASSERT_TRUE(inventory && inventory->status == 200);
  const Inventory held = Json::parse(inventory->body).get<Inventory>();
  std::vector<std::string> worn;
  // Slot and item are joined into one text, so a single comparison checks which items are worn,
  // where, and in what order; a failure prints the whole list.
  for (const Slot& slot : held.body) worn.push_back(slot.i + "=" + slot.item.id);
  EXPECT_EQ(worn, (std::vector<std::string>{"han1=swo-rusty", "arm=arm-tunic", "pan=pan-cloth", "boo=boo-sandals"}));
  // Stops the test here if the count is wrong, since the next lines index both slots.
  ASSERT_EQ(held.slots.size(), 2u);
  EXPECT_EQ(held.slots[0].item.id, "energy");
  EXPECT_EQ(held.slots[0].item.count, 2);
  EXPECT_EQ(held.slots[1].item.id, "horn");
}

TEST_F(CharacterCreation, anAccountHasOneCharacter) {
  const std::string token = newAccount();
  ASSERT_EQ(create(token, {"Firstborn", "human", "human_m"})->status, 200);
  // Name and race differ from the first request, so the refusal can only be about the account.
  const auto second = create(token, {"Secondborn", "orc", "orc_m"});
  ASSERT_TRUE(second);
  EXPECT_EQ(second->status, 409);
  EXPECT_EQ(second->body, "This account has a character already: an account has one character.");
  EXPECT_EQ(own(token).nm, "Firstborn");
  // The account already has a character, yet the answer is 400 and not 409: a missing body is
  // refused before the account is looked at.
  EXPECT_EQ(client().post("/chars/create/LinuxPlayer", "", token)->status, 400) << "a body is needed";
}

TEST_F(CharacterCreation, twoAtOnceMakeOneCharacterAndOneNameOnce) {
  // Whether two requests really overlap depends on timing, so the race is run several times. The
  // round number is part of each name, so no round is refused over a name from an earlier one.
  for (int round = 0; round < 5; ++round) {
    const std::string token = newAccount();
    // One account and two different names: only the rule of one character per account can refuse
    // the loser.
    const auto sameAccount = atOnce({[&](PinnedClient& c) {
                                       return create(c, token, {"Left" + std::to_string(round), "elf", "elf_m"});
                                     },
                                     [&](PinnedClient& c) {
                                       return create(c, token, {"Right" + std::to_string(round), "orc", "orc_m"});
                                     }},
                                    server_->port(), server_->pinnedKey());
    EXPECT_EQ(countStatus(sameAccount, 200), 1) << "round " << round;
    EXPECT_EQ(countStatus(sameAccount, 409), 1) << "round " << round;

    // Now two accounts and one name, so only the uniqueness of names can refuse the loser.
    const std::string first = newAccount();
    const std::string second = newAccount();
    const std::string name = "Twin" + std::to_string(round);
    const auto sameName = atOnce({[&](PinnedClient& c) {
                                    return create(c, first, {name, "elf", "elf_m"});
                                  },
                                  [&](PinnedClient& c) {
                                    return create(c, second, {name, "elf", "elf_f"});
                                  }},
                                 server_->port(), server_->pinnedKey());
    // Counting both statuses also catches a loser that got a server error or no response, which
    // checking for one success would miss.
    EXPECT_EQ(countStatus(sameName, 200), 1) << "round " << round;
    EXPECT_EQ(countStatus(sameName, 409), 1) << "round " << round;
    // Two booleans that differ mean that exactly one account has a character, so the loser was not
    // left with a partly made one.
    EXPECT_NE(own(first).id.empty(), own(second).id.empty()) << "one of the two has the name";
  }
}

}  // namespace
}  // namespace gloomward::test
