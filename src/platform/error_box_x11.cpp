/*
 * Shows a modal error message in a bare Xlib window and returns once the user has dismissed it.
 * The text is split into lines, the lines are measured to size the box, and the window is then
 * created at that fixed size. An event loop paints the box on exposure and waits for a closing
 * key, click or window manager request. One ErrorBox value carries the geometry and the X handles
 * through all these steps, and its layout must be complete before the window exists. Drawing goes
 * straight to the window, so each exposure repaints everything.
 */
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/x11_display.h"

namespace platform {
namespace {

using x11::AtomNamed;
using x11::Connection;

constexpr int kMargin = 16;
constexpr int kSignSize = 32;
// The text starts at 16 + 32 + 16 = 64 pixels, one margin to the right of the sign.
constexpr int kTextLeft = kMargin + kSignSize + kMargin;
constexpr int kMinimumWidth = 240;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

// Colours are written as 0xRRGGBB and go through PixelOf or TextColour before X can draw with
// them.
constexpr std::uint32_t kFace = 0xF0F0F0;
constexpr std::uint32_t kSignRed = 0xD32F2F;
constexpr std::uint32_t kSignCross = 0xFFFFFF;
constexpr std::uint32_t kButtonBorder = 0x0078D7;
constexpr std::uint32_t kText = 0x000000;

// An area in window coordinates, where the right and bottom edges lie just outside.
struct Rectangle {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  // Half-open on both axes: a button at left 82 with width 75 holds x from 82 to 156, so 157 is
  // already outside.
  bool Holds(int x, int y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
};

// Holds plain X handles and has no destructor: ShowErrorBox creates the window, the GC and the
// draw and releases them itself. The font may be null, which Lay and DrawButton allow for in their
// heights.
struct ErrorBox {
  Window window = None;
  GC gc = nullptr;
  XftDraw* draw = nullptr;
  XftFont* font = nullptr;
  XftColor textColour{};
  std::vector<std::string> lines;
  int lineHeight = 0;
  int width = 0;
  int height = 0;
  Rectangle button;
};

// Gives at least one line, even for an empty text, and keeps empty lines: "a\n\nb" becomes "a", ""
// and "b", and a trailing newline adds an empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The sign beside the message, its text to the right, the button centred below both.
void Lay(ErrorBox& box) {
  const int screenWidth = DisplayWidth(Connection(), DefaultScreen(Connection()));
  int textWidth = 0;
  for (const std::string& line : box.lines) {
    textWidth = std::max(textWidth, x11::TextWidth(box.font, line));
  }
  // Two pixels of leading are added to the font's own height; without a font a fixed 14 keeps the
  // layout usable.
  box.lineHeight = box.font != nullptr ? box.font->ascent + box.font->descent + 2 : 14;
  const int textHeight = box.lineHeight * static_cast<int>(box.lines.size());
  // The screen width is applied last, so it wins over the minimum. A text 100 pixels wide needs 64
  // + 100 + 16 = 180 and gets 240; a line too long for the screen is cut off, since nothing wraps
  // it.
  box.width = std::min(std::max(kTextLeft + textWidth + kMargin, kMinimumWidth), screenWidth);
  // The taller of sign and text decides where the button goes. One line of 14 pixels leaves the
  // sign's 32 in charge: content ends at 48, the button starts at 64 and the box is 64 + 23 + 16 =
  // 103 high.
  const int contentBottom = kMargin + std::max(kSignSize, textHeight);
  box.button = {(box.width - kButtonWidth) / 2, contentBottom + kMargin, kButtonWidth,
                kButtonHeight};
  box.height = box.button.top + kButtonHeight + kMargin;
}

// Centres a short text on the sign: one line of 14 pixels starts at 16 + (32 - 14) / 2 = 25. Text
// taller than the sign would give a negative offset, so it starts at the margin instead.
int TextTop(const ErrorBox& box) {
  const int textHeight = box.lineHeight * static_cast<int>(box.lines.size());
  return kMargin + std::max(0, (kSignSize - textHeight) / 2);
}

void DrawErrorSign(const ErrorBox& box) {
  Display* display = Connection();
  XSetForeground(display, box.gc, x11::PixelOf(kSignRed));
  // X measures arc angles in 64ths of a degree, so 360 * 64 is the full circle.
  XFillArc(display, box.window, box.gc, kMargin, kMargin, kSignSize, kSignSize, 0, 360 * 64);
  XSetForeground(display, box.gc, x11::PixelOf(kSignCross));
  XSetLineAttributes(display, box.gc, 3, LineSolid, CapRound, JoinRound);
  // The cross runs from 26 to 37 while the sign covers pixels 16 to 47, which leaves ten pixels
  // free on either side.
  const int near = kMargin + 10;
  const int far = kMargin + kSignSize - 11;
  XDrawLine(display, box.window, box.gc, near, near, far, far);
  XDrawLine(display, box.window, box.gc, near, far, far, near);
  // The GC is shared with DrawButton, whose border would otherwise come out three pixels thick.
  XSetLineAttributes(display, box.gc, 1, LineSolid, CapButt, JoinMiter);
}

void DrawButton(const ErrorBox& box) {
  Display* display = Connection();
  const Rectangle& button = box.button;
  XSetForeground(display, box.gc, x11::PixelOf(0xE1E1E1));
  XFillRectangle(display, box.window, box.gc, button.left, button.top, button.width, button.height);
  XSetForeground(display, box.gc, x11::PixelOf(kButtonBorder));
  // XDrawRectangle covers one pixel more than the width and height it is given, so one is taken
  // off each to keep the border inside the filled area.
  XDrawRectangle(display, box.window, box.gc, button.left, button.top, button.width - 1,
                 button.height - 1);
  const std::string caption = "OK";
  const int captionHeight = box.font != nullptr ? box.font->ascent + box.font->descent : 0;
  x11::DrawText(box.draw, box.textColour, box.font,
                button.left + (button.width - x11::TextWidth(box.font, caption)) / 2,
                button.top + (button.height - captionHeight) / 2, caption);
}

// Clears first because text is drawn over what is there; a repeated exposure would otherwise
// thicken its smoothed edges.
void Draw(const ErrorBox& box) {
  XClearWindow(Connection(), box.window);
  DrawErrorSign(box);
  int top = TextTop(box);
  for (const std::string& line : box.lines) {
    x11::DrawText(box.draw, box.textColour, box.font, kTextLeft, top, line);
    top += box.lineHeight;
  }
  DrawButton(box);
}

// A dialog of fixed size, owned by the splash, centred on the screen like the splash.
Window CreateBoxWindow(const ErrorBox& box, const std::string& caption) {
  Display* display = Connection();
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = x11::PixelOf(kFace);
  // RunUntilClosed depends on exactly these events; a kind left out of the mask would not reach
  // its loop.
  attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask;
  const int left = (DisplayWidth(display, screen) - box.width) / 2;
  const int top = (DisplayHeight(display, screen) - box.height) / 2;
  const Window window = XCreateWindow(display, RootWindow(display, screen), left, top, box.width,
                                      box.height, 0, CopyFromParent, InputOutput, CopyFromParent,
                                      CWBackPixel | CWEventMask, &attributes);
  x11::SetWindowTitle(window, caption);
  x11::SetWindowClass(window, "leafwright", "Leafwright");
  // Lets the window manager keep the box above the splash; without a splash the box stands alone.
  if (x11::SplashWindow() != None) XSetTransientForHint(display, window, x11::SplashWindow());
  Atom deleteWindow = AtomNamed("WM_DELETE_WINDOW");
  // With this protocol a close request arrives as a ClientMessage. Without it the window manager
  // may cut the whole X connection instead.
  XSetWMProtocols(display, window, &deleteWindow, 1);
  const Atom dialogType = AtomNamed("_NET_WM_WINDOW_TYPE_DIALOG");
  // Format 32 means an array of C longs to Xlib, whatever their size, and an Atom is of that type,
  // so its address can be passed as it is.
  XChangeProperty(display, window, AtomNamed("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialogType), 1);
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = PPosition | PMinSize | PMaxSize;
  hints->x = left;
  hints->y = top;
  // Equal minimum and maximum sizes are how a window tells the window manager that it cannot be
  // resized.
  hints->min_width = hints->max_width = box.width;
  hints->min_height = hints->max_height = box.height;
  XSetWMNormalHints(display, window, hints);
  XFree(hints);
  return window;
}

// Index 0 asks for the key's unshifted symbol, so a held Shift or Caps Lock makes no difference.
bool ClosesTheBox(XKeyEvent& key) {
  const KeySym symbol = XLookupKeysym(&key, 0);
  return symbol == XK_Return || symbol == XK_KP_Enter || symbol == XK_Escape;
}

// Runs until Enter, Escape, a click on OK or the window manager's close ends it. The splash,
// uncovered meanwhile, is drawn again as it needs.
void RunUntilClosed(ErrorBox& box) {
  Display* display = Connection();
  const Atom deleteWindow = AtomNamed("WM_DELETE_WINDOW");
  bool focused = false;
  bool buttonHeld = false;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    // A count above zero announces further exposures of the same series; waiting for the last one
    // paints the window once.
    if (event.type == Expose && event.xexpose.count == 0) {
      if (event.xexpose.window == box.window) {
        Draw(box);
        // Focus is taken at the first exposure and not after mapping, because X reports an error
        // for a window that is not viewable yet. Doing it once avoids pulling the focus back at
        // later exposures.
        if (!focused) XSetInputFocus(display, box.window, RevertToParent, CurrentTime);
        focused = true;
      } else if (event.xexpose.window == x11::SplashWindow()) {
        x11::DrawSplash();
      }
    } else if (event.type == KeyPress && event.xkey.window == box.window) {
      if (ClosesTheBox(event.xkey)) return;
    } else if (event.type == ButtonPress && event.xbutton.button == Button1) {
      // Remembers whether the press began on OK. The box closes only if the release is there too,
      // so sliding off the button cancels the click.
      buttonHeld = box.button.Holds(event.xbutton.x, event.xbutton.y);
    } else if (event.type == ButtonRelease && event.xbutton.button == Button1) {
      if (buttonHeld && box.button.Holds(event.xbutton.x, event.xbutton.y)) return;
      buttonHeld = false;
    } else if (event.type == ClientMessage && event.xclient.window == box.window &&
               static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
      return;
    }
  }
}

}  // namespace

// Blocks until the box is closed. The order matters: Lay needs the font and the lines, the window
// needs the size from Lay, and the GC and the draw need the window.
void ShowErrorBox(const std::string& text, const std::string& caption) {
  Display* display = Connection();
  const int screen = DefaultScreen(display);
  ErrorBox box;
  box.font = x11::OpenFont("sans:pixelsize=12");
  box.textColour = x11::TextColour(kText);
  box.lines = SplitLines(text);
  Lay(box);
  box.window = CreateBoxWindow(box, caption);
  box.gc = XCreateGC(display, box.window, 0, nullptr);
  box.draw = XftDrawCreate(display, box.window, DefaultVisual(display, screen),
                           DefaultColormap(display, screen));
  XMapRaised(display, box.window);
  RunUntilClosed(box);
  // The draw and the GC go before the window they were made for.
  XftDrawDestroy(box.draw);
  XFreeGC(display, box.gc);
  XDestroyWindow(display, box.window);
  // Sends the queued requests and waits until the server has handled them, so the box is gone when
  // the caller carries on.
  XSync(display, False);
}

}  // namespace platform
