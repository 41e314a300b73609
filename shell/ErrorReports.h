#pragma once

#include <QString>
#include <cstdint>
#include <exception>

namespace waldci {

// Start-up error boxes name at most this many characters of the module.
inline constexpr int kModuleNameCapacity = 63;

// The text of the box for an error that escaped an event handler: the
// message and a period, always, also after a message that ends in one.
QString HandlerErrorText(const QString& message);

// An executable's file name without its folder, at most 63 characters.
QString ModuleName(const QString& filePath);

// The text of the start-up error box: "Exception <kind> in module <module> at
// <8 hex digits>." on the first line, the message on the second, with a
// period only when it is missing.
QString StartupErrorText(const QString& kind, const QString& moduleName, std::uintptr_t codeOffset,
                         const QString& message);

// Shows the error's message in a modal box captioned with the application
// title, with a stop icon and one OK button; returns once it is closed.
void ReportHandlerError(const std::exception& error);

// The per-event guard's response to an error that escaped an event handler:
// puts the floating-point unit back into the program mode, cancels a mouse
// capture, and reports the error.
void HandleEventError(const std::exception& error);

// Shows the "Application Error" box for an error that escaped start-up and
// returns the exit code the program then ends with, 1.
int ReportStartupError(const std::exception& error);

}  // namespace waldci
