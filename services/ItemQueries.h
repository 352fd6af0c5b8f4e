#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "model/ItemDetails.h"
#include "rules/ItemTypes.h"
#include "rules/RequiredLevel.h"
#include "services/RarityType.h"

namespace gloomward {

// What the client asks of a catalogue entry: the type tests and the required level of rules/,
// and here the picture, the tint, the rarity and the loaded player's level.

std::vector<std::string>& GetTypes(ItemDetails& item);
void AddType(ItemDetails& item, const std::string& code);

// The tint of the item picture: red for Blood rarity, white for every other.
engine::Color GetColor(const ItemDetails& item);
// The picture "Items/" + main type + "/" + img; throws as GameUtil::LoadImage when missing.
std::string GetSprite(const ItemDetails& item);
// Throws as RarityType::GetRarityTypeFromId.
const RarityType& GetRarity(const ItemDetails& item);

// The loaded player character has the level; throws as CharService::GetPlayerChar when no
// character is loaded.
bool HasLevel(const ItemDetails& item);

}  // namespace gloomward
