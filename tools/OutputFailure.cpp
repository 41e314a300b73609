/*
 * Words a failed output as an OutputError; the errno overload gets the system's text and passes it
 * to the other.
 */
#include "OutputFailure.h"

#include <cstring>

#include "StreamErrors.h"

namespace waldci::cli {

void FailToWrite(const std::string& path, std::string_view reason) {
  throw csv::OutputError("cannot write to '" + path + "': " + std::string(reason));
}

void FailToWrite(const std::string& path, int error) {
  FailToWrite(path, std::strerror(error));
}

}  // namespace waldci::cli
