/*
 * Fetches the friend list into one shared static vector that is replaced whole when the answer
 * arrives, so pointers to its elements do not outlive a reload.
 */
#include "services/FriendsService.h"

#include <utility>

#include "net/Repository.h"

namespace gloomward {

void FriendsService::GetFriends(std::function<void()> done) {
  Repository<Friend>().GetList("/friends-list", [done = std::move(done)](std::vector<Friend> list) {
    friends = std::move(list);
    if (done) done();
  });
}

const std::vector<Friend>& FriendsService::GetFriends() { return friends; }

}  // namespace gloomward
