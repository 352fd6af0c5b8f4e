/*
 * Sends a used war horn to the server for the quadrant around the player's last location, or holds
 * it back until the first location report. When the answer callback runs, the quadrant is dropped
 * and loaded anew.
 */
#include "map/WarHorn.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "map/PositionWithLocationProvider.h"
#include "map/RespawOrchestrator.h"
#include "repository/QuadrantRepository.h"
#include "rules/Quadrants.h"
#include "services/ItemEffects.h"
#include "ui/DialogUtil.h"
#include "ui/EventManager.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

void WarHorn::Use() {
  if (const auto& at = PositionWithLocationProvider::lastLocation) {
    blow(*at);
    return;
  }
  engine::Log::info("War horn waits for the first location.");
  pending_ = true;
}

void WarHorn::OnLocationKnown() {
  if (!pending_ || !PositionWithLocationProvider::lastLocation) return;
  // Cleared first, so later reports do not sound the same horn again.
  pending_ = false;
  blow(*PositionWithLocationProvider::lastLocation);
}

void WarHorn::Install() { SetWarHornUse(&WarHorn::Use); }

std::string WarHorn::CoordinateText(double degrees) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, degrees);
  // The buffer has no terminating zero, so end gives the length. 0.1 becomes "0.1", where
  // to_string would give "0.100000".
  return error == std::errc() ? std::string(text, end) : std::to_string(degrees);
}

void WarHorn::blow(const platform::Location& at) {
  const std::string quadrantId = QuadrantId(IdentifyQuadrant(at.latitude, at.longitude));
  QuadrantRepository::UseWarHorn(quadrantId, CoordinateText(at.latitude), CoordinateText(at.longitude), [quadrantId] {
    // Must come before the event: the refresh requests a full load only for quadrants the registry
    // lacks.
    RespawOrchestrator::RemoveQuadrant(quadrantId);
    EventManager::TriggerEvent(EventManager::FORCE_LOAD_QUADRANT);
    DialogUtil::Ok("WoorrR!", MultilanguageRepository::GetValue("monsters_attracted"));
  });
}

}  // namespace gloomward
