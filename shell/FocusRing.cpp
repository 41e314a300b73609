/*
 * Draws a focus ring over whatever the base style paints for push buttons and line edits. The base
 * style draws first; if the control has the focus, a ring colour is chosen from the option's
 * palette by contrast, and two nested frames are filled along the control's edge. The contrast
 * comes from the relative luminance of the colours, so the choice follows the theme without any
 * fixed colour.
 */
#include "FocusRing.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace waldci {

namespace {

// Undoes the sRGB transfer curve for one channel between 0 and 1: linear near black, a power curve
// above.
double Linear(double channel) {
  return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black gives 0.
double RelativeLuminance(const QColor& color) {
  return 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) +
         0.0722 * Linear(color.blueF());
}

// The lesser of the ring's contrasts with the two colours it touches.
double LeastContrast(const QColor& ring, const QColor& outside, const QColor& inside) {
  return std::min(ContrastRatio(ring, outside), ContrastRatio(ring, inside));
}

// A frame `width` pixels wide along the inside of `edge`.
void FillFrame(QPainter& painter, const QRect& edge, int width, const QColor& color) {
  // For a 10 by 10 edge at the origin and width 2, inner spans 2 to 7: the top strip fills rows 0
  // and 1, the bottom strip rows 8 and 9, and the sides only rows 2 to 7, so no pixel is painted
  // twice.
  const QRect inner = edge.adjusted(width, width, -width, -width);
  painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), width), color);
  painter.fillRect(QRect(edge.left(), inner.bottom() + 1, edge.width(), width), color);
  painter.fillRect(QRect(edge.left(), inner.top(), width, inner.height()), color);
  painter.fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), color);
}

// The ring along the control's edge, and within it a line of the palette's
// inside colour: styles shade a focused control's inside, so the ring keeps
// its contrast against a colour it knows.
void DrawRing(QPainter& painter, const QRect& edge, const QPalette& palette,
              QPalette::ColorRole inside) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  FillFrame(painter, edge, kFocusRingWidth, FocusRingColor(palette, inside));
  // This line starts where the ring ends, so ring and line together take three pixels on each
  // side.
  FillFrame(painter,
            edge.adjusted(kFocusRingWidth, kFocusRingWidth, -kFocusRingWidth, -kFocusRingWidth), 1,
            palette.color(inside));
  painter.restore();
}

bool HasFocus(const QStyleOption& option) {
  return (option.state & QStyle::State_HasFocus) != 0;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double first = RelativeLuminance(a);
  const double second = RelativeLuminance(b);
  // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21. The order of the
  // two colours does not matter.
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor FocusRingColor(const QPalette& palette, QPalette::ColorRole inside) {
  const QColor outside = palette.color(QPalette::Window);
  const QColor within = palette.color(inside);
  const QColor highlight = palette.color(QPalette::Highlight);
  if (LeastContrast(highlight, outside, within) >= kFocusRingContrast) return highlight;
  const QColor text = palette.color(QPalette::WindowText);
  // A tie keeps the highlight. The colour returned here may still fall short of
  // kFocusRingContrast.
  return LeastContrast(text, outside, within) > LeastContrast(highlight, outside, within)
             ? text
             : highlight;
}

FocusRingStyle::FocusRingStyle(QStyle* base) : QProxyStyle(base) {}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  // Drawn after the base style, or the button's own painting would cover the ring.
  if (element == CE_PushButton && HasFocus(*option))
    DrawRing(*painter, option->rect, option->palette, QPalette::Button);
}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (element == PE_PanelLineEdit && HasFocus(*option))
    DrawRing(*painter, option->rect, option->palette, QPalette::Base);
}

}  // namespace waldci
