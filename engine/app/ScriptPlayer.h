#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class GameObject;

// Plays a script of input and checks, one command a line (grammar in docs/scripts.md),
// between the engine's frames. Input goes through engine::Input, the road a mouse takes.
class ScriptPlayer {
 public:
  enum class Status { Running, Passed, Failed };

  // Game seconds an expect-* command waits for its condition before it fails.
  static constexpr double EXPECT_TIMEOUT = 5.0;

  // `canScreenshot` is false in headless runs: a screenshot command then fails the script.
  ScriptPlayer(Engine& engine, std::vector<std::string> lines, bool canScreenshot);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Throws std::runtime_error when the file cannot be read.
  static std::vector<std::string> readLines(const std::filesystem::path& file);

  // Runs commands until one has to wait for frames; call it before every frame.
  Status step();
  // Game seconds from the last frame's start until the script wants its next frame (0: at
  // once); a windowed run may sleep that long when nothing else is due.
  double secondsUntilDue() const;
  // The run stops (`why`: the frames asked for are done, the window closed...). A script
  // still short of its end fails then, naming the command it stopped at.
  Status finish(const std::string& why);
  // The screenshot the script asked for could not be written: the script fails.
  void screenshotFailed(const std::filesystem::path& file);
  // What "resize" calls to give the window another size; without it "resize" fails.
  void setResizer(std::function<void(int width, int height)> resize) { resize_ = std::move(resize); }
  // "line N: COMMAND: reason" once the script failed.
  const std::string& failure() const { return failure_; }
  // A screenshot the script asked for, to be written with the next frame shown.
  std::optional<std::filesystem::path> takeScreenshot();

  // A command a higher layer adds (the location commands of platform/): it gets the rest of
  // the line and answers an empty text when it went well, else why it failed. One frame
  // follows it, as after an input.
  using Command = std::function<std::string(std::string_view rest)>;
  static void addCommand(const std::string& name, Command command);

  // The object named by PATH, searched from the topmost scene down.
  static GameObject* findPath(Engine& engine, std::string_view path);

 private:
  struct Pending {
    std::function<bool()> holds;
    std::function<std::string()> reason;
    double deadline = 0;  // game time
    // For what the game's clock does not drive (a file another program writes): real time
    // must have passed too before the expectation fails.
    std::optional<std::chrono::steady_clock::time_point> realDeadline;
  };

  bool run(const std::string& line);
  // Each answers nullopt for a command that is not its kind, else whether it went well.
  std::optional<bool> runInput(const std::string& command, std::string_view rest);
  // The rest of a gesture that spans frames (a pinch): one piece a frame.
  std::optional<bool> runGesture(const std::string& command, std::string_view rest);
  std::optional<bool> runTiming(const std::string& command, std::string_view rest);
  std::optional<bool> runCheck(const std::string& command, std::string_view rest);
  std::optional<bool> runOutput(const std::string& command, std::string_view rest);
  void tap(GameObject& target);
  // Moves the held pointer to `to` in steps, as a finger slides.
  void moveHeldPointer(Vec2 to);
  // One frame for the game to react to an input or draw a screenshot.
  void settle();
  GameObject* require(const std::string& path);
  // Holds at once, or waits for the condition up to EXPECT_TIMEOUT of game time (and of real
  // time with `realTimeToo`) before the script fails with `reason`.
  void expect(std::function<bool()> holds, std::function<std::string()> reason, bool realTimeToo = false);
  bool fail(const std::string& reason);

  Engine& engine_;
  std::vector<std::string> lines_;
  bool canScreenshot_;
  std::function<void(int, int)> resize_;
  std::size_t next_ = 0;
  std::size_t current_ = 0;
  long waitFrames_ = 0;
  bool settling_ = false;  // the frame after an input or screenshot, not asked for by "frames"
  double waitUntil_ = -1;
  std::optional<Pending> pending_;
  std::optional<std::filesystem::path> screenshot_;
  std::vector<std::function<void()>> gesture_;  // pieces still to play, first at the back
  std::vector<std::string> logLines_;
  int logSink_ = 0;
  std::string failure_;
  Status status_ = Status::Running;
};

}  // namespace engine
