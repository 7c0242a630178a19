// A stand-in for a help window of the host: a top-level window with the given title that takes
// part in WM_DELETE_WINDOW. A polite one closes on the request; a stubborn one only notes it and
// stays until it is killed. Each request is logged with the names in a watched folder, so that a
// test can tell what had been written by then.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

void Log(const std::string& logFile, const std::string& line) {
  std::ofstream log(logFile, std::ios::app);
  log << line << '\n';
}

std::string FolderListing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const std::string& name : names) listing += (listing.empty() ? "" : "|") + name;
  return listing;
}

Window OpenWindow(Display* display, const std::string& title) {
  const int screen = DefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 20, 20, 240, 80, 0,
                          BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, title.c_str());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  XEvent event;
  do XNextEvent(display, &event);
  while (event.type != MapNotify);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || (std::strcmp(argv[2], "polite") != 0 && std::strcmp(argv[2], "stubborn") != 0)) {
    std::cerr << "usage: help_window TITLE polite|stubborn LOG WATCHED_FOLDER\n";
    return 2;
  }
  const std::string title = argv[1];
  const bool polite = std::strcmp(argv[2], "polite") == 0;
  const std::string logFile = argv[3];
  const std::string watchedFolder = argv[4];
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "help_window: cannot open the display\n";
    return 1;
  }
  const Window window = OpenWindow(display, title);
  Log(logFile, "ready");
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != ClientMessage || event.xclient.message_type != protocols ||
        static_cast<Atom>(event.xclient.data.l[0]) != deleteWindow) {
      continue;
    }
    Log(logFile, "close request; folder holds: " + FolderListing(watchedFolder));
    if (polite) break;
  }
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}
