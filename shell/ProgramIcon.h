#pragma once

#include <QIcon>

namespace waldci {

// The program icon: one image of 32 × 32 pixels in at most 16 colours.
// Needs the application object.
QIcon ProgramIcon();

}  // namespace waldci
