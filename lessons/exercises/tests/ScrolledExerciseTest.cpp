// The scrolled exercises and the wheel: a notch moves each by its own step
// while its bar is shown, and leaves it still while the bar is hidden.
#include <functional>
#include <string>

#include "lessons/exercises/text/ExerContent.h"
#include "lessons/exercises/text/ListControl.h"
#include "lessons/exercises/text/Matcher.h"
#include "lessons/exercises/text/MultiChecker.h"
#include "lessons/exercises/text/SentCheck.h"
#include "lessons/exercises/text/TextFillIn.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Runs one wheel test over five scrolled exercises through a table of cases. Each case supplies a
// function that places and fills its exercise, one that reads its scroll position, and the step
// expected for a notch. The test attaches a fresh bar to each exercise, sends a notch down and one
// up, then hides the bar and sends another. The fill-in takes its step from the bar's line
// increment, while the others move by fixed pixel steps whatever the bar says.
constexpr int kBarLineIncrement = 2;

std::u16string Repeated(const std::u16string& head, const std::u16string& line, int count) {
  std::u16string text = head;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

struct Case {
  const char* name;
  // Places the exercise on the form and loads content taller than it.
  std::function<TScrolledExercise*(TForm*)> make;
  // The top shown, in the unit the wheel moves it by.
  std::function<int(TScrolledExercise*)> top;
  int step;
};

template <class T>
T* Loaded(TForm* form, const std::u16string& text) {
  // The height of 100 has to stay below that of the loaded text, or the bar would have nothing to
  // scroll and the test would stop at its visibility check.
  auto* exercise = Place<T>(form, 0, 0, 200, 100);
  exercise->LoadFromMemory(TextBlock(text));
  return exercise;
}

const Case kCases[] = {
    {"sentence check",
     [](TForm* form) { return Loaded<TSentCheck>(form, Repeated(u"", u"2 A sentence\r", 30)); },
     [](TScrolledExercise* e) { return static_cast<TSentCheck*>(e)->Origin(); }, 8},
    {"matcher", [](TForm* form) { return Loaded<TMatcher>(form, Repeated(u"", u"a\r\n", 20) + u"\\1\r\nA"); },
     [](TScrolledExercise* e) { return static_cast<TMatcher*>(e)->Origin(); }, 8},
    {"multi-checker",
     [](TForm* form) { return Loaded<TMultiChecker>(form, Repeated(u"A\tB", u"\r1\\row", 30)); },
     [](TScrolledExercise* e) { return -static_cast<TMultiChecker*>(e)->Offset(); }, 8},
    {"list", [](TForm* form) { return Loaded<TUAdvListControl>(form, Repeated(u"", u"item\r", 30)); },
     [](TScrolledExercise* e) { return static_cast<TUAdvListControl*>(e)->Origin(); }, 16},
    {"text fill-in", [](TForm* form) { return Loaded<TFillingControl>(form, Repeated(u"", u"word\r", 30)); },
     [](TScrolledExercise* e) {
       auto* filling = static_cast<TFillingControl*>(e);
       // Origin is in pixels and turns negative on scrolling down. Two lines down it is -2 *
       // LineHeight, which gives 2 here.
       return -filling->Origin() / filling->LineHeight();
     },
     kBarLineIncrement},
};

class ScrolledExerciseTest : public KitTest {};

TEST_F(ScrolledExerciseTest, WheelMovesByTheStepWhileTheBarIsShown) {
  ShowForm();
  for (const Case& c : kCases) {
    TScrolledExercise* exercise = c.make(form.get());
    auto* bar = Place<TAdvScrollbar>(form.get(), 284, 0, 16, 100);
    bar->SetLineIncrement(kBarLineIncrement);
    exercise->SetScrollbar(bar);
    exercise->UpdateScrollbar();
    ASSERT_TRUE(bar->Visible()) << c.name;
    ASSERT_EQ(c.top(exercise), 0) << c.name;
    // The wheel distance is a signed number in the high word. The cast keeps the bits of -120 as
    // 0xFF88, and a negative distance scrolls down.
    exercise->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
    EXPECT_EQ(c.top(exercise), c.step) << c.name;
    exercise->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(c.top(exercise), 0) << c.name;
    bar->SetVisible(false);
    // The notch goes down because at position 0 a notch up would change nothing even with the bar
    // shown.
    exercise->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
    EXPECT_EQ(c.top(exercise), 0) << c.name;
  }
}

}  // namespace
