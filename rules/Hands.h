#pragma once

#include "model/Inventory.h"
#include "rules/ItemCatalogue.h"

namespace gloomward {

// What the two hand slots of an inventory hold. Skills, relics and season bonuses ask these
// of the wearer's own inventory.

// Either hand holds an item with that flag.
bool HasShield(const Inventory& inventory, const ItemCatalogue& catalogue);
bool HasBow(const Inventory& inventory, const ItemCatalogue& catalogue);
bool HasStaff(const Inventory& inventory, const ItemCatalogue& catalogue);
// Both hands hold daggers.
bool HasDoubleDagger(const Inventory& inventory, const ItemCatalogue& catalogue);
// Both hands hold items and neither is a shield.
bool HasWeaponDoubleHands(const Inventory& inventory, const ItemCatalogue& catalogue);
// Either hand holds a weapon that is neither two-handed nor a shield.
bool HasOneHanddedWeapon(const Inventory& inventory, const ItemCatalogue& catalogue);
// Either hand holds a two-handed weapon.
bool HasTwoHanddedWeapon(const Inventory& inventory, const ItemCatalogue& catalogue);

}  // namespace gloomward
