/*
 * Plays a text script against the running engine, one command a line: it sends input, waits,
 * checks what is shown or logged and asks for screenshots. step() first serves what is unfinished
 * (a frame count, a queued gesture piece, a wait, a pending check), then runs lines until one
 * leaves something to wait for. run() offers a line to the built-in handlers, which answer nullopt
 * for a command not their own, and then to the added commands. A failure stops the script with its
 * line and reason; finish() gives the verdict when the run ends first.
 */
#include "engine/app/ScriptPlayer.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "engine/app/TreeDump.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// Splits off the first word of `rest`; a word in double quotes may hold spaces.
std::string nextWord(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::string word;
  if (!rest.empty() && rest.front() == '"') {
    auto close = rest.find('"', 1);
    // A quote that is never closed takes the whole rest of the line as the word.
    word = std::string(rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    rest.remove_prefix(close == std::string_view::npos ? rest.size() : close + 1);
  } else {
    auto space = rest.find(' ');
    word = std::string(rest.substr(0, space));
    rest.remove_prefix(space == std::string_view::npos ? rest.size() : space);
  }
  return word;
}

// The rest of the line as one text, without surrounding quotes.
std::string restText(std::string_view rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  // Quotes go only as a pair; the size check keeps a lone quote from counting as both ends.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  return std::string(rest);
}

// The whole text must be a number of 0 or more: "5s", "-1" and an empty text give nullopt, which
// the commands turn into their own message.
std::optional<double> parseNumber(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Only one sign is taken: for "--3" the remainder "-3" is refused by parseNumber.
std::optional<double> parseSignedNumber(const std::string& text) {
  if (text.starts_with('-')) {
    auto magnitude = parseNumber(text.substr(1));
    return magnitude ? std::optional<double>(-*magnitude) : std::nullopt;
  }
  return parseNumber(text);
}

// The first widget with a kind and a text that is not empty speaks for the object. With none the
// answer is empty, so expect-text with no text matches an object that shows nothing.
std::string shownText(const GameObject& object) {
  for (auto& c : object.components())
    if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->kind() && !w->describe().empty()) return w->describe();
  return {};
}

// A static inside a function is made on first use, so commands can be added even while other
// globals are still being initialised.
std::map<std::string, ScriptPlayer::Command>& addedCommands() {
  static std::map<std::string, ScriptPlayer::Command> commands;
  return commands;
}

}  // namespace

// Adding a name again replaces its command. run() tries the built-in commands first, so an added
// one cannot take their names.
void ScriptPlayer::addCommand(const std::string& name, Command command) { addedCommands()[name] = std::move(command); }

ScriptPlayer::ScriptPlayer(Engine& engine, std::vector<std::string> lines, bool canScreenshot)
    : engine_(engine), lines_(std::move(lines)), canScreenshot_(canScreenshot) {
  // Collecting starts here, so expect-log also finds lines logged before the check ran. The sink
  // captures `this`, which is why the destructor must remove it.
  logSink_ = Log::addSink([this](LogLevel, std::string_view line) { logLines_.emplace_back(line); });
}

ScriptPlayer::~ScriptPlayer() { Log::removeSink(logSink_); }

