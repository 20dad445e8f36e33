// The headless host's screenshots: `shot NAME` as NAME.png in the shots
// directory, and failed.png there when a check fails. The directory is made
// when it is missing.
#pragma once

#include <string>
#include <vector>

namespace dravo::platform {

class HeadlessShots {
 public:
  void SetDirectory(std::string Directory);

  // The screen to Name.png. False, with the reason in Error, when there is no
  // screen, the directory cannot be made or the file cannot be written.
  bool Shot(const std::string& Name, std::string& Error);
  // The screen to failed.png, for the message of a failed check: where the
  // screen is, or why it could not be written; empty when there is no screen.
  std::string FailedShot();

  // The files written so far, in order.
  const std::vector<std::string>& Written() const { return Files; }

 private:
  // Directory/Name.png, the directory made first; false with its reason.
  bool PathFor(const std::string& Name, std::string& Path, std::string& Error) const;

  std::string Directory = ".";
  std::vector<std::string> Files;
};

}  // namespace dravo::platform
