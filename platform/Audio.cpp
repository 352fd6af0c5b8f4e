/*
 * Plays music and effects through SDL_mixer behind one Audio object that is made on first use. The
 * constructor tries to open the device, and the resulting flag guards the later playing, loading
 * and volume calls, so without a device only the mute switches still change. Loaded effects stay
 * in a list until destruction, and an effect's id is its index there.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vector>

#include "engine/core/Log.h"

namespace platform {
namespace {

std::unique_ptr<Audio>& currentAudio() {
  static std::unique_ptr<Audio> audio;
  return audio;
}

struct ChunkDeleter {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct MusicDeleter {
  void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};

}  // namespace

struct Audio::Device {
  bool open = false;
  std::unique_ptr<Mix_Music, MusicDeleter> music;
  std::vector<std::unique_ptr<Mix_Chunk, ChunkDeleter>> effects;
};

Audio& Audio::current() {
  auto& audio = currentAudio();
  if (!audio) audio = std::make_unique<Audio>();
  return *audio;
}

void Audio::setCurrent(std::unique_ptr<Audio> audio) { currentAudio() = std::move(audio); }

Audio::Audio() : device_(std::make_unique<Device>()) {
  // A failed SDL start skips Mix_OpenAudio. The buffer of 1024 frames at 44100 Hz holds about 23
  // ms of sound.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::Log::info(std::string("No audio device (") + SDL_GetError() + "); the game plays silently.");
    return;
  }
  // At most 16 effects sound at once; music does not use these channels.
  Mix_AllocateChannels(16);
  device_->open = true;
}

Audio::~Audio() {
  if (device_->open) {
    // The order matters: playback stops, then music and chunks are freed while the mixer is still
    // open, and only then does it close.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    device_->music.reset();
    device_->effects.clear();
    Mix_CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::available() const { return device_->open; }

void Audio::playMusic(const std::filesystem::path& file, bool loop) {
  if (!device_->open) return;
  // The new file is loaded before the old music is freed, and freeing it stops it, so a failed
  // load leaves silence.
  device_->music.reset(Mix_LoadMUS(file.c_str()));
  if (!device_->music) {
    engine::Log::warning("Cannot play the music " + file.string() + ": " + Mix_GetError());
    return;
  }
  // A count of -1 repeats forever and 1 plays the piece once.
  Mix_PlayMusic(device_->music.get(), loop ? -1 : 1);
  Mix_VolumeMusic(musicMuted_ ? 0 : MIX_MAX_VOLUME);
}

bool Audio::musicPlaying() const { return device_->open && Mix_PlayingMusic() != 0; }

void Audio::stopMusic() {
  if (!device_->open) return;
  Mix_HaltMusic();
  device_->music.reset();
}

void Audio::setMusicMuted(bool muted) {
  musicMuted_ = muted;
  if (device_->open) Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
}

void Audio::setEffectsMuted(bool muted) {
  effectsMuted_ = muted;
  // Channel -1 addresses all channels, so effects already sounding fall silent too; playEffect()
  // starts no new ones while muted.
  if (device_->open) Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME);
}

int Audio::loadEffect(const std::filesystem::path& file) {
  if (!device_->open) return -1;
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    engine::Log::warning("Cannot load the sound " + file.string() + ": " + Mix_GetError());
    return -1;
  }
  device_->effects.emplace_back(chunk);
  return static_cast<int>(device_->effects.size() - 1);
}

void Audio::playEffect(int id) {
  // The range check also absorbs the -1 of a failed loadEffect(), so callers may pass it on
  // unchecked.
  if (!device_->open || effectsMuted_ || id < 0 || id >= static_cast<int>(device_->effects.size())) return;
  Mix_PlayChannel(-1, device_->effects[static_cast<std::size_t>(id)].get(), 0);
}

}  // namespace platform
