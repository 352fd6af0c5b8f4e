#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "platform/map/WorldSprite.h"
#include "platform/map/WorldTapTarget.h"

namespace gloomward {

// A marker's reach ring and its tap. What the marker is (id, hash, type) is set from its
// record when the marker is made; only a marker made without them reads them from its name.
class MonsterClick : public platform::WorldTapTarget {
 public:
  static constexpr engine::Color IN_REACH{65, 154, 21, 85};
  static constexpr engine::Color OUT_OF_REACH{39, 39, 39, 85};
  // The home screen's answer to "did the current touch begin on the interface?".
  static inline std::function<bool()> touchHittingUI;

  engine::Ref<platform::WorldSprite> circleFill;
  engine::Ref<engine::GameObject> player;
  std::string type;
  std::string id;
  std::string hash;

  void start() override;
  void update() override;
  void onWorldTap() override;

  // From the name "first_second": id and hash, and the type ("merchant", "blacksmith",
  // "jeweler", "dungeon" for "Lost Dungeon" and "Crypt", else "monster").
  void UpdateType();
  static std::string TypeOf(const std::string& firstPart);
  // Strictly inside the reach radius of the player character's map range.
  bool IsCircleColliding() const;
  static bool IsCircleColliding(engine::Vec3 marker, engine::Vec3 player, double mapRange);

 private:
  void open() const;
};

}  // namespace gloomward
