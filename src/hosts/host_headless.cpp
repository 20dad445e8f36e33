// The headless host. Time is virtual: it starts at 0 and moves only while
// the program waits. Script commands are scheduled on clock ticks (the same
// tick boundaries as clock.h): each command starts when the one before has
// finished, and whatever is due by the end of a wait is carried out during
// that wait, in order, with the virtual time set to its due time.
//
// Durations: `move` one tick per step, `click` two ticks, `type` one tick per
// character, `wait N` N ticks; `jump`, `press`, `release`, `key`, `shot` and
// `fail` none. A command that takes time does each step at the end of its
// tick: a move starting at tick S plans its glide from where the mouse is at
// S and makes step i at S + i; a click presses at S + 1 and releases at
// S + 2; character i of `type` arrives at S + i. So a program that polls once
// a tick sees every step on its own, even right after a key wait or at the
// very start (two glide steps in one poll would be taken for a fast hand and
// accelerated; a press and release in one poll would be no click at all).
//
// A full keyboard: a `key`, or a character of `type`, that finds the queue
// full (15 keys nobody has read) is not lost: it is tried again at the next
// tick after the moment it found no room, and so on until the program has
// read a key. Everything after it moves later by as many ticks as it waited;
// the rest of a `type` keeps one character a tick from there.
//
// The end of a run: once every command has been carried out and the last one
// has finished, the next input wait (a clock tick, a key) ends the program
// with status 2 and "script ended". With SetEndWhenScriptUsedUp(false) clock
// waits only move time on, but a key wait that nothing can ever satisfy still
// ends the run the same way instead of hanging. Where a used-up script ends
// the run, a key that has found no room for a minute of virtual time ends it
// too, at the next input wait: a program that reads no keys would otherwise
// keep the script, and the run, going for ever.
//
// Looks: the checks (expect-window, expect-no-window, expect-text,
// expect-pixel, expect-file) and the search by name that begins click-on,
// move-to, pick and close. A look is made at the program's first input wait
// at or after its due time in which nothing has yet fed the mouse or the
// keyboard, never at a delay or a retrace wait: the program has then taken in
// all the input before it and drawn its answer, and the screen is the one the
// user would see. A look made later than its due time moves it and
// everything after it later by as much (as a key waiting for room does), so
// the glide it starts still makes one step a tick. A search by name finds its
// target once, when it begins; the glide and click then go where it was, as
// `move` and `click` would. A check that does not hold, or a name found
// nowhere or twice in one window, ends the run with status 3, a message
// naming the script line, and the screen in failed.png in the shots
// directory.
//
// A screenshot that cannot be written ends the run with status 1 and the
// reason on standard error: a tour whose pictures silently go missing is
// worse than one that stops.
#include "dravo/hosts/host_headless.h"

#include <algorithm>
#include <cstdlib>

#include "dravo/graphics/graph.h"
#include "dravo/graphics/png_file.h"
#include "dravo/machine/clock.h"
#include "dravo/machine/dos_files.h"
#include "dravo/machine/keyboard.h"
#include "dravo/machine/machine.h"
#include "dravo/machine/mouse_driver.h"
#include "dravo/machine/printer.h"
#include "dravo/script/session_recorder.h"
#include "hosts/host_headless_shots.h"
#include "script/host_headless_checks.h"

namespace dravo::platform {

namespace {
constexpr int MaxStepPixels = 14;  // per clock tick, so the pointer never accelerates
constexpr int64_t KeyboardFullLimitTicks = 1092;  // about a minute without room for a key

// Nearest integer to N / D (D > 0), halves away from zero.
int RoundDiv(int64_t N, int64_t D) {
  const int64_t Q = (2 * (N < 0 ? -N : N) + D) / (2 * D);
  return static_cast<int>(N < 0 ? -Q : Q);
}

int CeilDiv(int N, int D) {
  return (N + D - 1) / D;
}

}  // namespace

struct HeadlessHost::State {
  std::vector<ScriptCommand> Commands;
  size_t Next = 0;         // the command being carried out or due next
  int Phase = 0;           // steps of it already carried out
  int64_t StartTick = 0;   // the tick the command at Next starts at
  int64_t FullSince = -1;  // the tick a key first found the keyboard full; -1: it had room
  int MoveFromX = 0, MoveFromY = 0, MoveSteps = 0;
  int GlideToX = 0, GlideToY = 0;  // where the glide of the command at Next ends
  bool FedInput = false;           // this wait has already fed the mouse or the keyboard

