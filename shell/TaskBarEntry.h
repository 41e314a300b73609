#pragma once

#include <QAbstractNativeEventFilter>
#include <QIcon>
#include <QObject>
#include <QString>
#include <memory>

class QWindow;

namespace waldci {

// The program's one task-bar entry under an X11 window manager: a window of
// its own, captioned with the application title and showing the program
// icon, kept minimised so that it never covers the screen. Every other
// top-level window of the program carries the skip-taskbar state and has no
// entry of its own. Task bars list the windows the window manager manages
// that do not skip the task bar, so they show this one entry for the whole
// program; choosing it asks the window manager to restore it, which the
// program turns into bringing its own windows back (or minimising them).
//
// A window manager that starts after the program (as in a session that
// starts both at once) is met when it announces itself: the entry comes then,
// and the windows already on the screen are told to skip the task bar. On
// other platforms (Wayland, offscreen), and on an X display without such a
// window manager, there is no entry and each window keeps what the platform
// gives it.
class TaskBarEntry : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  TaskBarEntry(const QString& title, const QIcon& icon, QObject* parent);
  ~TaskBarEntry() override;

  // Whether the program has the entry: an X11 window manager that knows the
  // skip-taskbar state runs.
  bool exists() const { return window_ != nullptr; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  // The entry came into being, at start-up or when a window manager came.
  void created();
  // The user chose the entry (a click in the task bar, a window list).
  // `programWasActive`: one of the program's windows had the keyboard focus
  // just before, so a task bar's click means "minimise".
  void chosen(bool programWasActive);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Creates the entry when a window manager that knows the skip-taskbar
  // state runs and there is none yet.
  void createWhenWindowManagerRuns();
  void stateChanged(Qt::WindowState state);

  QString title_;
  QIcon icon_;
  std::unique_ptr<QWindow> window_;
};

}  // namespace waldci
