// waldci: the confidence interval of a population proportion, on the desktop.
#include "Program.h"

int main(int argc, char* argv[]) {
  return waldci::RunProgram(argc, argv, waldci::ProgramLayouts());
}
