#pragma once

#include <functional>
#include <vector>

#include "model/Friend.h"

namespace gloomward {

// The player's friend list: a copy of the server's, reloaded at start-up and whenever the
// friends panel opens.
class FriendsService {
 public:
  // GET "/friends-list"; replaces the list and calls `done`.
  static void GetFriends(std::function<void()> done);
  // The current list; empty before the first load.
  static const std::vector<Friend>& GetFriends();

 private:
  static inline std::vector<Friend> friends;
};

}  // namespace gloomward
