#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/storage/Store.h"

namespace gloomward::server {

// Characters as last parsed, by character id, each with the version of the row it came from.
// A row's version changes with every write of its record or inventory (a trigger sees to it
// for writers other than this server), so a read that finds the version it holds may take the
// parsed copy instead of parsing the stored JSON again. Bounded: past its size an entry is
// dropped to make room.
class ParsedCharacters {
 public:
  // The copy parsed from this version of the row; nothing when there is none.
  std::shared_ptr<const StoredCharacter> find(const std::string& id, int64_t version) const;
  void keep(const std::string& id, int64_t version, const StoredCharacter& character);

 private:
  static constexpr size_t SHARDS = 16;
  static constexpr size_t PER_SHARD = 256;

  struct Entry {
    int64_t version = 0;
    std::shared_ptr<const StoredCharacter> character;
  };
  struct Shard {
    mutable std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
  };

  Shard& shardOf(const std::string& id) const;

  mutable std::array<Shard, SHARDS> shards_;
};

}  // namespace gloomward::server
