/*
 * Talks to the X server over Qt's own xcb connection to keep a window out of task bars and to
 * learn what the window manager supports. Without that connection, as on another platform, the
 * public functions answer false or do nothing. The hint atoms are fetched on first use and shared
 * by all later calls. Reading a property waits for the server's reply, while changes are only
 * queued until the flush at the end.
 */
#include "X11WindowState.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace waldci {

namespace {

// xcb allocates replies with malloc and leaves freeing them to the caller; a null reply, from a
// failed request, needs no freeing.
template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// The atoms of the window manager's hints used here, asked for once for the
// process (it has one X connection), all in one round trip.
struct HintAtoms {
  xcb_atom_t supported;
  xcb_atom_t supportingCheck;
  xcb_atom_t states;
  xcb_atom_t skipTaskBar;
};

// The connection of the first call fills the static; later calls return the same atoms whatever
// they pass.
const HintAtoms& Atoms(xcb_connection_t* connection) {
  static const HintAtoms atoms = [connection] {
    // values[i] belongs to kNames[i], so the names must stand in the order of the fields of
    // HintAtoms.
    constexpr const char* kNames[] = {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE",
                                      "_NET_WM_STATE_SKIP_TASKBAR"};
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* name : kNames)
      cookies.push_back(xcb_intern_atom(connection, 0, std::strlen(name), name));
    std::vector<xcb_atom_t> values;
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
      const ReplyPointer<xcb_intern_atom_reply_t> reply(
          xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
      // A failed request still takes its place, as XCB_ATOM_NONE, so that the values after it do
      // not shift.
      values.push_back(reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
    }
    return HintAtoms{values[0], values[1], values[2], values[3]};
  }();
  return atoms;
}

// The atoms a property of type ATOM holds, at most `longest`; none when the
// window has no such property.
std::vector<xcb_atom_t> ReadAtoms(xcb_connection_t* connection, xcb_window_t window,
                                  xcb_atom_t property, std::uint32_t longest) {
  const ReplyPointer<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, longest),
          nullptr),
      &std::free);
  // A property that is absent comes back with format 0 and no type, a failed request without a
  // reply: both give an empty list.
  if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM) return {};
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  // The length counts bytes and an atom has four: 12 bytes are 3 atoms.
  return {atoms, atoms + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_connection_t* X11Connection() {
  auto* application = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return application != nullptr ? application->connection() : nullptr;
}

// Takes the first screen of the connection's setup.
xcb_window_t RootWindow(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// _NET_WM_STATE's action that adds a state.
constexpr std::uint32_t kAddState = 1;
// A request that comes from an application, not from a pager.
constexpr std::uint32_t kFromApplication = 1;

}  // namespace

bool IsX11() {
  return X11Connection() != nullptr;
}

bool WindowManagerKnowsSkipTaskBar() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return false;
  const xcb_window_t root = RootWindow(connection);
  const std::vector<xcb_atom_t> atoms =
      ReadAtoms(connection, root, Atoms(connection).supported, 4096);
  return std::ranges::find(atoms, Atoms(connection).skipTaskBar) != atoms.end();
}

void SetSkipTaskBar(const QWindow& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  const xcb_atom_t states = Atoms(connection).states;
  const xcb_atom_t skipTaskBar = Atoms(connection).skipTaskBar;
  if (states == XCB_ATOM_NONE || skipTaskBar == XCB_ATOM_NONE) return;
  // winId() creates the native window if there is none yet, so the property can be set before the
  // first showing.
  const auto id = static_cast<xcb_window_t>(window.winId());

  // Keep what is there: Qt merges its own states into the same property.
  std::vector<xcb_atom_t> atoms = ReadAtoms(connection, id, states, 1024);
  if (std::ranges::find(atoms, skipTaskBar) == atoms.end()) {
    atoms.push_back(skipTaskBar);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, states, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
  }
  // For a mapped window the change is asked of the window manager by a message to the root window.
  // data32[2], a second state to change, stays 0 for none.
  if (window.isVisible()) {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = states;
    request.data.data32[0] = kAddState;
    request.data.data32[1] = skipTaskBar;
    request.data.data32[3] = kFromApplication;
    xcb_send_event(connection, 0, RootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
  }
  // xcb only queues requests; the flush sends them now, ahead of whatever Qt queues next on this
  // connection.
  xcb_flush(connection);
}

bool AnnouncesWindowManager(const void* xcbEvent) {
  const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
  // The top bit marks an event that a client sent with SendEvent; masked off, such an event counts
  // like the server's own.
  if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return false;
  const auto* change = static_cast<const xcb_property_notify_event_t*>(xcbEvent);
  if (change->window != RootWindow(connection)) return false;
  return change->atom == Atoms(connection).supported ||
         change->atom == Atoms(connection).supportingCheck;
}

}  // namespace waldci
