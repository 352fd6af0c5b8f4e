#pragma once

#include <functional>
#include <optional>

#include "model/PlayerChar.h"
#include "net/Repository.h"

namespace gloomward {

// The player's character: the single in-memory copy of the server's record. Features change
// it in place after the server confirmed their action.
class CharRepository {
 public:
  // GET "/chars"; stores the answer as the player character, or no character when the answer
  // holds none (an account that has not made one yet), then calls `done`. A failed request
  // never calls `done` (the common error handling takes over).
  static void LoadChar(std::function<void()> done);
  // The stored character; null when none is loaded or the account has none.
  static PlayerChar* GetPlayerChar();
  // Forgets the character (logout).
  static void ClearPlayerChar();

 private:
  static inline const Repository<PlayerChar> repo{};
  static inline std::optional<PlayerChar> playerChar;
};

}  // namespace gloomward
