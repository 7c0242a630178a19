#pragma once

// The Xlib and Xft functions that the window layer calls, looked up when a desktop is opened:
// linked in, the two libraries and the font libraries beneath them were mapped by every run,
// headless ones too, and mapping them was most of a small conversion's start-up. Declared in
// namespace platform, each pointer hides the library's own declaration of its name for the code
// in that namespace, which calls them as it would call Xlib. Included through x11_display.h.

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The functions called, as X(name); the ones that Xutil.h makes macros are not among them.
#define LEAFWRIGHT_XLIB_FUNCTIONS(X)                                                              \
  X(XAllocColor)                                                                                 \
  X(XAllocSizeHints)                                                                             \
  X(XChangeProperty)                                                                             \
  X(XClearWindow)                                                                                \
  X(XCopyArea)                                                                                   \
  X(XCreateGC)                                                                                   \
  X(XCreateImage)                                                                                \
  X(XCreatePixmap)                                                                               \
  X(XCreateWindow)                                                                               \
  X(XDestroyWindow)                                                                              \
  X(XDrawLine)                                                                                   \
  X(XDrawRectangle)                                                                              \
  X(XFillArc)                                                                                    \
  X(XFillRectangle)                                                                              \
  X(XFlush)                                                                                      \
  X(XFree)                                                                                       \
  X(XFreeGC)                                                                                     \
  X(XGetWindowProperty)                                                                          \
  X(XInternAtom)                                                                                 \
  X(XLookupKeysym)                                                                               \
  X(XMapRaised)                                                                                  \
  X(XNextEvent)                                                                                  \
  X(XOpenDisplay)                                                                                \
  X(XPutImage)                                                                                   \
  X(XQueryTree)                                                                                  \
  X(XSendEvent)                                                                                  \
  X(XSetClassHint)                                                                               \
  X(XSetErrorHandler)                                                                            \
  X(XSetForeground)                                                                              \
  X(XSetInputFocus)                                                                              \
  X(XSetLineAttributes)                                                                          \
  X(XSetTransientForHint)                                                                        \
  X(XSetWMNormalHints)                                                                           \
  X(XSetWMProtocols)                                                                             \
  X(XSync)                                                                                       \
  X(XWindowEvent)

#define LEAFWRIGHT_XFT_FUNCTIONS(X) \
  X(XftColorAllocValue)             \
  X(XftDrawCreate)                  \
  X(XftDrawDestroy)                 \
  X(XftDrawString8)                 \
  X(XftDrawStringUtf8)              \
  X(XftFontOpenName)                \
  X(XftTextExtents8)                \
  X(XftTextExtentsUtf8)

namespace platform {

#define LEAFWRIGHT_DECLARE_X11_FUNCTION(name) extern decltype(&::name) name;
LEAFWRIGHT_XLIB_FUNCTIONS(LEAFWRIGHT_DECLARE_X11_FUNCTION)
LEAFWRIGHT_XFT_FUNCTIONS(LEAFWRIGHT_DECLARE_X11_FUNCTION)
#undef LEAFWRIGHT_DECLARE_X11_FUNCTION

// Loads libX11 and libXft once and sets the pointers; false when either is missing, which makes
// the system one without a desktop.
bool LoadX11Library();

}  // namespace platform
