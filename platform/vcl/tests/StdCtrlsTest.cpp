// A small form holding each standard control, drawn headless and compared
// with a committed PNG, then driven by injected keys and clicks. To
// regenerate the reference after an intended change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R StandardControls
#include "platform/vcl/controls/bars/ScrollBar.h"
#include "platform/vcl/controls/buttons/Button.h"
#include "platform/vcl/controls/buttons/CheckBox.h"
#include "platform/vcl/controls/buttons/RadioButton.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "platform/vcl/controls/panels/GroupBox.h"
#include "platform/vcl/controls/text/Label.h"
#include "platform/vcl/controls/text/Memo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/gdi/bitmaps/Png.h"
#include "platform/headless/Headless.h"
#include "platform/text/Text.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/controls/panels/Bevel.h"
#include "platform/vcl/controls/panels/Panel.h"
#include "platform/vcl/controls/pictures/Image.h"
#include "platform/vcl/controls/pictures/PaintBox.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The parent is also the owner, so the new control is freed along with it and the caller must not
// delete it.
template <class T>
T* Add(TWinControl* parent, int left, int top, int width, int height) {
  auto control = new T(parent);
  control->SetBounds(left, top, width, height);
  control->SetParent(parent);
  return control;
}

// The form of the screenshot: every standard control in a 320 x 240 window.
struct ControlsForm {
  ControlsForm() {
    form = new TForm(nullptr);
    // All the properties are set between BeginLoading and EndLoading. AfterConstruction is called
    // by hand, last, when every control is in place.
    form->BeginLoading();
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, kWidth, kHeight);
    form->Font()->SetName("Arial");
    form->Font()->SetHeight(-11);
    label = new TLabel(form);
    label->SetParent(form);
    label->SetBounds(8, 8, 60, 14);
    label->SetCaption("&Name:");
    edit = Add<TEdit>(form, 70, 6, 120, 21);
    memo = Add<TMemo>(form, 200, 6, 112, 50);
    memo->Lines()->Add("first line");
    memo->Lines()->Add("second");
    list = Add<TListBox>(form, 8, 34, 100, 70);
    for (const char* item : {"alpha", "bravo", "charlie", "delta"}) list->Items()->Add(item);
    check = Add<TCheckBox>(form, 116, 36, 80, 17);
    check->SetCaption("Sound");
    group = Add<TGroupBox>(form, 116, 60, 120, 58);
    group->SetCaption("Mode");
    radio1 = Add<TRadioButton>(group, 8, 16, 90, 17);
    radio1->SetCaption("Window");
    radio1->SetChecked(true);
    radio2 = Add<TRadioButton>(group, 8, 36, 90, 17);
    radio2->SetCaption("Full screen");
    panel = Add<TPanel>(form, 8, 112, 100, 30);
    panel->SetCaption("Panel");
    bevel = new TBevel(form);
    bevel->SetParent(form);
    bevel->SetBounds(244, 64, 68, 56);
    image = new TImage(form);
    image->SetParent(form);
    image->SetBounds(250, 70, 24, 24);
    TBitmap picture;
    // This bitmap ends with the constructor while the image lives on, so the image can't depend on
    // it after SetGraphic. Only the upper four of its eight rows are red, and SetStretch spreads
    // it over 24 x 24.
    picture.SetSize(8, 8);
    picture.Canvas()->Brush()->SetColor(clRed);
    picture.Canvas()->FillRect({0, 0, 8, 4});
    image->Picture()->SetGraphic(&picture);
    image->SetStretch(true);
    paintBox = new TPaintBox(form);
    paintBox->SetParent(form);
    paintBox->SetBounds(280, 70, 28, 28);
    // The handler holds this object's address, so a ControlsForm must stay where it was made for
    // as long as its form can paint.
    paintBox->OnPaint = [this](TPersistent*) {
      paintBox->Canvas()->Brush()->SetColor(clYellow);
      paintBox->Canvas()->Ellipse(0, 0, 28, 28);
    };
    scrollBar = Add<TScrollBar>(form, 116, 128, 196, 17);
    scrollBar->SetLargeChange(10);
    ok = Add<TButton>(form, 156, 200, 75, 25);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel = Add<TButton>(form, 237, 200, 75, 25);
    cancel->SetCaption("Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    // OK starts as the active control; tests that need the keys to go elsewhere set another one
    // before showing the form.
    form->SetActiveControl(ok);
    form->EndLoading();
    form->AfterConstruction();
  }
  // The form owns the controls, and the group box its two radio buttons, so this one delete frees
  // them all.
  ~ControlsForm() { delete form; }

