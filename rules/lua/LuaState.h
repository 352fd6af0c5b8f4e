#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct lua_State;
struct lua_Debug;

namespace gloomward {

// A chunk its caller runs many times, named by the call and its arguments rather than by its
// text: which operation, the fighters it names and the bits of its number.
struct ChunkKey {
  uint32_t call = 0;
  uint32_t fighters = 0;
  uint64_t number = 0;
  bool operator==(const ChunkKey&) const = default;
};

// Owns one Lua interpreter that runs code the server sends (skill, relic and mount effects) with
// limits no chunk can catch or escape:
// - steps: every chunk may do STEP_LIMIT steps of work. A step is a Lua instruction,
//   BYTES_PER_STEP bytes the interpreter allocates, or the share of a library function's work that
//   instructions do not show (see LuaSandbox). Past it, or past TIME_LIMIT of running, the chunk
//   stops: every further instruction raises the stop again, so pcall, xpcall, metamethods and
//   callbacks cannot carry on, and the chunk's caller gets LuaError "name:line: chunk name stopped
//   after ...".
// - memory: the interpreter holds at most MEMORY_LIMIT bytes; an allocation past it fails as a Lua
//   "not enough memory" error of the running chunk.
// - text: a chunk is at most MAX_CHUNK_BYTES long.
// Only the libraries LuaSandbox lists are open. Main thread of its owner only.
class LuaState {
 public:
  static constexpr int64_t STEP_LIMIT = 5'000'000;
  static constexpr int STEP_CHUNK = 100;  // instructions between two looks at the limits
  static constexpr int64_t BYTES_PER_STEP = 64;
  static constexpr std::chrono::milliseconds TIME_LIMIT{250};
  static constexpr size_t MEMORY_LIMIT = size_t{64} << 20;
  static constexpr size_t MAX_CHUNK_BYTES = size_t{256} << 10;

  // Where a chunk's global names lead.
  enum class Scope {
    Globals,  // the interpreter's globals, which the chunk may change
    Effect,   // reads see the globals; a write fails, so one effect cannot change the rules for others
  };

  LuaState();
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  lua_State* get() const { return state_; }
  // Bytes the interpreter holds now, and the most it ever held.
  size_t memoryInUse() const { return memoryInUse_; }
  size_t peakMemoryInUse() const { return peakMemoryInUse_; }

  // Compiles `source` as text (or takes its bytecode from CompiledChunks) and runs it, leaving its
  // first result on the stack (nil when it returns nothing). Throws LuaError with the decorated
  // message ("name:line: ...").
  void runText(std::string_view source, const std::string& chunkName, Scope scope = Scope::Globals);
  // Whether runText keeps compiled chunks (on): loaded in this interpreter, up to MAX_LOADED texts,
  // and as bytecode for every interpreter in CompiledChunks; or compiles every text anew (off; a
  // benchmark's measure of what keeping saves).
  static constexpr size_t MAX_LOADED = 256;
  void setKeepCompiled(bool keep) { keepCompiled_ = keep; }
  // runText for a chunk that `key` names: once loaded it is found by the key alone, without
  // making its text or hashing it; `text` makes the text the first time (and every time when
  // compiled chunks are not kept). `text` must give the same text for the same key and name.
  void runKeyed(const ChunkKey& key, const std::function<std::string()>& text, const std::string& chunkName);
  // Runs a chunk this process compiled itself (see CoreScripts); never outside bytecode.
  void runOwnBytecode(std::string_view bytecode, const std::string& chunkName);
  // Calls the function below its `arguments` on the stack with the limits of a chunk named
  // `chunkName`, leaving its first result. Throws LuaError.
  void callLimited(int arguments, const std::string& chunkName);
  // The bytecode of `source`, compiled in a scratch interpreter; throws LuaError on a syntax error.
  static std::string compile(std::string_view source, const std::string& chunkName);

  // For library functions: counts `steps` of work against the running chunk's limit, stopping
  // the chunk past it. Raises a Lua error, so no C++ object may be alive in the caller.
  static void charge(lua_State* state, int64_t steps);

 private:
  enum class Limit { None, Steps, Time };

  // Pushes the compiled chunk of `source` for runText; answers its registry reference when it is
  // kept loaded, else LUA_NOREF.
  int pushText(std::string_view source, const std::string& chunkName, Scope scope);
  void load(std::string_view code, const std::string& chunkName, const char* mode);
  // Pops the error object of a failed load or call and makes it the message to throw.
  std::string popFailure(int status, const std::string& chunkName);
  std::string stopMessage(const char* where) const;
  // From now on every instruction of the chunk stops it.
  void exhaust(Limit why);
  [[noreturn]] void stop(lua_State* state);
  static void countSteps(lua_State* state, lua_Debug* debug);
  static void* allocate(void* owner, void* block, size_t oldSize, size_t newSize);

  size_t memoryInUse_ = 0;
  size_t peakMemoryInUse_ = 0;
  std::string runningChunk_;
  bool running_ = false;
  bool keepCompiled_ = true;
  // Chunks loaded in this interpreter, by scope (Globals, Effect) and text, each with the names it
  // ran under (nearly always one): registry references. Texts are looked up as they come, without
  // a copy, and hashed once.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  struct Loaded {
    std::string chunkName;
    int reference;
  };
  using LoadedTexts = std::unordered_map<std::string, std::vector<Loaded>, TextHash, std::equal_to<>>;
  std::array<LoadedTexts, 2> loaded_;
  size_t loadedCount_ = 0;
  struct Keyed {
    std::string chunkName;
    int reference;
  };
  // Loaded chunks by key, at most MAX_LOADED, each leading to a reference of loaded_. A fight
  // uses a score of keys: side by side they are found sooner than through a hash.
  std::vector<ChunkKey> keys_;
  std::vector<Keyed> keyed_;
  int64_t stepsLeft_ = 0;
  std::chrono::nanoseconds deadline_{};  // on the clock of the time limit (see LuaState.cpp)
  Limit stopped_ = Limit::None;
  std::string stopWhere_;  // "name:line:" of the instruction that first met the limit
  lua_State* state_;       // last: the allocator reads the members above while it is made
};

}  // namespace gloomward
