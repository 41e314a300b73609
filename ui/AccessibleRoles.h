#pragma once

namespace waldci {

// Tells screen readers what Qt cannot tell from the widget classes: the
// program's windows are frames (not unnamed fillers), and the result lines'
// container is a notification, which a screen reader reads out as soon as it
// is shown. Safe to call more than once; the windows call it as they are built.
void InstallAccessibleRoles();

}  // namespace waldci
