#pragma once

#include <cstdio>
#include <string_view>

namespace waldci::batch {

// Gives the stream a large buffer, so that a row costs no system call. Call it
// before anything is written to the stream.
void UseLargeBuffer(std::FILE* stream);

// Writes the text; raises OutputError when the stream refuses it.
void WriteText(std::FILE* stream, std::string_view text);

// Flushes the stream; raises OutputError when anything written to it was lost.
void FinishOutput(std::FILE* stream);

}  // namespace waldci::batch
