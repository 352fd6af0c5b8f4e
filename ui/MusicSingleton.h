#pragma once

#include <map>
#include <string>

#include "ui/PersistentSingleton.h"

namespace gloomward {

// The game's one audio object: plays the music, plays effects by name, and keeps the music,
// sound-effect and animation switches of the preference store ("MUSIC", "SOUND_EFFECTS",
// "ANIMATIONS": 1 on, 0 off, on when never stored). Sound goes through platform::Audio,
// which stays silent without a device.
class MusicSingleton : public PersistentSingleton<MusicSingleton> {
 public:
  static constexpr const char* MUSIC = "MUSIC";
  static constexpr const char* SOUND_EFFECTS = "SOUND_EFFECTS";
  static constexpr const char* ANIMATIONS = "ANIMATIONS";
  static constexpr const char* MUSIC_PATH = "Audio/music";
  static constexpr const char* MUSIC_FOLDER = "Audio/music/";
  static constexpr const char* EFFECTS_FOLDER = "Audio/effects/";

  // The living instance, or a new one among the persistent objects.
  static MusicSingleton& Create();

  // Mutes the music and the effects as stored, then starts the music when the game has one.
  void awake() override;

  static bool IsMusicEnable();
  static bool IsSoundEffectEnable();
  static bool IsAnimationsEnable();
  // Take effect at once and are stored.
  static void SetEnableMusic(bool enable);
  static void SetEnableSoundEffects(bool enable);
  static void SetAnimationsEnable(bool enable);

  // Plays "Audio/effects/" + name once, over whatever plays already. The sound is loaded the
  // first time the name is used; a missing one is logged once and stays silent.
  void PlayAudioEffect(const std::string& name);
  // Plays "Audio/music/" + name in place of the music playing, looping; a missing one is logged
  // and the music playing goes on.
  void PlayMusic(const std::string& name);

 private:
  std::map<std::string, int> skillAudios;  // effect name -> platform::Audio effect id, -1 when missing
};

}  // namespace gloomward
