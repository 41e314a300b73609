#include "TerminationSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace waldci {

namespace {

// Written by the signal handler, read by the event loop. One pair for the
// process: there is one application object.
int signalSockets[2] = {-1, -1};

// What a log-off or shut-down sends the session's processes, and Ctrl+C in
// the terminal the program was started from: each ends it the same way.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void WriteSignalByte(int) {
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
  errno = savedErrno;
}

void Handle(int signalNumber, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signalNumber, &action, nullptr);
}

bool Caught() {
  return signalSockets[0] >= 0;
}

}  // namespace

void CatchEndingSignals() {
  if (Caught()) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
  for (const int signalNumber : kEndingSignals) Handle(signalNumber, &WriteSignalByte);
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  CatchEndingSignals();
  if (!Caught()) return;
  notifier_ = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
}

TerminationSignals::~TerminationSignals() {
  if (notifier_ == nullptr) return;
  for (const int signalNumber : kEndingSignals) Handle(signalNumber, SIG_DFL);
  ::close(signalSockets[0]);
  ::close(signalSockets[1]);
  signalSockets[0] = signalSockets[1] = -1;
}

void TerminationSignals::readSignal() {
  char byte = 0;
  [[maybe_unused]] const ssize_t read = ::read(signalSockets[1], &byte, 1);
  emit received();
}

}  // namespace waldci
