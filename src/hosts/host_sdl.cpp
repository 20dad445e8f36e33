// The real window: the framebuffer shown in an SDL2 window scaled by a whole
// number, mouse and keyboard fed to the mouse driver and the keyboard queue,
// and the speaker as a square wave. This is the only file that includes SDL.
//
// The mouse reaches the driver only while the program waits for input
// (pointer_feed.h says why). Presses go in at once; releases go through a
// ButtonHold, so a tap quicker than a clock tick stays down until the program
// has been shown it.
//
// Between clock ticks the window shows the pointer where the hand is
// (hand_pointer.h), presenting on mouse motion at most once a display frame.
//
// Shift+Insert and Ctrl+Shift+V type the clipboard's first line as keys
// (paste_feed.h).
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
#include "dravo/hosts/host_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <thread>

#include "dravo/graphics/graph.h"
#include "dravo/machine/clock.h"
#include "dravo/machine/machine.h"
#include "graphics/graph_internal.h"
#include "hosts/display_host.h"
#include "hosts/frame_fit.h"
#include "hosts/host_sdl_keys.h"
#include "hosts/typed_text.h"

namespace dravo::platform {

namespace {

constexpr const char* WindowTitle = "DRAVO-ENVIROMENT";
constexpr int MaxWaitSliceMs = 50;       // longest single block, so signals are noticed
constexpr int DecorationAllowance = 48;  // room for the window manager's title bar
constexpr int AudioRate = 44100;
constexpr int16_t AudioAmplitude = 3000;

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

class SdlHost final : public DisplayHost {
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
    Rate = Options.PointerAtDisplayRate ? PointerRate::Display : PointerRate::Tick;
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
      Error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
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
    SDL_DisplayMode Mode{};
    const int Display = SDL_GetWindowDisplayIndex(Window);
    if (SDL_GetCurrentDisplayMode(Display < 0 ? 0 : Display, &Mode) == 0 && Mode.refresh_rate > 0)
      FrameMicros = 1000000 / Mode.refresh_rate;
    for (int I = 0; I < 16; ++I) Colours[I] = 0xFF000000u | Palette[I];

    // The toolkit draws its own pointer; the host's stays hidden over the window.
    SDL_ShowCursor(SDL_DISABLE);
    CursorShown = false;
    SDL_StartTextInput();
    Pacing.Invalidate();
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
    const bool Short = PresentPacing::ShortWait(Kind, Until, NowMicros());
    EnteringWait(Kind, Short);
    for (;;) {
      CheckPendingSignal();
      HandleEvents(Kind == WaitKind::Input);
      const int64_t Now = NowMicros();
      PresentAtWait(Short, Now);
      if (Now >= Until) return;
      BlockFor(BlockLimit(Until - Now, Now));
    }
  }