std::vector<std::string> ScriptPlayer::readLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("Cannot read the script " + file.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // getline leaves the carriage return of files with Windows line ends; it would otherwise
    // become part of the last word. Blank lines are kept, so that index + 1 stays the line number
    // in the file.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Searches the scenes from the last to the first, then the persistent objects, so a path found in
// several scenes means the one latest in the list. Objects already marked for destruction do not
// count.
GameObject* ScriptPlayer::findPath(Engine& engine, std::string_view path) {
  auto& scenes = engine.scenes().scenes();
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
    if (GameObject* found = (*it)->find(path); found && !found->destroyRequested()) return found;
  GameObject* found = engine.scenes().persistent().find(path);
  return found && !found->destroyRequested() ? found : nullptr;
}

// Taking the request also clears it, so each screenshot is written once and step-by-step progress
// no longer waits on it.
std::optional<std::filesystem::path> ScriptPlayer::takeScreenshot() { return std::exchange(screenshot_, std::nullopt); }

void ScriptPlayer::screenshotFailed(const std::filesystem::path& file) {
  // A script that has already ended keeps its verdict and its first reason.
  if (status_ == Status::Running) fail("cannot write the screenshot " + file.string());
}

double ScriptPlayer::secondsUntilDue() const {
  // 0 asks for the next frame without delay: these waits end only by frames going by.
  if (status_ != Status::Running || waitFrames_ > 0 || screenshot_) return 0;
  double now = engine_.clock().time();
  if (waitUntil_ >= 0) return std::max(0.0, waitUntil_ - now);
  if (pending_) return std::max(0.0, pending_->deadline - now);
  return 0;
}

ScriptPlayer::Status ScriptPlayer::finish(const std::string& why) {
  if (status_ != Status::Running) return status_;
  // The frame that settle() adds after a command does not count as unfinished work: a script whose
  // last line is a tap passes even if the run ends right then. An explicit "frames 5" cut short
  // fails.
  bool currentDone = !pending_ && waitUntil_ < 0 && (waitFrames_ == 0 || settling_) && !screenshot_;
  if (currentDone) {
    // Blank and comment lines left over are no commands.
    while (next_ < lines_.size()) {
      std::string_view rest = lines_[next_];
      std::string command = nextWord(rest);
      if (!command.empty() && command.front() != '#') break;
      ++next_;
    }
    if (next_ == lines_.size()) {
      status_ = Status::Passed;
      return status_;
    }
    // Makes fail() name the command that never ran instead of the last one that did.
    current_ = next_;
  }
  fail(why + (currentDone ? " before this command ran" : " before this command was done"));
  return status_;
}

// Returns false so that handlers can write `return fail(...)`: as an optional, that means
// "handled, but failed" and not "not mine".
bool ScriptPlayer::fail(const std::string& reason) {
  failure_ = "line " + std::to_string(current_ + 1) + ": " + lines_[current_] + ": " + reason;
  status_ = Status::Failed;
  return false;
}

ScriptPlayer::Status ScriptPlayer::step() {
  if (status_ != Status::Running) return status_;
  // The step that brings the count to 0 goes on with the script. After "frames 3" two steps return
  // here and the third continues, with three engine frames in between.
  if (waitFrames_ > 0 && --waitFrames_ > 0) return status_;
  settling_ = false;
  // One piece a step, taken from the back, so a gesture is queued last piece first.
  if (!gesture_.empty()) {
    auto piece = std::move(gesture_.back());
    gesture_.pop_back();
    piece();
    settle();
    return status_;
  }
  if (waitUntil_ >= 0) {
    // The small margin absorbs rounding in the clock's sum of frame times, which could otherwise
    // cost one more frame.
    if (engine_.clock().time() + 1e-9 < waitUntil_) return status_;
    waitUntil_ = -1;
  }
  if (pending_) {
    // Asked anew on each step until it holds; the next lines then run in this same step.
    if (pending_->holds()) {
      pending_.reset();
    } else {
      // A check with a real deadline fails only once both have passed, because a headless clock
      // can run through its seconds far faster than another program works.
      bool realTimeLeft = pending_->realDeadline && std::chrono::steady_clock::now() < *pending_->realDeadline;
      if (engine_.clock().time() < pending_->deadline || realTimeLeft) return status_;
      // Fetched before the reset, which destroys the function that builds it, and only now, so
      // that it describes the state at the time of failure.
      std::string reason = pending_->reason();
      pending_.reset();
      fail(reason);
      return status_;
    }
  }
  while (next_ < lines_.size()) {
    // Set before the line runs, since fail() takes the line number and text from current_.
    current_ = next_++;
    if (!run(lines_[current_])) return status_;
    // A command that leaves nothing to wait for, such as a check that holds at once, lets the next
    // line run in the same frame.
    if (waitFrames_ > 0 || waitUntil_ >= 0 || pending_) return status_;
  }
  status_ = Status::Passed;
  return status_;
}

// Gives the game one frame to act on a command before the next line runs. settling_ tells this
// pause from one the script asked for.
void ScriptPlayer::settle() {
  waitFrames_ = 1;
  settling_ = true;
}

void ScriptPlayer::tap(GameObject& target) {
  Vec2 at = target.worldRect().center();
  engine_.input().pointerDown(at);
  engine_.input().pointerUp(at);
}

// On null the failure is already recorded; the caller only has to return false.
GameObject* ScriptPlayer::require(const std::string& path) {
  GameObject* found = findPath(engine_, path);
  if (!found) fail("no object at path " + path);
  return found;
}

// Checks at once and, if that fails, leaves the check to step() until EXPECT_TIMEOUT has passed.
// The functions outlive the handler that made them, so they must capture its locals by value.
void ScriptPlayer::expect(std::function<bool()> holds, std::function<std::string()> reason, bool realTimeToo) {
  if (holds()) return;
  std::optional<std::chrono::steady_clock::time_point> realDeadline;
  if (realTimeToo)
    realDeadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(EXPECT_TIMEOUT));
  pending_ = Pending{std::move(holds), std::move(reason), engine_.clock().time() + EXPECT_TIMEOUT, realDeadline};
}

