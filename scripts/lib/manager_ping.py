"""Whether a window manager reads its events yet.

openbox, for one, announces itself (_NET_SUPPORTING_WM_CHECK) before its
event loop runs, and events that reach it meanwhile can lie unread until
another event wakes it: on a loaded machine a program started right after the
announcement had its windows left unmapped for good (seen in the e2e tests,
with the windows managed at once after any further event). So the display
pings the manager: it asks for the frame extents of a window of its own that
is never shown (_NET_REQUEST_FRAME_EXTENTS), again at every look, until the
manager answers by setting _NET_FRAME_EXTENTS on it."""

from Xlib import X
from Xlib.protocol import event

from waiting import wait_for


def wait_until_the_manager_answers(connection, timeout, name):
    """Pings the window manager `name` on `connection`'s screen until it
    answers. Only for managers that answer such a request for a window that
    is never shown: fluxbox, for one, lists it among its hints and leaves it
    unanswered."""
    root = connection.screen().root
    request = connection.get_atom("_NET_REQUEST_FRAME_EXTENTS")
    extents = connection.get_atom("_NET_FRAME_EXTENTS")
    probe = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)
    try:
        def answered():
            if probe.get_full_property(extents, X.AnyPropertyType) is not None:
                return True
            ping = event.ClientMessage(window=probe, client_type=request, data=(32, [0, 0, 0, 0, 0]))
            root.send_event(ping, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            connection.sync()
            return False

        wait_for(answered, timeout, f"{name} to answer a request", interval=0.2)
    finally:
        probe.destroy()
        connection.sync()