  TForm* form;
  TLabel* label;
  TEdit* edit;
  TMemo* memo;
  TListBox* list;
  TCheckBox* check;
  TGroupBox* group;
  TRadioButton* radio1;
  TRadioButton* radio2;
  TPanel* panel;
  TBevel* bevel;
  TImage* image;
  TPaintBox* paintBox;
  TScrollBar* scrollBar;
  TButton* ok;
  TButton* cancel;
};

class StandardControls : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    // The mouse is parked outside the form, so no control is drawn or driven as if the pointer
    // were over it.
    vxheadless::MoveMouse({kWidth + 50, kHeight + 50});
  }
  void TearDown() override {
    // Messages still waiting are handled while time is virtual, so none is left for the next test.
    vxheadless::PumpMessages();
    vxclock::UseVirtualTime(false);
  }

  // The point is in the control's client area. Messages are processed before returning, so the
  // effects of the click can be checked at once.
  static void ClickAt(TControl* control, POINT point) {
    vxheadless::Click(control->ClientToScreen(point));
    Application->ProcessMessages();
    vxheadless::AdvanceTime(1000);  // no double click with the next one
  }
  // PressKey takes key codes, which for letters are the capitals. With no Shift held, "VEL"
  // arrives as "vel".
  static void Type(const std::string& keys) {
    for (char key : keys) vxheadless::PressKey(key);
    Application->ProcessMessages();
  }
};

