// The web page: the framebuffer drawn into a canvas through the palette,
// the canvas's mouse and keyboard events fed to the mouse driver and the
// keyboard queue with the same codes as the real window, and the speaker as
// a Web Audio square wave. This is the only file that includes emscripten.
//
// The program runs as one long call that the browser must get back from
// while it waits: built with ASYNCIFY, every wait sleeps in
// dravo_web_sleep, which unwinds the program's stack, returns to the browser
// and rewinds when its timer fires or an event wakes it. Events arrive only
// while the program sleeps, so the callbacks below act on them at once, as
// the real window does when it takes in its events at a wait. A wait for a
// key sleeps until an event comes; an idle program costs one wake-up a clock
// tick.
//
// Between clock ticks the page shows the pointer where the hand is
// (hand_pointer.h): a mouse move wakes a clock-tick wait, which presents at
// most once a display frame. "?pointer-rate=tick" in the page's address
// shows only what the program draws.
//
// The browser's paste event (Ctrl+V, Ctrl+Shift+V, Shift+Insert) types the
// clipboard's first line as keys (paste_feed.h).
//
// "?frame-log" in the address keeps a line for every frame shown in
// Module.dravoFrameLog, as DRAVO_FRAME_LOG writes them for the window:
// wall-clock microseconds (the page's clock, performance.timeOrigin plus
// performance.now()) and the pointer image's top-left. The pointer's
// benchmark reads it (bench/web_pointer_rate.py).
//
// The page (web/index.html) lays the canvas out (a whole-number scale that
// fits) and may set these hooks on Module: dravoEnded(status),
// dravoPrinted(url, name) and dravoToggleFullscreen().
#include "hosts/host_web.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dravo/graphics/graph.h"
#include "dravo/machine/machine.h"
#include "dravo/machine/printer.h"
#include "graphics/graph_internal.h"
#include "hosts/display_host.h"
#include "hosts/dom_keys.h"
#include "hosts/frame_fit.h"
#include "hosts/typed_text.h"

// The JavaScript side. clang-format does not know JavaScript: keep it out.
// clang-format off

// Sleeps for up to Ms milliseconds: back to the browser until the timer
// fires or an event calls Module.dravoWake. The wake-up is deferred to a
// microtask so the program never resumes inside an event callback.
EM_JS(void, dravo_web_sleep, (int Ms), {
  Asyncify.handleSleep(function(wakeUp) {
    var done = false;
    var timer = 0;
    var wake = function() {
      if (done) return;
      done = true;
      clearTimeout(timer);
      Module.dravoWake = null;
      wakeUp();
    };
    timer = setTimeout(wake, Ms);
    Module.dravoWake = function() { Promise.resolve().then(wake); };
  });
});

EM_JS(void, dravo_web_wake, (), {
  if (Module.dravoWake) Module.dravoWake();
});

// Copies Width x Height RGBA pixels onto the canvas.
EM_JS(void, dravo_web_put_frame, (const char* Selector, const void* Pixels, int Width, int Height), {
  if (!Module.dravoContext) {
    var canvas = document.querySelector(UTF8ToString(Selector));
    if (!canvas) return;
    Module.dravoContext = canvas.getContext('2d', {alpha: false});
  }
  var bytes = new Uint8ClampedArray(HEAPU8.buffer, Pixels, Width * Height * 4);
  Module.dravoContext.putImageData(new ImageData(bytes, Width, Height), 0, 0);
});

EM_JS(void, dravo_web_show_cursor, (const char* Selector, int Shown), {
  var canvas = document.querySelector(UTF8ToString(Selector));
  if (canvas) canvas.style.cursor = Shown ? 'default' : 'none';
});

// The speaker: one square-wave oscillator through a gain. The audio context
// is suspended during silence so an idle page runs no audio thread.
EM_JS(void, dravo_web_tone, (int Hz), {
  var a = Module.dravoAudio;
  if (!a) {
    if (Hz <= 0) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    var context = new Context();
    var osc = context.createOscillator();
    var gain = context.createGain();
    osc.type = 'square';
    gain.gain.value = 0;
    osc.connect(gain);
    gain.connect(context.destination);
    osc.start();
    a = Module.dravoAudio = {context: context, osc: osc, gain: gain};
  }
  var now = a.context.currentTime;
  if (Hz > 0) {
    a.osc.frequency.setValueAtTime(Math.min(Hz, a.context.sampleRate / 2), now);
    a.gain.gain.setValueAtTime(0.09, now);
    if (a.context.state !== 'running') a.context.resume();
  } else {
    a.gain.gain.setValueAtTime(0, now);
    if (a.context.state === 'running') a.context.suspend();
  }
});

