#pragma once

#include <QString>

#include "ProgramWindow.h"
#include "ui_MainWindow.h"

namespace waldci {

class DataEntryWindow;

namespace testing {
class WindowAccess;
}

// The main window: the disclaimer, the credit line, a notice, what a
// confidence level means, and the button that opens the data-entry window.
class MainWindow : public ProgramWindow {
  Q_OBJECT

 public:
  // The name its stored layout is found by, which the start-up error for a
  // missing layout shows.
  static constexpr const char* kStoredLayoutName = "TMainForm";

  // `applicationTitle` names the window, whose caption is blank, to a screen
  // reader as the task bar names the program.
  explicit MainWindow(const QString& applicationTitle);

  // The window the button opens; given once both are built.
  void setDataEntryWindow(DataEntryWindow& window) { dataEntryWindow_ = &window; }

  // "Enter Data For Confidence Interval": level 95, empty entries and the
  // result-line font on the data-entry window, which then comes to the front.
  void onOpenDataEntryClicked();

 protected:
  void setUpLayout() override;

 private:
  // The tests' way to the controls.
  friend class testing::WindowAccess;

  Ui::MainWindow ui;
  QString applicationTitle_;
  DataEntryWindow* dataEntryWindow_ = nullptr;
};

}  // namespace waldci
