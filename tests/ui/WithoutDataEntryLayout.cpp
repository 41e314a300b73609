// The program as it would be built without the data-entry window's stored
// layout: its start-up meets the missing-layout error.
#include "Program.h"

int main(int argc, char* argv[]) {
  return waldci::RunProgram(argc, argv, {waldci::MainWindow::kStoredLayoutName});
}
