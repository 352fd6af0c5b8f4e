/*
 * Tints a marker's ring by whether the avatar is in reach and opens the matching scene on top of
 * the map when the marker is tapped. The frame update and the tap share one distance test, so a
 * ring in the reach colour and an accepted tap agree. Where a scene needs to know which marker was
 * tapped, the id or hash is saved in GameSession before the scene load is requested.
 */
#include "map/MonsterClick.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "repository/CharRepository.h"
#include "rules/MapSight.h"
#include "ui/GameSession.h"
#include "ui/LockUtil.h"

namespace gloomward {
namespace {

void openOnTop(const char* scene) { engine::Engine::current().scenes().load(scene, engine::LoadMode::Additive); }

double mapRange() {
  const PlayerChar* character = CharRepository::GetPlayerChar();
  return character ? character->GetMapRange() : PlayerChar::DEFAULT_MAP_RANGE;
}

}  // namespace

void MonsterClick::start() {
  player = engine::Engine::current().findObject("Player");
  if (type.empty()) UpdateType();
}

void MonsterClick::update() {
  // While the map is locked the ring keeps its last colour.
  if (!LockUtil::IsMapNotLocked()) return;
  if (platform::WorldSprite* ring = circleFill.get()) ring->ringColor = IsCircleColliding() ? IN_REACH : OUT_OF_REACH;
}

std::string MonsterClick::TypeOf(const std::string& firstPart) {
  if (firstPart == "merchant" || firstPart == "blacksmith" || firstPart == "jeweler") return firstPart;
  if (firstPart == "Lost Dungeon" || firstPart == "Crypt") return "dungeon";
  return "monster";
}

void MonsterClick::UpdateType() {
  const std::string& name = gameObject().name();
  const auto bar = name.find('_');
  // Only the first underscore splits: "Crypt_a_b" gives id "Crypt", hash "a_b" and type "dungeon".
  // With no underscore, bar is npos, so the whole name becomes the id and the hash is empty.
  id = name.substr(0, bar);
  hash = bar == std::string::npos ? "" : name.substr(bar + 1);
  type = TypeOf(id);
}

bool MonsterClick::IsCircleColliding(engine::Vec3 marker, engine::Vec3 player, double range) {
  const double dx = static_cast<double>(marker.x) - player.x;
  const double dz = static_cast<double>(marker.z) - player.z;
  // Height counts too: offsets of 2, 1 and 2 make a distance of 3.
  const double dy = static_cast<double>(marker.y) - player.y;
  return IsInReach(std::sqrt(dx * dx + dy * dy + dz * dz), range);
}

bool MonsterClick::IsCircleColliding() const {
  const engine::GameObject* avatar = player.get();
  // Without an avatar the ring shows out of reach and taps are ignored.
  if (!avatar) return false;
  return IsCircleColliding(gameObject().transform().localPosition, avatar->transform().localPosition, mapRange());
}

void MonsterClick::onWorldTap() {
  if (!LockUtil::IsMapNotLocked()) return;
  // Calling an empty std::function throws, so it is tested first.
  if (touchHittingUI && touchHittingUI()) return;
  if (!IsCircleColliding()) return;
  open();
}

void MonsterClick::open() const {
  if (type == "merchant") {
    engine::Log::info("Merchant Click - hash=" + hash);
    GameSession::save("merchant-shop-id", hash);
    openOnTop("Merchant");
  } else if (type == "blacksmith") {
    openOnTop("Blacksmith");
  } else if (type == "dungeon") {
    GameSession::save(GameSession::DUNGEON_ID, hash);
    openOnTop("Dungeon");
  } else if (type == "jeweler") {
    openOnTop("Jeweler");
  } else {
    // Takes any type not named above.
    GameSession::save("monster-id", id);
    GameSession::save("monster-hash", hash);
    GameSession::save("battle-type", "monster");
    engine::Log::info("Monster Click - id=" + id + " hash=" + hash);
    openOnTop("Pre-Battle");
  }
}

}  // namespace gloomward
