/*
 * Keeps the listeners of named events in one process-wide map and calls them when an event is
 * raised. Names are lower-cased before each lookup, so spellings that differ only in case share a
 * list. The overloads that carry data store it in GameSession before raising the event, so
 * listeners can already read it when they run.
 */
#include "ui/EventManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "ui/GameSession.h"

namespace gloomward {
namespace {

std::string lowerCase(const std::string& name) {
  std::string lower = name;
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

std::map<std::string, std::vector<EventManager::Listener>>& EventManager::events() {
  static std::map<std::string, std::vector<Listener>> events;
  return events;
}

void EventManager::StartListening(const std::string& eventName, Listener listener) {
  events()[lowerCase(eventName)].push_back(std::move(listener));
}

void EventManager::StopListening(const std::string& eventName, const Listener& listener) {
  auto it = events().find(lowerCase(eventName));
  if (it != events().end()) std::erase(it->second, listener);
}

void EventManager::StopListeningAll(const std::string& eventName) {
  auto it = events().find(lowerCase(eventName));
  if (it != events().end()) it->second.clear();
}

void EventManager::TriggerEvent(const std::string& eventName) {
  const std::string name = lowerCase(eventName);
  auto it = events().find(name);
  if (it == events().end()) return;
  const std::vector<Listener> listeners = it->second;  // a listener may change the list
  bool orphans = false;
  for (const Listener& listener : listeners) {
    // Tested right before each call, so an owner that disappeared while an earlier listener ran is
    // skipped too.
    if (listener.ownerGone()) {
      orphans = true;
      continue;
    }
    listener();
  }
  if (!orphans) return;
  // Cleans the live list, not the copy. The count can be 0 when a listener has already removed the
  // orphans, and then no warning is logged.
  auto removed = std::erase_if(events()[name], [](const Listener& l) { return l.ownerGone(); });
  if (removed > 0)
    engine::Log::warning("Event '" + eventName + "': dropped " + std::to_string(removed) +
                         " listener(s) whose object was destroyed without StopListening.");
}

void EventManager::TriggerEvent(const std::string& eventName, const std::string& key, std::string text) {
  GameSession::save(key, std::move(text));
  TriggerEvent(eventName);
}

void EventManager::TriggerEventObj(const std::string& eventName, const std::string& key, std::any value) {
  GameSession::saveObject(key, std::move(value));
  TriggerEvent(eventName);
}

}  // namespace gloomward
