// qavopt: the options program.
#include "console/run.h"
#include "options/program.h"

int main() {
  return console::runProgram([](console::Console& con) { qav::runOptionsProgram(con); });
}
