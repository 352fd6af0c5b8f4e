#pragma once

#include <gtest/gtest.h>

#include "RecordingLuaHost.h"
#include "rules/lua/FighterVO.h"

namespace gloomward {

// A recording host, the player (50 hit points) and a monster (40).
class TwoFighters : public ::testing::Test {
 protected:
  void SetUp() override {
    player.id = "player";
    player.hp = player.hpMax = 50;
    enemy.id = "monster7";
    enemy.hp = enemy.hpMax = 40;
  }
  void TearDown() override { LuaHost::install(nullptr); }

  RecordingLuaHost& host = RecordingLuaHost::Install();
  FighterVO player;
  FighterVO enemy;
};

}  // namespace gloomward
