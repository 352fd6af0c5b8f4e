#pragma once

#include <string>
#include <string_view>

#include "model/ItemDetails.h"

namespace gloomward {

// Type codes that count anywhere in an entry's type list.
inline constexpr std::string_view TWO_HANDED = "2h";
inline constexpr std::string_view FOOD = "foo";
inline constexpr std::string_view DAGGER = "dag";
inline constexpr std::string_view SHIELD = "shi";
inline constexpr std::string_view BOW = "bow";
inline constexpr std::string_view STAFF = "sta";

// What a catalogue entry's type codes say. The first code is the main type; the queries that
// need it throw std::invalid_argument "Item has no type codes. id=" + id for an entry without
// any, which is invalid data.

const std::string& GetMainType(const ItemDetails& item);

// The main type is a weapon code (a shield included).
bool IsWeapon(const ItemDetails& item);
// A weapon or armour: the main type goes into a body slot.
bool IsEquipment(const ItemDetails& item);
// The flag "foo" anywhere in the type list; both names ask the same.
bool IsFood(const ItemDetails& item);
bool IsConsumable(const ItemDetails& item);
// The code anywhere in the type list.
bool Is2H(const ItemDetails& item);
bool IsDagger(const ItemDetails& item);
bool IsShield(const ItemDetails& item);
bool IsBow(const ItemDetails& item);
bool IsStaff(const ItemDetails& item);

}  // namespace gloomward
