/*
 * Draws the splash, finds and closes help windows by their titles, and shows the error box.
 * OpenDesktop registers the window class that ShowSplash creates its window from, so it has to
 * come first. Painting runs through SplashProc, which Windows calls while ShowSplash updates the
 * window and empties the queue. The splash handle is shared with ShowErrorBox, which uses it as
 * owner, and the two enumeration callbacks share one title test.
 */
#include <windows.h>
// The system names an API of its own so; the platform service keeps the plain name.
#undef OpenDesktop

#include <cstring>
#include <string_view>

#include "base/product.h"
#include "platform/desktop.h"
#include "platform/help_window_title.h"
#include "platform/splash_layout.h"

namespace platform {
namespace {

constexpr const char* kClassName = "TForm1";
using namespace splash_layout;
// Layout values are pixels at 96 dpi; Scaled converts them to the device, so 10 becomes 15 at 144
// dpi.
constexpr int kDesignDpi = 96;

// "ＭＳ Ｐゴシック", named in UTF-16 so that the font is found whatever the ANSI code page.
constexpr const wchar_t* kFontFace = L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF";

// Null before the splash is created and again after it is destroyed.
HWND splashWindow = nullptr;
// Carries the answer from FindHelpWindowProc back to HelpWindowFound.
bool helpWindowFound = false;

int Scaled(HDC dc, int pixels) {
  return MulDiv(pixels, GetDeviceCaps(dc, LOGPIXELSY), kDesignDpi);
}

HFONT CreateLabelFont(HDC dc, int height, int weight) {
  LOGFONTW font = {};
  // A negative height asks for the height of the characters; a positive one would mean the whole
  // cell with its internal leading.
  font.lfHeight = -Scaled(dc, height);
  font.lfWeight = weight;
  font.lfCharSet = SHIFTJIS_CHARSET;
  // The structure starts zeroed and the copy stops one short, so the name stays terminated.
  std::wcsncpy(font.lfFaceName, kFontFace, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

void DrawLabel(HDC dc, int left, int top, int height, int weight, std::string_view caption) {
  const HFONT font = CreateLabelFont(dc, height, weight);
  const HGDIOBJ previous = SelectObject(dc, font);
  TextOutA(dc, Scaled(dc, left), Scaled(dc, top), caption.data(), static_cast<int>(caption.size()));
  // A font must not be deleted while it is selected into a device context, so the previous one
  // goes back first.
  SelectObject(dc, previous);
  DeleteObject(font);
}

// The bevel frames the client area with a sunken line; the icon and the two labels sit inside it.
void PaintSplash(HWND window) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
  // The icon comes from the window class, where OpenDesktop put it; without one the labels are
  // still drawn.
  const HICON icon = reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICON));
  if (icon != nullptr) {
    DrawIconEx(dc, Scaled(dc, kIconLeft), Scaled(dc, kIconTop), icon, Scaled(dc, kIconSize),
               Scaled(dc, kIconSize), 0, nullptr, DI_NORMAL);
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  DrawLabel(dc, kLabelLeft, kTitleTop, kTitlePixels, FW_BOLD, kProductLine);
  DrawLabel(dc, kLabelLeft, kStatusTop, kStatusPixels, FW_NORMAL, kStatusLine);
  EndPaint(window, &paint);
}

LRESULT CALLBACK SplashProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintSplash(window);
      return 0;
    case WM_DESTROY:
      splashWindow = nullptr;
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool IsHelpWindow(HWND window) {
  char title[kTitleBytesRead + 1];
  const int length = GetWindowTextA(window, title, sizeof title);
  // A length of 0 means an empty title or a failed read, and neither counts as a help window.
  return length > 0 && IsHelpWindowTitle(std::string_view(title, static_cast<std::size_t>(length)));
}

BOOL CALLBACK CloseHelpWindowsProc(HWND window, LPARAM) {
  if (IsHelpWindow(window)) PostMessageA(window, WM_CLOSE, 0, 0);
  // TRUE keeps the enumeration going, so several help windows are all asked to close.
  return TRUE;
}

BOOL CALLBACK FindHelpWindowProc(HWND window, LPARAM) {
  if (IsHelpWindow(window)) helpWindowFound = true;
  return TRUE;
}

}  // namespace

bool OpenDesktop() {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = SplashProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hIcon = LoadIconA(windowClass.hInstance, "MAINICON");
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // Windows takes a system colour in place of a brush when it is given as the colour's index plus
  // one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  // A class left by an earlier call counts as success, so calling this twice does no harm.
  return RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The borderless window is centred on the screen and drawn before this returns; the batch that
// follows processes no messages, so what is drawn now stays until the program ends.
void ShowSplash() {
  const HDC screen = GetDC(nullptr);
  const int width = Scaled(screen, kClientWidth);
  const int height = Scaled(screen, kClientHeight);
  ReleaseDC(nullptr, screen);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  splashWindow = CreateWindowExA(0, kClassName, "Form1", WS_POPUP, left, top, width, height,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (splashWindow == nullptr) return;
  ShowWindow(splashWindow, SW_SHOWNORMAL);
  // Sends WM_PAINT straight to SplashProc instead of leaving it for a message loop; the loop below
  // then handles what is already queued and stops when nothing is left.
  UpdateWindow(splashWindow);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void CloseHelpWindows() {
  EnumWindows(CloseHelpWindowsProc, 0);
}

bool HelpWindowFound() {
  // Cleared before each pass, since the callback only ever sets it; otherwise one match would make
  // every later call answer true.
  helpWindowFound = false;
  EnumWindows(FindHelpWindowProc, 0);
  return helpWindowFound;
}

void ShowErrorBox(const std::string& text, const std::string& caption) {
  // With no splash the owner is null, and the box is shown on its own.
  MessageBoxA(splashWindow, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
}

}  // namespace platform
