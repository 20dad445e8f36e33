// The demonstration program: the launcher runs it in the window, or headless
// from a script (dravo-demo --help lists the options).
#ifdef DRAVO_NO_WINDOW
#include "dravo/dravo.h"
#else
#include "dravo/window.h"
#endif

#include "demo/demo_program.h"

int main(int argc, char** argv) {
  return dravo::RunProgram(argc, argv, dravo::DemoProgram());
}
