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
// that follow the Extended Window Manager Hints give it no entry. A window
// manager reads the states when it maps a window (or, coming later, when it
// takes over a mapped one) and forgets them when it is hidden: call it right
// before each showing. For a window on the screen the window manager is
// asked as well, as the hints have it.
void SetSkipTaskBar(const QWindow& window);

// Whether an X event (an xcb_generic_event_t) tells that a window manager
// came or changed what it supports: a change of _NET_SUPPORTED or
// _NET_SUPPORTING_WM_CHECK on the root window.
bool AnnouncesWindowManager(const void* xcbEvent);

}  // namespace waldci