bool ScriptPlayer::run(const std::string& line) {
  std::string_view rest = line;
  std::string command = nextWord(rest);
  if (command.empty() || command.front() == '#') return true;
  // The first handler that answers ends the search, whether with true or false.
  for (auto kind : {&ScriptPlayer::runInput, &ScriptPlayer::runGesture, &ScriptPlayer::runTiming,
                    &ScriptPlayer::runCheck, &ScriptPlayer::runOutput})
    if (auto handled = (this->*kind)(command, rest)) return *handled;
  if (auto added = addedCommands().find(command); added != addedCommands().end()) {
    // An added command reports failure by the text it returns; an empty text means success.
    std::string failure = added->second(rest);
    if (!failure.empty()) return fail(failure);
    settle();
    return true;
  }
  return fail("unknown command '" + command + "'");
}

std::optional<bool> ScriptPlayer::runInput(const std::string& command, std::string_view rest) {
  if (command == "tap" || command == "type") {
    GameObject* target = require(nextWord(rest));
    if (!target) return false;
    // "type" taps its target first, so that the text goes to the field just tapped.
    tap(*target);
    if (command == "type") engine_.input().text(restText(rest));
    settle();
    return true;
  }
  if (command == "type-file") {
    std::string path = nextWord(rest);
    std::filesystem::path file = restText(rest);
    // The object must exist from the start, yet it is looked up again on each try, as it may have
    // been replaced while the file was awaited.
    if (!require(path)) return false;
    // Another program writes the file: wait for its first line, then type it.
    expect(
        [this, path, file] {
          std::ifstream in(file);
          std::string typed;
          GameObject* target = findPath(engine_, path);
          if (!in || !std::getline(in, typed) || typed.empty() || !target) return false;
          tap(*target);
          engine_.input().text(typed);
          return true;
        },
        [file] { return "the file " + file.string() + " holds no line to type"; }, true);
    return true;
  }
  if (command == "drag") {
    GameObject* from = require(nextWord(rest));
    // The second path is looked up only when the first was found; otherwise its failure would
    // overwrite the first reason.
    GameObject* to = from ? require(nextWord(rest)) : nullptr;
    if (!to) return false;
    Vec2 a = from->worldRect().center();
    Vec2 b = to->worldRect().center();
    Input& input = engine_.input();
    input.pointerDown(a);
    constexpr int STEPS = 8;
    // Eight even moves, the last exactly on the target: a drag from 0 to 80 passes 10, 20 and so
    // on. All of them happen before the next frame.
    for (int i = 1; i <= STEPS; ++i) input.pointerMove(a + (b - a) * (static_cast<float>(i) / STEPS));
    input.pointerUp(b);
    settle();
    return true;
  }
  // A drag held across frames, so the game can be looked at while the finger is down.
  if (command == "press" || command == "move" || command == "release") {
    GameObject* target = require(nextWord(rest));
    if (!target) return false;
    Vec2 at = target->worldRect().center();
    Input& input = engine_.input();
    if (command == "press") {
      input.pointerDown(at);
    } else if (!input.pointerHeld()) {
      return fail(command + " needs the pointer pressed first");
    } else if (command == "move") {
      moveHeldPointer(at);
    } else {
      // The pointer travels to the target before it is lifted, so "release" needs no "move" ahead
      // of it.
      moveHeldPointer(at);
      input.pointerUp(at);
    }
    settle();
    return true;
  }
  return std::nullopt;
}

