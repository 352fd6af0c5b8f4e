/*
 * Runs the start-up road from version check to home screen. StartGame queues two tasks: the first
 * compares versions and advances the queue only on a match, the second loads the player's
 * character. Without a character the road leaves for "CreateChar"; with one, the start-up loaders
 * run through Parallel, whose completion callback is GoToHome. Callbacks carry control from step
 * to step, so a step that neither calls Next nor loads a scene ends the road there.
 */
#include "boot/GameStartService.h"

#include <clocale>
#include <ctime>
#include <locale>

#include "boot/Parallel.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "map/RespawOrchestrator.h"
#include "repository/CharRepository.h"
#include "repository/GemShopRepository.h"
#include "repository/InventoryRepository.h"
#include "repository/ItemRepository.h"
#include "repository/MonsterRepository.h"
#include "repository/MountRepository.h"
#include "repository/NPCRepository.h"
#include "repository/NegotiationRepository.h"
#include "repository/ParamsRepository.h"
#include "repository/RelicRepository.h"
#include "repository/RewardRepository.h"
#include "repository/SeasonRepository.h"
#include "repository/SkillTreeRepository.h"
#include "repository/SkillsRepository.h"
#include "services/CharService.h"
#include "services/FriendsService.h"
#include "services/NegotiationService.h"
#include "services/TimeSyncService.h"
#include "ui/DialogUtil.h"
#include "ui/GameSession.h"
#include "ui/VersionUtil.h"

namespace gloomward {

std::string localDateTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  // Hours 0 and 12 both leave remainder 0 and must show as 12: 00:05 gives "12:05" AM, 13:05 gives
  // "1:05" PM.
  int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                hour, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
  return text;
}

// Shared ownership from the start is required, because the steps call shared_from_this.
std::shared_ptr<GameStartService> GameStartService::Make(engine::Component& runner) {
  return std::shared_ptr<GameStartService>(new GameStartService(runner));
}

void GameStartService::StartGame() {
  // Numbers are written and read with a decimal point, as in "en-US", whatever the desktop's
  // locale says.
  std::setlocale(LC_NUMERIC, "C");
  std::locale::global(std::locale::classic());
  // The queued tasks and the request callbacks hold this pointer, so the object outlives the
  // caller's own reference while replies are pending.
  auto self = shared_from_this();
  tasks_.Clear().Add([self] { self->CheckVersion(); }).Add([self] { self->LoadChar(); });
  tasks_.Start();
}

void GameStartService::CheckVersion() {
  auto self = shared_from_this();
  ParamsRepository::LoadParams([self] {
    const std::string& server = ParamsRepository::GetParams().version;
    // Negative means the app is older than the server's version, positive that it is newer. Both
    // show a dialog and leave the queue where it is, so LoadChar is not started.
    int order = VersionUtil::CompareVersion(server);
    if (order == 0) {
      self->tasks_.Next();
    } else if (order < 0) {
      engine::Log::info(std::string("App Out of Date. App Version:") + VersionUtil::VERION +
                        " Server Version:" + server);
      DialogUtil::ShowNewVersionAvailable(VersionUtil::GetPlatform() == "IPhonePlayer");
    } else {
      DialogUtil::ShowUpdating();
    }
  });
}

void GameStartService::LoadChar() {
  auto self = shared_from_this();
  CharService::LoadChar([self] {
    if (CharRepository::GetPlayerChar()) {
      self->TasksHasChar();
      return;
    }
    GameSession::save("create-char", "create");
    engine::Engine::current().scenes().load("CreateChar", engine::LoadMode::Single);
  });
}

// The runner is looked up only now, after the requests, since its screen may have gone meanwhile;
// a null one stops the road with a log entry.
void GameStartService::TasksHasChar() {
  engine::Component* runner = runner_.get();
  if (!runner) {
    engine::Log::error("The start-up road lost its screen before the loaders started.");
    return;
  }
  engine::Log::info(localDateTime() + " Starting Game");
  auto parallel = Parallel::Make(*runner);
  parallel->Add(StartUpLoaders());
  parallel->Execute(GoToHome);
}

// Positions matter: startup_road_bench replaces entries 4 (skills) and 14 (skill trees) by index,
// so inserting or reordering loaders means changing it too.
std::vector<Parallel::Loader> GameStartService::StartUpLoaders() {
  return {
      TimeSyncService::SyncTime,
      [](Parallel::Done done) { FriendsService::GetFriends(std::move(done)); },
      MonsterRepository::LoadMonsters,
      ItemRepository::LoadItems,
      SkillsRepository::LoadSkills,
      InventoryRepository::LoadInventory,
      GemShopRepository::LoadProducts,
      RewardRepository::LoadChests,
      NPCRepository::LoadNPCImprovementDetails,
      RelicRepository::LoadRelics,
      MountRepository::LoadMounts,
      SeasonRepository::LoadLeagues,
      NegotiationRepository::LoadNegotiationDetails,
      NegotiationService::LoadNegotiations,
      SkillTreeRepository::LoadSkillTrees,
  };
}

void GameStartService::GoToHome() {
  engine::Log::info(localDateTime() + " Game Started");
  RespawOrchestrator::DestroyAllQuadrants();
  engine::Engine::current().scenes().load("Home", engine::LoadMode::Single);
}

}  // namespace gloomward
