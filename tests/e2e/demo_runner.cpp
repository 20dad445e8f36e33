// Process and file helpers for the end-to-end tests.
#include "e2e/demo_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dravo/graphics/png_file.h"

extern char** environ;

namespace dravo::testing {

void WriteTextFile(const std::string& Path, const std::string& Text) {
  std::ofstream Out(Path, std::ios::binary);
  Out << Text;
  if (!Out) ADD_FAILURE() << "cannot write " << Path;
}

std::string ReadTextFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

DemoRun RunDemo(const std::vector<std::string>& Arguments, const std::string& WorkDir,
                int TimeoutSeconds) {
  DemoRun Run;
  const std::string OutFile = WorkDir + "/.stdout";
  const std::string ErrFile = WorkDir + "/.stderr";
  // coreutils' timeout guards the test against a run that never ends.
  std::vector<std::string> Command = {"timeout", "-k", "5", std::to_string(TimeoutSeconds),
                                      DRAVO_DEMO_BINARY};
  Command.insert(Command.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> Argv;
  for (auto& Part : Command) Argv.push_back(Part.data());
  Argv.push_back(nullptr);

  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 1, OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&Actions, 2, ErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addchdir_np(&Actions, WorkDir.c_str());
  pid_t Pid = 0;
  const int Failed = posix_spawnp(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  if (Failed != 0) {
    ADD_FAILURE() << "cannot start " << DRAVO_DEMO_BINARY << ": error " << Failed;
    return Run;
  }
  int WaitStatus = 0;
  while (waitpid(Pid, &WaitStatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(WaitStatus)) Run.Status = WEXITSTATUS(WaitStatus);
  if (WIFSIGNALED(WaitStatus)) Run.Status = 128 + WTERMSIG(WaitStatus);
  Run.Out = ReadTextFile(OutFile);
  Run.Err = ReadTextFile(ErrFile);
  std::filesystem::remove(OutFile);
  std::filesystem::remove(ErrFile);
  return Run;
}

Shot ReadShot(const std::string& Path) {
  Shot Result;
  std::string Error;
  if (!platform::ReadPalettePng(Path, Result.Width, Result.Height, Result.Pixels, Error)) {
    ADD_FAILURE() << "cannot read " << Path << ": " << Error;
    Result = Shot{};
  }
  return Result;
}

}  // namespace dravo::testing