TEST_F(StandardControls, FormMatchesTheReference) {
  ControlsForm f;
  f.form->Show();
  Application->ProcessMessages();
  const Surface* pixels = vxheadless::WindowPixels(f.form->Handle());
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(pixels->width, kWidth);
  ASSERT_EQ(pixels->height, kHeight);

  const ReferenceComparison result =
      CompareWithReference(*pixels, "standard-controls", testing::TempDir(), kTextEdges);
  // A run that has just written the reference has nothing to compare with, so it is skipped and
  // not counted as a pass.
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

TEST_F(StandardControls, InjectedKeysAndClicksReachTheProperties) {
  ControlsForm f;
  // The handlers share one log, so the comparison at the end checks the order of the events and
  // finds missing or doubled ones.
  std::vector<std::string> log;
  f.edit->OnChange = [&](TPersistent*) { log.push_back("edit " + f.edit->Text()); };
  f.list->OnChange = [&](TPersistent*) { log.push_back("list " + std::to_string(f.list->ItemIndex())); };
  f.check->OnClick = [&](TPersistent*) {
    log.push_back(std::string("check ") + (f.check->Checked() ? "on" : "off"));
  };
  f.scrollBar->OnChange = [&](TPersistent*) {
    log.push_back("scroll " + std::to_string(f.scrollBar->Position()));
  };
  f.form->Show();
  Application->ProcessMessages();

  ClickAt(f.edit, {5, 5});
  EXPECT_TRUE(f.edit->Focused());
  Type("VEL");
  EXPECT_EQ(f.edit->Text(), "vel");
  EXPECT_TRUE(f.edit->Modified());

  RECT item = f.list->ItemRect(2);
  // Item 2 is "charlie", counting from zero. The click also gives the list the focus, which the
  // Down key needs next.
  ClickAt(f.list, {item.left + 5, item.top + 2});
  EXPECT_EQ(f.list->ItemIndex(), 2);
  EXPECT_EQ(f.list->Items()->Strings(f.list->ItemIndex()), "charlie");
  vxheadless::PressKey(VK_DOWN);
  Application->ProcessMessages();
  EXPECT_EQ(f.list->ItemIndex(), 3);

  ClickAt(f.check, {6, 8});
  EXPECT_TRUE(f.check->Checked());
  ClickAt(f.radio2, {6, 8});
  EXPECT_TRUE(f.radio2->Checked());
  EXPECT_FALSE(f.radio1->Checked());

  // Four pixels from the right end is the arrow button, which moves by one small step, from 0 to
  // 1. A click in the shaft would have moved by the large change of 10.
  ClickAt(f.scrollBar, {f.scrollBar->Width() - 4, 8});
  EXPECT_EQ(f.scrollBar->Position(), 1);

  ClickAt(f.memo, {5, 5});
  // The click leaves the caret somewhere in the first line; End makes sure the letter goes after
  // the text.
  vxheadless::PressKey(VK_END);
  Type("X");
  EXPECT_EQ(f.memo->Lines()->Strings(0), "first linex");
  EXPECT_EQ(f.memo->Lines()->Count(), 2);

  EXPECT_EQ(log, (std::vector<std::string>{"edit v", "edit ve", "edit vel", "list 2", "list 3", "check on",
                                           "scroll 1"}));
}

TEST_F(StandardControls, DefaultAndCancelButtonsEndAModalForm) {
  for (auto [key, result] : {std::pair{VK_RETURN, mrOk}, std::pair{VK_ESCAPE, mrCancel}}) {
    ControlsForm f;
    auto timer = new TTimer(f.form);
    timer->SetInterval(50);
    // ShowModal does not return until the form is done, so the key has to come from a timer that
    // fires inside its message loop. The timer turns itself off first, so the key is pressed once.
    // The binding is copied under its own name because C++17 lambdas can't capture structured
    // bindings directly.
    timer->SetOnTimer([timer, key = key](TPersistent*) {
      timer->SetEnabled(false);
      vxheadless::PressKey(key);
    });
    // With the edit focused, Enter and Escape have to find their way to the default and cancel
    // buttons.
    f.form->SetActiveControl(f.edit);
    EXPECT_EQ(f.form->ShowModal(), result);
  }
  ControlsForm f;
  auto timer = new TTimer(f.form);
  timer->SetInterval(50);
  // The same timer method with a click, to show that the button's modal result ends the form
  // without the keyboard. Capturing by reference works because ShowModal returns before these
  // locals end.
  timer->SetOnTimer([&](TPersistent*) {
    timer->SetEnabled(false);
    ClickAt(f.cancel, {10, 10});
  });
  EXPECT_EQ(f.form->ShowModal(), mrCancel);
}

TEST_F(StandardControls, AModalFormWithAFocusedEditEndsWhenNothingCanArrive) {
  ControlsForm f;
  f.form->SetActiveControl(f.edit);
  // No timer or input is set up here, so the loop has to see that nothing will come and end with
  // mrCancel instead of waiting for ever.
  EXPECT_EQ(f.form->ShowModal(), mrCancel) << "the caret's blink is nothing to wait for";
}

TEST_F(StandardControls, ListBoxesSortSelectManyAndDrawTheirOwnItems) {
  ControlsForm f;
  f.list->SetSorted(true);
  // Added after sorting was turned on, "able" goes before "alpha" because b comes before l. There
  // is no window yet, so the order must also hold once it is made.
  f.list->Items()->Add("able");
  EXPECT_EQ(f.list->Items()->Strings(0), "able");
  f.form->Show();
  Application->ProcessMessages();
  // The four items of the form and "able".
  EXPECT_EQ(f.list->Perform(LB_GETCOUNT), 5);
  WCHAR shown[16] = {};
  f.list->Perform(LB_GETTEXT, 0, LPARAM(shown));
  EXPECT_EQ(std::u16string(shown), u"able");
  f.list->SetMultiSelect(true);
  f.list->SetSelected(1, true);
  f.list->SetSelected(3, true);
  EXPECT_EQ(f.list->SelCount(), 2);
  EXPECT_TRUE(f.list->Selected(3));
  EXPECT_FALSE(f.list->Selected(2));

  std::vector<int> measured;
  std::vector<int> drawn;
  f.list->SetMultiSelect(false);
  f.list->OnMeasureItem = [&](TPersistent*, int index, int& height) {
    // Each item gets a height of its own, 10, 14, 18, 22 and 26, so item 1 can be told apart by
    // its 14 below.
    measured.push_back(index);
    height = 10 + index * 4;
  };
  f.list->OnDrawItem = [&](TPersistent*, int index, const RECT& rect, TOwnerDrawState) {
    drawn.push_back(index);
    f.list->Canvas()->FillRect(rect);
  };
  f.list->SetStyle(lbOwnerDrawVariable);
  // The new style needs a window made for it. Each item is measured once, in order, while how many
  // are drawn depends on what fits, so that list is only checked for not being empty.
  f.list->HandleNeeded();
  f.list->Invalidate();
  Application->ProcessMessages();
  EXPECT_EQ(measured, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(drawn.empty());
  RECT second = f.list->ItemRect(1);
  EXPECT_EQ(second.bottom - second.top, 14);
  // The heights add up to 90 in a list 70 high, so there is room to scroll. Items 2 to 4 take 66
  // of it.
  f.list->SetTopIndex(2);
  EXPECT_EQ(f.list->TopIndex(), 2);
}

TEST_F(StandardControls, CheckBoxStatesScrollBarLimitsAndLabelSize) {
  ControlsForm f;
  std::vector<TCheckBoxState> states;
  f.check->OnClick = [&](TPersistent*) { states.push_back(f.check->State()); };
  f.check->SetAllowGrayed(true);
  f.form->Show();
  Application->ProcessMessages();
  // Three clicks go once round the states, from unchecked through checked and grayed and back.
  for (int i = 0; i < 3; ++i) ClickAt(f.check, {6, 8});
  EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbChecked, cbGrayed, cbUnchecked}));
  f.check->SetState(cbGrayed);
  EXPECT_EQ(f.check->Perform(BM_GETCHECK), LRESULT(BST_INDETERMINATE));

  int scrolled = 0;
  // The position comes by reference, so the handler can put its own in place of the one the bar
  // worked out.
  f.scrollBar->OnScroll = [&](TPersistent*, TScrollCode code, int& position) {
    ++scrolled;
    if (code == scPageDown) position = 42;
  };
  // 500 is beyond the upper limit and is brought back to 100.
  f.scrollBar->SetPosition(500);
  EXPECT_EQ(f.scrollBar->Position(), 100);
  // A minimum of 10 above a maximum of 5 raises.
  EXPECT_THROW(f.scrollBar->SetParams(0, 10, 5), EInvalidOperation);
  f.scrollBar->SetPosition(0);
  // The page down is sent straight to the control. The count of 1 after it shows that the two
  // SetPosition calls above did not run OnScroll.
  f.scrollBar->Perform(CN_HSCROLL, SB_PAGEDOWN, LPARAM(f.scrollBar->Handle()));
  EXPECT_EQ(f.scrollBar->Position(), 42);
  EXPECT_EQ(scrolled, 1);

  int width = f.label->Width();
  f.label->SetCaption("A longer caption");
  EXPECT_GT(f.label->Width(), width);
  f.label->SetAutoSize(false);
  // With automatic sizing off, even this short caption leaves the label at the width the long one
  // gave it.
  f.label->SetCaption("x");
  EXPECT_GT(f.label->Width(), width);
}

}  // namespace

