#pragma once

// What the X11 parts of the window layer share: the one connection and small helpers over it.
// Included by the *_x11.cpp files only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/x11_library.h"

namespace platform::x11 {

// The connection that OpenDesktop made.
Display* Connection();

Atom AtomNamed(const char* name);

// A window property as the server keeps it; Type is None when the window has no such property
// or is gone.
struct Property {
  Atom Type = None;
  int Format = 0;
  std::string Bytes;                 // format 8
  std::vector<unsigned long> Items;  // format 32, as Xlib hands them out: one long each
};

// Reads at most `maxBytes` bytes of the property.
Property ReadProperty(Window window, Atom name, long maxBytes);

// Sets WM_NAME and _NET_WM_NAME, which window lists and window managers show.
void SetWindowTitle(Window window, const std::string& title);

void SetWindowClass(Window window, const char* instance, const char* className);

// A pixel of the screen's default colour map for a colour 0xRRGGBB.
unsigned long PixelOf(std::uint32_t rgb);

// A font by its fontconfig pattern, such as "sans:pixelsize=12".
XftFont* OpenFont(const char* pattern);

XftColor TextColour(std::uint32_t rgb);

// Draws a line of text whose box has its top-left corner at x, top.
void DrawText(XftDraw* draw, const XftColor& colour, XftFont* font, int x, int top,
              const std::string& text);

// The width in pixels of a line of text.
int TextWidth(XftFont* font, const std::string& text);

// The splash window and its drawing, for the error box that the splash owns.
Window SplashWindow();
void DrawSplash();

}  // namespace platform::x11
