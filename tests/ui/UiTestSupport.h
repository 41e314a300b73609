#pragma once

#include <QMessageBox>
#include <QString>
#include <QTest>
#include <array>
#include <functional>

#include "Application.h"
#include "FloatingPointMode.h"
#include "IntervalState.h"
#include "LayoutRegistry.h"
#include "QtEnvironment.h"

namespace waldci::testing {

// The layouts the program carries, or all but one of them.
LayoutRegistry ProgramLayouts(const QString& leftOut = {});

// Both windows built as start-up builds them, from a fresh calculation state;
// destroyed again, as at exit, when the fixture goes.
struct ProgramWindows {
  explicit ProgramWindows(const LayoutRegistry& layouts = ProgramLayouts());
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  IntervalState state;
};

// What a modal message box showed.
struct SeenMessageBox {
  bool seen = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttonCount = 0;
  bool hasOkButton = false;
  Qt::WindowModality modality = Qt::NonModal;
  QString caption;
  QString text;
};

// Runs `action`, records the first modal message box it opens, and closes that
// box by pressing Enter on it as a user would.
SeenMessageBox CloseNextMessageBox(const std::function<void()>& action);

// Counts the Show events that reach the program's windows while it lives.
class ShownWindowCounter : public QObject {
 public:
  ShownWindowCounter();
  ~ShownWindowCounter() override;
  int count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int count_ = 0;
};

}  // namespace waldci::testing

// A Qt Test main that runs the test object inside the program's application
// object, set up as the program's start-up sets it up.
#define WALDCI_UI_TEST_MAIN(TestObject)           \
  int main(int argc, char* argv[]) {              \
    waldci::PrepareQtEnvironment(argc, argv);     \
    waldci::SetProgramFloatingPointMode();        \
    waldci::TApplication application(argc, argv); \
    TestObject test;                              \
    return QTest::qExec(&test, argc, argv);       \
  }

namespace waldci::testing {

// Counts the events of one type that reach one object while it lives.
class EventCounter : public QObject {
 public:
  EventCounter(QObject* watched, QEvent::Type type);
  int count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QEvent::Type type_;
  int count_ = 0;
};

}  // namespace waldci::testing

namespace waldci {
class TForm;
}

namespace waldci::testing {

// The white text cells of result lines drawn in bold Liberation Sans of
// `pixelHeight` pixels, at their places on the window.
QList<QRect> ExpectedBands(const std::array<QString, 5>& lines, int pixelHeight);

// Checks the window's pixels in the band above its controls where the result
// lines stand: each band (the cell cut at the client area's right edge) with
// its top row white from end to end, its bottom row mostly white (only
// descenders reach it), dark text inside it, and no white pixel outside the
// bands.
void VerifyBandsOnScreen(TForm& window, const QList<QRect>& cells);

}  // namespace waldci::testing
