#!/bin/sh
# Runs COMMAND on a session bus of its own, as a desktop session has one, and
# with a runtime folder of its own (XDG_RUNTIME_DIR): the services that bus
# starts, the accessibility bus among them, put their sockets there rather
# than in the user's cache folder, where every other session's would meet.
# Usage: on_own_session_bus.sh COMMAND...
runtime=$(mktemp -d "${TMPDIR:-/tmp}/waldci-session-XXXXXX") || exit 1
XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$@"
status=$?
rm -rf "$runtime"
exit $status
