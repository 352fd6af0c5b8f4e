#pragma once

#include <filesystem>
#include <memory>

namespace platform {

// Sound through SDL_mixer: one music channel and overlapping effects. Without an audio device
// it stays silent, says so once in the log, and still keeps its mute switches.
class Audio {
 public:
  static Audio& current();
  static void setCurrent(std::unique_ptr<Audio> audio);

  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool available() const;

  // Plays the music in place of the one playing: looping, or once and then silence.
  void playMusic(const std::filesystem::path& file, bool loop = true);
  // Music is sounding now (false once a piece played once has ended, and without a device).
  bool musicPlaying() const;
  void stopMusic();
  void setMusicMuted(bool muted);
  bool musicMuted() const { return musicMuted_; }
  void setEffectsMuted(bool muted);
  bool effectsMuted() const { return effectsMuted_; }

  // Loads a sound; returns its id, or -1 when it cannot be loaded (the reason is logged).
  int loadEffect(const std::filesystem::path& file);
  void playEffect(int id);

 private:
  struct Device;
  std::unique_ptr<Device> device_;
  bool musicMuted_ = false;
  bool effectsMuted_ = false;
};

}  // namespace platform
