/*
 * Shows a designer session in an SDL window and feeds it the user's input. Run waits for an event,
 * handles all that are queued, then lets Frame paint the form and copy its pixels to the window,
 * so a burst of input costs one frame. Handle and Key turn SDL events into session calls. The
 * modifier keys and the mark for a full repaint are kept between events, and the loop ends once
 * quit_ is set.
 */
#include "window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "frametimes.h"

namespace kelvra::designer {
namespace {

// Each KMOD mask covers the left and the right key, so either one sets the flag.
vcl::TShiftState ShiftOf(Uint16 mod) {
  vcl::TShiftState s;
  if (mod & KMOD_SHIFT) s << vcl::ssShift;
  if (mod & KMOD_CTRL) s << vcl::ssCtrl;
  if (mod & KMOD_ALT) s << vcl::ssAlt;
  return s;
}

// Returns false for other buttons, such as the side ones, and leaves `button` unset, so callers
// must test the result before using it.
bool Button(std::uint8_t sdl, vcl::TMouseButton& button) {
  switch (sdl) {
    case SDL_BUTTON_LEFT: button = vcl::mbLeft; return true;
    case SDL_BUTTON_RIGHT: button = vcl::mbRight; return true;
    case SDL_BUTTON_MIDDLE: button = vcl::mbMiddle; return true;
    default: return false;
  }
}

constexpr int kScrollStep = 32;  // document units per wheel notch or arrow key

class Window {
 public:
  Window(DesignerSession& session, const WindowOptions& options) : session_(session), options_(options) {}
  ~Window() {
    // The window goes before the video subsystem it belongs to.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int Run() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("the display cannot be opened");
    vcl::TForm& form = session_.Form();
    window_ = SDL_CreateWindow(form.Caption().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, form.Width(),
                               form.Height(), 0);
    if (window_ == nullptr) return Fail("the window cannot be made");
    // Typed characters come as SDL_TEXTINPUT events, which SDL sends only while text input is on.
    SDL_StartTextInput();
    form.Invalidate();
    fullPending_ = true;
    while (!quit_) {
      SDL_Event e;
      // Sleeps until something happens. The inner loop then empties the queue before painting, so
      // ten queued mouse moves lead to ten MouseMove calls but one frame.
      if (!SDL_WaitEvent(&e)) return Fail("waiting for input failed");
      bool moved = false;
      do {
        moved |= e.type == SDL_MOUSEMOTION;
        Handle(e);
      } while (!quit_ && SDL_PollEvent(&e));
      // A frame counts as a drag step if the batch held a mouse move and the session is still
      // dragging once the batch is done.
      Frame(moved && session_.Dragging());
    }
    if (options_.frameTimes) std::fputs(times_.Report().c_str(), stdout);
    return 0;
  }

 private:
  int Fail(const char* what) {
    std::fprintf(stderr, "kelvra-designer: %s: %s\n", what, SDL_GetError());
    return 1;
  }

  void Handle(const SDL_Event& e) {
    vcl::TMouseButton button;
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_MOUSEMOTION: session_.MouseMove(e.motion.x, e.motion.y, ShiftOf(mods_)); break;
      case SDL_MOUSEBUTTONDOWN:
        if (Button(e.button.button, button)) session_.MouseDown(button, e.button.x, e.button.y, ShiftOf(mods_));
        break;
      case SDL_MOUSEBUTTONUP:
        if (Button(e.button.button, button)) session_.MouseUp(button, e.button.x, e.button.y, ShiftOf(mods_));
        break;
      case SDL_MOUSEWHEEL:
        if (mods_ & KMOD_CTRL) {
          session_.Zoom(e.wheel.y > 0 ? 1 : -1);
        } else if (mods_ & KMOD_SHIFT) {
          session_.Scroll(-e.wheel.y * kScrollStep, 0);
        } else {
          // SDL counts a wheel turn away from the user as positive, so y is negated: one notch up
          // gives Scroll(0, -32), the same as the Up key.
          session_.Scroll(e.wheel.x * kScrollStep, -e.wheel.y * kScrollStep);
        }
        break;
      case SDL_TEXTINPUT:
        // Keeps a Ctrl shortcut from also typing its character.
        if (!(mods_ & KMOD_CTRL)) {
          for (const char* c = e.text.text; *c != 0; ++c) session_.Type(*c);
        }
        break;
      case SDL_KEYDOWN:
        // Stored before Key runs, so the events that follow see the modifiers as of this key
        // press.
        mods_ = e.key.keysym.mod;
        Key(e.key.keysym);
        break;
      case SDL_KEYUP: mods_ = e.key.keysym.mod; break;
      default: break;
    }
  }

