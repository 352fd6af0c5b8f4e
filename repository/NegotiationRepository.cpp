/*
 * Fetches the negotiation tables into an optional and hands out a pointer to them, null until the
 * answer is in. The negotiations themselves take another path: they pass straight to the caller
 * and are not kept here.
 */
#include "repository/NegotiationRepository.h"

#include <utility>

#include "engine/core/Log.h"
#include "net/Repository.h"

namespace gloomward {

void NegotiationRepository::LoadNegotiationDetails(std::function<void()> done) {
  Repository<NegotiationDetails>().Get("/negotiation/details", [done = std::move(done)](NegotiationDetails answer) {
    details = std::move(answer);
    engine::Log::info("Negotiation details obtained.");
    if (done) done();
  });
}

const NegotiationDetails* NegotiationRepository::GetDetails() { return details ? &*details : nullptr; }

void NegotiationRepository::LoadNegotiations(std::function<void(std::vector<Negotiation>)> success) {
  Repository<Negotiation>().GetList("/negotiation/list", std::move(success));
}

}  // namespace gloomward