std::optional<bool> ScriptPlayer::runGesture(const std::string& command, std::string_view rest) {
  if (command == "wheel") {
    GameObject* target = require(nextWord(rest));
    if (!target) return false;
    auto lines = parseSignedNumber(nextWord(rest));
    if (!lines) return fail("wheel expects a number of lines (positive: away from the player)");
    engine_.input().scroll(target->worldRect().center(), static_cast<float>(*lines));
    settle();
    return true;
  }
  if (command == "pinch") {
    GameObject* target = require(nextWord(rest));
    if (!target) return false;
    auto from = parseNumber(nextWord(rest));
    auto to = from ? parseNumber(nextWord(rest)) : std::nullopt;
    if (!to) return fail("pinch expects the fingers' distance at the start and at the end, in canvas units");
    // Two fingers one above the other around the centre, moving apart (or together) a step
    // a frame, so the game sees the distance change as a hand makes it.
    constexpr std::int64_t FIRST = 101;
    constexpr std::int64_t SECOND = 102;
    constexpr int STEPS = 8;
    const Vec2 centre = target->worldRect().center();
    Input& input = engine_.input();
    // The spread is the distance between the fingers, so each stands half of it from the centre:
    // 120 puts them 60 above and 60 below.
    auto place = [&input, centre](float spread) {
      input.touchMove(FIRST, centre + Vec2{0, -spread / 2});
      input.touchMove(SECOND, centre + Vec2{0, spread / 2});
    };
    input.touchDown(FIRST, centre + Vec2{0, static_cast<float>(-*from / 2)});
    input.touchDown(SECOND, centre + Vec2{0, static_cast<float>(*from / 2)});
    gesture_.clear();
    // Queued first, so it runs last: the fingers lift one step after the final move.
    gesture_.push_back([&input] {
      input.touchUp(FIRST);
      input.touchUp(SECOND);
    });
    // Counts down so that step 1 ends up at the back and is played first. "pinch" from 100 to 260
    // goes 120, 140 and on to 260.
    for (int i = STEPS; i >= 1; --i) {
      const float spread = static_cast<float>(*from + (*to - *from) * i / STEPS);
      gesture_.push_back([place, spread] { place(spread); });
    }
    settle();
    return true;
  }
  return std::nullopt;
}

void ScriptPlayer::moveHeldPointer(Vec2 to) {
  Input& input = engine_.input();
  // Starts where the pointer is now, so several "move" commands in a row join into one path.
  Vec2 from = input.pointerPosition();
  constexpr int STEPS = 8;
  for (int i = 1; i <= STEPS; ++i) input.pointerMove(from + (to - from) * (static_cast<float>(i) / STEPS));
}

