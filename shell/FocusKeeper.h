#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;
class QWindow;

namespace waldci {

// Keeps the keyboard focus in the program when one of its top-level windows
// hides while it has the focus (a closed window, a closed message box): the
// window that had the focus before it, and is still on the screen, gets it
// back. A window manager does this itself, but not
// for windows that skip the task bar, which all of the program's do.
class FocusKeeper : public QObject {
  Q_OBJECT

 public:
  explicit FocusKeeper(QObject* parent);
  ~FocusKeeper() override;

  // The top-level window that had the focus last and is on the screen, or
  // nullptr.
  QWidget* lastActiveWindow() const;
  // The top-level window that had the focus last, on the screen or not, or
  // nullptr.
  QWidget* lastActivatedWindow() const;

  // Brings the window to the front and gives it the focus, and asks again a
  // moment later if the focus went elsewhere: a window of the program that
  // the window manager maps at the same time may have taken it.
  void activate(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void remember(QWindow* focusWindow);
  void handOver(QWidget* window);
  // Asks for the focus for `window` now, and once more after a moment when
  // `askAgain` holds then.
  template <class Condition>
  void askForFocus(QWidget* window, Condition askAgain);

  std::vector<QPointer<QWidget>> activated_;  // the most recent last
};

}  // namespace waldci
