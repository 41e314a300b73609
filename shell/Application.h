#pragma once

#include <QApplication>
#include <QPointer>
#include <functional>
#include <vector>

namespace waldci {

class TForm;

// The application object: the program's title and icon, its windows in build
// order, and the per-event guard. Exactly one exists, from start-up to exit.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  // The one application object, or nullptr outside its lifetime.
  static TApplication* instance();

  const QString& title() const { return title_; }
  // The window whose closing ends the program: the first one built.
  TForm* mainWindow() const { return mainWindow_; }

  // Takes a built window into the application's ownership; the first one
  // becomes the main window. `forget` empties the program's reference to it.
  void adoptWindow(TForm* window, std::function<void()> forget);
  // The exit steps: hides every window still showing, then destroys the
  // windows, the last one built first.
  void destroyWindows();

  // Minimising the main window takes the other windows off the screen with
  // it; restoring it brings back those that were showing.
  void mainWindowMinimisedChanged(bool minimised);

  // Dispatches one event inside the guard: an error that escapes it is
  // reported, and the program goes on. The windows and the click handlers
  // guard their own events closer to the handler; this catches the rest.
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  struct OwnedWindow {
    QPointer<TForm> window;
    std::function<void()> forget;
    bool hiddenWithMainWindow = false;
  };

  QString title_;
  TForm* mainWindow_ = nullptr;
  std::vector<OwnedWindow> windows_;
};

// The application title: the caption of the program's error boxes.
QString ApplicationTitle();

// Puts the quit request into the event queue; the event loop ends when it
// comes to it.
void RequestQuit();

// Shows the main window, then dispatches events until the quit request.
// Returns the exit code, 0; returns 0 at once when there is no main window.
int RunEventLoop();

}  // namespace waldci
