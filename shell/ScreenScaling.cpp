/*
 * Rescales layout measures to whole pixels, with MulDiv doing the rounding so that fonts and
 * controls round alike.
 */
#include "ScreenScaling.h"

#include <cassert>
#include <cstdint>

namespace waldci {

int MulDiv(int a, int b, int c) {
  assert(c > 0);
  const std::int64_t product = std::int64_t{a} * b;
  // Adding c to the doubled magnitude before dividing by 2c rounds it; the sign returns
  // afterwards, so halves go outwards both ways. 5 × 1 / 2 gives 12 / 4 = 3, and -5 gives -3.
  const std::int64_t magnitude = (product < 0 ? -product : product) * 2 + c;
  const std::int64_t rounded = magnitude / (std::int64_t{2} * c);
  return static_cast<int>(product < 0 ? -rounded : rounded);
}

int PointsToPixelHeight(int points, int ppi) {
  return MulDiv(points, ppi, 72);
}

int RescaledWindowFontHeight(int layoutPixelHeight, int screenPpi, int layoutPpi) {
  return MulDiv(layoutPixelHeight, screenPpi, layoutPpi);
}

LayoutScale ControlScale(int screenPpi, int layoutPpi, int measuredTextHeight,
                         int storedTextHeight) {
  if (screenPpi == layoutPpi) return {};
  return {measuredTextHeight, storedTextHeight};
}

ControlMetrics ScaleControl(const ControlMetrics& control, LayoutScale scale, HeightRule rule) {
  if (scale.isIdentity()) return control;
  // A font height of 0 stays 0, so the control still uses the window's.
  const auto scaled = [&](int value) { return MulDiv(value, scale.numerator, scale.denominator); };
  return {
      scaled(control.left),
      scaled(control.top),
      scaled(control.width),
      rule == HeightRule::Kept ? control.height : scaled(control.height),
      scaled(control.fontPixelHeight),
  };
}

}  // namespace waldci
