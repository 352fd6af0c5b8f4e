/*
 * Keeps the negotiations in one static list that each load replaces whole.
 */
#include "services/NegotiationService.h"

#include <utility>

#include "repository/NegotiationRepository.h"

namespace gloomward {

void NegotiationService::LoadNegotiations(std::function<void()> done) {
  NegotiationRepository::LoadNegotiations([done = std::move(done)](std::vector<Negotiation> list) {
    // Replaced before `done` runs, so `done` already reads the new list.
    negotiations = std::move(list);
    if (done) done();
  });
}

const std::vector<Negotiation>& NegotiationService::GetNegotiations() { return negotiations; }

}  // namespace gloomward
