#pragma once

#include <QObject>

class QSocketNotifier;

namespace waldci {

// SIGTERM and SIGHUP, what a log-off or shut-down sends the processes of the
// session, and SIGINT (Ctrl+C in a terminal) end the program with exit code 0.
// Their handler only writes a byte to a socket pair, which the event loop
// reads; a byte written before the event loop runs waits there for it.

// Catches the ending signals for the rest of the process, once; later calls
// do nothing. Called first thing in the program: a signal that comes before
// it ends the process by the signal, one that comes after ends it through
// the event loop as soon as that runs.
void CatchEndingSignals();

// The ending signals as a signal of the event loop; catches them if that has
// not been done. Once it is gone, the signals end the process by default
// again.
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(QObject* parent);
  ~TerminationSignals() override;

 signals:
  void received();

 private:
  void readSignal();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace waldci
