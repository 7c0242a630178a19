/*
 * Opens the connection to the X server and wraps the Xlib and Xft calls that windows need: atoms,
 * properties, titles, colours and text. OpenDesktop must succeed before any helper that talks to
 * the server is used, because they share the one display pointer it sets. Colours are passed as
 * 0xRRGGBB, and text is measured and drawn under the same encoding test, so that widths match what
 * appears.
 */
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "base/utf8.h"
#include "platform/desktop.h"
#include "platform/x11_display.h"

namespace platform {
namespace {

// Null until OpenDesktop connects.
Display* display = nullptr;

// The host's windows may go away between our listing them and reading or asking them; the errors
// that this causes are expected and must not end the program.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

// Text is bytes: drawn as UTF-8 when it is valid UTF-8, else byte by byte, so that no text is cut
// short at a byte that is not UTF-8.
bool IsUtf8(const std::string& text) {
  // Steps by the decoded length, so each test starts on a character boundary; empty text counts as
  // valid.
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = DecodeUtf8At(text, at);
    if (!character.Valid) return false;
    at += character.Length;
  }
  return true;
}

}  // namespace

bool OpenDesktop() {
  const char* name = std::getenv("DISPLAY");
  // The order matters: the library is loaded only when a display is named, and it must be loaded
  // before XOpenDisplay is called.
  if (name == nullptr || *name == '\0' || !LoadX11Library()) return false;
  display = XOpenDisplay(name);
  if (display == nullptr) return false;
  // Replaces Xlib's default handler, which prints the error and exits; the setting holds for the
  // whole process.
  XSetErrorHandler(IgnoreError);
  return true;
}

namespace x11 {

Display* Connection() {
  return display;
}

Atom AtomNamed(const char* name) {
  // False lets the server create the atom when no client has named it yet.
  return XInternAtom(display, name, False);
}

Property ReadProperty(Window window, Atom name, long maxBytes) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long bytesAfter = 0;
  unsigned char* data = nullptr;
  Property property;
  // The request counts units of four bytes, rounded up: a maxBytes of 10 asks for 3 units, so up
  // to 12 bytes can come back.
  const long maxLongs = (maxBytes + 3) / 4;
  if (XGetWindowProperty(display, window, name, 0, maxLongs, False, AnyPropertyType, &type, &format,
                         &count, &bytesAfter, &data) != Success) {
    return property;
  }
  // A property the window does not have is still a Success, with type None and format 0, so
  // neither branch below fills anything.
  property.Type = type;
  property.Format = format;
  if (format == 8) {
    property.Bytes.assign(reinterpret_cast<const char*>(data), count);
  } else if (format == 32) {
    // Xlib hands over format 32 items as an array of C longs, which are 8 bytes each on 64-bit
    // Linux; reading them as 32-bit integers would split every value.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    property.Items.assign(items, items + count);
  }
  // The buffer belongs to Xlib and its contents have been copied by now.
  if (data != nullptr) XFree(data);
  return property;
}

void SetWindowTitle(Window window, const std::string& title) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
  const int length = static_cast<int>(title.size());
  XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes, length);
  // Window managers that know _NET_WM_NAME prefer it to WM_NAME, so both are set to keep the title
  // the same everywhere.
  XChangeProperty(display, window, AtomNamed("_NET_WM_NAME"), AtomNamed("UTF8_STRING"), 8,
                  PropModeReplace, bytes, length);
}

void SetWindowClass(Window window, const char* instance, const char* className) {
  // XClassHint holds pointers to non-const characters, so the names are copied into strings that
  // outlive the call.
  std::string instanceName = instance;
  std::string classNameText = className;
  XClassHint hint{instanceName.data(), classNameText.data()};
  XSetClassHint(display, window, &hint);
}

unsigned long PixelOf(std::uint32_t rgb) {
  XColor colour{};
  // X channels have 16 bits; multiplying by 0x101 repeats the byte, so 0xFF becomes 0xFFFF and
  // 0x80 becomes 0x8080.
  colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 0x101);
  colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 0x101);
  colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 0x101);
  colour.flags = DoRed | DoGreen | DoBlue;
  const int screen = DefaultScreen(display);
  if (XAllocColor(display, DefaultColormap(display, screen), &colour) == 0) {
    // A colour that cannot be allocated falls back to black.
    return BlackPixel(display, screen);
  }
  return colour.pixel;
}

XftFont* OpenFont(const char* pattern) {
  return XftFontOpenName(display, DefaultScreen(display), pattern);
}

XftColor TextColour(std::uint32_t rgb) {
  const int screen = DefaultScreen(display);
  XRenderColor value{};
  value.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 0x101);
  value.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 0x101);
  value.blue = static_cast<unsigned short>((rgb & 0xFF) * 0x101);
  // Fully opaque, so the channels need no premultiplying by alpha.
  value.alpha = 0xFFFF;
  XftColor colour{};
  XftColorAllocValue(display, DefaultVisual(display, screen), DefaultColormap(display, screen),
                     &value, &colour);
  return colour;
}

void DrawText(XftDraw* draw, const XftColor& colour, XftFont* font, int x, int top,
              const std::string& text) {
  if (font == nullptr) return;  // no font on the system: the window shows without its text
  const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
  const int length = static_cast<int>(text.size());
  // Xft places text by its baseline, while callers give the top: a top of 10 with an ascent of 12
  // draws at 22.
  const int baseline = top + font->ascent;
  if (IsUtf8(text)) {
    XftDrawStringUtf8(draw, &colour, font, x, baseline, bytes, length);
  } else {
    XftDrawString8(draw, &colour, font, x, baseline, bytes, length);
  }
}

int TextWidth(XftFont* font, const std::string& text) {
  if (font == nullptr) return 0;
  const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
  const int length = static_cast<int>(text.size());
  XGlyphInfo extents{};
  if (IsUtf8(text)) {
    XftTextExtentsUtf8(display, font, bytes, length, &extents);
  } else {
    XftTextExtents8(display, font, bytes, length, &extents);
  }
  // The advance, not the inked width, so trailing spaces count and following text can start right
  // there.
  return extents.xOff;
}

}  // namespace x11
}  // namespace platform