  void Key(const SDL_Keysym& key) {
    // The letter and zoom keys act only with Ctrl; without it their characters reach the session
    // as text input.
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    std::string error;
    switch (key.sym) {
      case SDLK_z: if (ctrl) session_.Undo(); break;
      case SDLK_y: if (ctrl) session_.Redo(); break;
      case SDLK_q: if (ctrl) quit_ = true; break;
      case SDLK_s:
        if (ctrl && !session_.Save(options_.savePath, error)) std::fprintf(stderr, "kelvra-designer: %s\n", error.c_str());
        break;
      case SDLK_o:
        // Saving and reopening use the same path. A failure is printed and the window stays open.
        if (ctrl && !session_.Reopen(options_.savePath, error)) {
          std::fprintf(stderr, "kelvra-designer: %s\n", error.c_str());
        }
        break;
      // key.sym names the key without Shift, so on a layout where plus is Shift and equals, Ctrl++
      // arrives as SDLK_EQUALS.
      case SDLK_EQUALS: case SDLK_PLUS: case SDLK_KP_PLUS: if (ctrl) session_.Zoom(1); break;
      case SDLK_MINUS: case SDLK_KP_MINUS: if (ctrl) session_.Zoom(-1); break;
      case SDLK_F2: session_.ToggleDesign(); break;
      case SDLK_F5:
        session_.Form().Invalidate();
        fullPending_ = true;
        break;
      case SDLK_LEFT: session_.Scroll(-kScrollStep, 0); break;
      case SDLK_RIGHT: session_.Scroll(kScrollStep, 0); break;
      case SDLK_UP: session_.Scroll(0, -kScrollStep); break;
      case SDLK_DOWN: session_.Scroll(0, kScrollStep); break;
      case SDLK_BACKSPACE: session_.Backspace(); break;
      case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_ESCAPE: session_.EndTyping(); break;
      default: break;
    }
  }

  // Paints what the input marked and hands the whole picture to the display: the view
  // also draws on the surface straight from its input (the rubber band of a drag, the
  // ruler's markers), so no smaller area is known to hold every change.
  void Frame(bool dragStep) {
    vcl::TForm& form = session_.Form();
    // Taken before painting, so the time covers the paint, the pixel conversion and the hand-over
    // to the display.
    const auto start = std::chrono::steady_clock::now();
    session_.Paint();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // Without a surface no time is recorded and fullPending_ stays set, so the next completed
    // frame still counts as the full one.
    if (surface == nullptr) return;
    // The smaller of the two sizes keeps the copy inside both pictures.
    const int w = std::min(surface->w, form.Width()), h = std::min(surface->h, form.Height());
    SDL_LockSurface(surface);
    // The form's rows lie one after another from row 0 at four bytes a pixel, so a width of 800
    // makes a row of 3200 bytes. The surface has its own format and row length, which is why both
    // are passed.
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, form.ScanLine(0), form.Width() * 4, surface->format->format,
                      surface->pixels, surface->pitch);
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    times_.Add(fullPending_, dragStep, took.count());
    fullPending_ = false;
  }

  // Held by reference, as are the options, so both must outlive the window.
  DesignerSession& session_;
  const WindowOptions& options_;
  SDL_Window* window_ = nullptr;
  FrameTimes times_;
  // The modifiers as of the event being handled. SDL_GetModState() reports them as of the
  // newest event read from the display, which on a busy machine can be a release that
  // comes after the event in hand: Ctrl++ would then type "+" instead of zooming.
  Uint16 mods_ = KMOD_NONE;
  bool quit_ = false;
  bool fullPending_ = false;  // the next frame paints the whole form
};

}  // namespace

// Returns once the window is closed, with 0, or with 1 after a failure.
int RunWindow(DesignerSession& session, const WindowOptions& options) {
  Window window(session, options);
  return window.Run();
}

}  // namespace kelvra::designer
