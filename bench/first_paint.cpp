// Starts a program, waits until it first draws into one of its top-level
// windows, then kills it. Exits 0 when the paint was seen. With --rss FILE it
// appends the program's peak resident memory in kilobytes to FILE; with
// --time FILE the milliseconds from starting it to the first drawing, as the
// watcher sees them (its own clock, apart from hyperfine's).
// Watches the X server from outside (Damage extension): the program under
// test needs no hook of its own.
// Usage: first_paint [--rss FILE] [--time FILE] -- PROGRAM [ARGUMENT...]
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

[[noreturn]] void Fail(const char* message) {
  std::fprintf(stderr, "first_paint: %s\n", message);
  std::exit(2);
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* rssFile = nullptr;
  const char* timeFile = nullptr;
  int programIndex = 1;
  for (; programIndex < argc; ++programIndex) {
    if (std::strcmp(argv[programIndex], "--rss") == 0 && programIndex + 1 < argc) {
      rssFile = argv[++programIndex];
    } else if (std::strcmp(argv[programIndex], "--time") == 0 && programIndex + 1 < argc) {
      timeFile = argv[++programIndex];
    } else if (std::strcmp(argv[programIndex], "--") == 0) {
      ++programIndex;
      break;
    }
  }
  if (programIndex >= argc)
    Fail("usage: first_paint [--rss FILE] [--time FILE] -- PROGRAM [ARGUMENT...]");

  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) Fail("cannot connect to the X server");
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
  if (damage == nullptr || !damage->present) Fail("the X server has no Damage extension");
  std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                           nullptr));

  // Top-level windows are created as children of the root window: watch for them.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

  const auto started = std::chrono::steady_clock::now();
  const pid_t program = fork();
  if (program < 0) Fail("cannot start the program");
  if (program == 0) {
    execvp(argv[programIndex], argv + programIndex);
    _exit(127);
  }

  bool painted = false;
  while (!painted) {
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(connection),
                                                                     &std::free);
    if (!event) break;
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      // Track drawing from the moment the window exists, before it is mapped.
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
      xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                        XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      xcb_flush(connection);
    } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
      painted = true;
    }
    // Errors (a window gone, or one that cannot be drawn into) are ignored.
  }
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - started;

  kill(program, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(program, &status, 0, &usage);
  if (rssFile != nullptr) std::ofstream(rssFile, std::ios::app) << usage.ru_maxrss << '\n';
  if (timeFile != nullptr && painted)
    std::ofstream(timeFile, std::ios::app) << elapsed.count() << '\n';
  xcb_disconnect(connection);
  return painted ? 0 : 1;
}
