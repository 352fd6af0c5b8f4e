/*
 * Keeps parsed characters in shards, each with a mutex of its own, so threads wait for each other
 * only when their ids hash to the same shard.
 */
#include "server/storage/ParsedCharacters.h"

#include <functional>

namespace gloomward::server {

ParsedCharacters::Shard& ParsedCharacters::shardOf(const std::string& id) const {
  return shards_[std::hash<std::string>{}(id) % SHARDS];
}

std::shared_ptr<const StoredCharacter> ParsedCharacters::find(const std::string& id, int64_t version) const {
  Shard& shard = shardOf(id);
  const std::lock_guard lock(shard.mutex);
  const auto found = shard.entries.find(id);
  // An entry of another version counts as a miss and stays until keep() replaces it or it is
  // dropped.
  if (found == shard.entries.end() || found->second.version != version) return nullptr;
  return found->second.character;
}

void ParsedCharacters::keep(const std::string& id, int64_t version, const StoredCharacter& character) {
  // The copy is made before the lock is taken.
  auto kept = std::make_shared<const StoredCharacter>(character);
  Shard& shard = shardOf(id);
  const std::lock_guard lock(shard.mutex);
  // A full shard drops whichever entry its map lists first, not the oldest; replacing an id
  // already held drops none.
  if (shard.entries.size() >= PER_SHARD && !shard.entries.contains(id)) shard.entries.erase(shard.entries.begin());
  shard.entries[id] = Entry{version, std::move(kept)};
}

}  // namespace gloomward::server
