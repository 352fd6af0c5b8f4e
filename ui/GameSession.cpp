/*
 * Keeps texts and objects in two separate maps, each owned by its accessor as a function-local
 * static. Each map is therefore built on first use, whatever the order in which other static
 * objects are initialised.
 */
#include "ui/GameSession.h"

namespace gloomward {

std::map<std::string, std::string>& GameSession::texts() {
  static std::map<std::string, std::string> store;
  return store;
}

std::map<std::string, std::any>& GameSession::objects() {
  static std::map<std::string, std::any> store;
  return store;
}

void GameSession::save(const std::string& key, std::string value) { texts()[key] = std::move(value); }

std::string GameSession::getString(const std::string& key) {
  // A lookup with find, unlike operator[], leaves no empty entry behind for a key that was never
  // saved.
  auto it = texts().find(key);
  return it == texts().end() ? std::string{} : it->second;
}

void GameSession::saveObject(const std::string& key, std::any value) { objects()[key] = std::move(value); }

std::any GameSession::getObject(const std::string& key) {
  auto it = objects().find(key);
  return it == objects().end() ? std::any{} : it->second;
}

}  // namespace gloomward
