// The real window: the framebuffer shown in an SDL2 window scaled by a whole
// number, mouse and keyboard fed to the mouse driver and the keyboard queue,
// and the speaker as a square wave. This is the only file that includes SDL.
//
// The mouse reaches the driver only while the program waits for input (a
// clock tick, a key), between two of its steps. A step reads the position,
// may wait for a retrace while it draws the pointer, and the next one starts
// by putting the driver back where the pointer was drawn: a position taken in
// during that retrace would be dropped and the host cursor warped back from
// the hand. Presses go in at once; releases go through a ButtonHold, so a tap
// quicker than a clock tick stays down until the program has been shown it.
//
// Waiting never spins: a wait blocks in SDL_WaitEventTimeout (at most 50 ms
// at a time, so signals are seen) and sleeps the last fraction of a
// millisecond.
//
// Replayable (when the session is recorded): the window feeds the program
// only where a headless script can, so that the recording replays exactly.
// The clock the program sees is the headless one, paced by real time: it
// stands still while the program works and a wait sets it to the wait's end
// once real time has got there. Input is held back and fed only at the end
// of a clock-tick wait (at the tick it reaches first, where a script command
// due then is carried out) and during a key wait (at the tick after the wait
// began, or the tick the input came at if later; one key, nothing after it).
// Passive waits feed nothing. Closing the window is taken at the start of a
// clock-tick wait or in a key wait, after the input that came before it.
#include "platform/host_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

#include "platform/button_hold.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/graph_internal.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"

