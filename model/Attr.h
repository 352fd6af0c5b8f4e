#pragma once

#include <cstdint>

#include "model/JsonFwd.h"

namespace gloomward {

// The attribute set of characters, monsters, items, races and mounts. An aggregate: Attr{hp, atk,
// def, agi} and Attr{hp, atk, def, agi, critical, dodge, magic} leave the other members 0.
struct Attr {
  int32_t hp = 0;        // health; life points are hp x 10
  int32_t atk = 0;       // attack (item code "dmg")
  int32_t def = 0;       // defence
  int32_t agi = 0;       // agility
  int32_t critical = 0;  // critical chance, percent
  int32_t dodge = 0;     // dodge chance, percent
  int32_t magic = 0;
  int32_t magicRes = 0;     // resistance to all elements, percent
  int32_t poisonRes = 0;    // percent
  int32_t fireRes = 0;      // percent
  int32_t iceRes = 0;       // percent
  int32_t lightingRes = 0;  // percent
  int32_t poisonDmg = 0;    // elemental damage bonus, percent
  int32_t fireDmg = 0;      // percent
  int32_t lightingDmg = 0;  // percent
  int32_t iceDmg = 0;       // percent
  int32_t magicDef = 0;     // battle scripts only
  int32_t fireDef = 0;      // battle scripts only
  int32_t poisonDef = 0;    // battle scripts only
  int32_t iceDef = 0;       // battle scripts only
  int32_t lightingDef = 0;  // battle scripts only
  int32_t poisonAtk = 0;    // flat elemental damage
  int32_t fireAtk = 0;
  int32_t lightingAtk = 0;
  int32_t iceAtk = 0;
  int32_t bonusGold = 0;   // extra gold dropped, percent
  int32_t undeadDmg = 0;   // battle scripts only
  int32_t mapRange = 0;    // extends the reach on the map
  int32_t vampireDmg = 0;  // battle scripts only

  // Member-wise sum or difference of the members that add up; the seven members only the
  // battle scripts use are 0 in the result.
  Attr Op(const Attr& other, bool sum) const;
  Attr Sum(const Attr& other) const { return Op(other, true); }
  Attr Sub(const Attr& other) const { return Op(other, false); }
  // A copy of all 29 members.
  Attr Clone() const { return *this; }
  Attr Copy() const { return *this; }

  // Life points: hp x 10, computed in single precision and truncated.
  int32_t GetLife() const { return GetLife(hp); }
  static int32_t GetLife(int32_t hp) { return static_cast<int32_t>(static_cast<float>(hp) * 10.0f); }
  int32_t GetSumAttributes() const { return hp + atk + def + agi; }

  bool operator==(const Attr&) const = default;
};

// JSON mappings, defined in model/Attr.cpp.
void to_json(Json& json, const Attr& record);
void from_json(const Json& json, Attr& record);

inline Attr Attr::Op(const Attr& other, bool sum) const {
  const int32_t sign = sum ? 1 : -1;
  Attr result;
  for (int32_t Attr::*member :
       {&Attr::hp,          &Attr::atk,      &Attr::def,         &Attr::agi,     &Attr::critical,  &Attr::dodge,
        &Attr::magic,       &Attr::magicRes, &Attr::poisonRes,   &Attr::fireRes, &Attr::iceRes,    &Attr::lightingRes,
        &Attr::poisonDmg,   &Attr::fireDmg,  &Attr::lightingDmg, &Attr::iceDmg,  &Attr::poisonAtk, &Attr::fireAtk,
        &Attr::lightingAtk, &Attr::iceAtk,   &Attr::bonusGold,   &Attr::mapRange}) {
    result.*member = this->*member + sign * other.*member;
  }
  return result;
}

}  // namespace gloomward
