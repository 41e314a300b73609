#pragma once

class QWindow;

namespace waldci {

// Whether the program runs on an X11 display (Qt's xcb platform).
bool IsX11();

// Whether a window manager runs that follows the Extended Window Manager
// Hints and knows the skip-taskbar state: only then do task bars exist that
// read it, and only then is a minimised window kept off the screen.
bool WindowManagerKnowsSkipTaskBar();

// Adds _NET_WM_STATE_SKIP_TASKBAR to the window's states, so that task bars
// that follow the Extended Window Manager Hints give it no entry. Call it
// while the window is not mapped, right before showing it: the window manager
// reads the states when it maps a window and forgets them when it is hidden.
void SetSkipTaskBar(const QWindow& window);

}  // namespace waldci
