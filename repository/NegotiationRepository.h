#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "model/Negotiation.h"

namespace gloomward {

// The negotiation endpoints, and the fee and floor tables loaded once at start-up.
class NegotiationRepository {
 public:
  // GET "/negotiation/details"; stores the tables, logs and calls `done`.
  static void LoadNegotiationDetails(std::function<void()> done);
  // Null before loading.
  static const NegotiationDetails* GetDetails();
  // GET "/negotiation/list": the player's negotiations, handed to `success` (the service keeps
  // them).
  static void LoadNegotiations(std::function<void(std::vector<Negotiation>)> success);

 private:
  static inline std::optional<NegotiationDetails> details;
};

}  // namespace gloomward
