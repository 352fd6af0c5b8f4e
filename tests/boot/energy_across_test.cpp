/*
 * Runs the energy rules on the client and on a real game server and compares their counts. A fresh
 * account logs in and loads its character, one energy is spent through the server, then both
 * clocks jump past one refill interval. The client's count is read from the loaded character,
 * while the server's count comes from a separate request that leaves that character alone.
 */
#include <gtest/gtest.h>

#include "BootWorld.h"
#include "GameServer.h"
#include "components/SchedulerOrchestrator.h"
#include "net/Repository.h"
#include "repository/CharRepository.h"
#include "repository/ParamsRepository.h"
#include "services/CharService.h"
#include "services/TimeSyncService.h"

using namespace gloomward;
using testsupport::GameServer;
using testsupport::runFramesUntil;

namespace {

// The energy the server holds now, from a fresh GET "/chars".
int serverEnergy() {
  // Empty until the answer arrives, so a real count of 0 is told apart from no answer; a timeout
  // gives -1, which matches no expected count here.
  std::optional<int> energy;
  Repository<PlayerChar>().Get("/chars", [&](const PlayerChar& fresh) { energy = fresh.ene; });
  if (!runFramesUntil([&] { return energy.has_value(); })) return -1;
  return *energy;
}

}  // namespace

TEST(EnergyAcrossClientAndServer, consumingLowersBothAndAfterTheIntervalBothRefillAlike) {
  BootWorld w;
  GameServer server;
  server.addAccount("hero@example.com", "device-password", testsupport::NewCharacter{"Aria", "dwarf", "m"});
  server.login("hero@example.com", "device-password");
  bool loaded = false;
  // Each load starts in the callback of the one before: parameters, then server time, then the
  // character.
  ParamsRepository::LoadParams(
      [&] { TimeSyncService::SyncTime([&] { CharService::LoadChar([&] { loaded = true; }); }); });
  ASSERT_TRUE(runFramesUntil([&] { return loaded; })) << server.output();
  PlayerChar* character = CharRepository::GetPlayerChar();
  ASSERT_NE(character, nullptr);
  const int full = character->ene;
  ASSERT_GT(full, 0);

  bool consumed = false;
  CharService::ConsumeOneEnergy({}, [&](uint64_t) { consumed = true; });
  ASSERT_TRUE(runFramesUntil([&] { return consumed; })) << server.output();
  EXPECT_EQ(character->ene, full - 1);
  EXPECT_EQ(serverEnergy(), full - 1);

  // One refill interval later on both clocks.
  const std::int64_t interval =
      std::int64_t{ParamsRepository::GetParams().timePerEnergyMinutes} * TimeSyncService::MINUTE;
  // The same distance goes on both clocks, with 1000 ms to spare so neither side sits exactly on
  // the refill boundary. An interval of 600000 ms moves each by 601000.
  w.deviceNow += interval + 1000;
  server.restart({"--clock-offset-ms", std::to_string(interval + 1000)});
  server.pointClientHere();
  SchedulerOrchestrator::UpdateEnergyAndTickets();
  EXPECT_EQ(character->ene, full);
  EXPECT_EQ(serverEnergy(), character->ene) << "the client's count and a fresh character agree";
}
