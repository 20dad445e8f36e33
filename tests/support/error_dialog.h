// Answering the error-control dialog from a headless script. The dialog is a
// 30 x 6 window centred on the screen: at (271, 267) on 800 x 600, with RETRY
// in its fourth and CANCEL in its twenty-fourth column of row 5.
#pragma once

#include <string>

#include "dravo/windows/windows.h"

namespace dravo::testing {

constexpr int ErrorDialogX = 271, ErrorDialogY = 267;

// Script lines: a glide to the middle of the button's first cell, a click.
// X and Y: where the dialog stands, when it was moved.
inline std::string ClickDialogButton(int Column, int X, int Y) {
  constexpr int ButtonRow = 5, CellPixels = 8;
  return "move " + std::to_string(X + ClientOffsetX + (Column - 1) * CellPixels + 4) + " " +
         std::to_string(Y + ClientOffsetY + (ButtonRow - 1) * CellPixels + 4) + "\nclick\n";
}
inline std::string ClickRetry(int X = ErrorDialogX, int Y = ErrorDialogY) {
  return ClickDialogButton(4, X, Y);
}
inline std::string ClickCancel(int X = ErrorDialogX, int Y = ErrorDialogY) {
  return ClickDialogButton(24, X, Y);
}
inline std::string ClickAnswer(bool Retry) {
  return Retry ? ClickRetry() : ClickCancel();
}

}  // namespace dravo::testing
