#pragma once

#include <cstdio>
#include <string_view>

namespace waldci::batch {

// Buffers the stream fully, also on a terminal, which would otherwise get the
// rows line by line: they reach the stream in whole chunks, each written in
// one go. Call it before anything is written to the stream.
void UseFullBuffering(std::FILE* stream);

// Writes the text; raises OutputError when the stream refuses it.
void WriteText(std::FILE* stream, std::string_view text);

// Flushes the stream; raises OutputError when anything written to it was lost.
void FinishOutput(std::FILE* stream);

}  // namespace waldci::batch
