#include "ui/MusicSingleton.h"

#include "engine/core/Log.h"
#include "platform/Audio.h"
#include "platform/PreferenceStore.h"

namespace gloomward {
namespace {

bool isOn(const char* key) { return platform::PreferenceStore::current().getInt(key, 1) == 1; }

void store(const char* key, bool on) { platform::PreferenceStore::current().setInt(key, on ? 1 : 0); }

}  // namespace

MusicSingleton& MusicSingleton::Create() {
  if (MusicSingleton* living = instance.get()) return *living;
  auto& root = engine::Engine::current().scenes().persistent().createRoot("MusicSingleton");
  return root.addComponent<MusicSingleton>();
}

void MusicSingleton::awake() {
  PersistentSingleton<MusicSingleton>::awake();
  if (instance.get() != this) return;
  platform::Audio& audio = platform::Audio::current();
  audio.setMusicMuted(!IsMusicEnable());
  audio.setEffectsMuted(!IsSoundEffectEnable());
  if (auto music = engine::Engine::current().resources().sound(MUSIC_PATH))
    audio.playMusic(*music);
  else
    engine::Log::info(std::string("No music at ") + MUSIC_PATH + " (.ogg or .wav); the game plays without music.");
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
  if (auto music = engine::Engine::current().resources().sound(MUSIC_FOLDER + name))
    platform::Audio::current().playMusic(*music);
  else
    engine::Log::warning("Music not found location=" + std::string(MUSIC_FOLDER) + name + " (.ogg or .wav)");
}

}  // namespace gloomward
