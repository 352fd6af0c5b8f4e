#pragma once

#include <functional>
#include <vector>

#include "model/Negotiation.h"

namespace gloomward {

// The player's negotiations: a copy of the server's list, loaded at start-up and refreshed
// whenever the negotiations panel opens.
class NegotiationService {
 public:
  // GET "/negotiation/list"; replaces the list and calls `done`.
  static void LoadNegotiations(std::function<void()> done);
  // Sent and received offers, as the server listed them; empty before the first load.
  static const std::vector<Negotiation>& GetNegotiations();

 private:
  static inline std::vector<Negotiation> negotiations;
};

}  // namespace gloomward