namespace dravo::platform {

namespace {

constexpr const char* WindowTitle = "DRAVO-ENVIROMENT";
constexpr int MaxWaitSliceMs = 50;  // longest single block, so signals are noticed
// A passive wait this short is a retrace wait in the middle of drawing (the
// pointer is restored, then drawn after the retrace): showing the screen there
// would flash the half-drawn state. Such waits present only a change that has
// been waiting this long.
constexpr int64_t ShortPassiveWaitMicros = 20000;
constexpr int64_t StalePresentMicros = 30000;
constexpr int DecorationAllowance = 48;  // room for the window manager's title bar
constexpr int AudioRate = 44100;
constexpr int16_t AudioAmplitude = 3000;

// Code page 437 for the characters above 127 a keyboard can type; the box
// drawing characters (176..223) are left out.
struct Cp437Mapping {
  char32_t Unicode;
  uint8_t Code;
};
constexpr Cp437Mapping UpperHalf[] = {
    {U'Ç', 128}, {U'ü', 129}, {U'é', 130}, {U'â', 131}, {U'ä', 132}, {U'à', 133},      {U'å', 134},
    {U'ç', 135}, {U'ê', 136}, {U'ë', 137}, {U'è', 138}, {U'ï', 139}, {U'î', 140},      {U'ì', 141},
    {U'Ä', 142}, {U'Å', 143}, {U'É', 144}, {U'æ', 145}, {U'Æ', 146}, {U'ô', 147},      {U'ö', 148},
    {U'ò', 149}, {U'û', 150}, {U'ù', 151}, {U'ÿ', 152}, {U'Ö', 153}, {U'Ü', 154},      {U'¢', 155},
    {U'£', 156}, {U'¥', 157}, {U'₧', 158}, {U'ƒ', 159}, {U'á', 160}, {U'í', 161},      {U'ó', 162},
    {U'ú', 163}, {U'ñ', 164}, {U'Ñ', 165}, {U'ª', 166}, {U'º', 167}, {U'¿', 168},      {U'⌐', 169},
    {U'¬', 170}, {U'½', 171}, {U'¼', 172}, {U'¡', 173}, {U'«', 174}, {U'»', 175},      {U'α', 224},
    {U'ß', 225}, {U'Γ', 226}, {U'π', 227}, {U'Σ', 228}, {U'σ', 229}, {U'µ', 230},      {U'τ', 231},
    {U'Φ', 232}, {U'Θ', 233}, {U'Ω', 234}, {U'δ', 235}, {U'∞', 236}, {U'φ', 237},      {U'ε', 238},
    {U'∩', 239}, {U'≡', 240}, {U'±', 241}, {U'≥', 242}, {U'≤', 243}, {U'÷', 246},      {U'≈', 247},
    {U'°', 248}, {U'·', 250}, {U'√', 251}, {U'ⁿ', 252}, {U'²', 253}, {U'\u00A0', 255},
};

// The code page 437 byte for a typed character, or 0 when it has none.
uint8_t Cp437FromUnicode(char32_t C) {
  if (C >= 32 && C < 127) return static_cast<uint8_t>(C);
  for (const Cp437Mapping& M : UpperHalf)
    if (M.Unicode == C) return M.Code;
  return 0;
}

// Decodes one UTF-8 character from Text at I (advancing I); invalid bytes give 0.
char32_t NextUtf8(const char* Text, size_t& I) {
  const auto Byte = [&](size_t K) { return static_cast<unsigned char>(Text[K]); };
  const unsigned char Lead = Byte(I++);
  int More = 0;
  char32_t C = 0;
  if (Lead < 0x80) return Lead;
  if ((Lead & 0xE0) == 0xC0) {
    More = 1;
    C = Lead & 0x1F;
  } else if ((Lead & 0xF0) == 0xE0) {
    More = 2;
    C = Lead & 0x0F;
  } else if ((Lead & 0xF8) == 0xF0) {
    More = 3;
    C = Lead & 0x07;
  } else {
    return 0;
  }
  for (int K = 0; K < More; ++K) {
    if ((Byte(I) & 0xC0) != 0x80) return 0;
    C = (C << 6) | (Byte(I++) & 0x3F);
  }
  return C;
}

// The scan code of an extended key, or 0 for other keys.
uint8_t ExtendedScan(SDL_Keycode Key) {
  switch (Key) {
    case SDLK_LEFT:
      return ScanLeft;
    case SDLK_RIGHT:
      return ScanRight;
    case SDLK_UP:
      return ScanUp;
    case SDLK_DOWN:
      return ScanDown;
    case SDLK_HOME:
      return ScanHome;
    case SDLK_END:
      return ScanEnd;
    case SDLK_DELETE:
      return ScanDelete;
    default:
      break;
  }
  if (Key >= SDLK_F1 && Key <= SDLK_F10) return static_cast<uint8_t>(ScanF1 + (Key - SDLK_F1));
  return 0;
}

// The code of a key that types a control character, or 0.
uint8_t ControlCode(SDL_Keycode Key) {
  switch (Key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyEnter;
    case SDLK_ESCAPE:
      return KeyEsc;
    case SDLK_BACKSPACE:
      return KeyBackspace;
    case SDLK_TAB:
      return KeyTab;
    default:
      return 0;
  }
}

// Where the framebuffer goes inside an area of AreaW x AreaH: the largest
// whole-number scale that fits, centred; scaled down (keeping the aspect)
// only when even scale 1 does not fit.
SDL_Rect FitFramebuffer(int Width, int Height, int AreaW, int AreaH) {
  SDL_Rect Dest{0, 0, Width, Height};
  if (Width <= 0 || Height <= 0 || AreaW <= 0 || AreaH <= 0) return Dest;
  const int Scale = std::min(AreaW / Width, AreaH / Height);
  if (Scale >= 1) {
    Dest.w = Width * Scale;
    Dest.h = Height * Scale;
  } else {
    const double Factor = std::min(double(AreaW) / Width, double(AreaH) / Height);
    Dest.w = std::max(1, int(Width * Factor));
    Dest.h = std::max(1, int(Height * Factor));
  }
  Dest.x = (AreaW - Dest.w) / 2;
  Dest.y = (AreaH - Dest.h) / 2;
  return Dest;
}

// Floor division for a possibly negative numerator.
int FloorDiv(int64_t A, int64_t B) {
  int64_t Q = A / B;
  if (A % B != 0 && A < 0) --Q;
  return static_cast<int>(Q);
}

// The speaker: the callback runs on SDL's audio thread and reads only Hz.
struct AudioState {
  std::atomic<int> Hz{0};
  uint32_t Phase = 0;  // position in the period, in units of 1/AudioRate of a second times Hz
};

void AudioCallback(void* User, Uint8* Stream, int Length) {
  auto* Audio = static_cast<AudioState*>(User);
  auto* Out = reinterpret_cast<int16_t*>(Stream);
  const int Samples = Length / static_cast<int>(sizeof(int16_t));
  const int Hz = std::min(Audio->Hz.load(std::memory_order_relaxed), AudioRate / 2);
  if (Hz <= 0) {
    std::memset(Stream, 0, static_cast<size_t>(Length));
    return;
  }
  // High for the first half of each period, low for the second.
  for (int I = 0; I < Samples; ++I) {
    Audio->Phase = (Audio->Phase + static_cast<uint32_t>(Hz)) % AudioRate;
    Out[I] = Audio->Phase < AudioRate / 2 ? AudioAmplitude : -AudioAmplitude;
  }
}

class SdlHost final : public Host {
 public:
  explicit SdlHost(const SdlHostOptions& Options)
      : Options(Options), Start(std::chrono::steady_clock::now()) {
    // Ctrl+C and SIGTERM go to the program's own handler, which ends the run
    // through the exit procedure; SDL would turn them into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");      // sharp pixels
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click counts
    // The desktop has accelerated the cursor already: accelerating it again
    // would throw the pointer away from the hand, and the driver, handed the
    // pointer's position, would warp the cursor after it.
    Machine().PointerAcceleration = Options.MouseAcceleration;
  }

