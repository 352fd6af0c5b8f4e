#pragma once

#include <gtest/gtest.h>

#include "battle/FighterVO.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "ui/LogDialog.h"

namespace gloomward {

// A quiet engine with an empty in-game log, the player (50 hit points) and a monster (40).
class TwoFighters : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setEcho(false);
    LogDialog::log.clear();
    player.id = "player";
    player.hp = player.hpMax = 50;
    enemy.id = "monster7";
    enemy.hp = enemy.hpMax = 40;
  }
  void TearDown() override { engine::Log::setEcho(true); }

  engine::Engine engine;
  FighterVO player;
  FighterVO enemy;
};

}  // namespace gloomward
