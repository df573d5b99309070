#pragma once
// The swords of the weapons page, in shop order: list position k is weapon index k + 1 (index 0
// is the bow, owned from the start). Prices rise with each sword's place in the list.
#include <array>

namespace game {

struct SwordEntry {
    const char* name;
    int cost;
};

inline constexpr std::array<SwordEntry, 16> kSwords = {{
    {"Iron Blade", 150},
    {"Steel Edge", 250},
    {"Bronze Fang", 400},
    {"Gilded Sabre", 600},
    {"Frostbite", 850},
    {"Ember Brand", 1150},
    {"Jade Talon", 1500},
    {"Stormcaller", 1900},
    {"Shadow Kris", 2400},
    {"Tidecutter", 3000},
    {"Thornrender", 3700},
    {"Blossom Dancer", 4500},
    {"Obsidian Maw", 5400},
    {"Sunspire", 6500},
    {"Blood Moon", 7800},
    {"Starlight", 9500},
}};

}  // namespace game