  ~SdlHost() override {
    CloseDisplay();
    if (AudioDevice != 0) SDL_CloseAudioDevice(AudioDevice);
    SDL_Quit();
  }

  bool OpenDisplay(int Width, int Height, std::string& Error) override {
    CloseDisplay();
    const char* X11 = std::getenv("DISPLAY");
    const char* Wayland = std::getenv("WAYLAND_DISPLAY");
    const char* Driver = std::getenv("SDL_VIDEODRIVER");
    const bool Named = (X11 && *X11) || (Wayland && *Wayland) || (Driver && *Driver);
    if (!Named) {
      Error =
          "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); "
          "run with --headless to run without one";
      return false;
    }
    // Only the desktop that is named will do: left to itself SDL falls back
    // to drivers that show nothing. SDL_VIDEODRIVER in the environment wins.
    const bool HasX11 = X11 && *X11;
    const bool HasWayland = Wayland && *Wayland;
    SDL_SetHint(SDL_HINT_VIDEODRIVER,
                HasX11 && HasWayland ? "x11,wayland" : (HasX11 ? "x11" : "wayland"));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(Error);
    VideoReady = true;

    int Scale = Options.Scale;
    if (Scale <= 0) {
      SDL_Rect Usable{0, 0, Width, Height};
      if (SDL_GetDisplayUsableBounds(0, &Usable) != 0) SDL_GetDisplayBounds(0, &Usable);
      Scale = std::max(1, std::min(Usable.w / Width, (Usable.h - DecorationAllowance) / Height));
    }
    Uint32 Flags = SDL_WINDOW_RESIZABLE;
    if (Options.Fullscreen) Flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    Window = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              Width * Scale, Height * Scale, Flags);
    if (!Window) return Fail(Error);
    SDL_SetWindowMinimumSize(Window, Width / 2, Height / 2);
    Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED);
    if (!Renderer) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    if (!Renderer) return Fail(Error);
    Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                Width, Height);
    if (!Texture) return Fail(Error);
    FrameWidth = Width;
    FrameHeight = Height;
    for (int I = 0; I < 16; ++I) Colours[I] = 0xFF000000u | Palette[I];

