/*
 * Runs the game's music object against a real SDL_mixer device on SDL's dummy driver, and compares
 * what the object says it is playing with what the mixer reports. The fixture writes its own short
 * WAV files, points the engine's resources at them and then opens the audio device, so the tests
 * do not depend on the shipped sounds. Pieces end in real time while frames run as fast as the
 * test asks, so a test that needs a piece to finish mixes frames with short sleeps. Scenes loaded
 * over or in place of the first one show which request for music counts.
 */
#include <SDL_mixer.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>

#include "../platform/ScopedEnvironment.h"
#include "UiWorld.h"
#include "engine/core/Resources.h"
#include "platform/Audio.h"
#include "ui/MusicSingleton.h"

using gloomward::MusicSingleton;

namespace {

// A 16-bit mono WAV of a soft tone, `seconds` long.
void writeTone(const std::filesystem::path& file, double seconds) {
  std::filesystem::create_directories(file.parent_path());
  // Each sample takes two bytes: 2 seconds make 88200 samples and 176400 bytes.
  const std::uint32_t rate = 44100, samples = static_cast<std::uint32_t>(seconds * rate), bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  // Writes the first `size` bytes of the value as they lie in memory, which on a little-endian
  // machine is the byte order RIFF uses.
  auto word = [&](std::uint32_t v, int size) { out.write(reinterpret_cast<const char*>(&v), size); };
  out << "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of the format chunk and
  // 8 of the data chunk's header make 36.
  word(36 + bytes, 4);
  out << "WAVEfmt ";
  // In order: chunk length, PCM, one channel, samples per second, bytes per second, bytes per
  // sample frame, bits per sample.
  word(16, 4), word(1, 2), word(1, 2), word(rate, 4), word(rate * 2, 4), word(2, 2), word(16, 2);
  out << "data";
  word(bytes, 4);
  for (std::uint32_t i = 0; i < samples; ++i)
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(i * 0.05))), 2);
}

// The audio object on a silent but real SDL_mixer device, with short pieces of its own: the
// once-played "victory" lasts a fifth of a second.
class MusicPlayback : public UiWorld {
 protected:
  ScopedEnvironment environment;
  std::filesystem::path sounds =
      std::filesystem::temp_directory_path() / ("gloomward-music-" + std::to_string(::getpid()));

  void SetUp() override {
    UiWorld::SetUp();
    // SDL picks its driver when audio is initialised, so this has to come before the Audio object
    // is made.
    environment.set("SDL_AUDIODRIVER", "dummy");
    for (const char* piece : {"home", "battle"}) writeTone(sounds / "Audio/music" / (std::string(piece) + ".wav"), 2);
    writeTone(sounds / "Audio/music/victory.wav", 0.2);
    writeTone(sounds / "Audio/effects/button.wav", 1);
    engine.resources() = engine::Resources(sounds);
    // Lets the old audio object go first. With the next call alone, the new object would be
    // constructed while the old one still existed.
    platform::Audio::setCurrent(nullptr);
    platform::Audio::setCurrent(std::make_unique<platform::Audio>());
    ASSERT_TRUE(platform::Audio::current().available()) << "no dummy audio device";
  }
  void TearDown() override {
    platform::Audio::setCurrent(nullptr);
    std::filesystem::remove_all(sounds);
    UiWorld::TearDown();
  }

  // Runs frames until the piece is `piece` or two seconds of real time have gone.
  void waitFor(MusicSingleton& music, const std::string& piece) {
    // Running out of time is not reported here; the expectation after the call fails instead.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (music.PlayingMusic() != piece && std::chrono::steady_clock::now() < until) {
      // The mixer needs real time to reach the end of a piece, which frames alone would not give
      // it.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      frames();
    }
  }

  int warnings(const std::string& start) const {
    int count = 0;
    for (auto& line : lines)
      if (line.starts_with(start)) ++count;
    return count;
  }
};

