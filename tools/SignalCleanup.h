#pragma once

#include <string>

namespace waldci::cli {

// The one file a run may have under a name of its own before it is done,
// removed should a signal end the process while the name exists.

// Makes every catchable signal that would end the process remove the
// pending name first and then end it as before. A signal the caller set to
// be ignored stays ignored, and one that something else already handles
// (such as a sanitizer's fault handler) is left to it.
void RemovePendingNameOnSignals();

// Makes `path` the pending name. Returns false, changing nothing, when the
// path is too long to keep where a signal handler can read it.
bool SetPendingName(const std::string& path);

// There is no pending name any more: the file was removed or took its
// final name.
void ClearPendingName();

}  // namespace waldci::cli
