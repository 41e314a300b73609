#pragma once

#include <QString>
#include <optional>

#include "QtEnvironment.h"

namespace waldci {

// The one line for standard error when the program will find no display, said
// before Qt would abort trying: X11 is to be used (no other platform chosen,
// no Wayland display) and DISPLAY is unset, or the X display cannot be opened.
// A platform or display chosen on the command line is left to Qt.
// `programName` starts the line.
std::optional<QString> DisplayProblem(const PlatformSetting& setting, const QString& programName);

}  // namespace waldci
