#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// The sounds the build makes, decoded the way the game decodes them (SDL_mixer, into the
// device's 44.1 kHz 16-bit stereo) and measured from their samples.
namespace {

constexpr int RATE = 44100;

struct Sound {
  std::string path;  // under the resource tree, as the game names it
  double minSeconds;
  double maxSeconds;
};

void PrintTo(const Sound& sound, std::ostream* out) { *out << sound.path; }

const std::vector<Sound> sounds = {
    {"Audio/effects/monster", 0.05, 1.5}, {"Audio/effects/hero", 0.05, 1.5},  {"Audio/effects/critical", 0.05, 1.5},
    {"Audio/effects/dodge", 0.05, 1.5},   {"Audio/effects/coins", 0.05, 1.5}, {"Audio/effects/level-up", 0.05, 2.5},
    {"Audio/effects/button", 0.02, 0.3},  {"Audio/effects/chest", 0.05, 2.0}, {"Audio/effects/unlock", 0.05, 2.0},
    {"Audio/music/home", 60, 90},         {"Audio/music/battle", 40, 60},     {"Audio/music/victory", 5, 8},
    {"Audio/music/defeat", 4, 6},
};
const std::vector<Sound> loopingMusic = {sounds[9], sounds[10]};

struct Measure {
  double seconds = 0;
  double peakDb = -200;
  double rmsDb = -200;
  std::size_t fullScale = 0;  // samples at the limit: clipping
  int seamJump = 0;           // from the last sample back to the first, left channel
  int nearbyStep = 0;         // the largest step within 64 samples of the join on either side, left channel
};

double decibels(double level) { return 20 * std::log10(std::max(level, 1e-10)); }

class DecodedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(RATE, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static Measure measure(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    EXPECT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
    Measure m;
    if (!chunk) return m;
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    const std::size_t count = chunk->alen / sizeof(std::int16_t);
    m.seconds = static_cast<double>(count / 2) / RATE;
    double sum = 0;
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const int s = samples[i];
      peak = std::max(peak, std::abs(s));
      sum += static_cast<double>(s) * s;
      if (s >= 32767 || s <= -32768) ++m.fullScale;
    }
    m.peakDb = decibels(peak / 32768.0);
    m.rmsDb = decibels(std::sqrt(sum / static_cast<double>(count)) / 32768.0);
    const std::size_t frames = count / 2;
    auto left = [&](std::size_t frame) { return int{samples[2 * frame]}; };
    if (frames > 130) {
      m.seamJump = std::abs(left(0) - left(frames - 1));
      for (std::size_t f = 0; f < 64; ++f) {
        m.nearbyStep = std::max(m.nearbyStep, std::abs(left(f + 1) - left(f)));
        m.nearbyStep = std::max(m.nearbyStep, std::abs(left(frames - 1 - f) - left(frames - 2 - f)));
      }
    }
    Mix_FreeChunk(chunk);
    return m;
  }

  static std::filesystem::path file(const Sound& sound) {
    return std::filesystem::path(GLOOMWARD_BUILD_RESOURCES) / (sound.path + ".ogg");
  }
};

class SoundFiles : public DecodedSounds, public ::testing::WithParamInterface<Sound> {};
class Loops : public SoundFiles {};

TEST_P(SoundFiles, isMadeLoadsAndIsLevelledNeitherSilentNorClipped) {
  const Sound& sound = GetParam();
  ASSERT_TRUE(std::filesystem::is_regular_file(file(sound))) << file(sound);
  const Measure m = measure(file(sound));
  EXPECT_GE(m.seconds, sound.minSeconds);
  EXPECT_LE(m.seconds, sound.maxSeconds);
  EXPECT_EQ(m.fullScale, 0u) << "clipped";
  EXPECT_LE(m.peakDb, -0.3) << "no headroom left";
  EXPECT_GE(m.peakDb, -12.0) << "faint";
  EXPECT_GE(m.rmsDb, -30.0) << "nearly silent";
}

// The join from the end back to the start moves no more than the music does around it: a loop
// cut without its ringing end carried over jumps several times further and clicks.
TEST_P(Loops, joinWithoutAClick) {
  const Measure m = measure(file(GetParam()));
  EXPECT_LE(m.seamJump, m.nearbyStep) << "from the end back to the start";
}

std::string shortName(const ::testing::TestParamInfo<Sound>& info) {
  std::string name = info.param.path.substr(info.param.path.rfind('/') + 1);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}
INSTANTIATE_TEST_SUITE_P(Built, SoundFiles, ::testing::ValuesIn(sounds), shortName);
INSTANTIATE_TEST_SUITE_P(Built, Loops, ::testing::ValuesIn(loopingMusic), shortName);

// Loudness (RMS) within a few decibels of each other: no effect drowns the others.
TEST_F(DecodedSounds, theEffectsAreAboutEquallyLoud) {
  double lowest = 0, highest = -200;
  for (const Sound& sound : sounds) {
    if (!sound.path.starts_with("Audio/effects/")) continue;
    const double rms = measure(file(sound)).rmsDb;
    lowest = std::min(lowest, rms);
    highest = std::max(highest, rms);
  }
  EXPECT_LE(highest - lowest, 4.0);
}

}  // namespace
