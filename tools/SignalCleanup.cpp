#include "SignalCleanup.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace waldci::cli {

namespace {

// A fixed buffer and a lock-free flag, as a handler may only read memory
// that nothing is changing and may call no allocator.
char gPendingName[PATH_MAX];
std::atomic<bool> gHavePendingName{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void removePendingNameAndDie(int signal) {
  if (gHavePendingName.load()) ::unlink(gPendingName);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigaction(signal, &fallback, nullptr);
  // Blocked until the handler returns, then delivered with its default
  // action, so the caller sees the process ended by this signal.
  ::raise(signal);
}

// Whether the process has its default action for `signal`: no handler of
// anyone else, and not ignored.
bool hasDefaultAction(int signal) {
  struct sigaction current {};
  if (::sigaction(signal, nullptr, &current) != 0) return false;
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
}

void removePendingNameOn(int signal) {
  if (!hasDefaultAction(signal)) return;
  struct sigaction action {};
  action.sa_handler = removePendingNameAndDie;
  sigfillset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

void RemovePendingNameOnSignals() {
  // Those whose default action ends the process; SIGKILL and SIGSTOP can't
  // be caught, and the rest (SIGCHLD, SIGTSTP, ...) leave it running.
  for (const int signal : {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                           SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                           SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS}) {
    removePendingNameOn(signal);
  }
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) removePendingNameOn(signal);
}

bool SetPendingName(const std::string& path) {
  if (path.size() >= sizeof gPendingName) return false;
  gHavePendingName.store(false);
  std::memcpy(gPendingName, path.c_str(), path.size() + 1);
  gHavePendingName.store(true);
  return true;
}

void ClearPendingName() {
  gHavePendingName.store(false);
}

}  // namespace waldci::cli