  void WaitForKey() override {
    if (Options.Replayable) return PacedWaitForKey();
    EnteringWait(WaitKind::Input, false, true);
    const uint64_t KeysBefore = KeysTaken();
    for (;;) {
      CheckPendingSignal();
      HandleEvents(true);
      PresentAtWait(false, NowMicros());
      if (KeysTaken() != KeysBefore) return;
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
    if (!ProgramMovedPointer(X, Y)) return;
    std::erase_if(Held, [](const HeldEvent& H) { return H.Event.type == SDL_MOUSEMOTION; });
    // Only while the host's cursor is over the window: the program must not
    // pull the user's mouse back from elsewhere on the desktop.
    if (!Window || SDL_GetMouseFocus() != Window) return;
    int W = 0, H = 0;
    SDL_GetWindowSize(Window, &W, &H);
    const FrameRect Dest = FitFramebuffer(FrameWidth, FrameHeight, W, H);
    const FramePoint At = FrameToArea(X, Y, Dest, FrameWidth, FrameHeight);
    SDL_WarpMouseInWindow(Window, At.X, At.Y);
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
  // Shift+Insert or Ctrl+Shift+V: paste.
  static bool IsPasteKey(const SDL_Keysym& Key) {
    const bool Shift = (Key.mod & KMOD_SHIFT) != 0;
    const bool Ctrl = (Key.mod & KMOD_CTRL) != 0;
    const bool Alt = (Key.mod & KMOD_ALT) != 0;
    return !Alt && Shift && ((Key.sym == SDLK_INSERT && !Ctrl) || (Key.sym == SDLK_v && Ctrl));
  }

  // Takes in the window's events: input (and closing) is held back in order,
  // one typed character an event; the rest is handled at once.
  void HoldEvents() {
    if (!VideoReady) return;
    SDL_Event Event;
    while (SDL_PollEvent(&Event)) {
      const int64_t Now = RealMicros();
      switch (Event.type) {
        case SDL_MOUSEMOTION:
          // Held for the program, but the pointer follows the hand at once.
          if (const auto At = WindowToFrame(Event.motion.x, Event.motion.y)) HandAt(At->X, At->Y);
          Held.push_back({Event, Now});
          break;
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
          else if (IsPasteKey(Event.key.keysym))
            Held.push_back({Event, Now});  // the clipboard is read when it is fed
          else if (DosKeyForSdlKey(Key))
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

  void PacedWaitUntil(int64_t Until, WaitKind Kind) {
    const int64_t Limit = std::max(Until, Paced);
    const bool Short = PresentPacing::ShortWait(Kind, Limit, Paced);
    EnteringWait(Kind, Short);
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
      BlockFor(BlockLimit(Limit - Now, Now));
    }
    // A clock-tick wait ends on a tick no wait has reached before: a script
    // command due at that tick is carried out in this wait and no other.
    const int64_t Tick = TickStart(TickAt(Limit));
    if (Kind == WaitKind::Input && Tick > Paced) {
      Paced = Tick;
      while (!Held.empty() && !IsQuit(Held.front().Event)) FeedHeld();
      SettleMouse();
      FeedPaste();
      UpdateCursorVisibility();
    }
    Paced = Limit;
  }

  void PacedWaitForKey() {
    // A script feeds a key wait from the tick after the wait began, each
    // command at its own tick or later.
    int64_t At = TickAt(Paced) + 1;
    const uint64_t KeysBefore = KeysTaken();
    EnteringWait(WaitKind::Input, false, true);
    for (;;) {
      CheckPendingSignal();
      HoldEvents();
      // A paste goes on one key a wait, as a script types.
      if (Held.empty() && Pasting()) {
        Paced = std::max(Paced, TickStart(At));
        SettleMouse();
        FeedPaste(1);
        if (KeysTaken() != KeysBefore) return PresentAtWait(false, RealMicros());
      }
      while (!Held.empty()) {
        if (IsQuit(Held.front().Event)) EndProgram(0);
        const int64_t Came = Held.front().At;
        At = std::max(At, FirstTickFrom(Came));
        Paced = std::max(Paced, TickStart(At));
        // Nothing may follow the key: the mouse settles before it.
        if (IsKey(Held.front().Event)) SettleMouse();
        FeedHeld();
        if (KeysTaken() != KeysBefore) return PresentAtWait(false, RealMicros());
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
            ")";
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

  bool DisplayReady() const override { return Renderer != nullptr; }

  void ShowFrame(const Framebuffer& Frame) override {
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
    const FrameRect Fit = FitFramebuffer(FrameWidth, FrameHeight, OutW, OutH);
    const SDL_Rect Dest{Fit.X, Fit.Y, Fit.W, Fit.H};
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    SDL_RenderCopy(Renderer, Texture, nullptr, &Dest);
    SDL_RenderPresent(Renderer);
  }

  void ShowHostCursor(bool Shown) override { SDL_ShowCursor(Shown ? SDL_ENABLE : SDL_DISABLE); }

  // Takes in the window's events. At a wait for input (ForInput) the mouse's
  // position and the releases of presses the program has seen go to the
  // driver as well.
  void HandleEvents(bool ForInput) {
    if (!VideoReady) return;
    AtInputWait = ForInput;
    SDL_Event Event;
    while (SDL_PollEvent(&Event)) Handle(Event);
    AtInputWait = false;
    FeedPaste();
    if (ForInput) SettleMouse();
    UpdateCursorVisibility();
  }

  // A window position to a framebuffer pixel, through the current scaling.
  std::optional<FramePoint> WindowToFrame(int WindowX, int WindowY) const {
    int W = 0, H = 0;
    SDL_GetWindowSize(Window, &W, &H);
    const FrameRect Dest = FitFramebuffer(FrameWidth, FrameHeight, W, H);
    if (Dest.W <= 0 || Dest.H <= 0) return std::nullopt;
    return AreaToFrame(WindowX, WindowY, Dest, FrameWidth, FrameHeight);
  }

  // The mouse's latest position, for the driver at the next input wait (and,
  // unless it was held back, for the pointer between ticks at once).
  void FeedMouse(int WindowX, int WindowY) {
    const auto At = WindowToFrame(WindowX, WindowY);
    if (!At) return;
    Pointer.Moved(At->X, At->Y);
    if (!Options.Replayable) HandAt(At->X, At->Y);
  }

  // The clipboard's text, typed as keys as the keyboard has room.
  void PasteClipboard() {
    if (char* Text = SDL_GetClipboardText()) {
      StartPaste(Text);
      SDL_free(Text);
    }
  }

  void ToggleFullscreen() {
    const bool IsFullscreen = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(Window, IsFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Pacing.Invalidate();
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
            Pacing.Invalidate();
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
        FeedMouse(Event.button.x, Event.button.y);
        DeviceButton(Button, Event.type == SDL_MOUSEBUTTONDOWN, true);
        break;
      }
      case SDL_KEYDOWN: {
        const SDL_Keycode Key = Event.key.keysym.sym;
        const bool Alt = (Event.key.keysym.mod & KMOD_ALT) != 0;
        if (Alt && (Key == SDLK_RETURN || Key == SDLK_KP_ENTER)) {
          if (!Event.key.repeat) ToggleFullscreen();
          break;
        }
        if (IsPasteKey(Event.key.keysym)) {
          if (!Event.key.repeat) PasteClipboard();
          break;
        }
        if (const DosKey* Named = DosKeyForSdlKey(Key)) PushKey(*Named);
        break;
      }
      case SDL_TEXTINPUT: {
        // Printable characters come as text, so the keyboard layout applies.
        size_t I = 0;
        const char* Text = Event.text.text;
        while (Text[I] != '\0') PushTyped(NextUtf8(Text, I));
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
  uint32_t Colours[16] = {};   // the palette as ARGB
  int64_t Paced = 0;           // replayable: the clock the program sees
  std::deque<HeldEvent> Held;  // replayable: input not yet fed
  AudioState Audio;
  bool AudioTried = false;
  SDL_AudioDeviceID AudioDevice = 0;
};

}  // namespace

std::unique_ptr<Host> MakeSdlHost(const SdlHostOptions& Options) {
  return std::make_unique<SdlHost>(Options);
}

}  // namespace dravo::platform