    // The toolkit draws its own pointer; the host's stays hidden over the window.
    SDL_ShowCursor(SDL_DISABLE);
    CursorShown = false;
    SDL_StartTextInput();
    NeedPresent = true;
    Present();
    return true;
  }

  void CloseDisplay() override {
    if (Texture) SDL_DestroyTexture(Texture);
    if (Renderer) SDL_DestroyRenderer(Renderer);
    if (Window) SDL_DestroyWindow(Window);
    Texture = nullptr;
    Renderer = nullptr;
    Window = nullptr;
    if (VideoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    VideoReady = false;
  }

  int64_t NowMicros() override { return Options.Replayable ? Paced : RealMicros(); }

  void WaitUntil(int64_t Until, WaitKind Kind) override {
    if (Options.Replayable) return PacedWaitUntil(Until, Kind);
    const bool Short = Kind == WaitKind::Passive && Until - NowMicros() < ShortPassiveWaitMicros;
    for (;;) {
      CheckPendingSignal();
      HandleEvents(Kind == WaitKind::Input);
      const int64_t Now = NowMicros();
      PresentAtWait(Short, Now);
      if (Now >= Until) return;
      BlockFor(Until - Now);
    }
  }

  void WaitForKey() override {
    if (Options.Replayable) return PacedWaitForKey();
    const uint64_t KeysBefore = KeysPushed;
    for (;;) {
      CheckPendingSignal();
      HandleEvents(true);
      PresentAtWait(false, NowMicros());
      if (KeysPushed != KeysBefore) return;
      BlockFor(int64_t(MaxWaitSliceMs) * 1000);
    }
  }

  void PollInput() override {
    if (Options.Replayable)
      HoldEvents();
    else
      HandleEvents(false);
  }

  void MoveHostCursor(int X, int Y) override {
    // Setting the position the driver already has from the mouse is left
    // alone, so no fraction of a scaled pixel is lost and a movement not yet
    // taken in still counts. Any other position wins over that movement.
    if (HaveMouse && X == LastMouseX && Y == LastMouseY) return;
    LastMouseX = X;
    LastMouseY = Y;
    HaveMouse = true;
    HavePending = false;
    std::erase_if(Held, [](const HeldEvent& H) { return H.Event.type == SDL_MOUSEMOTION; });
    // Only while the host's cursor is over the window: the program must not
    // pull the user's mouse back from elsewhere on the desktop.
    if (!Window || SDL_GetMouseFocus() != Window) return;
    int W = 0, H = 0;
    SDL_GetWindowSize(Window, &W, &H);
    const SDL_Rect Dest = FitFramebuffer(FrameWidth, FrameHeight, W, H);
    const int WindowX = Dest.x + static_cast<int>((int64_t(2 * X + 1) * Dest.w) / (2 * FrameWidth));
    const int WindowY =
        Dest.y + static_cast<int>((int64_t(2 * Y + 1) * Dest.h) / (2 * FrameHeight));
    SDL_WarpMouseInWindow(Window, WindowX, WindowY);
  }

  void SetTone(int Hz) override {
    Audio.Hz.store(std::max(Hz, 0), std::memory_order_relaxed);
    if (Hz > 0 && !AudioTried) OpenAudio();
    if (AudioDevice != 0) SDL_PauseAudioDevice(AudioDevice, Hz > 0 ? 0 : 1);
  }

 private:
  int64_t RealMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 Start)
        .count();
  }

  // An event held back for the next point where input may be fed.
  struct HeldEvent {
    SDL_Event Event;
    int64_t At;  // real time it was taken in
  };

  static bool IsQuit(const SDL_Event& E) {
    return E.type == SDL_QUIT ||
           (E.type == SDL_WINDOWEVENT && E.window.event == SDL_WINDOWEVENT_CLOSE);
  }
  static bool IsKey(const SDL_Event& E) { return E.type == SDL_KEYDOWN || E.type == SDL_TEXTINPUT; }

  // Takes in the window's events: input (and closing) is held back in order,
  // one typed character an event; the rest is handled at once.
  void HoldEvents() {
    if (!VideoReady) return;
    SDL_Event Event;
    while (SDL_PollEvent(&Event)) {
      const int64_t Now = RealMicros();
      switch (Event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_QUIT:
          Held.push_back({Event, Now});
          break;
        case SDL_WINDOWEVENT:
          if (IsQuit(Event))
            Held.push_back({Event, Now});
          else
            Handle(Event);
          break;
        case SDL_KEYDOWN: {
          const SDL_Keycode Key = Event.key.keysym.sym;
          if ((Event.key.keysym.mod & KMOD_ALT) && (Key == SDLK_RETURN || Key == SDLK_KP_ENTER))
            Handle(Event);  // the fullscreen switch is the window's, not the program's
          else if (ControlCode(Key) || ExtendedScan(Key))
            Held.push_back({Event, Now});
          break;
        }
        case SDL_TEXTINPUT: {
          const char* Text = Event.text.text;
          for (size_t I = 0; Text[I] != '\0';) {
            const size_t From = I;
            NextUtf8(Text, I);
            SDL_Event One = Event;
            std::memset(One.text.text, 0, sizeof One.text.text);
            std::memcpy(One.text.text, Text + From, I - From);
            Held.push_back({One, Now});
          }
          break;
        }
        default:
          Handle(Event);
          break;
      }
    }
  }

  // Feeds the next held event at an input wait (Handle as at a wait for input).
  void FeedHeld() {
    const SDL_Event Event = Held.front().Event;
    Held.pop_front();
    AtInputWait = true;
    Handle(Event);
    AtInputWait = false;
  }

  // The mouse's position and the releases the program has seen go in.
  void SettleMouse() {
    DeliverMouse();
    Buttons.ReleaseSeen();
  }

  void PacedWaitUntil(int64_t Until, WaitKind Kind) {
    const int64_t Limit = std::max(Until, Paced);
    const bool Short = Kind == WaitKind::Passive && Limit - Paced < ShortPassiveWaitMicros;
    if (Kind == WaitKind::Input) {
      HoldEvents();
      if (!Held.empty() && IsQuit(Held.front().Event)) EndProgram(0);
    }
    for (;;) {
      CheckPendingSignal();
      HoldEvents();
      const int64_t Now = RealMicros();
      PresentAtWait(Short, Now);
      if (Now >= Limit) break;
      BlockFor(Limit - Now);
    }
    // A clock-tick wait ends on a tick no wait has reached before: a script
    // command due at that tick is carried out in this wait and no other.
    const int64_t Tick = TickStart(TickAt(Limit));
    if (Kind == WaitKind::Input && Tick > Paced) {
      Paced = Tick;
      while (!Held.empty() && !IsQuit(Held.front().Event)) FeedHeld();
      SettleMouse();
      UpdateCursorVisibility();
    }
    Paced = Limit;
  }

  void PacedWaitForKey() {
    // A script feeds a key wait from the tick after the wait began, each
    // command at its own tick or later.
    int64_t At = TickAt(Paced) + 1;
    const uint64_t KeysBefore = KeysPushed;
    for (;;) {
      CheckPendingSignal();
      HoldEvents();
      while (!Held.empty()) {
        if (IsQuit(Held.front().Event)) EndProgram(0);
        const int64_t Came = Held.front().At;
        At = std::max(At, TickAt(Came) + (TickStart(TickAt(Came)) < Came ? 1 : 0));
        Paced = std::max(Paced, TickStart(At));
        // Nothing may follow the key: the mouse settles before it.
        if (IsKey(Held.front().Event)) SettleMouse();
        FeedHeld();
        if (KeysPushed != KeysBefore) return PresentAtWait(false, RealMicros());
      }
      if (Paced >= TickStart(At)) SettleMouse();
      PresentAtWait(false, RealMicros());
      BlockFor(int64_t(MaxWaitSliceMs) * 1000);
    }
  }

  bool Fail(std::string& Error) {
    const char* X11 = std::getenv("DISPLAY");
    std::string Which = X11 && *X11 ? std::string(" \"") + X11 + "\"" : std::string();
    Error = "no display available (SDL could not open the display" + Which + ": " + SDL_GetError() +
            "); run with --headless to run without one";
    CloseDisplay();
    return false;
  }

  // Blocks for up to Micros: on window events (which the caller then takes
  // in), or by sleeping when less than a millisecond is left or no window is
  // open. Never longer than one slice, so signals are looked at.
  void BlockFor(int64_t Micros) {
    if (Micros <= 0) return;
    if (!VideoReady || Micros < 1000) {
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::min<int64_t>(Micros, int64_t(MaxWaitSliceMs) * 1000)));
      return;
    }
    const int Ms = static_cast<int>(std::clamp<int64_t>(Micros / 1000, 1, MaxWaitSliceMs));
    SDL_WaitEventTimeout(nullptr, Ms);
  }

  // Shows the framebuffer when it changed (or the window needs repainting).
  // A short passive wait shows only a change that has been waiting a while.
  void PresentAtWait(bool Short, int64_t Now) {
    if (!Renderer) return;
    UpdateCursorVisibility();
    const bool Changed = NeedPresent || ScreenGeneration() != PresentedGeneration;
    if (!Changed) {
      DirtySince = -1;
      return;
    }
    if (DirtySince < 0) DirtySince = Now;
    if (Short && !NeedPresent && Now - DirtySince < StalePresentMicros) return;
    Present();
  }

  void Present() {
    if (!Renderer) return;
    const Framebuffer Frame = Screen();
    const uint64_t Generation = ScreenGeneration();
    if (Frame.Pixels && Frame.Width == FrameWidth && Frame.Height == FrameHeight) {
      void* Pixels = nullptr;
      int Pitch = 0;
      if (SDL_LockTexture(Texture, nullptr, &Pixels, &Pitch) == 0) {
        ConvertFrame(Frame, Colours, Pixels, size_t(Pitch));
        SDL_UnlockTexture(Texture);
      }
    }
    int OutW = 0, OutH = 0;
    SDL_GetRendererOutputSize(Renderer, &OutW, &OutH);
    const SDL_Rect Dest = FitFramebuffer(FrameWidth, FrameHeight, OutW, OutH);
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    SDL_RenderCopy(Renderer, Texture, nullptr, &Dest);
    SDL_RenderPresent(Renderer);
    PresentedGeneration = Generation;
    NeedPresent = false;
    DirtySince = -1;
  }

  // While the mouse driver's own cursor is shown (before the toolkit draws
  // its pointer), the host's cursor stands for it.
  void UpdateCursorVisibility() {
    const bool Want = MouseCursorVisible();
    if (Want == CursorShown) return;
    SDL_ShowCursor(Want ? SDL_ENABLE : SDL_DISABLE);
    CursorShown = Want;
  }

  // Takes in the window's events. At a wait for input (ForInput) the mouse's
  // position and the releases of presses the program has seen go to the
  // driver as well.
  void HandleEvents(bool ForInput) {
    if (!VideoReady) return;
    AtInputWait = ForInput;
    SDL_Event Event;
    while (SDL_PollEvent(&Event)) Handle(Event);
    AtInputWait = false;
    if (ForInput) {
      DeliverMouse();
      Buttons.ReleaseSeen();
    }
    UpdateCursorVisibility();
  }

  // A window position to a framebuffer pixel, through the current scaling;
  // it is the mouse's latest position, for the driver at the next DeliverMouse.
  void FeedMouse(int WindowX, int WindowY) {
    int W = 0, H = 0;
    SDL_GetWindowSize(Window, &W, &H);
    const SDL_Rect Dest = FitFramebuffer(FrameWidth, FrameHeight, W, H);
    if (Dest.w <= 0 || Dest.h <= 0) return;
    PendingX = FloorDiv(int64_t(WindowX - Dest.x) * FrameWidth, Dest.w);
    PendingY = FloorDiv(int64_t(WindowY - Dest.y) * FrameHeight, Dest.h);
    HavePending = true;
  }

  void DeliverMouse() {
    if (!HavePending) return;
    HavePending = false;
    LastMouseX = PendingX;
    LastMouseY = PendingY;
    HaveMouse = true;
    MouseFeedPosition(LastMouseX, LastMouseY);
  }

  // A key that finds the keyboard full is dropped, as the machine drops it.
  void Push(uint8_t Code) {
    if (KeyboardPush(Code)) ++KeysPushed;
  }

  void PushExtended(uint8_t Scan) {
    if (KeyboardPushExtended(Scan)) ++KeysPushed;
  }

  void ToggleFullscreen() {
    const bool IsFullscreen = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(Window, IsFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    NeedPresent = true;
  }

  void Handle(const SDL_Event& Event) {
    switch (Event.type) {
      case SDL_QUIT:
        // Closing the window ends the program through its exit procedure.
        EndProgram(0);
      case SDL_WINDOWEVENT:
        switch (Event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            EndProgram(0);
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            NeedPresent = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEMOTION:
        FeedMouse(Event.motion.x, Event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int Button = -1;
        if (Event.button.button == SDL_BUTTON_LEFT) Button = 0;
        if (Event.button.button == SDL_BUTTON_RIGHT) Button = 1;
        if (Event.button.button == SDL_BUTTON_MIDDLE) Button = 2;
        if (Button < 0) break;
        // A press at a wait for input happens where the mouse is; in the
        // middle of a step, where the step has read it to be.
        FeedMouse(Event.button.x, Event.button.y);
        if (AtInputWait) DeliverMouse();
        Buttons.DeviceButton(Button, Event.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_KEYDOWN: {
        const SDL_Keycode Key = Event.key.keysym.sym;
        const bool Alt = (Event.key.keysym.mod & KMOD_ALT) != 0;
        if (Alt && (Key == SDLK_RETURN || Key == SDLK_KP_ENTER)) {
          if (!Event.key.repeat) ToggleFullscreen();
          break;
        }
        if (const uint8_t Code = ControlCode(Key)) {
          Push(Code);
        } else if (const uint8_t Scan = ExtendedScan(Key)) {
          PushExtended(Scan);
        }
        break;
      }
      case SDL_TEXTINPUT: {
        // Printable characters come as text, so the keyboard layout applies.
        size_t I = 0;
        const char* Text = Event.text.text;
        while (Text[I] != '\0') {
          if (const uint8_t Code = Cp437FromUnicode(NextUtf8(Text, I))) Push(Code);
        }
        break;
      }
      default:
        break;
    }
  }

  void OpenAudio() {
    AudioTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound: the program goes on
    SDL_AudioSpec Want{};
    Want.freq = AudioRate;
    Want.format = AUDIO_S16SYS;
    Want.channels = 1;
    Want.samples = 512;
    Want.callback = AudioCallback;
    Want.userdata = &Audio;
    SDL_AudioSpec Have{};
    AudioDevice = SDL_OpenAudioDevice(nullptr, 0, &Want, &Have, 0);
  }

  SdlHostOptions Options;
  std::chrono::steady_clock::time_point Start;
  bool VideoReady = false;
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  int FrameWidth = 0, FrameHeight = 0;
  uint32_t Colours[16] = {};                    // the palette as ARGB
  bool NeedPresent = false;                     // the window must be repainted (exposed, resized)
  uint64_t PresentedGeneration = ~uint64_t(0);  // the framebuffer generation on the window
  int64_t DirtySince = -1;                      // when a not yet shown change was first seen
  bool CursorShown = true;                      // the host's cursor over the window
  bool HaveMouse = false;                       // LastMouseX/Y hold a position
  int LastMouseX = 0, LastMouseY = 0;           // the last position the driver was given
  bool HavePending = false;                     // the mouse moved since: PendingX/Y
  int PendingX = 0, PendingY = 0;               // its latest position, for the next input wait
  bool AtInputWait = false;                     // events are being taken in at a wait for input
  uint64_t KeysPushed = 0;                      // keys taken in so far
  ButtonHold Buttons;                           // a quick tap stays down until the program saw it
  int64_t Paced = 0;                            // replayable: the clock the program sees
  std::deque<HeldEvent> Held;                   // replayable: input not yet fed
  AudioState Audio;
  bool AudioTried = false;
  SDL_AudioDeviceID AudioDevice = 0;
};

}  // namespace

std::unique_ptr<Host> MakeSdlHost(const SdlHostOptions& Options) {
  return std::make_unique<SdlHost>(Options);
}

}  // namespace dravo::platform
