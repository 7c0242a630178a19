// Acts on the window with the given title (WM_NAME) as a user would: presses a key in it, or
// clicks into it at a point of its own coordinates. The events are sent to that window.
// Usage: send_input TITLE key KEYSYM_NAME | send_input TITLE click X Y

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// Searches depth first: a window is compared before its children, and the first exact match ends
// the search. Returns None when neither this window nor anything below it has the title.
Window FindByTitle(Display* display, Window window, const std::string& title) {
  char* name = nullptr;
  const bool found = XFetchName(display, window, &name) != 0 && name != nullptr && title == name;
  // Xlib allocates the name, so it is released only after the comparison above and on both
  // outcomes.
  if (name != nullptr) XFree(name);
  if (found) return window;
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  Window result = None;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return None;
  // XQueryTree lists children from the bottom of the stack up, so of two siblings with the same
  // title the lower one wins.
  for (unsigned int i = 0; i < count && result == None; ++i) {
    result = FindByTitle(display, children[i], title);
  }
  if (children != nullptr) XFree(children);
  return result;
}

// Returns false, with nothing sent, when Xlib does not know the key name; main then reports
// failure.
bool PressKey(Display* display, Window window, const char* keyName) {
  const KeySym symbol = XStringToKeysym(keyName);
  if (symbol == NoSymbol) return false;
  for (int type : {KeyPress, KeyRelease}) {
    XEvent event{};
    event.xkey.type = type;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display, symbol);
    // With propagation on, an event that no client selected on this window goes up to the nearest
    // ancestor where one did.
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
  }
  return true;
}

void Click(Display* display, Window window, int x, int y) {
  for (int type : {ButtonPress, ButtonRelease}) {
    XEvent event{};
    event.xbutton.type = type;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.same_screen = True;
    event.xbutton.button = Button1;
    event.xbutton.x = x;
    event.xbutton.y = y;
    XSendEvent(display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
               &event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The count includes the program name: "send_input Help key F1" gives 4, and a click has one
  // argument more.
  const bool key = argc == 4 && std::strcmp(argv[2], "key") == 0;
  const bool click = argc == 5 && std::strcmp(argv[2], "click") == 0;
  if (!key && !click) {
    std::cerr << "usage: send_input TITLE key KEYSYM_NAME | send_input TITLE click X Y\n";
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "send_input: cannot open the display\n";
    return 1;
  }
  const Window window = FindByTitle(display, DefaultRootWindow(display), argv[1]);
  bool sent = window != None;
  if (sent && key) sent = PressKey(display, window, argv[3]);
  if (sent && click) Click(display, window, std::atoi(argv[3]), std::atoi(argv[4]));
  // Closing the display also flushes the events XSendEvent has only queued, so it must come before
  // the exit.
  XCloseDisplay(display);
  if (!sent) std::cerr << "send_input: nothing sent to '" << argv[1] << "'\n";
  return sent ? 0 : 1;
}