// Offers Length bytes as a download named Name through the page's
// dravoPrinted hook (or a plain link when the page has none).
EM_JS(void, dravo_web_offer_download, (const void* Bytes, int Length, const char* Name), {
  var name = UTF8ToString(Name);
  var blob = new Blob([HEAPU8.slice(Bytes, Bytes + Length)], {type: 'text/plain'});
  if (Module.dravoPrintUrl) URL.revokeObjectURL(Module.dravoPrintUrl);
  var url = Module.dravoPrintUrl = URL.createObjectURL(blob);
  if (Module.dravoPrinted) {
    Module.dravoPrinted(url, name);
  } else {
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.click();
  }
});

EM_JS(void, dravo_web_toggle_fullscreen, (), {
  if (Module.dravoToggleFullscreen) Module.dravoToggleFullscreen();
});

// The browser's paste events on the page: the text is kept for the program's
// next wait, which it wakes.
EM_JS(void, dravo_web_listen_paste, (int On), {
  if (Module.dravoPasteListener) {
    document.removeEventListener('paste', Module.dravoPasteListener);
    Module.dravoPasteListener = null;
  }
  if (!On) return;
  Module.dravoPasteListener = function(event) {
    var data = event.clipboardData || window.clipboardData;
    if (!data) return;
    Module.dravoPasted = data.getData('text') || "";
    event.preventDefault();
    if (Module.dravoWake) Module.dravoWake();
  };
  document.addEventListener('paste', Module.dravoPasteListener);
});

// The text pasted since the last call (UTF-8, to be freed), or null.
EM_JS(char*, dravo_web_take_paste, (), {
  var text = Module.dravoPasted;
  Module.dravoPasted = null;
  return text == null ? 0 : stringToNewUTF8(text);
});

