#pragma once

#include <map>
#include <string>
#include <vector>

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
  static constexpr const char* MUSIC_FOLDER = "Audio/music/";
  static constexpr const char* EFFECTS_FOLDER = "Audio/effects/";

  // The living instance, or a new one among the persistent objects.
  static MusicSingleton& Create();

  static constexpr const char* BUTTON_EFFECT = "button";

  // Mutes the music and the effects as stored, and gives every button press the "button" effect.
  void awake() override;
  // Drops the music of scenes that have closed and goes back to the one below, or to the
  // looping music once a piece played once has ended.
  void update() override;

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
  // Plays "Audio/music/" + name in place of the music playing, looping, as the music of the
  // topmost scene: when that scene closes, the music of the scene below comes back. "victory"
  // and "defeat" play once over it and then give way to it again. A missing piece is logged and
  // the music playing goes on. With the music switched off it plays muted.
  void PlayMusic(const std::string& name);
  // The piece last started ("" before any).
  const std::string& PlayingMusic() const { return playing_; }

 private:
  struct SceneMusic {
    std::string scene;
    std::string piece;
  };

  void start(const std::string& piece, bool loop);

  std::map<std::string, int> skillAudios;  // effect name -> platform::Audio effect id, -1 when missing
  std::vector<SceneMusic> sceneMusic_;     // bottom to top, one entry a scene
  std::string playing_;
  bool playingOnce_ = false;
};

}  // namespace gloomward
