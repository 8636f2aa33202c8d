#pragma once
// The system lays windows and pictures out in twips (1,440 to the inch); the screen here counts
// pixels at 96 dots per inch, so one screen pixel is 15 twips.
#include <cmath>

constexpr double kTwipsPerPixel = 15.0;
inline int twips_naar_pixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double pixels_naar_twips(int pixels) { return pixels * kTwipsPerPixel; }
