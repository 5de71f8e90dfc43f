#pragma once

namespace zelvik {

// The ITU zones are numbered 1 to 90: a zone that a country file, an exchange or an option gives is one of
// these or none.
inline constexpr int kFirstItuZone = 1;
inline constexpr int kLastItuZone = 90;

constexpr bool isItuZone(int zone) {
    return zone >= kFirstItuZone && zone <= kLastItuZone;
}

} // namespace zelvik
