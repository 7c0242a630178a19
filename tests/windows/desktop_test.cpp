#include "platform/desktop.h"

#include <gtest/gtest.h>
#include <windows.h>
// The system names an API of its own so; the platform service keeps the plain name.
#undef OpenDesktop

#include <string>

namespace {

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Top-level windows of this thread with the given titles, as a host's help windows would be.
class HelpWindows : public ::testing::Test {
 protected:
  void TearDown() override {
    for (HWND window : windows_) {
      if (IsWindow(window)) DestroyWindow(window);
    }
    PumpMessages();
  }

  HWND Open(const std::string& title) {
    const HWND window = CreateWindowExA(0, "STATIC", title.c_str(), WS_OVERLAPPED, 0, 0, 10, 10,
                                        nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    windows_.push_back(window);
    return window;
  }

 private:
  std::vector<HWND> windows_;
};

TEST_F(HelpWindows, FindsAndClosesOnlyTitlesHoldingTheMarker) {
  EXPECT_FALSE(platform::HelpWindowFound());
  const HWND lowerCase = Open("quoravel help - test");
  const HWND tooFar = Open(std::string(250, 'x') + "Quoravel Help");
  EXPECT_FALSE(platform::HelpWindowFound());
  const HWND help = Open("Quoravel Help - test");
  EXPECT_TRUE(platform::HelpWindowFound());

  platform::CloseHelpWindows();
  EXPECT_TRUE(IsWindow(help));  // asked only; the window goes when it handles the request
  PumpMessages();
  EXPECT_FALSE(IsWindow(help));
  EXPECT_TRUE(IsWindow(lowerCase));
  EXPECT_TRUE(IsWindow(tooFar));
  EXPECT_FALSE(platform::HelpWindowFound());
}

TEST(Splash, BorderlessFormCentredOnTheScreen) {
  ASSERT_TRUE(platform::OpenDesktop());
  platform::ShowSplash();
  const HWND splash = FindWindowA("TForm1", "Form1");
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(IsWindowVisible(splash));
  const LONG_PTR style = GetWindowLongPtrA(splash, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME));
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  RECT client;
  GetClientRect(splash, &client);
  EXPECT_EQ(client.right, MulDiv(367, dpi, 96));
  EXPECT_EQ(client.bottom, MulDiv(63, dpi, 96));
  RECT frame;
  GetWindowRect(splash, &frame);
  EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - client.right) / 2);
  EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - client.bottom) / 2);
  EXPECT_FALSE(platform::HelpWindowFound());  // the splash itself is no help window
  DestroyWindow(splash);
}

}  // namespace
