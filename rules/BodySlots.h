#pragma once

#include <array>
#include <string_view>

namespace gloomward {

// The body slot codes and the main item types that go into them.

inline constexpr std::string_view HAND1 = "han1";
inline constexpr std::string_view HAND2 = "han2";
inline constexpr std::string_view RING1 = "rin1";
inline constexpr std::string_view RING2 = "rin2";
// The main type of a ring, which fits either ring slot.
inline constexpr std::string_view RING = "rin";

// The 13 body slots.
inline constexpr std::array<std::string_view, 13> BODY_SLOTS{"han1", "han2", "hel", "arm",  "bel",  "pan", "boo",
                                                             "pau",  "glo",  "bra", "rin1", "rin2", "nec"};
// Weapon main types, which go into the hands; a shield counts as one.
inline constexpr std::array<std::string_view, 9> WEAPONS{"swo", "axe", "dag", "spe", "ham", "bow", "shi", "sta", "lan"};
// Armour main types: each fits the body slot of its own name, a ring either ring slot.
inline constexpr std::array<std::string_view, 10> ARMOUR{"hel", "arm", "bel", "pan", "boo",
                                                         "pau", "glo", "bra", "rin", "nec"};

// Exact, case-sensitive comparisons.
bool IsBodyCode(std::string_view code);
bool IsWeaponCode(std::string_view code);
bool IsArmourCode(std::string_view code);
// "han1" or "han2".
bool IsHandCode(std::string_view code);
// "rin1" or "rin2".
bool IsRingCode(std::string_view code);
// The other hand: "han2" for "han1", "han1" for "han2".
std::string_view OtherHand(std::string_view hand);

}  // namespace gloomward
