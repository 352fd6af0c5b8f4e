/*
 * Runs each chunk from the table at the end through `ExecuteRelic` and demands the same outcome: a
 * `LuaError` that starts with the chunk's name, the same text in the log, a memory peak within the
 * cap and log lines of bounded length. The interpreter that hit the error must then run a harmless
 * effect, and a second interpreter must work as well. The fixture installs a recording host before
 * the test body, because the interpreter takes its log from there, and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <string>

#include "RecordingLuaHost.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaPassiveSkills.h"
#include "rules/lua/LuaState.h"

namespace gloomward {
namespace {

// Effect code written to hang, bloat or break the game, as a relic or mount could bring it.
struct HostileEffect {
  // Also becomes the test's name once hyphens are turned into underscores, so two cases may not
  // differ only in that.
  std::string name;  // the chunk's name
  std::string effect;
  // Looked for anywhere in the error, so a fragment is enough.
  std::string message;  // what the error says after the chunk's name
};

// GoogleTest prints a failing parameter with this operator; it has to stand in the type's own
// namespace to be found.
std::ostream& operator<<(std::ostream& out, const HostileEffect& c) { return out << c.name; }

// The part shared by the errors for exhausted work; what follows it is left open, so a case does
// not depend on which count ran out.
const std::string STOPPED = "stopped after";

class HostileEffects : public ::testing::TestWithParam<HostileEffect> {
 protected:
  // Uninstalls the host, so that a later test cannot run on this one's scripts and log by
  // accident.
  void TearDown() override { LuaHost::install(nullptr); }

  // Initialised while the fixture is constructed, which is before the test body creates its first
  // interpreter.
  RecordingLuaHost& host = RecordingLuaHost::Install();
};

TEST_P(HostileEffects, endWithALoggedErrorNamingTheChunkWithinTheLimitsAndTheGameGoesOn) {
  const HostileEffect& c = GetParam();
  // The third value is def: 8 here, and 9 once the harmless effect below has added 1.
  Attr attr{10, 20, 8, 5};
  {
    // The inner block ends this interpreter's life before the second one below is made.
    LuaPassiveSkills passives(attr);
    std::string message;
    try {
      passives.ExecuteRelic(c.effect, c.name);
      // Does not leave the test: the message stays empty and the checks below still report what
      // they find.
      ADD_FAILURE() << "ran to the end";
    } catch (const LuaError& e) {
      message = e.what();
    }
    // With a start position of 0, rfind can match only at the beginning, which makes this a
    // "starts with" test.
    EXPECT_EQ(message.rfind(c.name + ":", 0), 0u) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // The newline ties the match to the start of a log line. The thrown text must appear there
    // whole, so for huge-message, which raises 2^24 bytes, the text has to be cut before it is
    // thrown.
    EXPECT_NE(host.lines.find("\nERROR " + message), std::string::npos);
    EXPECT_LE(passives.core().engine().peakMemoryInUse(), LuaState::MEMORY_LIMIT);
    // No line that left the interpreter is longer than the log keeps.
    size_t start = 0;
    // Each step measures from one newline up to the next, so the length includes the leading
    // newline. With "\nTRACE a\nERROR b" the steps are 0 to 8 and 8 to 16, the end of the text.
    // The last step has `end` at npos, which moves into `start` and ends the loop. The 8 spare
    // bytes hold the newline and a level word such as "ERROR ", 7 bytes together.
    for (size_t end = host.lines.find('\n', 1); start != std::string::npos;
         start = end, end = host.lines.find('\n', end + 1))
      EXPECT_LE((end == std::string::npos ? host.lines.size() : end) - start, MAX_LOG_LINE_BYTES + 8);

    // The same interpreter takes the next effect, with the rules it had.
    passives.ExecuteRelic("addAttr(p1, 'def', 1)", "after");
    EXPECT_EQ(attr.def, 9);
  }
  // And so does the next computation.
  Attr next{1, 1, 1, 1};
  // Built from scratch after the failure, so this also shows that nothing outside the first
  // interpreter was spoiled.
  LuaPassiveSkills passives(next);
  passives.ExecuteRelic("p1.attr.atk = p1.attr.atk + 2", "next");
  EXPECT_EQ(next.atk, 3);
}

// The sizes are chosen so that the intended limit is the one reached. An empty string repeated
// 2^62 times takes no memory, so only a limit on work can end it. The "-long" cases use 30 MiB
// strings: `a:sub(1)` makes a second string with equal bytes, 60 MiB in all and still under the 64
// MiB cap, and Lua must compare the bytes because it does not share long strings. The doubling
// cases grow so fast that memory runs out first.
INSTANTIATE_TEST_SUITE_P(
    Sandbox, HostileEffects,
    ::testing::Values(
        // Limits that effect code tries to catch or get around.
        HostileEffect{"endless-loop", "while true do end", STOPPED},
        HostileEffect{"goto-loop", "::again:: goto again", STOPPED},
        HostileEffect{"loop-in-pcall", "while true do pcall(function() while true do end end) end", STOPPED},
        HostileEffect{"handler-resumes",
                      "local function loop() while true do end end\n"
                      "while true do xpcall(loop, function(e) return loop() end) end",
                      STOPPED},
        HostileEffect{"loop-in-callback", "local s = ('x'):rep(10):gsub('x', function() while true do end end)",
                      STOPPED},
        HostileEffect{"loop-in-metamethod",
                      "local t = setmetatable({}, {__index = function() while true do end end}) return t.x", STOPPED},
        HostileEffect{"finalizer", "setmetatable({}, {__gc = function() while true do end end})",
                      "may not set a __gc metamethod"},
        HostileEffect{"finalizer-on-record", "getmetatable(p1).__gc = function() while true do end end",
                      "attempt to index a string value"},
        HostileEffect{"coroutine-loop", "local co = coroutine.wrap(function() while true do end end) co()",
                      "attempt to index a nil value (global 'coroutine')"},
        // Work inside library functions, which no instruction count sees.
        HostileEffect{"rep-empty", "string.rep('', 2^62)", STOPPED},
        HostileEffect{"rep-huge", "string.rep('x', 1e9)", STOPPED},
        HostileEffect{"backtracking", "local at = ('a'):rep(4000):find(('.-'):rep(8) .. 'b')", STOPPED},
        HostileEffect{"plain-find", "local s = ('a'):rep(1e6) s:find(s:sub(2) .. 'b', 1, true)", STOPPED},
        HostileEffect{"move-nothing", "table.move({}, 1, 2^40, 1)", STOPPED},
        HostileEffect{"compare-long", "local a = ('x'):rep(1024 * 1024):rep(30) local b = a:sub(1) while a == b do end",
                      STOPPED},
        HostileEffect{"tonumber-long", "local s = ('1'):rep(1024 * 1024):rep(30) while true do tonumber(s) end",
                      STOPPED},
        HostileEffect{"arith-long", "local s = ('1'):rep(1024 * 1024):rep(30) while true do local n = s + 1 end",
                      STOPPED},
        HostileEffect{
            "sort-long",
            "local a = ('x'):rep(1024 * 1024):rep(30) local t = {a, a:sub(1)} while true do table.sort(t) end",
            STOPPED},
        // Memory and the log.
        HostileEffect{"table-bomb", "local t = {} for i = 1, 1e9 do t[i] = {i} end", STOPPED},
        HostileEffect{"string-doubling", "local s = 'x' while true do s = s .. s end", "not enough memory"},
        HostileEffect{"format-doubling", "local s = 'x' while true do s = string.format('%s%s', s, s) end",
                      "not enough memory"},
        HostileEffect{"log-flood", "local s = 'x' for i = 1, 24 do s = s .. s end for i = 1, 100 do log(s) end",
                      STOPPED},
        HostileEffect{"huge-message", "local s = 'x' for i = 1, 24 do s = s .. s end error(s)", "xxx"},
        HostileEffect{"deep-recursion", "local function down(n) return down(n + 1) + 1 end down(1)", "stack overflow"},
        // Error objects whose metamethods would run outside the chunk.
        HostileEffect{"table-error", "error(setmetatable({}, {__tostring = function() while true do end end}))",
                      "raised a table instead of a message"},
        HostileEffect{"index-loop",
                      "local a, b = {}, {} setmetatable(a, {__index = b}) setmetatable(b, {__index = a}) "
                      "return a.x",
                      "'__index' chain too long"},
        // Reaching outside, and the rules other effects rely on.
        HostileEffect{"load-code", "load('while true do end')()", "attempt to call a nil value (global 'load')"},
        HostileEffect{"os-access", "os.execute('true')", "attempt to index a nil value (global 'os')"},
        HostileEffect{"rawset-rules", "rawset(_G, 'setPlayers', nil)", "attempt to call a nil value (global 'rawset')"},
        HostileEffect{"replace-rules", "clearStack = function() end", "may not set the global 'clearStack'"},
        HostileEffect{"replace-p1", "_G.p1 = {attr = {}}", "may not set the global 'p1'"},
        HostileEffect{"string-metatable", "getmetatable('').__index = function() while true do end end",
                      "attempt to index a string value"}),
    [](const ::testing::TestParamInfo<HostileEffect>& info) {
      // GoogleTest accepts only letters, digits and underscores here, so loop-in-pcall becomes
      // loop_in_pcall.
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

}  // namespace
}  // namespace gloomward
