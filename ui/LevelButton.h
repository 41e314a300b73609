#pragma once

#include <QPushButton>

namespace waldci {

// A level button ("90%", "95%", "99%"): a toggle button whose checked state
// is the chosen level, so that assistive technology can tell which one is
// chosen as the state changes. The window alone sets that state: a click
// leaves it as it is. The button looks the same whichever level is chosen.
class LevelButton : public QPushButton {
  Q_OBJECT

 public:
  explicit LevelButton(QWidget* parent = nullptr);

 protected:
  void nextCheckState() override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace waldci
