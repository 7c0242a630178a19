#include <X11/Xatom.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/help_window_title.h"
#include "platform/x11_display.h"

namespace platform {
namespace {

using x11::AtomNamed;
using x11::Connection;
using x11::ReadProperty;

// Enough for every window a desktop keeps; the server hands out what there is.
constexpr long kWindowListBytes = 1L << 24;

std::vector<Window> ChildrenOf(Window window) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> result;
  if (XQueryTree(Connection(), window, &root, &parent, &children, &count) == 0) return result;
  result.assign(children, children + count);
  if (children != nullptr) XFree(children);
  return result;
}

bool HasWmState(Window window) {
  return ReadProperty(window, AtomNamed("WM_STATE"), 0).Type != None;
}

// The client window inside a window manager's frame: the nearest descendant with WM_STATE.
Window ClientOf(Window frame) {
  std::deque<Window> pending{frame};
  while (!pending.empty()) {
    const Window window = pending.front();
    pending.pop_front();
    if (window != frame && HasWmState(window)) return window;
    for (Window child : ChildrenOf(window)) pending.push_back(child);
  }
  return None;
}

// The top-level windows: the window manager's client list when it keeps one, else the root's
// children, a frame stood for by its client.
std::vector<Window> TopLevelWindows() {
  const Window root = DefaultRootWindow(Connection());
  const x11::Property clients = ReadProperty(root, AtomNamed("_NET_CLIENT_LIST"), kWindowListBytes);
  if (clients.Type == XA_WINDOW) return {clients.Items.begin(), clients.Items.end()};
  std::vector<Window> windows;
  for (Window child : ChildrenOf(root)) {
    const Window client = HasWmState(child) ? None : ClientOf(child);
    windows.push_back(client != None ? client : child);
  }
  return windows;
}

std::string TitleOf(Window window) {
  const x11::Property netName = ReadProperty(window, AtomNamed("_NET_WM_NAME"), kTitleBytesRead);
  if (netName.Type != None) return netName.Bytes;
  return ReadProperty(window, XA_WM_NAME, kTitleBytesRead).Bytes;
}

bool IsHelpWindow(Window window) {
  return IsHelpWindowTitle(TitleOf(window));
}

bool TakesPartInDeleteWindow(Window window) {
  const x11::Property protocols = ReadProperty(window, AtomNamed("WM_PROTOCOLS"), kWindowListBytes);
  if (protocols.Type != XA_ATOM) return false;
  const Atom deleteWindow = AtomNamed("WM_DELETE_WINDOW");
  return std::find(protocols.Items.begin(), protocols.Items.end(), deleteWindow) !=
         protocols.Items.end();
}

XEvent MakeClientMessage(Window window, Atom type, long first, long second) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = first;
  event.xclient.data.l[1] = second;
  return event;
}

// Asks the window itself when it takes part in WM_DELETE_WINDOW, else the window manager; the
// window decides, nothing is ever killed.
void AskToClose(Window window) {
  if (TakesPartInDeleteWindow(window)) {
    XEvent event = MakeClientMessage(window, AtomNamed("WM_PROTOCOLS"),
                                     static_cast<long>(AtomNamed("WM_DELETE_WINDOW")), CurrentTime);
    XSendEvent(Connection(), window, False, NoEventMask, &event);
    return;
  }
  constexpr long kSourceIsApplication = 1;
  XEvent event =
      MakeClientMessage(window, AtomNamed("_NET_CLOSE_WINDOW"), CurrentTime, kSourceIsApplication);
  XSendEvent(Connection(), DefaultRootWindow(Connection()), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

void CloseHelpWindows() {
  for (Window window : TopLevelWindows()) {
    if (IsHelpWindow(window)) AskToClose(window);
  }
  XFlush(Connection());
}

bool HelpWindowFound() {
  const std::vector<Window> windows = TopLevelWindows();
  return std::any_of(windows.begin(), windows.end(), IsHelpWindow);
}

}  // namespace platform
