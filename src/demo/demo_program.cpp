/*
 * Packages the demonstration as a launcher Program whose Main starts the toolkit up, enables
 * dragging, runs the demonstration and answers status 0.
 */
#include "demo/demo_program.h"

#include "demo/demonstration.h"
#include "dravo/controls/controls.h"
#include "dravo/startup/startup.h"

namespace dravo {

Program DemoProgram() {
  Program Demo;
  Demo.Name = "dravo-demo";
  Demo.Summary = "Runs the toolkit's demonstration in a window, or headless from a script.";
  Demo.Main = [] {
    StartUp();
    SetDragEnabled(true);
    RunDemonstration();
    return 0;
  };
  return Demo;
}

}  // namespace dravo
