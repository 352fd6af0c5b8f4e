#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "model/ItemDetails.h"
#include "services/RarityType.h"

namespace gloomward {

// What the client asks of a catalogue entry. The first type code is the main type; the
// queries that need it throw std::invalid_argument "Item has no type codes. id=" + id for an
// entry without any, which is invalid server data.

std::vector<std::string>& GetTypes(ItemDetails& item);
void AddType(ItemDetails& item, const std::string& code);
const std::string& GetMainType(const ItemDetails& item);

// The main type is a weapon code (a shield included).
bool IsWeapon(const ItemDetails& item);
// The flag "foo" anywhere in the type list; both names ask the same.
bool IsFood(const ItemDetails& item);
bool IsConsumable(const ItemDetails& item);
// The code anywhere in the type list.
bool Is2H(const ItemDetails& item);
bool IsDagger(const ItemDetails& item);
bool IsShield(const ItemDetails& item);
bool IsBow(const ItemDetails& item);
bool IsStaff(const ItemDetails& item);

// The tint of the item picture: red for Blood rarity, white for every other.
engine::Color GetColor(const ItemDetails& item);
// The picture "Items/" + main type + "/" + img; throws as GameUtil::LoadImage when missing.
std::string GetSprite(const ItemDetails& item);
// Throws as RarityType::GetRarityTypeFromId.
const RarityType& GetRarity(const ItemDetails& item);

// The character level needed to equip the item: 0 for food and stackables, else by tier and
// rarity.
int32_t GetLevelMininum(const ItemDetails& item);
// The loaded player character has the level; throws as CharService::GetPlayerChar when no
// character is loaded.
bool HasLevel(const ItemDetails& item);

}  // namespace gloomward