namespace {

// A label that draws through its own DoDrawText and records each call.
class RecordingLabel final : public TCustomLabel {
 public:
  using TCustomLabel::TCustomLabel;
  struct Call {
    RECT rect;
    UINT flags;
  };
  std::vector<Call> calls;
  int textHeight = 10;

 protected:
  // The rectangle is recorded as it comes in, before it is changed. A measuring call is answered
  // with a fixed 30 x textHeight, so the expected positions don't depend on a font; a drawing call
  // changes nothing.
  void DoDrawText(RECT& rect, UINT flags) override {
    calls.push_back({rect, flags});
    if (flags & DT_CALCRECT) {
      rect.right = rect.left + 30;
      rect.bottom = rect.top + textHeight;
    }
  }
};

TEST_F(StandardControls, DerivedLabelsDrawMeasureAndLayOutThroughDoDrawText) {
  ControlsForm f;
  auto label = new RecordingLabel(f.form);
  label->SetParent(f.form);
  label->SetBounds(10, 150, 80, 40);
  label->SetCaption("text");
  // Sizing measures through the hook.
  EXPECT_EQ(label->Width(), 30);
  EXPECT_EQ(label->Height(), 10);
  ASSERT_FALSE(label->calls.empty());
  EXPECT_NE(label->calls.back().flags & DT_CALCRECT, 0u);
  // Automatic sizing has to go off before the bounds are set, or the label would shrink back to 30
  // x 10.
  label->SetAutoSize(false);
  label->SetBounds(10, 150, 80, 40);
  label->SetWordWrap(true);
  label->SetAlignment(taCenter);
  f.form->Show();
  Application->ProcessMessages();
  // The text is 10 high in a label of 40, so its top is 0, (40 - 10) / 2 = 15 or 40 - 10 = 30.
  struct Case {
    TTextLayout layout;
    int top;
  } cases[] = {{tlTop, 0}, {tlCenter, 15}, {tlBottom, 30}};
  for (const Case& c : cases) {
    // Cleared for each layout so that the last call belongs to this repaint. Measuring may come
    // before it, but the drawing call comes last.
    label->calls.clear();
    label->SetLayout(c.layout);
    EXPECT_EQ(label->Layout(), c.layout);
    label->Repaint();
    Application->ProcessMessages();
    ASSERT_FALSE(label->calls.empty()) << c.layout;
    const RecordingLabel::Call& drawn = label->calls.back();
    EXPECT_EQ(drawn.flags & DT_CALCRECT, 0u);
    EXPECT_EQ(drawn.flags, UINT(DT_EXPANDTABS | DT_CENTER | DT_WORDBREAK));
    EXPECT_EQ(drawn.rect.top, c.top) << c.layout;
    EXPECT_EQ(drawn.rect.bottom, 40);
  }
}

TEST_F(StandardControls, PanelsAlignInsideTheirBevelsAndImagesFollowTheirPicture) {
  ControlsForm f;
  f.panel->SetBevelInner(bvLowered);
  f.panel->SetBevelWidth(2);
  f.panel->SetBorderWidth(1);
  auto inside = new TPanel(f.form);
  inside->SetParent(f.panel);
  inside->SetAlign(alClient);
  // The outer bevel takes 2, the inner one 2 and the border 1, which makes 5 on each side and 10
  // off the width.
  EXPECT_EQ(inside->BoundsRect().left, 5);
  EXPECT_EQ(inside->Width(), f.panel->Width() - 10);

  TBitmap picture;
  picture.SetSize(6, 4);
  // In a bitmap 6 x 4 this is the bottom-left pixel.
  picture.Canvas()->SetPixels(0, 3, clBlue);
  f.image->SetStretch(false);
  // With stretching off, the image takes the size of its picture, 6 x 4, and keeps its place at
  // (250, 70).
  f.image->SetAutoSize(true);
  f.image->Picture()->SetGraphic(&picture);
  EXPECT_EQ(f.image->Width(), 6);
  EXPECT_EQ(f.image->Height(), 4);
  f.image->SetTransparent(true);
  EXPECT_TRUE(f.image->Picture()->Graphic()->Transparent());
  f.form->Show();
  Application->ProcessMessages();
  const Surface* pixels = vxheadless::WindowPixels(f.form->Handle());
  ASSERT_NE(pixels, nullptr);
  // The bottom-left pixel, blue, is the transparent colour.
  ASSERT_EQ(f.image->Left(), 250);
  const COLORREF face = ColorToRGB(clBtnFace);  // 0x00BBGGRR; the surface holds 0x00RRGGBB
  // Row 70 + 3 is the picture's bottom row. The form shows through its blue pixel, so the face
  // colour is expected, with red and blue swapped to the surface's order; the white pixel beside
  // it stays opaque.
  EXPECT_EQ(pixels->Row(73)[250] & 0xFFFFFF, (face & 0xFF) << 16 | (face & 0xFF00) | (face >> 16 & 0xFF));
  EXPECT_EQ(pixels->Row(73)[251] & 0xFFFFFF, 0xFFFFFFu);
  // Drawing on the image's canvas changes the picture's own bitmap, so the pixel can be read back
  // from there.
  f.image->Canvas()->SetPixels(1, 0, clRed);
  EXPECT_EQ(f.image->Picture()->Bitmap()->Canvas()->Pixels(1, 0), COLORREF(clRed));
}

}  // namespace

