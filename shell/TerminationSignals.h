#pragma once

#include <QObject>

class QSocketNotifier;

namespace waldci {

// SIGTERM and SIGHUP, what a log-off or shut-down sends the processes of the
// session, and SIGINT (Ctrl+C in a terminal), as a signal of the event loop. The signal handler
// only writes a byte to a socket pair; the event loop reads it.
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
