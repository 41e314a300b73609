#pragma once

#include <QColor>
#include <QString>
#include <array>

#include "Form.h"
#include "IntervalState.h"
#include "WindowBuilder.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace waldci {

class ResultLinesOverlay;

// The font the result lines are drawn in. It belongs to the window's drawing
// surface; the main window's button sets it each time it brings the window up.
struct DrawingFont {
  QString face;
  int points = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  QColor color;
};

// The data-entry window: level buttons, the two entry fields, "OK?" and the
// five result lines drawn over the top of its client area.
class TForm2 : public TForm {
  Q_OBJECT

 public:
  TForm2(IntervalState& state, QWidget* owner);

  void LayoutApplied() override;

  void Button1Click(QObject* Sender);  // "95%"
  void Button2Click(QObject* Sender);  // "99%"
  void Button3Click(QObject* Sender);  // "OK?"
  void Button4Click(QObject* Sender);  // "90%"

  static const std::array<ClickHandlerEntry<TForm2>, 4> ClickHandlers;

  DrawingFont& drawingFont() { return drawingFont_; }
  // The lines standing on the window, empty when none do.
  const std::array<QString, 5>& resultLines() const;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label6 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;

 protected:
  // The result lines are lost whenever the system would repaint the window:
  // when it is hidden, minimised or resized.
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  IntervalState& state_;
  DrawingFont drawingFont_;
  ResultLinesOverlay* overlay_ = nullptr;
};

// The program's data-entry window; empty before start-up and after exit.
extern TForm2* Form2;

}  // namespace waldci
