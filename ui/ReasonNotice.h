#pragma once

#include <QString>
#include <QWidget>

namespace waldci {

// What assistive technology, and only it, is told when "OK?" computes
// nothing: the reason, in a notification named as the result lines' ("Result")
// that a screen reader reads out when it is shown. Nothing of it is drawn:
// the window does not change.
class ReasonNotice : public QWidget {
  Q_OBJECT

 public:
  // Over `surface` where the first result line stands, built hidden: showing
  // it announces `reason`.
  ReasonNotice(QWidget* surface, const QString& reason);
};

}  // namespace waldci
