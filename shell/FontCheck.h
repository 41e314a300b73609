#pragma once

#include <QString>

namespace waldci {

// The face the windows are laid out for, and the Debian package that has it.
inline constexpr char16_t kLayoutFontFamily[] = u"Liberation Sans";
inline constexpr char16_t kLayoutFontPackage[] = u"fonts-liberation";

// Writes one line to standard error when no installed font can draw the
// windows' text, which would then show as empty boxes: neither the layout's
// face nor any face that stands in for it. `programName` starts the line.
// Needs the application object.
void ReportMissingFont(const QString& programName);

}  // namespace waldci