namespace {

// A code of its own: each byte b stands for U+0400 + b.
class ShiftedCodec final : public TTextCodec {
 public:
  std::u16string Widen(std::string_view text) const override {
    std::u16string wide;
    // The cast is needed because char may be signed: 0x80 would otherwise be -128 and give U+0380,
    // not U+0480.
    for (char c : text) wide += char16_t(0x400 + static_cast<unsigned char>(c));
    return wide;
  }
  std::string Narrow(std::u16string_view text) const override {
    std::string narrow;
    // A character outside U+0400 to U+04FF has no byte in this code and becomes a question mark.
    for (char16_t c : text) narrow += c >= 0x400 && c < 0x500 ? char(c - 0x400) : '?';
    return narrow;
  }
};

// Asks the window for its wide text, past the control's own Text, so a test sees what is really
// shown. At most 63 characters fit.
std::u16string WindowText(TWinControl* control) {
  char16_t buffer[64] = {};
  GetWindowTextW(control->Handle(), buffer, 64);
  return buffer;
}

}  // namespace

TEST_F(StandardControls, EightBitTextReachesTheWindowThroughTheControlsCode) {
  ControlsForm f;
  f.form->Show();
  Application->ProcessMessages();

  // By default the ANSI code page: every byte comes back as it went in.
  std::string every;
  // Starts at 1 to leave out the zero byte, which would end a text.
  for (int b = 1; b < 256; ++b) every += char(b);
  EXPECT_EQ(AnsiTextCodec().Narrow(AnsiTextCodec().Widen(every)), every);
  f.edit->SetText("\x80\xe9");
  EXPECT_EQ(WindowText(f.edit), u"\u20ACé");
  EXPECT_EQ(f.edit->Text(), "\x80\xe9");

  // Another code changes what the window shows, never the bytes; typed
  // characters and the list's items go through it too.
  static const ShiftedCodec shifted;
  // The codec is static because a plain local declared after f would end before the form that uses
  // it.
  f.edit->SetTextCodec(&shifted);
  EXPECT_EQ(f.edit->Text(), "\x80\xe9");
  EXPECT_EQ(WindowText(f.edit), u"\u0480\u04E9");
  ClickAt(f.edit, {60, 5});
  // The click gives the focus and End puts the caret after the last character, so the letter is
  // appended.
  vxheadless::PressKey(VK_END);
  Type("A");
  // The typed "a" is byte 0x61, shown by this code as U+0461.
  EXPECT_EQ(WindowText(f.edit), u"\u0480\u04E9\u0461");
  // The literal is split because "\xe9a" would read the a as one more hex digit.
  EXPECT_EQ(f.edit->Text(),
            "\x80\xe9"
            "a");
  f.edit->RecreateWnd();
  EXPECT_EQ(WindowText(f.edit), u"\u0480\u04E9\u0461") << "the text outlives the window";
  // Null brings the ANSI code page back. The bytes 80 E9 61 are still the same, so the window now
  // shows them as the euro sign, é and a.
  f.edit->SetTextCodec(nullptr);
  EXPECT_EQ(WindowText(f.edit), u"\u20ACéa");
  // A letter of the keyboard's layout is taken whole, not as its low byte.
  ClickAt(f.edit, {60, 5});
  vxheadless::PressKey(VK_END);
  // The first letter is U+01A1, outside the ANSI code page; its low byte alone, A1, would show as
  // another character.
  vxheadless::TypeCharacters(u"ơê");
  Application->ProcessMessages();
  EXPECT_EQ(WindowText(f.edit), u"\u20ACéaơê");

  f.list->SetTextCodec(&shifted);
  f.list->Items()->Add("z");
  char16_t item[8] = {};
  // The form filled the list with four unsorted items, so the new one is at index 4. Its byte 0x7A
  // shows as U+047A.
  f.list->Perform(LB_GETTEXT, 4, LPARAM(item));
  EXPECT_EQ(std::u16string(item), u"\u047A");
}
