// A directory of the test's own: a fresh, unique name under the system's
// temporary directory, removed with everything in it when the test is done.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace dravo::testing {

// A new directory named Prefix-XXXXXX; an empty string (and a test failure)
// when none can be made.
inline std::string MakeScratchDir(const std::string& Prefix = "dravo-test") {
  std::string Template = (std::filesystem::temp_directory_path() / (Prefix + "-XXXXXX")).string();
  if (mkdtemp(Template.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a scratch directory from " << Template;
    return {};
  }
  return Template;
}

// A scratch directory removed with everything in it at the end of scope.
class TempDirectory {
 public:
  explicit TempDirectory(const std::string& Prefix = "dravo-test") : Dir(MakeScratchDir(Prefix)) {}
  ~TempDirectory() {
    std::error_code Ignored;
    if (!Dir.empty()) std::filesystem::remove_all(Dir, Ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& Path() const { return Dir; }
  // Path of Name inside the directory.
  std::string operator/(const std::string& Name) const { return Dir + "/" + Name; }

 private:
  std::string Dir;
};

}  // namespace dravo::testing
