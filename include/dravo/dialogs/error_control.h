/// \file
/// The error-control dialog: device faults are put to the user, who answers
/// RETRY or CANCEL.
#pragma once

#include <cstdint>
#include <string>

namespace dravo {

constexpr size_t ErrorLineMax = 60;

extern std::string ErrorLine1;  ///< set by the caller before each ErrorControl
extern std::string ErrorLine2;
void ResetErrorLines();  ///< both lines empty

/// An error message line: the small-square marker, a space, then Text.
std::string ErrorMessageLine(const char* Text);

/// Sets Choice to 1 (RETRY) or 2 (CANCEL).
void ErrorControl(int16_t& Choice, bool ShowRetry, bool ShowCancel);

}  // namespace dravo
