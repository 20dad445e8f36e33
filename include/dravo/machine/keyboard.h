/// \file
/// The keyboard: a queue of DOS key codes. Extended keys arrive as 0, then the
/// scan code (left 75, right 77, up 72, down 80, home 71, end 79, delete 83,
/// F1..F10 59..68).
#pragma once

#include <cstdint>

namespace dravo::platform {

constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyEsc = 27;
constexpr uint8_t KeyBackspace = 8;
constexpr uint8_t KeyTab = 9;
constexpr uint8_t ScanLeft = 75;
constexpr uint8_t ScanRight = 77;
constexpr uint8_t ScanUp = 72;
constexpr uint8_t ScanDown = 80;
constexpr uint8_t ScanHome = 71;
constexpr uint8_t ScanEnd = 79;
constexpr uint8_t ScanDelete = 83;
constexpr uint8_t ScanF1 = 59;

/// Keys the queue holds, like the machine's own keyboard buffer. An extended
/// key is one key (one place) however many codes it reads as.
constexpr int KeyboardCapacity = 15;

/// A key is waiting (takes in input that has arrived; never waits).
bool KeyPressed();
/// The next key code; waits (blocking in the host) when none is queued.
uint8_t ReadKey();
/// Blocks until a key is queued, without reading it.
void WaitForKeyPress();

/// Host side. A key that finds the queue full is refused (false) and not
/// stored; code 0 alone is half an extended key and is refused too.
bool KeyboardPush(uint8_t Code);
bool KeyboardPushExtended(uint8_t Scan);
bool KeyboardFull();
void KeyboardClear();

}  // namespace dravo::platform
