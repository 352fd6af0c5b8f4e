#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace gloomward {

// The process-wide bus on which screens and services announce changes by name. Events carry
// no arguments: a raiser that has data leaves it in GameSession first. Names are matched
// without regard to case. Main thread only; listeners run inside TriggerEvent, in the order
// they were added.
//
// A listener is a callback plus its identity, so the same subscription can be named again to
// remove it:
//   EventManager::StartListening(EventManager::VALUES_UPDATED, this, &GoldLabel::Refresh);
//   EventManager::StopListening(EventManager::VALUES_UPDATED, this, &GoldLabel::Refresh);
// or, for a lambda, an owner and a key the caller chooses:
//   EventManager::StartListening(EventManager::TAB_CLICKED, this, "tabs", [this] { ... });
//   EventManager::StopListening(EventManager::TAB_CLICKED, this, "tabs");
// Every listener stops listening before its object goes (onDestroy, or onDisable for what
// subscribes in onEnable). One whose owner is an engine object that was destroyed without
// doing so is dropped, with a warning, instead of being called.
class EventManager {
 public:
  static constexpr const char* VALUES_UPDATED = "ValuesUpdated";
  static constexpr const char* TICKETS_UPDATED = "TicketsUpdated";
  static constexpr const char* FORCE_LOAD_QUADRANT = "ForceLoadQuadrants";
  // Raised as NotificationManager::DAILY_QUEST; the daily-quest notifier names it after this.
  static constexpr const char* DAILY_QUEST = "UpdateDailyQuestEvent";
  static constexpr const char* NPC_LEVEL_UP = "npc-level-up";
  static constexpr const char* NEW_ITEM_EQUIPED = "NEW_ITEM_EQUIPED";
  static constexpr const char* MOUNT_CHANGED = "MountChanged";
  static constexpr const char* MAP_MODEL3D_LOADED = "MAP_MODEL3D_LOADED";
  static constexpr const char* ITEM_DROP = "ItemDrop";
  static constexpr const char* ITEM_DROP_BODY = "item-drop-body";
  static constexpr const char* ITEM_POINTER_DOWN = "ItemPointerDown";  // object "SLOT_POINTER_DOWN"
  static constexpr const char* ITEM_POINTER_UP = "ItemPointerUp";
  static constexpr const char* ITEM_MOVE = "MOVE_PANEL";
  static constexpr const char* ITEM_CONSUMED = "ITEM_CONSUMED";  // text "ITEM_CONSUMED_SLOT"
  static constexpr const char* MERCHANT_ITEM_BOUGHT = "Merchant-Item-Bought";
  static constexpr const char* ITEM_SELECTED_NEGOTIATION = "item_selected_negotiation";  // object "ITEM_PANEL_SELECTOR"
  static constexpr const char* SKILL_CLICK = "skill-click";                              // object "skill-selected"
  static constexpr const char* SKILL_POINTS_UPDATED = "skill-points-updated";
  static constexpr const char* SKILL_TREE_UPDATED = "skill-tree-updated";
  static constexpr const char* TAB_CLICKED = "TAB_CLICKED";  // object "TAB_CLICKED_INDEX"
  static constexpr const char* GEM_SHOP_ITEM_BOUGHT = "GEM_SHOP_ITEM_BOUGHT";
  static constexpr const char* GEM_SHOP_PRODUCT_PRICE_LOADED = "GEM_SHOP_PRODUCT_PRICE_LOADED";

  // A callback with the identity it is removed by: its owner and either a member function or
  // a key.
  class Listener {
   public:
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    static Listener method(T* owner, void (C::*function)()) {
      C* target = owner;
      return Listener(identityOf(owner), objectIdOf(owner), std::any(function), &sameAs<void (C::*)()>,
                      [target, function] { (target->*function)(); });
    }
    template <class T>
    static Listener keyed(T* owner, std::string key, std::function<void()> callback) {
      return Listener(identityOf(owner), objectIdOf(owner), std::any(std::move(key)), &sameAs<std::string>,
                      std::move(callback));
    }

    void operator()() const { callback_(); }
    // Same owner and same member function (or key).
    bool operator==(const Listener& other) const {
      return owner_ == other.owner_ && same_ == other.same_ && same_(what_, other.what_);
    }
    // Its owner is an engine object that no longer exists.
    bool ownerGone() const { return ownerId_ != 0 && engine::Object::find(ownerId_) == nullptr; }

   private:
    using Same = bool (*)(const std::any&, const std::any&);

    Listener(const void* owner, engine::ObjectId ownerId, std::any what, Same same, std::function<void()> callback)
        : owner_(owner), ownerId_(ownerId), what_(std::move(what)), same_(same), callback_(std::move(callback)) {}

    // The address of the whole object, whichever base the caller names it by.
    template <class T>
    static const void* identityOf(T* owner) {
      if constexpr (std::is_polymorphic_v<T>)
        return owner ? dynamic_cast<const void*>(owner) : nullptr;
      else
        return owner;
    }
    template <class T>
    static engine::ObjectId objectIdOf(T* owner) {
      if constexpr (std::is_base_of_v<engine::Object, T>)
        return owner ? owner->instanceId() : 0;
      else
        return 0;
    }
    template <class W>
    static bool sameAs(const std::any& a, const std::any& b) {
      const W* x = std::any_cast<W>(&a);
      const W* y = std::any_cast<W>(&b);
      return x && y && *x == *y;
    }

    const void* owner_;
    engine::ObjectId ownerId_;  // 0 when the owner is not an engine object
    std::any what_;             // the member function or the key
    Same same_;
    std::function<void()> callback_;
  };

  // Appends the listener; one added twice is called twice.
  static void StartListening(const std::string& eventName, Listener listener);
  // Removes every entry equal to the listener.
  static void StopListening(const std::string& eventName, const Listener& listener);

  template <class T, class C>
  requires std::is_base_of_v<C, T>
  static void StartListening(const std::string& eventName, T* owner, void (C::*method)()) {
    StartListening(eventName, Listener::method(owner, method));
  }
  template <class T, class C>
  requires std::is_base_of_v<C, T>
  static void StopListening(const std::string& eventName, T* owner, void (C::*method)()) {
    StopListening(eventName, Listener::method(owner, method));
  }
  template <class T>
  static void StartListening(const std::string& eventName, T* owner, std::string key, std::function<void()> callback) {
    StartListening(eventName, Listener::keyed(owner, std::move(key), std::move(callback)));
  }
  template <class T>
  static void StopListening(const std::string& eventName, T* owner, std::string key) {
    StopListening(eventName, Listener::keyed(owner, std::move(key), {}));
  }

  static void StopListeningAll(const std::string& eventName);

  // Calls the listeners the event had when the call began; those added or removed meanwhile
  // count from the next call. An event without listeners does nothing.
  static void TriggerEvent(const std::string& eventName);
  // Saves `text` under `key` in GameSession's text store, then raises the event.
  static void TriggerEvent(const std::string& eventName, const std::string& key, std::string text);
  // Saves `value` under `key` in GameSession's object store, then raises the event.
  static void TriggerEventObj(const std::string& eventName, const std::string& key, std::any value);

 private:
  static std::map<std::string, std::vector<Listener>>& events();  // keyed by the lower-case name
};

}  // namespace gloomward
