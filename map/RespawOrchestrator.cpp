/*
 * Keeps a shared registry of map quadrants in step with the set of quadrants in view. Missing or
 * outdated ones are requested, and the answers come back through AddNewQuadrant and
 * UpdateQuadrant, which look the id up again because the registry may have changed meanwhile. The
 * registry and the waiting-panel state are static, so they outlive an instance, which holds only
 * its own view corners.
 */
#include "map/RespawOrchestrator.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "platform/map/MapView.h"
#include "repository/CharRepository.h"
#include "repository/QuadrantRepository.h"
#include "services/CharService.h"
#include "ui/LockUtil.h"

namespace gloomward {

// The map reference is static, so the newest instance decides which view is used.
RespawOrchestrator::RespawOrchestrator(platform::MapView& view) { map = &view; }

void RespawOrchestrator::LoadAndUpdateQuadrants(const std::set<std::string>& viewQuadrants) {
  for (const std::string& id : viewQuadrants) {
    MapQuadrant* quadrant = GetQuadrant(id);
    // A request under way leaves no entry in the registry, so a refresh before its answer asks
    // again; AddNewQuadrant drops the later answer.
    if (!quadrant)
      LoadQuadrantNew(id);
    else if (!quadrant->IsUpdated())
      LoadQuadrantUpdate(*quadrant);
  }
}

void RespawOrchestrator::UpdateQuadrants(const std::set<std::string>& viewQuadrants) {
  const int32_t level = CharLevel();
  std::vector<std::string> candidates;
  for (auto& [id, quadrant] : quadrants_) {
    if (quadrant.IsInsideView(viewQuadrants)) {
      quadrant.Enable();
    } else {
      quadrant.Disable();
      // Only noted here, because erasing the current entry would invalidate the loop's iterator.
      candidates.push_back(id);
    }
    quadrant.UpdateQuadrant(level);
  }
  // The ids come from the registry itself, each once, so at() finds them.
  for (const std::string& id : candidates)
    if (quadrants_.at(id).ShouldBeRemoved()) RemoveQuadrant(id);
}

void RespawOrchestrator::LoadQuadrantNew(const std::string& quadrantId) {
  engine::Log::info("Quadrant requested. id=" + quadrantId);
  // Our panel is gone (its screen closed, or another request's unlock took it): the loads that
  // waited under it wait under nothing now.
  if (!ownPanel_) panelLoads_.clear();
  if (!LockUtil::locked && LockUtil::IsMapNotLocked()) {
    LockUtil::LockWithPanel();
    ownPanel_ = LockUtil::panel;
  }
  // Also true for later loads of the same pass: when A puts up the panel, B and C join it, and it
  // stays until all three are answered.
  if (ownPanel_ && ownPanel_ == LockUtil::panel) panelLoads_.insert(quadrantId);
  QuadrantRepository::LoadQuadrant(
      quadrantId, "", [quadrantId](Quadrant quadrant) { AddNewQuadrant(quadrantId, std::move(quadrant)); });
}

void RespawOrchestrator::LoadQuadrantUpdate(MapQuadrant& quadrant) {
  quadrant.RemoveDeadAndExpired();
  // After 30 seconds the request says 31, so the period asked for overlaps the previous request by
  // a second. Read before UpdateLastUpdate restarts the count.
  const int32_t seconds = quadrant.GetTimeWithoutUpdate() + 1;
  // The callback keeps this copy, since the quadrant may be removed before the answer comes.
  const std::string id = quadrant.id();
  engine::Log::info("Quadrant update requested. id=" + id + " sec=" + std::to_string(seconds));
  QuadrantRepository::LoadQuadrant(id, std::to_string(seconds),
                                   [id](const Quadrant& update) { UpdateQuadrant(id, update); });
  // If the request throws, this is skipped and the age keeps growing.
  quadrant.UpdateLastUpdate();
}

void RespawOrchestrator::releaseOwnPanel(const std::string& quadrantId) {
  // Stops for a load that never waited under our panel, and while others still wait. With A and B
  // waiting, A's answer changes nothing on screen and B's lifts the panel.
  if (!panelLoads_.erase(quadrantId) || !panelLoads_.empty()) return;
  // Another panel may have replaced ours by now, and that one is not ours to unlock.
  if (ownPanel_ && ownPanel_ == LockUtil::panel) LockUtil::Unlock();
  ownPanel_.reset();
}

void RespawOrchestrator::AddNewQuadrant(const std::string& quadrantId, Quadrant quadrant) {
  // Done before the duplicate check, or a dropped answer would leave its id waiting and the panel
  // up.
  releaseOwnPanel(quadrantId);
  if (QuadrantExist(quadrantId)) return;
  if (quadrant.id != quadrantId) {
    engine::Log::warning("Quadrant " + quadrantId + " was answered as \"" + quadrant.id.substr(0, 40) +
                         "\"; kept under the id asked for.");
    // Later updates are requested and looked up by the quadrant's own id, so it has to match the
    // registry key.
    quadrant.id = quadrantId;
  }
  MapQuadrant& registered = quadrants_.emplace(quadrantId, MapQuadrant(quadrant)).first->second;
  // Runs here so that the markers need not wait for the next refresh.
  registered.UpdateQuadrant(CharLevel());
}

void RespawOrchestrator::UpdateQuadrant(const std::string& quadrantId, const Quadrant& update) {
  if (MapQuadrant* quadrant = GetQuadrant(quadrantId)) quadrant->Merge(update);
}

void RespawOrchestrator::UpdateVisibilityMonsters() const {
  const float top = viewCorners.GetMaxTop();
  const float right = viewCorners.GetMaxRight();
  const float bottom = viewCorners.GetMaxBotton();
  const float left = viewCorners.GetMaxLeft();
  for (const auto& [id, quadrant] : quadrants_) quadrant.UpdateVisibilityMonstersAndNPCs(top, right, bottom, left);
}

void RespawOrchestrator::RotateMonstersAndMerchants(float rotation) {
  for (const auto& [id, quadrant] : quadrants_) quadrant.RotateAll(rotation);
}

void RespawOrchestrator::RemoveMonsterKilled(const std::string& monsterHash) {
  for (auto& [id, quadrant] : quadrants_) quadrant.KillMonster(monsterHash);
}

void RespawOrchestrator::RemoveQuadrant(const std::string& id) {
  auto it = quadrants_.find(id);
  if (it == quadrants_.end()) return;
  // Must precede the erase, which drops the registry's hold on the quadrant.
  it->second.DestroyAll();
  quadrants_.erase(it);
}

void RespawOrchestrator::DestroyAllQuadrants() {
  for (auto& [id, quadrant] : quadrants_) quadrant.DestroyAll();
  quadrants_.clear();
  // Answers still on their way then find no id waiting and leave the lock alone.
  panelLoads_.clear();
  ownPanel_.reset();
}

MapQuadrant* RespawOrchestrator::GetQuadrant(const std::string& id) {
  auto it = quadrants_.find(id);
  return it == quadrants_.end() ? nullptr : &it->second;
}

int32_t RespawOrchestrator::CharLevel() {
  const PlayerChar* character = CharRepository::GetPlayerChar();
  return character ? CharService::GetLvFromExp(character->exp) : 1;
}

}  // namespace gloomward
