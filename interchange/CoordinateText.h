// Coordinates as the host reads them: at most 15 significant digits, rounded
// half up, fixed notation from 0.0001 up to 10^15 and exponent notation
// beyond, always with a full stop whatever the user's regional settings say.
#pragma once

#include <string>

namespace interchange {

// The text of one coordinate.
std::string FormatCoordinate(double value);

// True when the text of value reads back as a finite number near it: finite,
// and not so close to the largest double that its 15-digit text overflows.
bool IsWritableCoordinate(double value);

}  // namespace interchange
