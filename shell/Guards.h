#pragma once

#include <QAbstractButton>
#include <QObject>
#include <exception>

#include "ErrorReports.h"

namespace waldci {

// The per-event guard. An error that escapes an event handler puts the
// floating-point unit back into the program mode, cancels a mouse capture and
// is reported in a box; then the program goes on with the next event. It
// stands where the program's handlers meet Qt, so that no error unwinds
// through Qt's own code.
template <class Handler>
void RunGuarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    HandleEventError(error);
  }
}

// Connects the button's clicks to `handler`, run inside the guard: a callable
// without arguments, or a member function of `window` such as
// &DataEntryWindow::onComputeClicked. The window is the connection's context.
template <class Handler>
void ConnectClicked(QAbstractButton* button, QObject* window, Handler handler) {
  QObject::connect(button, &QAbstractButton::clicked, window, [handler] { RunGuarded(handler); });
}

template <class Window>
void ConnectClicked(QAbstractButton* button, Window* window, void (Window::*handler)()) {
  ConnectClicked(button, window, [window, handler] { (window->*handler)(); });
}

// The start-up guard: runs the start-up steps and gives their exit code, or
// shows the "Application Error" box and gives 1 when an error escapes them.
template <class Steps>
int RunGuardedStartup(Steps&& steps) {
  try {
    return steps();
  } catch (const std::exception& error) {
    return ReportStartupError(error);
  }
}

}  // namespace waldci
