/// \file
/// The headless host: the framebuffer stays in memory, time is virtual and
/// moves only while the program waits, input comes from a script, and
/// screenshots are palette-exact PNG files.
#pragma once

#include <dravo/machine/host.h>
#include <dravo/script/headless_script.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dravo::platform {

class HeadlessHost : public Host {
 public:
  HeadlessHost();
  ~HeadlessHost() override;

  /// The commands to run, and where `shot` writes its files.
  void SetScript(std::vector<ScriptCommand> Commands);
  void SetShotsDirectory(std::string Directory);
  /// When true (the default), an input wait after the script is used up ends
  /// the run with status 2 and "script ended". Unit tests turn it off so that
  /// waits only move virtual time on.
  void SetEndWhenScriptUsedUp(bool End);
  /// The display cannot be opened (to try the graphics refusal).
  void SetDisplayFails(bool Fails);

  bool OpenDisplay(int Width, int Height, std::string& Error) override;
  void CloseDisplay() override;
  int64_t NowMicros() override;
  void WaitUntil(int64_t Until, WaitKind Kind) override;
  void WaitForKey() override;

  bool DisplayOpen() const;
  /// Screenshots written so far (file paths), in order.
  const std::vector<std::string>& ShotsWritten() const;
  /// Every command has been carried out and the last one has finished.
  bool ScriptUsedUp() const;

 private:
  struct State;
  std::unique_ptr<State> S;
};

}  // namespace dravo::platform
