#pragma once

#include <array>

#include "Form.h"
#include "IntervalState.h"
#include "WindowBuilder.h"

class QLabel;
class QPushButton;

namespace waldci {

// The main window: the disclaimer, the credit line, a notice, what a
// confidence level means, and the button that opens the data-entry window.
class TMainForm : public TForm {
  Q_OBJECT

 public:
  TMainForm(IntervalState& state, QWidget* owner);

  void LayoutApplied() override;

  void Button1Click(QObject* Sender);  // "Enter Data For Confidence Interval"

  static const std::array<ClickHandlerEntry<TMainForm>, 1> ClickHandlers;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QPushButton* Button1 = nullptr;

 private:
  IntervalState& state_;
};

// The program's main window; empty before start-up and after exit.
extern TMainForm* MainForm;

}  // namespace waldci