// The page's address asks for the pointer to move only once a clock tick.
EM_JS(int, dravo_web_pointer_at_tick_rate, (), {
  try {
    return new URLSearchParams(location.search).get('pointer-rate') === 'tick' ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// The page's address asks for the frame log: it starts empty.
EM_JS(int, dravo_web_frame_log_wanted, (), {
  try {
    if (!new URLSearchParams(location.search).has('frame-log')) return 0;
  } catch (e) {
    return 0;
  }
  Module.dravoFrameLog = [];
  return 1;
});

EM_JS(void, dravo_web_log_frame, (int X, int Y), {
  var micros = Math.round((performance.timeOrigin + performance.now()) * 1000);
  Module.dravoFrameLog.push(micros + ' ' + X + ' ' + Y);
});

EM_JS(void, dravo_web_ended, (int Status), {
  if (Module.dravoEnded) Module.dravoEnded(Status);
});

// clang-format on

namespace dravo::platform {

namespace {

constexpr int LongestSleepMs = 1000;  // one sleep at most; events wake a key wait sooner

class WebHost;
WebHost* TheWebHost = nullptr;  // the host the event callbacks feed

class WebHost final : public DisplayHost {
 public:
  WebHost() : Start(emscripten_get_now()) {
    // The browser has accelerated the cursor already, as the desktop has for
    // the real window: the pointer stands where the hand put it.
    Machine().PointerAcceleration = false;
    Rate = dravo_web_pointer_at_tick_rate() ? PointerRate::Tick : PointerRate::Display;
    WatchFrames = dravo_web_frame_log_wanted() != 0;
    TheWebHost = this;
  }

  ~WebHost() override {
    CloseDisplay();
    SetTone(0);
    if (TheWebHost == this) TheWebHost = nullptr;
  }

  bool OpenDisplay(int Width, int Height, std::string& Error) override {
    CloseDisplay();
    if (emscripten_set_canvas_element_size(WebCanvasSelector, Width, Height) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
      Error =
          std::string("no display available (the page has no canvas ") + WebCanvasSelector + ")";
      return false;
    }
    FrameWidth = Width;
    FrameHeight = Height;
    Pixels.assign(size_t(Width) * size_t(Height), 0);
    // The canvas wants RGBA bytes in memory order: 0xAABBGGRR as a word.
    for (int I = 0; I < 16; ++I) {
      const uint32_t Rgb = Palette[I];
      Colours[I] = 0xFF000000u | (Rgb & 0xFF) << 16 | (Rgb & 0xFF00) | (Rgb >> 16 & 0xFF);
    }
    emscripten_set_mousemove_callback(WebCanvasSelector, nullptr, false, OnMouse);
    emscripten_set_mousedown_callback(WebCanvasSelector, nullptr, false, OnMouse);
    // A release counts wherever the hand lets go, also off the canvas.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, OnKey);
    dravo_web_listen_paste(1);
    Open = true;
    CursorShown = true;
    UpdateCursorVisibility();
    Pacing.Invalidate();
    Present();
    return true;
  }

  void CloseDisplay() override {
    if (!Open) return;
    emscripten_html5_remove_all_event_listeners();
    dravo_web_listen_paste(0);
    dravo_web_show_cursor(WebCanvasSelector, 1);
    Open = false;
  }

  int64_t NowMicros() override {
    return static_cast<int64_t>(std::llround((emscripten_get_now() - Start) * 1000.0));
  }

  void WaitUntil(int64_t Until, WaitKind Kind) override {
    const bool Short = PresentPacing::ShortWait(Kind, Until, NowMicros());
    EnteringWait(Kind, Short);
    for (;;) {
      if (Kind == WaitKind::Input) TakeInInput();
      const int64_t Now = NowMicros();
      PresentAtWait(Short, Now);
      if (Now >= Until) return;
      // Rounded up: a timer that fires early would only bring another sleep.
      const int64_t Block = BlockLimit(Until - Now, Now);
      Sleep(static_cast<int>(std::min<int64_t>((Block + 999) / 1000, LongestSleepMs)),
            Kind == WaitKind::Input);
    }
  }

  void WaitForKey() override {
    const uint64_t KeysBefore = KeysTaken();
    EnteringWait(WaitKind::Input, false, true);
    for (;;) {
      TakeInInput();
      PresentAtWait(false, NowMicros());
      if (KeysTaken() != KeysBefore) return;
      Sleep(LongestSleepMs, true);
    }
  }

  // The browser cannot move the user's cursor: the driver keeps the position
  // the program set until the hand moves the mouse again.
  void MoveHostCursor(int X, int Y) override { ProgramMovedPointer(X, Y); }

  void SetTone(int Hz) override { dravo_web_tone(std::max(Hz, 0)); }

 private:
  void Sleep(int Ms, bool ForInput) {
    AtInputWait = ForInput;
    dravo_web_sleep(std::max(Ms, 1));
    AtInputWait = false;
  }

  // At a wait for input: the mouse's latest position and the releases of
  // presses the program has seen go to the driver, and a page just printed
  // is offered for download.
  void TakeInInput() {
    if (char* Text = dravo_web_take_paste()) {
      StartPaste(Text);
      std::free(Text);
    }
    FeedPaste();
    SettleMouse();
    UpdateCursorVisibility();
    OfferPrintedPages();
  }

  bool DisplayReady() const override { return Open; }

  void ShowFrame(const Framebuffer& Frame) override {
    if (Frame.Pixels && Frame.Width == FrameWidth && Frame.Height == FrameHeight) {
      ConvertFrame(Frame, Colours, Pixels.data(), size_t(FrameWidth) * 4);
      dravo_web_put_frame(WebCanvasSelector, Pixels.data(), FrameWidth, FrameHeight);
    }
  }

  void ShowHostCursor(bool Shown) override {
    dravo_web_show_cursor(WebCanvasSelector, Shown ? 1 : 0);
  }

  void FrameShown(FramePoint Pointer) override { dravo_web_log_frame(Pointer.X, Pointer.Y); }

  // The printer writes whole pages between two waits for input: when lines
  // were printed since the last offer, the file so far is offered.
  void OfferPrintedPages() {
    if (PrintedLines() == OfferedLines) return;
    OfferedLines = PrintedLines();
    const std::string& File =
        Machine().PrinterFile.empty() ? std::string(DefaultPrinterFile) : Machine().PrinterFile;
    std::ifstream In(File, std::ios::binary);
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    if (Bytes.empty()) return;
    const size_t Slash = File.find_last_of('/');
    const std::string Name = Slash == std::string::npos ? File : File.substr(Slash + 1);
    dravo_web_offer_download(Bytes.data(), static_cast<int>(Bytes.size()), Name.c_str());
  }

  // A canvas position (CSS pixels) to a framebuffer pixel, through the size
  // the page gave the canvas.
  void FeedMouse(long CanvasX, long CanvasY) {
    double W = 0, H = 0;
    if (emscripten_get_element_css_size(WebCanvasSelector, &W, &H) != EMSCRIPTEN_RESULT_SUCCESS)
      return;
    const FrameRect Dest{0, 0, static_cast<int>(std::lround(W)), static_cast<int>(std::lround(H))};
    if (Dest.W <= 0 || Dest.H <= 0) return;
    const FramePoint At = AreaToFrame(static_cast<int>(CanvasX), static_cast<int>(CanvasY), Dest,
                                      FrameWidth, FrameHeight);
    Pointer.Moved(At.X, At.Y);
    HandAt(At.X, At.Y);
  }

  bool HandleMouse(int Type, const EmscriptenMouseEvent& Event) {
    if (Type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      FeedMouse(Event.targetX, Event.targetY);
      // A clock-tick wait shows the pointer where the hand went.
      if (PointerFrameWaiting()) dravo_web_wake();
      return false;
    }
    // DOM buttons: 0 left, 1 middle, 2 right.
    const int Button = Event.button == 0 ? 0 : Event.button == 2 ? 1 : Event.button == 1 ? 2 : -1;
    if (Button < 0) return false;
    const bool Down = Type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    // A release may come from off the canvas: its position is not the mouse's.
    if (Down) FeedMouse(Event.targetX, Event.targetY);
    DeviceButton(Button, Down, Down);
    dravo_web_wake();
    return Down;  // no text selection or focus change on a press over the canvas
  }

  bool HandleKey(const EmscriptenKeyboardEvent& Event) {
    const char* Name = Event.key;
    if (Event.altKey && std::strcmp(Name, "Enter") == 0) {
      if (!Event.repeat) dravo_web_toggle_fullscreen();
      return true;
    }
    // The browser's own shortcuts stay the browser's (AltGr, which reads as
    // Ctrl+Alt on some systems, still types).
    if ((Event.ctrlKey && !Event.altKey) || Event.metaKey) return false;
    // Shift+Insert pastes: the browser turns it into a paste event.
    if (Event.shiftKey && std::strcmp(Name, "Insert") == 0) return false;
    if (const DosKey* Named = DosKeyForDomKey(Name)) {
      PushKey(*Named);
      dravo_web_wake();
      return true;
    }
    // A printable key names the one character it types.
    size_t I = 0;
    const char32_t C = NextUtf8(Name, I);
    if (C == 0 || Name[I] != '\0') return false;
    if (Cp437FromUnicode(C)) {
      PushTyped(C);
      dravo_web_wake();
    }
    return true;
  }

  static EM_BOOL OnMouse(int Type, const EmscriptenMouseEvent* Event, void*) {
    return TheWebHost && TheWebHost->Open && TheWebHost->HandleMouse(Type, *Event);
  }

  static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* Event, void*) {
    return TheWebHost && TheWebHost->Open && TheWebHost->HandleKey(*Event);
  }

  double Start;       // emscripten_get_now() when the program started
  bool Open = false;  // the canvas is ours
  int FrameWidth = 0, FrameHeight = 0;
  uint32_t Colours[16] = {};     // the palette as canvas pixels
  std::vector<uint32_t> Pixels;  // the frame in canvas pixels
  uint64_t OfferedLines = 0;     // PrintedLines() when the printout was last offered
};

}  // namespace

std::unique_ptr<Host> MakeWebHost() {
  return std::make_unique<WebHost>();
}

void ReportEndToPage(int Status) {
  dravo_web_ended(Status);
}

}  // namespace dravo::platform
