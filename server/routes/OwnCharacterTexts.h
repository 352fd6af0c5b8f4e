#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "model/PlayerChar.h"

namespace gloomward::server {

// The JSON text of GET "/chars" answers, by character. An answer is the stored character (one
// row version) with its energy and arena tickets caught up to now, and those counters move once
// an interval: the next request that finds the same version and the same counters gets the
// same text without a new JSON dump. Any other version or counter makes a new text. Bounded:
// past its size an entry is dropped to make room. Safe across threads.
class OwnCharacterTexts {
 public:
  // The text of `record` (caught up) as it came from the row of `version`.
  std::shared_ptr<const std::string> textOf(const PlayerChar& record, int64_t version);

 private:
  static constexpr size_t MOST = 4096;

  // What an answer's text depends on besides the row: the counters CatchUpCounters moves.
  struct Key {
    int64_t version = 0;
    int32_t ene = 0;
    int64_t lastUpdate = 0;
    int32_t arenaTickets = 0;
    int64_t lastArenaTicket = 0;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    std::shared_ptr<const std::string> text;
  };

  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace gloomward::server