  int64_t Now = 0;  // virtual microseconds
  bool EndWhenUsedUp = true;
  bool DisplayFails = false;
  bool DisplayOpen = false;
  HeadlessShots Shots;

  bool HasEvent() const { return Next < Commands.size(); }
  // How many ticks after the command's start its next step is due.
  int StepOffset() const {
    switch (Commands[Next].What) {
      case ScriptCommand::Verb::Move:
      case ScriptCommand::Verb::ClickOn:
      case ScriptCommand::Verb::MoveTo:
      case ScriptCommand::Verb::Pick:
      case ScriptCommand::Verb::Close:
        return Phase;  // phase 0 plans the glide (and finds its end)
      case ScriptCommand::Verb::Click:
      case ScriptCommand::Verb::Type:
        return Phase + 1;
      default:
        return 0;
    }
  }
  // When the next step of the command at Next is due.
  int64_t NextDue() const { return TickStart(StartTick + StepOffset()); }
  // The command at Next is a check or a search by name not yet begun.
  bool LookDue() const { return HasEvent() && Phase == 0 && LooksAtScreen(Commands[Next].What); }
  bool UsedUp() const { return !HasEvent() && Now >= TickStart(StartTick); }
  bool StuckOnFullKeyboard() const {
    return FullSince >= 0 && TickAt(Now) - FullSince >= KeyboardFullLimitTicks;
  }

  void Finish(int Ticks) {
    StartTick += Ticks;
    Phase = 0;
    ++Next;
  }

  // The keyboard has no room for the key due now: the same step is due again
  // at the next tick, and the command (with all after it) moves later.
  void WaitForRoom() {
    const int64_t Tick = TickAt(Now);
    if (FullSince < 0) FullSince = Tick;
    StartTick = Tick + 1 - StepOffset();
  }

  // A screenshot that cannot be written ends the run.
  void Shot(const std::string& Name) {
    std::string Error;
    if (!Shots.Shot(Name, Error)) EndProgram(1, "shot " + Name + ": " + Error);
  }

  // Plans a glide from where the mouse is to (X, Y): MoveSteps steps, the
  // first at phase 1.
  void PlanGlide(int X, int Y) {
    int Buttons = 0;
    MouseGetPosition(MoveFromX, MoveFromY, Buttons);
    GlideToX = X;
    GlideToY = Y;
    const int Dx = std::abs(X - MoveFromX), Dy = std::abs(Y - MoveFromY);
    MoveSteps = std::max(CeilDiv(Dx, MaxStepPixels), CeilDiv(Dy, MaxStepPixels));
  }

  // Glide step Phase (1..MoveSteps). Step i of n lies at round(i/n) of the
  // way, so no step exceeds 14 pixels on either axis and the last one lands
  // exactly.
  void GlideStep() {
    MouseFeedPosition(MoveFromX + RoundDiv(int64_t{GlideToX - MoveFromX} * Phase, MoveSteps),
                      MoveFromY + RoundDiv(int64_t{GlideToY - MoveFromY} * Phase, MoveSteps));
  }

  // A check that does not hold, or a name found nowhere or twice: the screen
  // goes to failed.png (when there is one to take) and the run ends with 3.
  [[noreturn]] void FailCheck(const ScriptCommand& C, const std::string& What) {
    EndProgram(3, "script line " + std::to_string(C.Line) + ": " + VerbName(C.What) + " " + What +
                      Shots.FailedShot());
  }

