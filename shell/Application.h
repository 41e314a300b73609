#pragma once

#include <QApplication>
#include <memory>
#include <vector>

#include "ProgramWindow.h"

namespace waldci {

// The application object: the program's title and icon, and its windows in
// build order. Exactly one exists, from start-up to exit.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);
  ~Application() override;

  // The one application object, or nullptr outside its lifetime.
  static Application* instance();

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
  // closed. Returns the exit code, 0; returns 0 at once when there is no main
  // window.
  int run();

  // The exit steps: hides every window still showing, then destroys the
  // windows, the last one built first.
  void destroyWindows();

 private:
  struct OwnedWindow {
    std::unique_ptr<ProgramWindow> window;
    bool hiddenWithMainWindow = false;
  };

  void adoptWindow(std::unique_ptr<ProgramWindow> window);
  // Puts the quit request into the event queue; the event loop ends when it
  // comes to it.
  void requestQuit();
  void mainWindowMinimisedChanged(bool minimised);

  QString title_;
  std::vector<OwnedWindow> windows_;
};

// The application title: the caption of the program's error boxes.
QString ApplicationTitle();

}  // namespace waldci
