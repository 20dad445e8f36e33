// The program entry on the web page: the machine as the page offers it (C: a
// private directory in the browser's memory for the run, D: the program's
// own directory there, the printer's file beside it) and the demonstration on
// the web host; the page is told when the program has ended.
#include <sys/stat.h>
#include <unistd.h>

#include "demo/demo_program.h"
#include "hosts/host_web.h"
#include "launcher/program_run.h"

namespace {
constexpr const char* HomeDirectory = "/dravo";  // D:, and where the printer's file goes
}  // namespace

int main() {
  namespace platform = dravo::platform;
  mkdir(HomeDirectory, 0755);
  if (chdir(HomeDirectory) != 0) {
    platform::ReportEndToPage(1);
    return 1;
  }
  auto Host = platform::MakeWebHost();
  const int Status = dravo::RunProgramOn(*Host, dravo::DemoProgram());
  Host.reset();
  platform::ReportEndToPage(Status);
  return Status;
}
