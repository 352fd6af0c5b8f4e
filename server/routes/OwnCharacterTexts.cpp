/*
 * Finds or makes the JSON text of a character's record. The lock is held for the lookup and again
 * for storing, but not for the dump between them, so a long dump does not hold up other threads.
 */
#include "server/routes/OwnCharacterTexts.h"

#include "model/Json.h"

namespace gloomward::server {

std::shared_ptr<const std::string> OwnCharacterTexts::textOf(const PlayerChar& record, int64_t version) {
  const Key key{version, record.ene, record.lastUpdate, record.arenaTickets, record.lastArenaTicket};
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = entries_.find(record.id); found != entries_.end() && found->second.key == key) {
      return found->second.text;
    }
  }
  // Made outside the lock.
  auto text = std::make_shared<const std::string>(Json(record).dump(-1, ' ', false, Json::error_handler_t::replace));
  const std::lock_guard lock(mutex_);
  // Room is made only for a character not yet in the map, since replacing an entry does not grow
  // it. Another thread may have stored a text meanwhile; the last one written stays, and the key
  // check keeps it from answering for a different state.
  if (entries_.size() >= MOST && !entries_.contains(record.id)) entries_.erase(entries_.begin());
  entries_[record.id] = Entry{key, text};
  return text;
}

}  // namespace gloomward::server
