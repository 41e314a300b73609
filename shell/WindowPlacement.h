#pragma once

#include <QRect>

namespace waldci {

// Where a window whose frame would stand at `outer` goes on a screen whose
// available area (without task bars and panels) is `area`: where it was
// meant to be when it fits; otherwise no larger than the area, and moved the
// least distance needed to lie inside it. An empty area leaves it as it is.
QRect FitIntoArea(const QRect& outer, const QRect& area);

}  // namespace waldci
