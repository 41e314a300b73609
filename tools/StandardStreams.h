#pragma once

namespace waldci::batch {

// Makes standard input and output carry bytes as they are, so that the tool
// writes the same bytes on every system: on Windows they would otherwise turn
// every LF written into CR LF, and every CR LF read into LF.
void UseBinaryStandardStreams();

}  // namespace waldci::batch