std::optional<bool> ScriptPlayer::runTiming(const std::string& command, std::string_view rest) {
  if (command == "wait") {
    auto seconds = parseNumber(nextWord(rest));
    if (!seconds) return fail("wait expects a number of seconds");
    // Measured on the engine's clock, so headless waits pass in virtual time. Even "wait 0" ends
    // the current step, as 0 or more means a wait is set.
    waitUntil_ = engine_.clock().time() + *seconds;
    return true;
  }
  if (command == "frames") {
    auto n = parseNumber(nextWord(rest));
    if (!n || *n < 1) return fail("frames expects a whole number of 1 or more");
    waitFrames_ = static_cast<long>(*n);
    return true;
  }
  return std::nullopt;
}

// True here means only that the check was understood. If it does not hold yet, the verdict comes
// later, in step().
std::optional<bool> ScriptPlayer::runCheck(const std::string& command, std::string_view rest) {
  if (command == "expect-scene") {
    std::string name = nextWord(rest);
    expect([this, name] { return engine_.scenes().topScene() && engine_.scenes().topScene()->name() == name; },
           [this, name] {
             Scene* top = engine_.scenes().topScene();
             return "the topmost scene is " + (top ? top->name() : std::string("none")) + ", expected " + name;
           });
    return true;
  }
  if (command == "expect-text") {
    std::string path = nextWord(rest);
    std::string text = restText(rest);
    expect(
        [this, path, text] {
          GameObject* o = findPath(engine_, path);
          return o && shownText(*o) == text;
        },
        [this, path, text] {
          GameObject* o = findPath(engine_, path);
          return o ? "the text is \"" + shownText(*o) + "\", expected \"" + text + "\"" : "no object at path " + path;
        });
    return true;
  }
  if (command == "expect-visible" || command == "expect-hidden") {
    std::string path = nextWord(rest);
    bool visible = command == "expect-visible";
    expect(
        [this, path, visible] {
          GameObject* o = findPath(engine_, path);
          // A missing object counts as hidden: it satisfies expect-hidden and keeps expect-visible
          // waiting.
          return (o && o->activeInHierarchy()) == visible;
        },
        [this, path, visible] {
          if (!findPath(engine_, path)) return "no object at path " + path;
          return path + (visible ? " is not visible" : " is still visible");
        });
    return true;
  }
  if (command == "expect-log") {
    std::string text = restText(rest);
    expect(
        [this, text] {
          for (auto& l : logLines_)
            if (l.find(text) != std::string::npos) return true;
          return false;
        },
        [text] { return "no log line contains \"" + text + "\""; });
    return true;
  }
  return std::nullopt;
}

std::optional<bool> ScriptPlayer::runOutput(const std::string& command, std::string_view rest) {
  if (command == "screenshot") {
    if (!canScreenshot_)
      return fail("screenshot needs a window; run without --headless (under xvfb-run where there is no display)");
    std::string file = restText(rest);
    if (file.empty()) return fail("screenshot expects a file name");
    // Only noted here; the frame loop fetches it through takeScreenshot() after the coming frame,
    // and settle() holds the next line back until then.
    screenshot_ = file;
    settle();
    return true;
  }
  if (command == "resize") {
    // Only a run with a window sets a resizer.
    if (!resize_)
      return fail("resize needs a window; run without --headless (under xvfb-run where there is no display)");
    auto width = parseNumber(nextWord(rest));
    auto height = parseNumber(nextWord(rest));
    if (!width || !height || *width < 64 || *height < 64)
      return fail("resize expects a width and a height in pixels, each 64 or more");
    resize_(static_cast<int>(*width), static_cast<int>(*height));
    settle();
    return true;
  }
  if (command == "dump-tree") {
    // Prints the tree as it stands before this step's frame, and needs no pause because it changes
    // nothing in the game.
    dumpTree(engine_, std::cout);
    std::cout.flush();
    return true;
  }
  return std::nullopt;
}

}  // namespace engine
