#pragma once

namespace waldci {

// a × b / c, rounded to the nearest integer with halves away from zero.
// Precondition: c > 0 and a × b fits in 64 bits.
int MulDiv(int a, int b, int c);

// The character height in pixels of a font of `points` points on a screen of
// `ppi` pixels per inch: points × ppi / 72, rounded with halves up.
int PointsToPixelHeight(int points, int ppi);

// The factor by which a layout made for one resolution is rescaled.
struct LayoutScale {
  int numerator = 1;
  int denominator = 1;
  bool isIdentity() const { return numerator == denominator; }
  friend bool operator==(const LayoutScale&, const LayoutScale&) = default;
};

// The window font's character height on a screen of screenPpi, from its
// height on the layout's own resolution: in proportion to the resolution.
int RescaledWindowFontHeight(int layoutPixelHeight, int screenPpi, int layoutPpi);

// None at the layout's own resolution; elsewhere the ratio of the line height
// measured in the rescaled window font to the line height the layout stores.
LayoutScale ControlScale(int screenPpi, int layoutPpi, int measuredTextHeight,
                         int storedTextHeight);

// A control's place, size and own font height (0 when it uses the window's).
struct ControlMetrics {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int fontPixelHeight = 0;
  friend bool operator==(const ControlMetrics&, const ControlMetrics&) = default;
};

// Whether a control's height follows the scale; one-line edit fields keep theirs.
enum class HeightRule { Scaled, Kept };

// The control rescaled: position, size and own font height by the factor,
// each rounded to whole pixels.
ControlMetrics ScaleControl(const ControlMetrics& control, LayoutScale scale, HeightRule rule);

}  // namespace waldci
