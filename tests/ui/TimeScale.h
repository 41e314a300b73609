#pragma once

#include <QtGlobal>
#include <cmath>

namespace waldci::testing {

// The one factor of the tests' deadlines, from WALDCI_TIME_SCALE (default 1),
// as scripts/lib/time_scale.py reads it for the e2e and web tests: a slow or
// loaded machine gets more time in one place.
inline double TimeScale() {
  static const double factor = [] {
    const QString text = qEnvironmentVariable("WALDCI_TIME_SCALE").trimmed();
    if (text.isEmpty()) return 1.0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value > 0))
      qFatal("WALDCI_TIME_SCALE=%s is not a number above 0", qPrintable(text));
    return value;
  }();
  return factor;
}

// A deadline of `milliseconds` on an unhurried machine, as this machine gets
// it. Qt Test's own waits default to 5 s.
inline int Scaled(int milliseconds = 5000) {
  return static_cast<int>(std::ceil(milliseconds * TimeScale()));
}

}  // namespace waldci::testing
