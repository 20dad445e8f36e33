// Two programs at once: with the same C: directory the second refuses at
// once, saying why, with status 1; with a C: each, both run the whole tour.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/demo_runner.h"

extern char** environ;

namespace dravo::testing {
namespace {

const std::string TourScript = std::string(DRAVO_TEST_DATA) + "/../scripts/tour.script";

// Whether process Pid holds a lock on the file with inode Inode, as the
// kernel lists it; reading the list takes no lock itself.
bool HoldsLock(pid_t Pid, ino_t Inode) {
  std::ifstream Locks("/proc/locks");
  std::string Line;
  const std::string Owner = " " + std::to_string(Pid) + " ";
  const std::string File = ":" + std::to_string(Inode) + " ";
  while (std::getline(Locks, Line))
    if (Line.find(Owner) != std::string::npos && Line.find(File) != std::string::npos) return true;
  return false;
}

// dravo-demo in a window of SDL's dummy video driver: it draws nowhere and
// waits for input until it is stopped, holding its C: all the while.
pid_t StartWaitingProgram(const std::string& DriveC, const std::string& WorkDir) {
  std::vector<std::string> Command = {DRAVO_DEMO_BINARY, "--drive", "C=" + DriveC};
  std::vector<char*> Argv;
  for (auto& Part : Command) Argv.push_back(Part.data());
  Argv.push_back(nullptr);
  std::vector<std::string> Env = {"DISPLAY=:4091", "SDL_VIDEODRIVER=dummy",
                                  // SDL keeps allocations to the end of the process.
                                  "ASAN_OPTIONS=detect_leaks=0"};
  for (char** E = environ; *E != nullptr; ++E) {
    const std::string Entry = *E;
    if (Entry.rfind("DISPLAY=", 0) != 0 && Entry.rfind("SDL_VIDEODRIVER=", 0) != 0 &&
        Entry.rfind("ASAN_OPTIONS=", 0) != 0 && Entry.rfind("WAYLAND_DISPLAY=", 0) != 0)
      Env.push_back(Entry);
  }
  std::vector<char*> Envp;
  for (auto& Part : Env) Envp.push_back(Part.data());
  Envp.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string Log = WorkDir + "/first.log";
  posix_spawn_file_actions_addopen(&Actions, 1, Log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&Actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&Actions, WorkDir.c_str());
  pid_t Pid = 0;
  if (posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), Envp.data()) != 0) Pid = 0;
  posix_spawn_file_actions_destroy(&Actions);
  return Pid;
}

int StopAndWait(pid_t Pid) {
  kill(Pid, SIGTERM);
  int WaitStatus = 0;
  while (waitpid(Pid, &WaitStatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(WaitStatus)) return WEXITSTATUS(WaitStatus);
  return 128 + WTERMSIG(WaitStatus);
}

TEST(SharedDrive, SecondProgramOnTheSameDriveRefusesWithStatusOne) {
#ifdef DRAVO_NO_WINDOW
  GTEST_SKIP() << "needs the window host, which this build leaves out";
#endif
  TempDirectory Dir;
  std::filesystem::create_directory(Dir / "c");
  struct stat Info {};
  ASSERT_EQ(stat((Dir / "c").c_str(), &Info), 0);

  const pid_t First = StartWaitingProgram(Dir / "c", Dir.Path());
  ASSERT_GT(First, 0);
  bool Held = false;
  for (int Try = 0; Try < 600 && !Held; ++Try) {
    Held = HoldsLock(First, Info.st_ino);
    int WaitStatus = 0;
    if (!Held && waitpid(First, &WaitStatus, WNOHANG) == First) break;  // ended early
    if (!Held) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!Held) {
    StopAndWait(First);
    FAIL() << "the first program never held its C:\n" << ReadTextFile(Dir / "first.log");
  }

  std::filesystem::create_directory(Dir / "second");
  const DemoRun Second = RunDemo({"--headless", "--drive", "C=" + Dir / "c", "--script", TourScript,
                                  "--shots", Dir / "second"},
                                 Dir / "second", 60);
  EXPECT_EQ(Second.Status, 1) << Second.Err;
  EXPECT_NE(Second.Err.find("drive C: (" + Dir / "c" + ") is in use by another Dravo program"),
            std::string::npos)
      << Second.Err;
  EXPECT_FALSE(std::filesystem::exists(Dir / "second/01-environment.png"))
      << "the second program drew before refusing";

  // The first goes on untouched and ends through its exit procedure.
  EXPECT_EQ(StopAndWait(First), 143) << ReadTextFile(Dir / "first.log");
}

TEST(SharedDrive, ProgramsWithTheirOwnDrivesBothFinishTheTour) {
  TempDirectory One, Two;
  DemoRun Runs[2];
  const TempDirectory* Dirs[2] = {&One, &Two};
  std::vector<std::thread> Threads;
  for (int I = 0; I < 2; ++I)
    Threads.emplace_back([&, I] {
      const TempDirectory& Dir = *Dirs[I];
      std::filesystem::create_directory(Dir / "c");
      Runs[I] = RunDemo({"--headless", "--drive", "C=" + Dir / "c", "--script", TourScript,
                         "--shots", Dir.Path(), "--printer", Dir / "lpt1.txt"},
                        Dir.Path(), 120);
    });
  for (auto& Thread : Threads) Thread.join();
  for (int I = 0; I < 2; ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Runs[I].Status, 0) << Runs[I].Err;
    EXPECT_TRUE(std::filesystem::exists(*Dirs[I] / "11-quit.png"));
    EXPECT_FALSE(ReadTextFile(*Dirs[I] / "lpt1.txt").empty()) << "the tour prints one page";
  }
}

}  // namespace
}  // namespace dravo::testing
