#pragma once

namespace waldci {

// Tells screen readers what Qt cannot tell from the widget classes: the
// program's windows are frames (not unnamed fillers), and the result lines'
// container and the notice of why nothing was computed are notifications,
// which a screen reader reads out as soon as they are shown. Safe to call more than once; the
// windows call it as they are built.
void InstallAccessibleRoles();

}  // namespace waldci
