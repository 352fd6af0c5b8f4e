/*
 * Plays looping scene music, pieces that sound once over it, and short effects, all through
 * platform::Audio. PlayMusic records a piece against the topmost scene in sceneMusic_; update
 * compares the last record with playing_ and calls start when they differ, which is how closing a
 * scene brings back the piece below. playingOnce_ holds that comparison off while a one-time piece
 * sounds. The switches live in the preference store, and awake applies the music and effects ones
 * to the audio.
 */
#include "ui/MusicSingleton.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "platform/Audio.h"
#include "platform/PreferenceStore.h"

namespace gloomward {
namespace {

// Any stored number other than 1 reads as off.
bool isOn(const char* key) { return platform::PreferenceStore::current().getInt(key, 1) == 1; }

void store(const char* key, bool on) { platform::PreferenceStore::current().setInt(key, on ? 1 : 0); }

// Short pieces that mark a moment and then hand back to the scene's music.
bool playsOnce(std::string_view piece) {
  constexpr std::array<std::string_view, 2> once{"victory", "defeat"};
  return std::find(once.begin(), once.end(), piece) != once.end();
}

std::string topSceneName() {
  engine::Scene* top = engine::Engine::current().scenes().topScene();
  return top ? top->name() : std::string{};
}

}  // namespace

MusicSingleton& MusicSingleton::Create() {
  if (MusicSingleton* living = instance.get()) return *living;
  auto& root = engine::Engine::current().scenes().persistent().createRoot("MusicSingleton");
  return root.addComponent<MusicSingleton>();
}

void MusicSingleton::awake() {
  PersistentSingleton<MusicSingleton>::awake();
  // The base awake returns here even after destroying a second copy's object, so the copy must
  // stop before it touches the shared audio and button handler.
  if (instance.get() != this) return;
  platform::Audio& audio = platform::Audio::current();
  audio.setMusicMuted(!IsMusicEnable());
  audio.setEffectsMuted(!IsSoundEffectEnable());
  // The handler looks up the instance at each press instead of capturing this, so a press after
  // the object has gone does nothing.
  engine::Button::onAnyPress = [] {
    if (MusicSingleton* sounds = instance.get()) sounds->PlayAudioEffect(BUTTON_EFFECT);
  };
}

void MusicSingleton::update() {
  const engine::SceneManager& scenes = engine::Engine::current().scenes();
  std::erase_if(sceneMusic_, [&](const SceneMusic& music) { return !scenes.findScene(music.scene); });
  // When the one-time piece ends, playing_ still names it. With "victory" there and "town" as the
  // last record, the comparison below differs and starts "town" again.
  if (playingOnce_) {
    if (platform::Audio::current().musicPlaying()) return;
    playingOnce_ = false;
  }
  if (!sceneMusic_.empty()) {
    if (sceneMusic_.back().piece != playing_) start(sceneMusic_.back().piece, true);
  } else if (!playing_.empty()) {
    // The screens that asked for music are gone (a logout back to the login screen).
    platform::Audio::current().stopMusic();
    playing_.clear();
  }
}

bool MusicSingleton::IsMusicEnable() { return isOn(MUSIC); }

bool MusicSingleton::IsSoundEffectEnable() { return isOn(SOUND_EFFECTS); }

bool MusicSingleton::IsAnimationsEnable() { return isOn(ANIMATIONS); }

void MusicSingleton::SetEnableMusic(bool enable) {
  platform::Audio::current().setMusicMuted(!enable);
  store(MUSIC, enable);
}

void MusicSingleton::SetEnableSoundEffects(bool enable) {
  platform::Audio::current().setEffectsMuted(!enable);
  store(SOUND_EFFECTS, enable);
}

void MusicSingleton::SetAnimationsEnable(bool enable) { store(ANIMATIONS, enable); }

void MusicSingleton::PlayAudioEffect(const std::string& name) {
  auto known = skillAudios.find(name);
  if (known == skillAudios.end()) {
    int id = -1;
    if (auto sound = engine::Engine::current().resources().sound(EFFECTS_FOLDER + name))
      id = platform::Audio::current().loadEffect(*sound);
    else
      engine::Log::warning("Sound effect not found location=" + std::string(EFFECTS_FOLDER) + name + " (.ogg or .wav)");
    known = skillAudios.emplace(name, id).first;
  }
  platform::Audio::current().playEffect(known->second);
}

void MusicSingleton::PlayMusic(const std::string& name) {
  // A one-time piece gets no record in sceneMusic_, so the scene's own entry stays there to return
  // to.
  if (playsOnce(name)) {
    start(name, false);
    return;
  }
  const std::string scene = topSceneName();
  // Removing the scene's old record before appending keeps one entry for each scene and puts the
  // topmost scene last, where update reads it.
  std::erase_if(sceneMusic_, [&](const SceneMusic& music) { return music.scene == scene; });
  sceneMusic_.push_back({scene, name});
  // A fanfare finishes first; update() brings this piece in after it.
  if (!playingOnce_ && name != playing_) start(name, true);
}

void MusicSingleton::start(const std::string& piece, bool loop) {
  // When a looping piece is missing, the earlier music goes on although playing_ takes the new
  // name, so PlayingMusic then reports the piece asked for, not the one heard.
  auto music = engine::Engine::current().resources().sound(MUSIC_FOLDER + piece);
  if (!music) {
    engine::Log::warning("Music not found location=" + std::string(MUSIC_FOLDER) + piece + " (.ogg or .wav)");
    // A missing scene piece is not looked for again every frame; a missing fanfare changes nothing.
    if (loop) playing_ = piece;
    return;
  }
  playing_ = piece;
  playingOnce_ = !loop;
  platform::Audio::current().playMusic(*music, loop);
}

}  // namespace gloomward
