// The error-control dialog's message lines, and the interim answer to every
// device fault until the dialog itself exists.
#include "dialogs/error_control.h"

#include <cstdio>

namespace dravo {

std::string ErrorLine1;
std::string ErrorLine2;

namespace {
// A message line for the console: the code page 437 marker (254) becomes a
// plain '*' so a terminal shows it, everything else is passed as it is.
std::string ConsoleText(const std::string& Line) {
  std::string Out;
  Out.reserve(Line.size());
  for (char C : Line) Out += (static_cast<unsigned char>(C) == 254) ? '*' : C;
  return Out;
}
}  // namespace

// Interim answer: until the dialog exists, every fault is cancelled. The
// fault is still made visible on stderr, so a user sees what failed.
void ErrorControl(int16_t& Choice, bool ShowRetry, bool ShowCancel) {
  (void)ShowRetry;
  (void)ShowCancel;
  std::fprintf(stderr, "%s: %s (cancelled)\n", ConsoleText(ErrorLine1).c_str(),
               ConsoleText(ErrorLine2).c_str());
  Choice = 2;
}

}  // namespace dravo
