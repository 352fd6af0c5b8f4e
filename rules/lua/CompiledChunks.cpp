/*
 * Keeps one cache of bytecode for the whole process. A list holds the entries in order of use and
 * a map finds them by key: find moves a hit to the front, keep adds there and drops from the back.
 * One mutex covers both, and the shared pointer lets a caller go on using bytecode whose entry has
 * been dropped.
 */
#include "rules/lua/CompiledChunks.h"

#include <list>
#include <mutex>
#include <unordered_map>

namespace gloomward {

namespace {

struct Entry {
  std::string key;
  std::shared_ptr<const std::string> bytecode;
};

struct Kept {
  std::mutex mutex;
  std::list<Entry> recent;  // most recently used first
  // The keys are views into the entries' own strings; list nodes stay in place, so views and
  // iterators last as long as the entry.
  std::unordered_map<std::string_view, std::list<Entry>::iterator> byKey;
  size_t bytes = 0;
};

Kept& kept() {
  static Kept chunks;
  return chunks;
}

// The name's length first, so that no other name and text give the same key.
std::string keyOf(const std::string& chunkName, std::string_view text) {
  // Name "ab" with text "c" gives "2:abc", name "a" with text "bc" gives "1:abc".
  std::string key = std::to_string(chunkName.size());
  key.reserve(key.size() + 1 + chunkName.size() + text.size());
  key.append(":").append(chunkName).append(text);
  return key;
}

}  // namespace

std::shared_ptr<const std::string> CompiledChunks::find(const std::string& chunkName, std::string_view text) {
  const std::string key = keyOf(chunkName, text);
  Kept& chunks = kept();
  std::lock_guard lock(chunks.mutex);
  auto found = chunks.byKey.find(key);
  if (found == chunks.byKey.end()) return nullptr;
  chunks.recent.splice(chunks.recent.begin(), chunks.recent, found->second);
  return found->second->bytecode;
}

void CompiledChunks::keep(const std::string& chunkName, std::string_view text, std::string bytecode) {
  std::string key = keyOf(chunkName, text);
  const size_t bytes = key.size() + bytecode.size();
  if (bytes > MAX_BYTES / 8) return;  // a rare giant would push out many common chunks
  Kept& chunks = kept();
  std::lock_guard lock(chunks.mutex);
  // Two threads may both miss and compile the same chunk; the first one kept stays.
  if (chunks.byKey.contains(key)) return;
  chunks.recent.push_front({std::move(key), std::make_shared<const std::string>(std::move(bytecode))});
  // The view must be of the string in the list, since the local key has been moved from.
  chunks.byKey.emplace(chunks.recent.front().key, chunks.recent.begin());
  chunks.bytes += bytes;
  while (chunks.recent.size() > MAX_CHUNKS || chunks.bytes > MAX_BYTES) {
    const Entry& oldest = chunks.recent.back();
    chunks.bytes -= oldest.key.size() + oldest.bytecode->size();
    // Erased before the entry goes, because the map's key points into it.
    chunks.byKey.erase(oldest.key);
    chunks.recent.pop_back();
  }
}

size_t CompiledChunks::size() {
  Kept& chunks = kept();
  std::lock_guard lock(chunks.mutex);
  return chunks.recent.size();
}

}  // namespace gloomward
