/*
 * Checks the character and inventory the client keeps in its repositories against what the server
 * holds for an account. Each test logs in, runs the loaders through loadToTheEnd and then reads
 * the repository, so a loader has finished before its result is judged.
 */
#include <string>

#include "ServerTest.h"
#include "repository/CharRepository.h"
#include "repository/InventoryRepository.h"

namespace repositorytest {
namespace {

using gloomward::CharRepository;
using gloomward::InventoryRepository;

// Runs one loader to its report; answers how many times it reported.
int loadToTheEnd(void (*load)(std::function<void()>)) {
  int reports = 0;
  load([&reports] { ++reports; });
  // The result of the wait is not looked at: a loader that never reports gives 0, which fails the
  // callers' comparison with 1.
  runUntil([&reports] { return reports > 0; });
  // Keeps running after the first report, so that a second one is counted too and the answer
  // becomes 2.
  runFor(0.2);
  return reports;
}

TEST_F(ServerTest, loadCharStoresTheAccountsCharacter) {
  loginAs(HERO);
  // Emptied first, so that the character found below can only come from this load.
  CharRepository::ClearPlayerChar();
  ASSERT_EQ(loadToTheEnd(CharRepository::LoadChar), 1) << capturedLog();

  const gloomward::PlayerChar* character = CharRepository::GetPlayerChar();
  ASSERT_NE(character, nullptr);
  EXPECT_FALSE(character->id.empty());
  EXPECT_EQ(character->nm, HERO_CHARACTER.name);
  EXPECT_EQ(character->race, HERO_CHARACTER.race);
  // The image name joins race and sex: "human" and "f" would give "human_f".
  EXPECT_EQ(character->img, HERO_CHARACTER.race + "_" + HERO_CHARACTER.sex);
  EXPECT_EQ(character->gold, serverContent("new-character.json").at("gold").get<int>());
  EXPECT_TRUE(logged("Char Loaded. char=id=" + character->id + ", nm=" + HERO_CHARACTER.name)) << capturedLog();
}

// The server answers {} for an account that has no character yet; a character loaded before
// (another account on this device) must not survive it.
TEST_F(ServerTest, loadCharForAnAccountWithoutCharacterYieldsNoCharacter) {
  loginAs(HERO);
  ASSERT_EQ(loadToTheEnd(CharRepository::LoadChar), 1) << capturedLog();
  // Without a character here, the null after the second load would prove nothing.
  ASSERT_NE(CharRepository::GetPlayerChar(), nullptr);

  loginAs(NEWCOMER);
  EXPECT_EQ(loadToTheEnd(CharRepository::LoadChar), 1) << capturedLog();
  EXPECT_EQ(CharRepository::GetPlayerChar(), nullptr);
  EXPECT_FALSE(loggedStartingWith("HttpError:")) << capturedLog();
}

TEST_F(ServerTest, clearingForgetsTheCharacterAndTheInventory) {
  loginAs(HERO);
  ASSERT_EQ(loadToTheEnd(CharRepository::LoadChar), 1) << capturedLog();
  ASSERT_EQ(loadToTheEnd(InventoryRepository::LoadInventory), 1) << capturedLog();
  ASSERT_NE(CharRepository::GetPlayerChar(), nullptr);
  ASSERT_NE(InventoryRepository::GetInventory(), nullptr);

  CharRepository::ClearPlayerChar();
  InventoryRepository::ClearInventory();
  EXPECT_EQ(CharRepository::GetPlayerChar(), nullptr);
  EXPECT_EQ(InventoryRepository::GetInventory(), nullptr);
}

}  // namespace
}  // namespace repositorytest
