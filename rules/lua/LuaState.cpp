#include "rules/lua/LuaState.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <lua.hpp>
#include <new>

#include "rules/lua/CompiledChunks.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaHost.h"
#include "rules/lua/LuaSandbox.h"

namespace gloomward {

namespace {

constexpr const char* NOT_ENOUGH_MEMORY = "not enough memory";

// The error value of a stopped chunk, made once so that raising it allocates nothing.
const char STOP_KEY = 0;

LuaState*& ownerOf(lua_State* state) { return *static_cast<LuaState**>(lua_getextraspace(state)); }

// The clock of the time limit, read at every chunk and every STEP_CHUNK instructions: the coarse
// monotonic clock is exact to a few milliseconds, plenty for TIME_LIMIT, and far cheaper to read.
std::chrono::nanoseconds limitClock() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Only reached by an error outside any protected call, which the bridge never makes once the
// interpreter is set up; there is no way back into the game from here.
int panic(lua_State* state) {
  const char* message = lua_tostring(state, -1);
  std::fprintf(stderr, "Lua error outside a protected call: %s\n", message ? message : "(no message)");
  std::abort();
}

int appendTo(lua_State*, const void* bytes, size_t size, void* out) {
  try {
    static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
    return 0;
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

// The bytecode of the function on top of the stack. Debug information stays in: runtime errors
// must still name the chunk and line.
std::string dump(lua_State* state) {
  std::string bytecode;
  if (lua_dump(state, &appendTo, &bytecode, 0) != 0) throw std::bad_alloc();
  return bytecode;
}

}  // namespace

LuaState::LuaState() : state_(lua_newstate(&LuaState::allocate, this)) {
  if (!state_) throw std::bad_alloc();
  ownerOf(state_) = this;
  lua_atpanic(state_, &panic);
  openSandbox(state_);
  lua_pushliteral(state_, "the chunk went past the interpreter's limits");
  lua_rawsetp(state_, LUA_REGISTRYINDEX, &STOP_KEY);
}

LuaState::~LuaState() { lua_close(state_); }

void LuaState::runText(std::string_view source, const std::string& chunkName, Scope scope) {
  pushText(source, chunkName, scope);
  if (scope == Scope::Effect) {
    pushEffectEnvironment(state_);
    lua_setupvalue(state_, -2, 1);
  }
  callLimited(0, chunkName);
}

void LuaState::runKeyed(const ChunkKey& key, const std::function<std::string()>& text, const std::string& chunkName) {
  if (!keepCompiled_) {
    runText(text(), chunkName);
    return;
  }
  const auto found = std::find(keys_.begin(), keys_.end(), key);
  const Keyed* keyed = found == keys_.end() ? nullptr : &keyed_[found - keys_.begin()];
  if (keyed && keyed->chunkName == chunkName) {
    lua_rawgeti(state_, LUA_REGISTRYINDEX, keyed->reference);
  } else {
    // A key asked for under another name than it was kept with goes by the text every time.
    const int reference = pushText(text(), chunkName, Scope::Globals);
    if (!keyed && reference != LUA_NOREF && keys_.size() < MAX_LOADED) {
      keys_.push_back(key);
      keyed_.push_back({chunkName, reference});
    }
  }
  callLimited(0, chunkName);
}

int LuaState::pushText(std::string_view source, const std::string& chunkName, Scope scope) {
  if (source.size() > MAX_CHUNK_BYTES)
    throw LuaError(chunkName + ": a chunk of " + std::to_string(source.size()) +
                   " bytes, more than the interpreter's " + std::to_string(MAX_CHUNK_BYTES) + " bytes");
  LoadedTexts& texts = loaded_[scope == Scope::Effect ? 1 : 0];
  const int* reference = nullptr;
  if (keepCompiled_) {
    if (auto found = texts.find(source); found != texts.end()) {
      for (const Loaded& loaded : found->second) {
        if (loaded.chunkName == chunkName) reference = &loaded.reference;
      }
    }
  }
  if (reference) {
    lua_rawgeti(state_, LUA_REGISTRYINDEX, *reference);
    return *reference;
  }
  if (!keepCompiled_) {
    load(source, chunkName, "t");
    return LUA_NOREF;
  }
  if (auto bytecode = CompiledChunks::find(chunkName, source)) {
    load(*bytecode, chunkName, "b");
  } else {
    load(source, chunkName, "t");
    CompiledChunks::keep(chunkName, source, dump(state_));
  }
  if (loadedCount_ >= MAX_LOADED) return LUA_NOREF;
  lua_pushvalue(state_, -1);
  const int kept = luaL_ref(state_, LUA_REGISTRYINDEX);
  texts[std::string(source)].push_back({chunkName, kept});
  ++loadedCount_;
  return kept;
}

void LuaState::runOwnBytecode(std::string_view bytecode, const std::string& chunkName) {
  load(bytecode, chunkName, "b");
  callLimited(0, chunkName);
}

std::string LuaState::compile(std::string_view source, const std::string& chunkName) {
  LuaState scratch;
  scratch.load(source, chunkName, "t");
  return dump(scratch.state_);
}

void LuaState::load(std::string_view code, const std::string& chunkName, const char* mode) {
  stopped_ = Limit::None;  // a stop of the chunk before says nothing of this one
  // "=" keeps the name as written in messages: "fighter.txt:12: ..." rather than [string "..."].
  std::string luaName = "=" + chunkName;
  int status = luaL_loadbufferx(state_, code.data(), code.size(), luaName.c_str(), mode);
  if (status != LUA_OK) throw LuaError(popFailure(status, chunkName));
}

void LuaState::callLimited(int arguments, const std::string& chunkName) {
  runningChunk_ = chunkName;
  stepsLeft_ = STEP_LIMIT;
  deadline_ = limitClock() + TIME_LIMIT;
  stopped_ = Limit::None;
  stopWhere_.clear();
  running_ = true;
  lua_sethook(state_, &LuaState::countSteps, LUA_MASKCOUNT, STEP_CHUNK);
  int status = lua_pcall(state_, arguments, 1, 0);
  lua_sethook(state_, nullptr, 0, 0);
  running_ = false;
  if (status != LUA_OK) throw LuaError(popFailure(status, chunkName));
}

std::string LuaState::popFailure(int status, const std::string& chunkName) {
  const int type = lua_type(state_, -1);
  std::string message;
  if (stopped_ != Limit::None) {
    message = stopMessage(stopWhere_.empty() ? nullptr : stopWhere_.c_str());
  } else if (status == LUA_ERRMEM ||
             (type == LUA_TSTRING && lua_tostring(state_, -1) == std::string_view(NOT_ENOUGH_MEMORY))) {
    // Lua gives no place for a failed allocation (string.rep raises it as a plain runtime
    // error); the chunk's name says whose it was.
    message = chunkName + ": " + NOT_ENOUGH_MEMORY + ": chunk " + chunkName + " went past the interpreter's limit of " +
              std::to_string(MEMORY_LIMIT >> 20) + " MiB";
  } else if (type == LUA_TSTRING || type == LUA_TNUMBER) {
    size_t length = 0;
    const char* text = lua_tolstring(state_, -1, &length);
    message.assign(text, std::min(length, MAX_LOG_LINE_BYTES + 1));  // enough to be cut with a marker
  } else {
    // Its metamethods are the chunk's code; they do not run outside the chunk's limits.
    message = chunkName + ": chunk " + chunkName + " raised a " + luaL_typename(state_, -1) + " instead of a message";
  }
  lua_pop(state_, 1);
  // An error raised inside a library or core function, or with level 0, has no place in the chunk.
  if (!message.starts_with(chunkName + ":")) message = chunkName + ": " + message;
  return cutLine(message);
}

std::string LuaState::stopMessage(const char* where) const {
  std::string text = where ? std::string(where) + " " : runningChunk_ + ": ";
  text += "chunk " + runningChunk_ + " stopped after ";
  if (stopped_ == Limit::Time) return text + std::to_string(TIME_LIMIT.count()) + " ms without finishing";
  return text + std::to_string(STEP_LIMIT) + " steps without finishing";
}

void LuaState::exhaust(Limit why) {
  if (stopped_ != Limit::None) return;
  stopped_ = why;
  // A hook may be set from anywhere, even inside the allocator: it only takes effect at the
  // next instruction.
  lua_sethook(state_, &LuaState::countSteps, LUA_MASKCOUNT, 1);
}

void LuaState::stop(lua_State* state) {
  if (stopWhere_.empty()) {
    // The innermost Lua function is where the chunk was; library functions have no line.
    lua_Debug frame;
    for (int level = 0; lua_getstack(state, level, &frame); ++level) {
      lua_getinfo(state, "Sl", &frame);
      if (frame.currentline < 0) continue;
      char where[LUA_IDSIZE + 24];
      std::snprintf(where, sizeof where, "%s:%d:", frame.short_src, frame.currentline);
      try {
        stopWhere_ = where;
      } catch (const std::bad_alloc&) {
      }
      break;
    }
  }
  lua_rawgetp(state, LUA_REGISTRYINDEX, &STOP_KEY);
  lua_error(state);
  std::abort();  // lua_error does not return
}

void LuaState::charge(lua_State* state, int64_t steps) {
  LuaState* owner = ownerOf(state);
  if (!owner->running_) return;
  if (steps >= owner->stepsLeft_)
    owner->exhaust(Limit::Steps);
  else
    owner->stepsLeft_ -= steps;
  if (owner->stopped_ != Limit::None) owner->stop(state);
}

void LuaState::countSteps(lua_State* state, lua_Debug*) {
  LuaState* owner = ownerOf(state);
  if (owner->stopped_ == Limit::None) {
    owner->stepsLeft_ -= STEP_CHUNK;
    if (owner->stepsLeft_ <= 0)
      owner->exhaust(Limit::Steps);
    else if (limitClock() >= owner->deadline_)
      owner->exhaust(Limit::Time);
    else
      return;
  }
  owner->stop(state);
}

void* LuaState::allocate(void* owner, void* block, size_t oldSize, size_t newSize) {
  auto* self = static_cast<LuaState*>(owner);
  // Without a block, oldSize tells the kind of object, not a size.
  size_t held = block ? oldSize : 0;
  if (newSize == 0) {
    std::free(block);
    self->memoryInUse_ -= held;
    return nullptr;
  }
  // Lua counts on shrinking never failing, so only growth is checked against the limits.
  if (newSize > held) {
    size_t growth = newSize - held;
    if (self->running_) {
      if (self->stopped_ != Limit::None) return nullptr;
      self->stepsLeft_ -= static_cast<int64_t>(growth / BYTES_PER_STEP) + 1;
      if (self->stepsLeft_ <= 0) {
        self->exhaust(Limit::Steps);
        return nullptr;
      }
    }
    if (growth > MEMORY_LIMIT - self->memoryInUse_) {
      // Lua answers a failed allocation with a full collection and a second try: that work is
      // the whole heap's.
      if (self->running_) self->stepsLeft_ -= static_cast<int64_t>(self->memoryInUse_ / BYTES_PER_STEP);
      return nullptr;
    }
  }
  void* moved = std::realloc(block, newSize);
  if (!moved) return nullptr;
  self->memoryInUse_ = self->memoryInUse_ - held + newSize;
  self->peakMemoryInUse_ = std::max(self->peakMemoryInUse_, self->memoryInUse_);
  return moved;
}

}  // namespace gloomward
