#pragma once

#include <QColor>
#include <QPalette>
#include <QRgb>
#include <algorithm>
#include <cmath>

namespace waldci::testing {

// WCAG 2's relative luminance of an sRGB colour, and the contrast ratio of
// two, computed here on their own: the tests' measure of what the windows
// show.
inline double Luminance(QRgb rgb) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

inline double ContrastRatio(QRgb a, QRgb b) {
  const double lighter = std::max(Luminance(a), Luminance(b));
  const double darker = std::min(Luminance(a), Luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

// The colours of a dark desktop scheme (KDE's Breeze Dark).
inline QPalette DarkPalette() {
  const QColor window(49, 54, 59), base(35, 38, 41), text(252, 252, 252);
  QPalette palette;
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
  palette.setColor(QPalette::HighlightedText, text);
  return palette;
}

}  // namespace waldci::testing
