#pragma once

#include <QMessageBox>
#include <QString>
#include <QTest>
#include <array>
#include <functional>

#include "Application.h"
#include "FloatingPointMode.h"
#include "Program.h"
#include "QtEnvironment.h"
#include "ResultLinesOverlay.h"
#include "TimeScale.h"

namespace waldci::testing {

// The tests' way into what the program keeps to itself: the windows'
// controls, and the exit step that destroys the windows, which tests take
// many times in one process.
class WindowAccess {
 public:
  static Ui::MainWindow& controls(MainWindow& window) { return window.ui; }
  static Ui::DataEntryWindow& controls(DataEntryWindow& window) { return window.ui; }
  static const QWidget* resultLines(const DataEntryWindow& window) { return window.overlay_; }
};

class ApplicationAccess {
 public:
  static void destroyWindows() { Application::instance()->destroyWindows(); }
};

template <class Window>
auto& ControlsOf(Window& window) {
  return WindowAccess::controls(window);
}

// The texts of the result lines standing on the window, in drawing order;
// empty strings when none do.
std::array<QString, 5> ResultLinesOn(const DataEntryWindow& window);

// The application title, as the program's windows and boxes show it.
inline QString ApplicationTitle() {
  return Application::instance()->title();
}

// The window's own example, 200 and 56 at 95 %: the five lines it shows.
inline const std::array<QString, 5> kExampleLines = {
    "Confidence level is: 95 %",
    "Confidence interval is: (  21.78%  ;    34.22% )",
    "The reliability is   6.22%",
    "Sample proportion is   28.00%",
    "Sample proportion plus or minus the reliability gives the confidence interval",
};

// Both windows built and wired as start-up builds them, from a fresh
// calculation state; destroyed again, as at exit, when the fixture goes.
class ProgramFixture {
 public:
  ProgramFixture();
  ~ProgramFixture();
  ProgramFixture(const ProgramFixture&) = delete;
  ProgramFixture& operator=(const ProgramFixture&) = delete;

  // Shows the main window and presses its button, as a user brings up the
  // data-entry window; true once that window is active.
  [[nodiscard]] bool openDataEntryWindow();
  // Types the two entries into emptied fields.
  void typeEntries(const QString& sampleSize, const QString& observedNumber);
  // Presses "OK?" with the mouse.
  void pressOk();
  // Qt's offscreen platform has no window manager: it does not report a window
  // active again after a box in front of it closed. Activates the data-entry window as a window
  // manager would; Qt then gives the focus back to the control that had it last. The end-to-end
  // suite sees the real thing.
  void activateAfterBox();
  // Runs the program's event loop with `steps` inside it; gives its exit code.
  int runEventLoopWith(const std::function<void()>& steps);

  IntervalState& state() { return state_; }
  MainWindow& mainWindow() { return windows_.mainWindow; }
  // The data-entry window with its controls, as the program has it once the
  // main window is on the screen.
  DataEntryWindow& dataEntryWindow();

 private:
  IntervalState state_;
  ProgramWindows windows_;
};

// Presses a key on the window as the platform delivers it.
void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// What a modal message box showed. `form` names its icon, buttons and
// modality; it is empty when no box came.
struct SeenMessageBox {
  QString form;
  QString caption;
  QString text;
};
// The form of both error boxes: a stop icon, one OK button, modal for the
// whole program.
inline const QString kStopBoxForm = QStringLiteral("stop icon, OK, application modal");

// Runs `action`, records the first modal message box it opens, and closes that
// box by pressing Enter on it as a user would.
SeenMessageBox CloseNextMessageBox(const std::function<void()>& action);

// Counts the events of one type that reach the objects `counted` accepts,
// while it lives.
class EventCounter : public QObject {
 public:
  EventCounter(QEvent::Type type, std::function<bool(const QObject*)> counted);
  // Events that reach `watched` alone.
  EventCounter(QEvent::Type type, const QObject* watched);
  ~EventCounter() override;
  int count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QEvent::Type type_;
  std::function<bool(const QObject*)> counted_;
  int count_ = 0;
};

// The white text cells of result lines drawn in bold Liberation Sans of
// `pixelHeight` pixels, at their places on the window.
QList<QRect> ExpectedBands(const std::array<QString, 5>& lines, int pixelHeight);

// Checks the window's pixels in the band above its controls where the result
// lines stand (the top `areaHeight` rows of the visible client area): each
// band (the cell cut at the client area's right edge) with its top row white
// from end to end, its bottom row mostly white (only descenders reach it),
// dark text inside it, and no white pixel outside the bands.
void VerifyBandsOnScreen(ProgramWindow& window, const QList<QRect>& cells, int areaHeight = 170);

}  // namespace waldci::testing

// A Qt Test main that runs the test object inside the program's application
// object, set up as the program's start-up sets it up.
#define WALDCI_UI_TEST_MAIN(TestObject)          \
  int main(int argc, char* argv[]) {             \
    waldci::PrepareQtEnvironment(argc, argv);    \
    waldci::SetProgramFloatingPointMode();       \
    waldci::Application application(argc, argv); \
    TestObject test;                             \
    return QTest::qExec(&test, argc, argv);      \
  }
