#pragma once

#include <memory>

#include "model/GameParams.h"
#include "model/PlayerChar.h"
#include "services/Incrementable.h"

namespace gloomward {

// The regeneration counters of a character record, bound to its fields. The record must stay
// where it is while the counters are used (the loaded character does).

// Cap maxEnergy as the record has it now, timePerEnergyMinutes per point, raises "ValuesUpdated".
std::shared_ptr<Incrementable> EnergyIncrementable(PlayerChar& character, const GameParams& params);
// Cap 10, timePerTicketMinutes per point, raises "TicketsUpdated".
std::shared_ptr<Incrementable> TicketIncrementable(PlayerChar& character, const GameParams& params);
// Replaces both counters of the record.
void RebuildCounters(PlayerChar& character, const GameParams& params);

}  // namespace gloomward
