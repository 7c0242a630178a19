/*
 * Builds and paints a small splash window directly with Xlib and Xft on the shared connection.
 * ShowSplash fills one file-wide record in order of dependency: colours, window, graphics context,
 * text resources, icon. It then maps the window and paints it once. DrawSplash works from that
 * record alone, so other X11 code can repaint the splash through it, and it does nothing while no
 * window exists.
 */
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "base/product.h"
#include "platform/desktop.h"
#include "platform/program_icon.h"
#include "platform/splash_layout.h"
#include "platform/x11_display.h"
#include "platform/xpm_image.h"

namespace platform {
namespace {

using x11::Connection;

using namespace splash_layout;

constexpr std::uint32_t kButtonFace = 0xF0F0F0;
constexpr std::uint32_t kButtonShadow = 0xA0A0A0;
constexpr std::uint32_t kButtonHighlight = 0xFFFFFF;
constexpr std::uint32_t kWindowText = 0x000000;

struct Splash {
  Window window = None;
  GC gc = nullptr;
  XftDraw* draw = nullptr;
  XftFont* titleFont = nullptr;
  XftFont* statusFont = nullptr;
  XftColor textColour{};
  unsigned long face = 0;
  unsigned long shadow = 0;
  unsigned long highlight = 0;
  Pixmap icon = None;
};

// Filled by ShowSplash and read by the drawing functions; a window of None means that no splash
// has been created.
Splash splash;

// The icon on the form's face: see-through pixels take the face colour.
Pixmap MakeIcon(Window window) {
  const std::optional<XpmImage> picture = ReadXpmImage(ProgramIconXpm());
  if (!picture) return None;
  Display* display = Connection();
  const int screen = DefaultScreen(display);
  const unsigned int depth = DefaultDepth(display, screen);
  // With 0 bytes per line Xlib works out the row length from the width and the 32-bit padding; the
  // buffer size below relies on it.
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), depth, ZPixmap, 0, nullptr,
                               picture->Width, picture->Height, 32, 0);
  if (image == nullptr) return None;
  // XDestroyImage releases this buffer with free, so it has to come from malloc.
  image->data = static_cast<char*>(std::malloc(image->bytes_per_line * image->height));
  std::vector<unsigned long> pixels;
  // Each palette entry becomes a pixel value once, so the loop below only indexes a table.
  for (const auto& rgb : picture->Palette) pixels.push_back(rgb ? x11::PixelOf(*rgb) : splash.face);
  for (int y = 0; y < picture->Height; ++y) {
    for (int x = 0; x < picture->Width; ++x) {
      XPutPixel(image, x, y, pixels[picture->Pixels[y * picture->Width + x]]);
    }
  }
  const Pixmap icon = XCreatePixmap(display, window, picture->Width, picture->Height, depth);
  // Uses the splash's graphics context, so ShowSplash must have created it before it asks for the
  // icon.
  XPutImage(display, icon, splash.gc, image, 0, 0, 0, 0, picture->Width, picture->Height);
  XDestroyImage(image);
  return icon;
}

Window CreateSplashWindow() {
  Display* display = Connection();
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // no border and no caption bar
  attributes.background_pixel = splash.face;
  attributes.event_mask = ExposureMask;
  // Centred by hand, as a window manager does not place an override-redirect window: on a 1920 x
  // 1080 screen left is (1920 - 367) / 2 = 776 and top is (1080 - 63) / 2 = 508.
  const int left = (DisplayWidth(display, screen) - kClientWidth) / 2;
  const int top = (DisplayHeight(display, screen) - kClientHeight) / 2;
  const Window window = XCreateWindow(display, RootWindow(display, screen), left, top, kClientWidth,
                                      kClientHeight, 0, CopyFromParent, InputOutput, CopyFromParent,
                                      CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  x11::SetWindowTitle(window, "Form1");
  x11::SetWindowClass(window, "Form1", "TForm1");
  const Atom splashType = x11::AtomNamed("_NET_WM_WINDOW_TYPE_SPLASH");
  // Xlib takes format 32 data as an array of longs, which is what an Atom is, so the address of
  // one will do.
  XChangeProperty(display, window, x11::AtomNamed("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&splashType), 1);
  return window;
}

// A lowered frame: a darker line around the client area with a lighter line inside it.
void DrawFrame() {
  Display* display = Connection();
  XSetForeground(display, splash.gc, splash.shadow);
  // XDrawRectangle covers one pixel more than the width and height it is given: this line spans 0
  // to 365 across and 0 to 61 down, and the lighter one, shifted by one, ends at 366 and 62, the
  // last column and row.
  XDrawRectangle(display, splash.window, splash.gc, 0, 0, kClientWidth - 2, kClientHeight - 2);
  XSetForeground(display, splash.gc, splash.highlight);
  XDrawRectangle(display, splash.window, splash.gc, 1, 1, kClientWidth - 2, kClientHeight - 2);
}

}  // namespace

void ShowSplash() {
  Display* display = Connection();
  const int screen = DefaultScreen(display);
  // The colours come first: the window's background and the icon's see-through pixels both read
  // splash.face.
  splash.face = x11::PixelOf(kButtonFace);
  splash.shadow = x11::PixelOf(kButtonShadow);
  splash.highlight = x11::PixelOf(kButtonHighlight);
  splash.window = CreateSplashWindow();
  splash.gc = XCreateGC(display, splash.window, 0, nullptr);
  splash.draw = XftDrawCreate(display, splash.window, DefaultVisual(display, screen),
                              DefaultColormap(display, screen));
  // The title must fit inside the frame: a condensed face where the sans font has one, the plain
  // face elsewhere.
  splash.titleFont = x11::OpenFont(
      ("sans:pixelsize=" + std::to_string(kTitlePixels) + ":weight=bold:width=condensed").c_str());
  splash.statusFont = x11::OpenFont(("sans:pixelsize=" + std::to_string(kStatusPixels)).c_str());
  splash.textColour = x11::TextColour(kWindowText);
  splash.icon = MakeIcon(splash.window);
  XMapRaised(display, splash.window);
  // Drawn once, on the first exposure; the work that follows handles no events.
  XEvent event;
  // Blocks until the window is exposed, since anything drawn before it is on screen would be lost.
  XWindowEvent(display, splash.window, ExposureMask, &event);
  x11::DrawSplash();
  // Waits until the server has handled the drawing, so the splash does not sit in the output
  // buffer during the work that follows.
  XSync(display, False);
}

namespace x11 {

Window SplashWindow() {
  return splash.window;
}

void DrawSplash() {
  if (splash.window == None) return;
  Display* display = Connection();
  XClearWindow(display, splash.window);
  DrawFrame();
  // Without an icon the frame and the labels are still drawn.
  if (splash.icon != None) {
    XCopyArea(display, splash.icon, splash.window, splash.gc, 0, 0, kIconSize, kIconSize, kIconLeft,
              kIconTop);
  }
  DrawText(splash.draw, splash.textColour, splash.titleFont, kLabelLeft, kTitleTop, kProductLine);
  DrawText(splash.draw, splash.textColour, splash.statusFont, kLabelLeft, kStatusTop, kStatusLine);
}

}  // namespace x11
}  // namespace platform
