#pragma once

#include <QColor>
#include <QPalette>
#include <QProxyStyle>

namespace waldci {

// WCAG 2's contrast ratio of two colours, from 1 (the same) to 21 (black on
// white).
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast a focus ring keeps against the colours it touches, as
// WCAG 2.2 asks of a focus indicator; and its width in pixels.
inline constexpr double kFocusRingContrast = 3.0;
inline constexpr int kFocusRingWidth = 2;

// The colour of the focus ring of a control whose inside is `inside` (the
// button face, the field's base), standing on the window face: the palette's
// highlight where it keeps kFocusRingContrast against both, as most themes'
// does; else the one of highlight and window text that stands out more from
// the two.
QColor FocusRingColor(const QPalette& palette, QPalette::ColorRole inside);

// The desktop's style with a focus ring of its own on buttons and one-line
// fields: kFocusRingWidth pixels along the control's edge, in
// FocusRingColor, with a line of the control's inside colour within it,
// whatever the theme. The styles' own rings are a pixel wide
// and, under dark themes, fade into the face. Everything else is drawn as
// the desktop's style draws it.
class FocusRingStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // Over `base`, which it takes.
  explicit FocusRingStyle(QStyle* base);

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace waldci
