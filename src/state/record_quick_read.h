#pragma once
// A quick reader for streams laid out exactly as the game writes them: header, one library, the
// record's class record with our member layout, the values in file order, strings defined before
// they are referred to, the ruby array right after the values, the end record. Anything else gives
// nullopt and is left to the general reader, which reads every stream the quick one accepts to the
// same record; the quick reader exists only for speed.

#include "state/dataplayer.h"
#include "state/datasettings.h"

#include <cstdint>
#include <optional>
#include <span>

namespace lc {

std::optional<Dataplayer> quickReadDataplayer(std::span<const std::uint8_t> bytes);
std::optional<Datasettings> quickReadDatasettings(std::span<const std::uint8_t> bytes);

} // namespace lc
