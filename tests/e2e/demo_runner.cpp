// Process and file helpers for the end-to-end tests.
#include "e2e/demo_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "dravo/graphics/png_file.h"

extern char** environ;

namespace dravo::testing {

// Failure is checked after the write, so a file that could not be opened or written both end as a
// non-fatal test failure and the test goes on.
void WriteTextFile(const std::string& Path, const std::string& Text) {
  std::ofstream Out(Path, std::ios::binary);
  Out << Text;
  if (!Out) ADD_FAILURE() << "cannot write " << Path;
}

// A file that cannot be opened yields an empty string and reports nothing.
std::string ReadTextFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

RunningDemo::RunningDemo(const std::vector<std::string>& Arguments, const std::string& WorkDir,
                         const DemoSetting& Setting)
    : Dir(WorkDir) {
  // Argv and Envp point into the strings of Command and Env, so those vectors must stay unchanged
  // until execve; everything is prepared before fork so the child only uses ready memory.
  std::vector<std::string> Command = {DRAVO_DEMO_BINARY};
  Command.insert(Command.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> Argv;
  for (auto& Part : Command) Argv.push_back(Part.data());
  Argv.push_back(nullptr);
  std::vector<std::string> Env;
  for (char** E = environ; *E != nullptr; ++E) Env.push_back(*E);
  for (const std::string& Change : Setting.Environment) {
    // Name is the text before '=', or the whole entry when there is none: "HOME=/x" drops every
    // "HOME=..." then adds it, while "HOME" only drops.
    const std::string Name = Change.substr(0, Change.find('='));
    std::erase_if(Env, [&](const std::string& E) { return E.rfind(Name + "=", 0) == 0; });
    if (Change.find('=') != std::string::npos) Env.push_back(Change);
  }
  std::vector<char*> Envp;
  for (auto& Part : Env) Envp.push_back(Part.data());
  Envp.push_back(nullptr);
  const std::string OutFile = WorkDir + "/.stdout";
  const std::string ErrFile = WorkDir + "/.stderr";

  Process = fork();
  if (Process == 0) {
    // Only async-signal-safe calls from here on.
    const int In = open("/dev/null", O_RDONLY);
    // Output is truncated on each start, so Wait never reads a previous run's text.
    const int Out = open(OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int Err = open(ErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (In < 0 || Out < 0 || Err < 0 || dup2(In, 0) < 0 || dup2(Out, 1) < 0 || dup2(Err, 2) < 0 ||
        chdir(WorkDir.c_str()) != 0)
      _exit(127);
    if (Setting.FileSizeLimit >= 0) {
      // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of a kill; the
      // hard limit read by getrlimit is kept.
      signal(SIGXFSZ, SIG_IGN);
      rlimit Limit{};
      getrlimit(RLIMIT_FSIZE, &Limit);
      Limit.rlim_cur = static_cast<rlim_t>(Setting.FileSizeLimit);
      if (setrlimit(RLIMIT_FSIZE, &Limit) != 0) _exit(127);
    }
    // The test's own signal settings are not the program's.
    sigset_t None;
    sigemptyset(&None);
    // A child inherits the blocked-signal mask across execve, so it is emptied first.
    sigprocmask(SIG_SETMASK, &None, nullptr);
    execve(Argv[0], Argv.data(), Envp.data());
    _exit(127);
  }
  if (Process < 0) ADD_FAILURE() << "cannot start " << DRAVO_DEMO_BINARY << ": " << errno;
}

RunningDemo::~RunningDemo() {
  if (Process > 0) {
    // Killing and reaping here leaves no zombie; Wait sets Process to -1 so this is skipped after
    // it.
    kill(Process, SIGKILL);
    waitpid(Process, nullptr, 0);
  }
}

bool RunningDemo::Sleeping() const {
  std::ifstream Stat("/proc/" + std::to_string(Process) + "/stat");
  std::string Line;
  std::getline(Stat, Line);
  const size_t Paren = Line.rfind(')');
  // The state follows ") " after the command name, which may itself hold parentheses, hence rfind:
  // in "123 (demo) S 1", Paren is 9 and Line[11] is 'S'.
  return Paren != std::string::npos && Paren + 2 < Line.size() && Line[Paren + 2] == 'S';
}

DemoRun RunningDemo::Wait(int TimeoutSeconds, bool* Exited) {
  DemoRun Run;
  if (Process <= 0) return Run;
  int WaitStatus = 0;
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(TimeoutSeconds);
  bool TimedOut = false;
  for (;;) {
    const pid_t Done = waitpid(Process, &WaitStatus, WNOHANG);
    // Polls every 20 ms; any waitpid error other than EINTR also stops the loop.
    if (Done == Process || (Done < 0 && errno != EINTR)) break;
    // As timeout(1) does: SIGTERM first, then SIGKILL five seconds later.
    const auto Now = std::chrono::steady_clock::now();
    if (!TimedOut && Now > Deadline) {
      TimedOut = true;
      kill(Process, SIGTERM);
    }
    // After the grace period SIGKILL is sent again on every poll until the run is reaped.
    if (TimedOut && Now > Deadline + std::chrono::seconds(5)) kill(Process, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Process = -1;
  if (WIFEXITED(WaitStatus)) Run.Status = WEXITSTATUS(WaitStatus);
  if (WIFSIGNALED(WaitStatus)) Run.Status = 128 + WTERMSIG(WaitStatus);
  // A timeout overrides the signal status set just above.
  if (TimedOut) Run.Status = 124;
  if (Exited) *Exited = WIFEXITED(WaitStatus) && !TimedOut;
  const std::string OutFile = Dir + "/.stdout";
  const std::string ErrFile = Dir + "/.stderr";
  Run.Out = ReadTextFile(OutFile);
  Run.Err = ReadTextFile(ErrFile);
  std::filesystem::remove(OutFile);
  std::filesystem::remove(ErrFile);
  return Run;
}

DemoRun RunDemo(const std::vector<std::string>& Arguments, const std::string& WorkDir,
                int TimeoutSeconds) {
  // The temporary is destroyed after Wait has cleared Process, so its destructor kills nothing.
  return RunningDemo(Arguments, WorkDir).Wait(TimeoutSeconds);
}

Shot ReadShot(const std::string& Path) {
  Shot Result;
  std::string Error;
  if (!platform::ReadPalettePng(Path, Result.Width, Result.Height, Result.Pixels, Error)) {
    ADD_FAILURE() << "cannot read " << Path << ": " << Error;
    // Reset so a partly read image still leaves Width at 0.
    Result = Shot{};
  }
  return Result;
}

}  // namespace dravo::testing
