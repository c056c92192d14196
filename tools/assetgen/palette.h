#pragma once
// The run's palette, chosen once (docs/architecture-presentation.md lists it): cold dark basalt
// behind, warm rock to stand on, red-hot for everything that kills, teal for gadgets that help,
// gold for pickups. Every outlined sprite uses its family's outline colour.

#include "core/color.h"

namespace assetgen::palette {

using core::Color;

constexpr Color kWhite{1, 1, 1};

// Backdrop: far basalt, kept dark and low in contrast so the level reads in front of it.
constexpr Color kNightDeep = Color::hex(0x140b10);
constexpr Color kNight = Color::hex(0x22121a);
constexpr Color kNightLight = Color::hex(0x341a22);
constexpr Color kEmberDim = Color::hex(0x7a2412);

// Rock that the ball rolls on.
constexpr Color kRockShadow = Color::hex(0x241a1d);
constexpr Color kRock = Color::hex(0x3b2c30);
constexpr Color kRockLight = Color::hex(0x5b464a);
constexpr Color kRockOutline = Color::hex(0x120a0c);

// Heat: lava, spikes, burning walls, the death explosion.
constexpr Color kHeatWhite = Color::hex(0xffe08a);
constexpr Color kHeatYellow = Color::hex(0xffb627);
constexpr Color kHeatOrange = Color::hex(0xff6b1a);
constexpr Color kHeatRed = Color::hex(0xd62812);
constexpr Color kHeatDeep = Color::hex(0x7a0c0c);
constexpr Color kHeatOutline = Color::hex(0x3a0606);

// Gadgets: thrusters, flippers, gears.
constexpr Color kGadgetLight = Color::hex(0xa8f0e6);
constexpr Color kGadget = Color::hex(0x2ec4b6);
constexpr Color kGadgetShadow = Color::hex(0x13706e);
constexpr Color kGadgetOutline = Color::hex(0x0b2e33);

// Pickups: coins and their sparkle.
constexpr Color kGoldLight = Color::hex(0xfff3b0);
constexpr Color kGold = Color::hex(0xffd23f);
constexpr Color kGoldShadow = Color::hex(0xc27c0e);
constexpr Color kGoldOutline = Color::hex(0x5c3a06);

// Water: the bottle that sinks the lava, its splash.
constexpr Color kWaterLight = Color::hex(0xbfe9ff);
constexpr Color kWater = Color::hex(0x3aa0ff);
constexpr Color kWaterShadow = Color::hex(0x1c4fb0);
constexpr Color kWaterOutline = Color::hex(0x0b1d4a);

// Space: the rare backdrop of a high climb.
constexpr Color kSpaceDeep = Color::hex(0x05061a);
constexpr Color kSpace = Color::hex(0x0d1240);
constexpr Color kNebula = Color::hex(0x5a2a8a);

// Wood: crates that burn.
constexpr Color kWoodLight = Color::hex(0xe8c48a);
constexpr Color kWood = Color::hex(0xb9854a);
constexpr Color kWoodShadow = Color::hex(0x7a5028);
constexpr Color kWoodOutline = Color::hex(0x3a230e);

} // namespace assetgen::palette
