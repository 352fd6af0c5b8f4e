#include <SDL.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

#include "TestScene.h"
#include "engine/app/FrameLoop.h"
#include "engine/ui/Widgets.h"

// The windowed frame loop in real time, under Xvfb: an unchanged screen is not redrawn and
// costs few frames, while animation, timers, input and polled work get their frames on time.
using namespace engine;

namespace {

using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point t) { return std::chrono::duration<double>(Steady::now() - t).count(); }

Routine quitAfter(double seconds) {
  co_await WaitForSeconds{seconds};
  Engine::current().quit();
}

// Ends the run after a while of game time (which follows real time in a window).
struct Quitter : Component {
  double seconds = 1;
  void start() override { startRoutine(quitAfter(seconds)); }
};

// Says when the screen runs: its components have started.
struct Started : Component {
  std::atomic<bool>* flag = nullptr;
  void start() override { *flag = true; }
};

// Moves a bar every frame, as a filling progress bar does.
struct BarAnimation : Component {
  FillBar* bar = nullptr;
  void update() override { bar->value = static_cast<float>(std::fmod(Clock::current().time(), 1.0)); }
};

// A screen of a few widgets, two buttons side by side low on the canvas and a bar.
struct Screen {
  GameObject* canvas = nullptr;
  FillBar* bar = nullptr;
};

struct WindowRun : TestEngine {
  LaunchOptions options;
  Screen screen;
  std::function<void(Screen&)> extra;

  WindowRun() {
    options.width = 1280;
    options.height = 720;
  }
  // Runs the screen for `seconds` in a window of the options' size; answers the loop's counts.
  std::pair<std::int64_t, std::int64_t> run(double seconds) {
    engine.scenes().registerScene("Screen", [this, seconds](Scene& s) {
      GameObject& canvas = createCanvas(s);
      screen.canvas = &canvas;
      canvas.addChild("background").addComponent<Image>(Color{30, 24, 28, 255});
      canvas.addChild("title").addComponent<Label>("Unchanged", 60);
      GameObject& bar = canvas.addChild("bar");
      bar.rect() = RectTransform::band(300, 60, 100);
      screen.bar = &bar.addComponent<FillBar>();
      screen.bar->value = 0.4f;
      s.createRoot("Script").addComponent<Quitter>().seconds = seconds;
      if (extra) extra(screen);
    });
    FrameLoop loop(engine, options);
    EXPECT_EQ(loop.run("Screen"), 0);
    return {loop.framesRun(), loop.framesShown()};
  }
};

void pushClick(int x, int y) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
}

class FrameLoopInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "these tests open a window: run them under xvfb-run (./test does)";
  }
};

}  // namespace

TEST_F(FrameLoopInAWindow, anUnchangedScreenIsShownOnceAndTicksAtTheIdleRate) {
  WindowRun w;
  auto [run, shown] = w.run(1.0);
  EXPECT_LE(shown, 10) << "an unchanged picture is not presented again (a window exposure may show it once more)";
  EXPECT_GE(run, 5) << "the loop still ticks while idle";
  EXPECT_LE(run, 20) << "an idle second needs about 1 / IDLE_FRAME_SECONDS frames, not 60";
}

TEST_F(FrameLoopInAWindow, aMovingBarIsShownAtTheDisplaysRateAndNoFaster) {
  WindowRun w;
  w.extra = [](Screen& s) { s.canvas->addComponent<BarAnimation>().bar = s.bar; };
  auto [run, shown] = w.run(1.0);
  EXPECT_GE(shown, 20) << "a moving picture is presented at a display-like rate, not the idle one";
  EXPECT_LE(run, 70) << "frames never come faster than the display's rate";
}

TEST_F(FrameLoopInAWindow, aTimerWakesTheIdleLoopWhenItIsDue) {
  WindowRun w;
  std::vector<double> ticks;
  Steady::time_point started = Steady::now();
  w.extra = [&](Screen& s) {
    s.canvas->getComponent<Canvas>()->invokeRepeating([&] { ticks.push_back(secondsSince(started)); }, 0.15, 0.15);
  };
  w.run(1.0);
  ASSERT_GE(ticks.size(), 5u);
  for (std::size_t i = 1; i < ticks.size(); ++i)
    EXPECT_NEAR(ticks[i] - ticks[i - 1], 0.15, 0.035)
        << "tick " << i << " (idle frames alone would come at 0.1 s steps)";
}

TEST_F(FrameLoopInAWindow, aClickWakesTheIdleLoopAtOnceAndLandsWhereItIsDrawn) {
  WindowRun w;
  std::vector<double> latencies;
  int leftClicks = 0;
  std::atomic<bool> ready{false};
  std::atomic<double> pushedAt{0};
  Steady::time_point started = Steady::now();
  w.extra = [&](Screen& s) {
    // Two buttons side by side; at 1280x720 the canvas is 405 pixels wide from x = 437.5,
    // 0.375 pixels a unit.
    for (auto [name, x] : {std::pair{"left", 270.0f}, std::pair{"right", 810.0f}}) {
      GameObject& b = s.canvas->addChild(name);
      b.rect() = RectTransform::at({0, 0}, {400, 200}, {x, 1600});
      auto& button = b.addComponent<Button>();
      if (std::string(name) == "left")
        button.addListener([&] {
          ++leftClicks;
          latencies.push_back(secondsSince(started) - pushedAt);
        });
    }
    s.canvas->addComponent<Started>().flag = &ready;
  };
  std::thread clicker([&] {
    while (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Steady::time_point base = Steady::now();
    for (double at : {0.25, 0.42, 0.61, 0.73, 0.92}) {
      std::this_thread::sleep_until(base +
                                    std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(at)));
      pushedAt = secondsSince(started);
      pushClick(static_cast<int>(437.5 + 270 * 0.375), static_cast<int>(1600 * 0.375));
    }
  });
  w.run(1.3);
  clicker.join();
  EXPECT_EQ(leftClicks, 5) << "each click at the left button's pixels reaches it";
  for (double latency : latencies) EXPECT_LT(latency, 0.05) << "a click waits at most one frame, not an idle period";
}

TEST_F(FrameLoopInAWindow, aFrameTaskWithWorkInFlightGetsFramesAtTheDisplaysRate) {
  WindowRun w;
  int polls = 0;
  w.engine.addFrameTask([&] {
    ++polls;
    w.engine.requestFrameWithin(0);
  });
  auto [run, shown] = w.run(1.0);
  EXPECT_GE(polls, 25);
  EXPECT_LE(shown, 10) << "polling redraws nothing";
}
