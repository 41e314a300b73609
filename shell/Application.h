#pragma once

#include <QApplication>
#include <QPointer>
#include <memory>
#include <vector>

#include "ProgramWindow.h"

namespace waldci {

class FocusKeeper;
class TaskBarEntry;
class TerminationSignals;

namespace testing {
class ApplicationAccess;
}

// The application object: the program's title and icon, its one task-bar
// entry, and its windows in build order. Exactly one exists, from start-up to
// exit. A log-off or shut-down (the session manager, SIGTERM or SIGHUP) ends
// the program at once with exit code 0.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);
  ~Application() override;

  // The one application object, or nullptr outside its lifetime.
  static Application* instance();

  // The application title: the caption of the task-bar entry and of the
  // error boxes.
  const QString& title() const { return title_; }

  // Takes a built window into the application's ownership. The first one
  // becomes the main window: closing it ends the program, and minimising it
  // takes the other windows off the screen with it.
  template <class Window>
  Window& adopt(std::unique_ptr<Window> window) {
    Window& adopted = *window;
    adoptWindow(std::move(window));
    return adopted;
  }

  // Shows the main window, then dispatches events until the main window is
  // closed; once the main window is drawn, sets up the controls of the other
  // windows. Returns the exit code, 0; returns 0 at once when there is no
  // main window.
  int run();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Tests build the program's windows many times in one process.
  friend class testing::ApplicationAccess;

  struct OwnedWindow {
    std::unique_ptr<ProgramWindow> window;
    bool hiddenWithMainWindow = false;
  };

  void adoptWindow(std::unique_ptr<ProgramWindow> window);
  void setUpEveryWindow();
  // The exit steps: hides every window still showing, then destroys the
  // windows, the last one built first.
  void destroyWindows();
  // Puts the quit request into the event queue; the event loop ends when it
  // comes to it.
  void requestQuit();
  void mainWindowMinimisedChanged(bool minimised);
  // The task-bar entry was chosen: minimises the program when its windows
  // were active and all on the screen, else brings back every window that
  // is minimised or went with the main window, and activates the one that
  // was active last.
  void taskBarEntryChosen(bool programWasActive);

  QString title_;
  std::vector<OwnedWindow> windows_;
  QPointer<QWidget> activeBeforeMinimising_;
  // Members, not children: they go before the platform does.
  std::unique_ptr<TaskBarEntry> taskBarEntry_;
  // Skipping the task bar costs a window the focus that a window manager
  // hands back when another window closes: the keeper hands it back instead.
  // There is one wherever there is a task-bar entry.
  std::unique_ptr<FocusKeeper> focusKeeper_;
  std::unique_ptr<TerminationSignals> terminationSignals_;
};

}  // namespace waldci
