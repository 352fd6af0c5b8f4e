#pragma once

#include <any>
#include <map>
#include <string>

namespace gloomward {

// Values one screen leaves for the next, under fixed keys; two separate stores, kept for the
// whole process. A missing text reads as "", a missing object as an empty std::any.
class GameSession {
 public:
  static constexpr const char* SKILL_CLICKED = "skill-selected";
  static constexpr const char* ITEM_PANEL_SELECTOR = "ITEM_PANEL_SELECTOR";
  static constexpr const char* ITEM_DETAILS = "ITEM_DETAILS";
  static constexpr const char* ITEM_CONSUMED_SLOT = "ITEM_CONSUMED_SLOT";
  static constexpr const char* SLOT_POINTER_DOWN = "SLOT_POINTER_DOWN";
  static constexpr const char* TAB_CLICKED_INDEX = "TAB_CLICKED_INDEX";
  static constexpr const char* DUNGEON_ID = "dungeon-id";
  static constexpr const char* MONSTER_ID = "monster-id";      // the monster a fight is entered for
  static constexpr const char* MONSTER_HASH = "monster-hash";  // its map spawn
  static constexpr const char* BATTLE_TYPE = "battle-type";    // "monster", "dungeon" or "pvp"
  static constexpr const char* BATTLE_ID = "battle-id";        // an arena fight's id
  static constexpr const char* PLAYER_CHAR_ATTR = "player-char-attr";
  static constexpr const char* NPC_DIALOG = "npc-dialog";

  static void save(const std::string& key, std::string value);
  static std::string getString(const std::string& key);
  static void saveObject(const std::string& key, std::any value);
  static std::any getObject(const std::string& key);

  // The object under `key` as a T, or nullptr when absent or of another type.
  template <class T>
  static const T* getObjectAs(const std::string& key) {
    auto& store = objects();
    auto it = store.find(key);
    return it == store.end() ? nullptr : std::any_cast<T>(&it->second);
  }

 private:
  static std::map<std::string, std::string>& texts();
  static std::map<std::string, std::any>& objects();
};

}  // namespace gloomward