  // Where a click-on, move-to, pick or close goes; ends the run when its
  // name is found nowhere or twice.
  void FindTarget(const ScriptCommand& C, int& X, int& Y) {
    const std::string Failure = FindScriptTarget(C, X, Y);
    if (!Failure.empty()) FailCheck(C, Failure);
  }

  // Carries out a check; ends the run when it does not hold.
  void Check(const ScriptCommand& C) {
    const std::string Failure = CheckScreen(C);
    if (!Failure.empty()) FailCheck(C, Failure);
  }

  // A look carried out after its due time moves it, and everything after
  // it, later: its steps then keep one a tick from where it was made.
  void CatchUp() { StartTick = std::max(StartTick, TickAt(Now)); }

  // Carries out the next due step of the script at its due time.
  void CarryOutNext() {
    Now = std::max(Now, NextDue());
    const ScriptCommand& C = Commands[Next];
    using Verb = ScriptCommand::Verb;
    switch (C.What) {
      case Verb::Move:
        return CarryOutMove(C);
      case Verb::ClickOn:
      case Verb::MoveTo:
      case Verb::Pick:
      case Verb::Close:
        return CarryOutByName(C);
      case Verb::ExpectWindow:
      case Verb::ExpectNoWindow:
      case Verb::ExpectText:
      case Verb::ExpectPixel:
      case Verb::ExpectFile:
      case Verb::ExpectControl:
        CatchUp();
        Check(C);
        return Finish(0);
      case Verb::Jump:
      case Verb::Click:
      case Verb::Press:
      case Verb::Release:
        return CarryOutMouse(C);
      case Verb::Key:
      case Verb::Type:
        return CarryOutKeyboard(C);
      case Verb::Wait:
        return Finish(C.Count);
      case Verb::Shot:
        // Finish first: a failing shot ends the run, and nothing may repeat it.
        Finish(0);
        return Shot(C.Text);
      case Verb::FailDisk:
      case Verb::FailPrinter:
      case Verb::Acceleration:
        return CarryOutSetting(C);
    }
    Finish(0);
  }

  // A glide to (X, Y): phase 0 plans it, phase i makes step i.
  void CarryOutMove(const ScriptCommand& C) {
    if (Phase == 0) {
      PlanGlide(C.X, C.Y);
      if (MoveSteps == 0) return Finish(0);
      Phase = 1;
      return;
    }
    GlideStep();
    FedInput = true;
    if (Phase == MoveSteps) return Finish(MoveSteps);
    ++Phase;
  }

  // click-on, move-to, pick, close: phase 0 finds the target and plans the
  // glide; then the glide and (but for move-to) a left click as `click`
  // makes it.
  void CarryOutByName(const ScriptCommand& C) {
    const bool Clicks = C.What != ScriptCommand::Verb::MoveTo;
    if (Phase == 0) {
      CatchUp();
      int X = 0, Y = 0;
      FindTarget(C, X, Y);
      PlanGlide(X, Y);
      if (MoveSteps == 0 && !Clicks) return Finish(0);
      Phase = 1;
      return;
    }
    if (Phase <= MoveSteps)
      GlideStep();
    else
      MouseFeedButton(0, Phase == MoveSteps + 1);
    FedInput = true;
    const int Last = Clicks ? MoveSteps + 2 : MoveSteps;
    if (Phase == Last) return Finish(Last);
    ++Phase;
  }

  // jump, click (press, then release a tick later), press, release.
  void CarryOutMouse(const ScriptCommand& C) {
    using Verb = ScriptCommand::Verb;
    FedInput = true;
    switch (C.What) {
      case Verb::Jump:
        MouseFeedPosition(C.X, C.Y);
        return Finish(0);
      case Verb::Click:
        MouseFeedButton(C.Button, Phase == 0);
        if (++Phase == 2) Finish(2);
        return;
      default:
        MouseFeedButton(C.Button, C.What == Verb::Press);
        return Finish(0);
    }
  }

