#include "platform/sdl/Stretch.h"

#include <gtest/gtest.h>

namespace {

constexpr RECT kScreen{0, 0, 800, 600};

// In full screen the program's windows show on the display at the page's
// scale, placed where the page shows them, and a click on any pixel of one
// is the screen's point it shows.
TEST(Stretch, WindowsOverThePageShowAtItsScaleAndTheirClicksMapBack) {
  const struct {
    const char* what;
    RECT display;
    RECT window;
    RECT shown;
  } cases[] = {
      {"a drop-down list on the screen's own display",
       {0, 0, 800, 600},
       {318, 262, 439, 358},
       {318, 262, 439, 358}},
      {"a drop-down list at 1920 x 1080", {0, 0, 1920, 1080}, {318, 262, 439, 358}, {812, 472, 1030, 644}},
      {"a dialog centred on the screen", {0, 0, 1920, 1080}, {275, 209, 525, 390}, {735, 376, 1185, 702}},
      {"a hint by the right edge", {0, 0, 1920, 1080}, {700, 20, 800, 40}, {1500, 36, 1680, 72}},
      {"a window past the screen's corner, kept on the display",
       {0, 0, 1920, 1080},
       {700, 560, 900, 640},
       {1500, 936, 1860, 1080}},
      {"a drop-down list at 3840 x 2160", {0, 0, 3840, 2160}, {318, 262, 439, 358}, {1625, 943, 2060, 1289}},
      {"a drop-down list on a second display",
       {1920, 0, 3840, 1080},
       {318, 262, 439, 358},
       {2732, 472, 2950, 644}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const vxsdl::Stretch page{kScreen, vxsdl::Letterboxed(SIZE{800, 600}, c.display)};
    const RECT shown = vxsdl::ShownOnPage(page, c.window, c.display);
    EXPECT_EQ(shown.left, c.shown.left);
    EXPECT_EQ(shown.top, c.shown.top);
    EXPECT_EQ(shown.right, c.shown.right);
    EXPECT_EQ(shown.bottom, c.shown.bottom);
    // The window's own pixels, as its picture is stretched onto them.
    const vxsdl::Stretch own{c.window, RECT{0, 0, shown.right - shown.left, shown.bottom - shown.top}};
    for (LONG y = c.window.top; y < c.window.bottom; ++y)
      for (LONG x = c.window.left; x < c.window.right; ++x) {
        const POINT clicked = own.Back(own.Forward(POINT{x, y}));
        ASSERT_TRUE(clicked.x == x && clicked.y == y)
            << x << "," << y << " came back as " << clicked.x << "," << clicked.y;
      }
  }
}

// The list opened by a field stands under the field as the page shows it,
// as wide as the field it drops from.
TEST(Stretch, ADropDownListStandsUnderItsFieldAtTheFieldsScale) {
  const RECT display{0, 0, 1920, 1080};
  const vxsdl::Stretch page{kScreen, vxsdl::Letterboxed(SIZE{800, 600}, display)};
  const RECT field = page.Forward(RECT{318, 232, 438, 262});
  const RECT list = vxsdl::ShownOnPage(page, RECT{318, 262, 438, 358}, display);
  EXPECT_EQ(list.left, field.left);
  EXPECT_EQ(list.top, field.bottom);
  EXPECT_EQ(list.right - list.left, field.right - field.left);
  EXPECT_EQ(field.right - field.left, 216);
}

// The screen keeps its shape on any display, centred.
TEST(Stretch, ThePageIsTheLargestRectangleOfTheScreensShapeCentred) {
  const struct {
    RECT display;
    RECT page;
  } cases[] = {
      {{0, 0, 800, 600}, {0, 0, 800, 600}},       {{0, 0, 1920, 1080}, {240, 0, 1680, 1080}},
      {{0, 0, 1280, 1024}, {0, 32, 1280, 992}},   {{0, 0, 3840, 2160}, {480, 0, 3360, 2160}},
      {{100, 50, 900, 650}, {100, 50, 900, 650}},
  };
  for (const auto& c : cases) {
    const RECT page = vxsdl::Letterboxed(SIZE{800, 600}, c.display);
    EXPECT_TRUE(page.left == c.page.left && page.top == c.page.top && page.right == c.page.right &&
                page.bottom == c.page.bottom)
        << c.display.right << " x " << c.display.bottom;
  }
}

}  // namespace