TEST_F(MusicPlayback, switchedOffStaysOffWhateverPieceComesNext) {
  MusicSingleton& music = MusicSingleton::Create();
  MusicSingleton::SetEnableMusic(false);
  for (const char* piece : {"home", "battle", "victory"}) {
    music.PlayMusic(piece);
    EXPECT_EQ(music.PlayingMusic(), piece);
    EXPECT_TRUE(Mix_PlayingMusic()) << piece;
    // A volume of -1 only asks for the current value. Switched-off music is expected to keep
    // running at volume 0, so switching it on needs no new request.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0) << piece;
  }
  MusicSingleton::SetEnableMusic(true);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(MusicPlayback, aFanfarePlaysOnceThenTheScenesMusicComesBack) {
  MusicSingleton& music = MusicSingleton::Create();
  music.PlayMusic("home");
  music.PlayMusic("victory");
  EXPECT_EQ(music.PlayingMusic(), "victory");
  // The fanfare lasts 0.2 seconds of real time, so frames run straight after its start must not
  // bring "home" back yet.
  frames();
  EXPECT_EQ(music.PlayingMusic(), "victory") << "cut before its end";
  waitFor(music, "home");
  EXPECT_EQ(music.PlayingMusic(), "home");
  EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(MusicPlayback, aSceneAskingForItsMusicDuringAFanfareGetsItAfterTheFanfare) {
  MusicSingleton& music = MusicSingleton::Create();
  music.PlayMusic("home");
  music.PlayMusic("victory");
  load("Inventory", engine::LoadMode::Additive);
  // The request must not cut the fanfare short, but it must replace "home" as the piece that
  // follows.
  music.PlayMusic("battle");
  EXPECT_EQ(music.PlayingMusic(), "victory");
  waitFor(music, "battle");
  EXPECT_EQ(music.PlayingMusic(), "battle");
}

TEST_F(MusicPlayback, whenAScreenOnTopClosesTheMusicBelowComesBack) {
  MusicSingleton& music = MusicSingleton::Create();
  music.PlayMusic("home");
  load("Inventory", engine::LoadMode::Additive);
  music.PlayMusic("battle");
  EXPECT_EQ(music.PlayingMusic(), "battle");
  // With the scene that asked for "battle" gone, the earlier request of the scene below counts
  // again.
  engine.scenes().unload("Inventory");
  frames(2);
  EXPECT_EQ(music.PlayingMusic(), "home");
  EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(MusicPlayback, theMusicStopsOnceNoScreenThatAskedForItIsLeft) {
  MusicSingleton& music = MusicSingleton::Create();
  music.PlayMusic("home");
  ASSERT_TRUE(Mix_PlayingMusic());
  load("Inventory");
  frames(2);
  EXPECT_EQ(music.PlayingMusic(), "");
  EXPECT_FALSE(Mix_PlayingMusic());
  music.PlayMusic("battle");
  EXPECT_EQ(music.PlayingMusic(), "battle") << "a screen that asks again gets its music";
  EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(MusicPlayback, aMissingPieceIsLoggedOnceAndTheMusicGoesOn) {
  MusicSingleton& music = MusicSingleton::Create();
  music.PlayMusic("home");
  music.PlayMusic("no-such-piece");
  // A missing piece that was looked up again on later frames would log more than one warning here.
  frames(5);
  EXPECT_EQ(warnings("Music not found location=Audio/music/no-such-piece"), 1);
  EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(MusicPlayback, everyButtonPressPlaysTheButtonEffectUnlessEffectsAreOff) {
  MusicSingleton::Create();
  tap("Canvas/btnBelow");
  EXPECT_EQ(tapsBelow, 1);
  // Counts the channels in use. The effect lasts a full second, so it is still sounding when this
  // is checked.
  EXPECT_EQ(Mix_Playing(-1), 1);
  // Without this the first effect would still be sounding and would be counted in the check after
  // the second tap.
  Mix_HaltChannel(-1);

  MusicSingleton::SetEnableSoundEffects(false);
  tap("Canvas/btnBelow");
  EXPECT_EQ(tapsBelow, 2);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MusicPlayback, aButtonThatCannotBePressedMakesNoSound) {
  MusicSingleton::Create();
  find("Canvas/btnBelow")->getComponent<engine::Button>()->interactable = false;
  tap("Canvas/btnBelow");
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