  // key (one key: a code, or 0 and the scan code of an extended key) and
  // type (character Phase); a full keyboard holds the step back a tick.
  void CarryOutKeyboard(const ScriptCommand& C) {
    if (KeyboardFull()) return WaitForRoom();
    FullSince = -1;
    FedInput = true;
    if (C.What == ScriptCommand::Verb::Key) {
      if (C.Codes.size() == 2)
        KeyboardPushExtended(C.Codes[1]);
      else
        KeyboardPush(C.Codes[0]);
      return Finish(0);
    }
    KeyboardPush(static_cast<uint8_t>(C.Text[static_cast<size_t>(Phase)]));
    const int Length = static_cast<int>(C.Text.size());
    if (++Phase == Length) Finish(Length);
  }

  // fail disk, fail printer, acceleration: they change the machine, and a
  // recording of the session keeps them.
  void CarryOutSetting(const ScriptCommand& C) {
    using Verb = ScriptCommand::Verb;
    if (C.What == Verb::FailDisk) {
      if (C.After > 0)
        FailDiskWrites(C.Count, static_cast<size_t>(C.After));
      else
        FailDiskSteps(C.Step, C.Count);
    } else if (C.What == Verb::FailPrinter) {
      FailPrinterLines(C.Count);
      if (C.After > 0) HoldPrinterFaults(C.After);
    } else {
      Machine().PointerAcceleration = C.Count != 0;
    }
    RecordCommand(C);
    Finish(0);
  }
};

HeadlessHost::HeadlessHost() : S(std::make_unique<State>()) {}
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::SetScript(std::vector<ScriptCommand> Commands) {
  S->Commands = std::move(Commands);
  S->Next = 0;
  S->Phase = 0;
  S->FullSince = -1;
  // The script starts at the first tick boundary not before now.
  S->StartTick = FirstTickFrom(S->Now);
}

void HeadlessHost::SetShotsDirectory(std::string Directory) {
  S->Shots.SetDirectory(std::move(Directory));
}

void HeadlessHost::SetEndWhenScriptUsedUp(bool End) {
  S->EndWhenUsedUp = End;
}

void HeadlessHost::SetDisplayFails(bool Fails) {
  S->DisplayFails = Fails;
}

bool HeadlessHost::OpenDisplay(int Width, int Height, std::string& Error) {
  if (S->DisplayFails) {
    Error = "headless host (test): display unavailable";
    return false;
  }
  if (Width <= 0 || Height <= 0) {
    Error = "headless host: invalid screen size " + std::to_string(Width) + "x" +
            std::to_string(Height);
    return false;
  }
  S->DisplayOpen = true;
  return true;
}

void HeadlessHost::CloseDisplay() {
  S->DisplayOpen = false;
}

int64_t HeadlessHost::NowMicros() {
  return S->Now;
}

void HeadlessHost::WaitUntil(int64_t Until, WaitKind Kind) {
  CheckPendingSignal();
  if (Kind == WaitKind::Input && S->EndWhenUsedUp) {
    if (S->UsedUp()) EndProgram(2, "script ended");
    if (S->StuckOnFullKeyboard())
      EndProgram(2, "script ended: the keyboard has been full for a minute (no key was read)");
  }
  const int64_t Limit = std::max(Until, S->Now);
  // A look waits for an input wait that has not fed input yet: the program
  // has then taken in everything before it and drawn its answer.
  S->FedInput = false;
  while (S->HasEvent() && S->NextDue() <= Limit) {
    if (S->LookDue() && (Kind == WaitKind::Passive || S->FedInput)) break;
    S->CarryOutNext();
  }
  S->Now = Limit;
  CheckPendingSignal();
}

void HeadlessHost::WaitForKey() {
  CheckPendingSignal();
  while (!KeyPressed()) {
    if (!S->HasEvent()) EndProgram(2, "script ended");
    S->CarryOutNext();
  }
}

bool HeadlessHost::DisplayOpen() const {
  return S->DisplayOpen;
}

const std::vector<std::string>& HeadlessHost::ShotsWritten() const {
  return S->Shots.Written();
}

bool HeadlessHost::ScriptUsedUp() const {
  return S->UsedUp();
}

}  // namespace dravo::platform
