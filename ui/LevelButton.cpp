#include "LevelButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace waldci {

LevelButton::LevelButton(QWidget* parent) : QPushButton(parent) {
  setCheckable(true);
}

void LevelButton::nextCheckState() {
  // The window checks the chosen level's button and unchecks the others.
}

void LevelButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Drawn as a plain push button: styles draw a checked one pressed in.
  option.state &= ~QStyle::State_On;
  painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace waldci
