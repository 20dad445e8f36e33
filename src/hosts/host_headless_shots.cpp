/*
 * Writes the headless host's screenshots as PNG files under one directory and keeps the path of
 * each file written. Shot reports failure to its caller, while FailedShot turns the outcome into
 * text for a failed check's message.
 */
#include "hosts/host_headless_shots.h"

#include <filesystem>
#include <system_error>

#include "dravo/graphics/graph.h"
#include "dravo/graphics/png_file.h"

namespace dravo::platform {

void HeadlessShots::SetDirectory(std::string Dir) {
  // An empty name falls back to the current directory.
  Directory = Dir.empty() ? std::string(".") : std::move(Dir);
}

bool HeadlessShots::PathFor(const std::string& Name, std::string& Path, std::string& Error) const {
  Path = (std::filesystem::path(Directory) / (Name + ".png")).string();
  std::error_code Code;
  // Called before every write; an existing directory leaves Code clear.
  std::filesystem::create_directories(Directory, Code);
  if (Code) Error = Code.message();
  return !Code;
}

bool HeadlessShots::Shot(const std::string& Name, std::string& Error) {
  if (Screen().Pixels == nullptr) {
    Error = "there is no screen to take (graphics are not open)";
    return false;
  }
  std::string Path;
  if (!PathFor(Name, Path, Error)) {
    Error = "cannot make the directory " + Directory + ": " + Error;
    return false;
  }
  if (!WriteScreenPng(Path, Error)) return false;
  Files.push_back(Path);
  return true;
}

std::string HeadlessShots::FailedShot() {
  if (Screen().Pixels == nullptr) return "";
  std::string Path, Error;
  if (PathFor("failed", Path, Error) && WriteScreenPng(Path, Error)) {
    Files.push_back(Path);
    return "\nthe screen is in " + Path;
  }
  // PathFor sets Path before it can fail, so the message always names the intended file.
  return "\nthe screen could not be written to " + Path + (Error.empty() ? "" : ": " + Error);
}

}  // namespace dravo::platform
