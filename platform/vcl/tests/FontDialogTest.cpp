// The font dialog driven as a user drives it, headless: its start from the
// caller's font, the scalable faces only, the checks of OK, the "&" keys,
// the answer hook, and the dialog compared with a committed PNG. To
// regenerate the reference after an intended change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R platform_vcl
#include "platform/vcl/dialogs/FontDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/platform/ModalSteps.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

// Each test gets a fresh dialog set to Arial, 12 points, bold, so a choice that comes back differs
// visibly from the start. As with the file dialogs, the steps are given before the call that
// blocks until the dialog closes.
class FontDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    vxheadless::MoveMouse({900, 900});
    vxheadless::ClearShownMessageBoxes();
    dialog = std::make_unique<TFontDialog>(nullptr);
    dialog->Font()->SetName("Arial");
    dialog->Font()->SetSize(12);
    dialog->Font()->SetStyle(TFontStyles{fsBold});
    dialog->Options = TFontDialogOptions{fdEffects, fdForceFontExist, fdScalableOnly};
  }
  void TearDown() override {
    // The hook is shared by the whole process. Clearing it here keeps it from answering for later
    // tests, even when a test stops early at a failed ASSERT.
    ChooseFontAnswer() = nullptr;
    steps.Stop();
    dialog.reset();
    vxheadless::PumpMessages();
    vxclock::UseVirtualTime(false);
  }
  static void PressAlt(int vk) {
    vxheadless::KeyDown(VK_MENU);
    vxheadless::PressKey(vk);
    vxheadless::KeyUp(VK_MENU);
    // Pumped here so that the focus has already moved when the step goes on to check it.
    Application->ProcessMessages();
  }
  static std::vector<std::string> Items(TListBox* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->Items()->Count(); ++i) items.push_back(list->Items()->Strings(i));
    return items;
  }

  std::unique_ptr<TFontDialog> dialog;
  TModalSteps<TFontDialogForm> steps;
};

TEST_F(FontDialogTest, OpensOnTheCallersFontAndOffersNoTestFace) {
  steps.Run({[](TFontDialogForm& form) {
    EXPECT_EQ(form.FaceEdit()->Text(), "Arial");
    EXPECT_EQ(form.StyleEdit()->Text(), "Bold");
    EXPECT_EQ(form.SizeEdit()->Text(), "12");
    EXPECT_EQ(GetFocus(), form.FaceEdit()->Handle());
    const std::vector<std::string> faces = Items(form.FaceList());
    EXPECT_NE(std::find(faces.begin(), faces.end(), "Times New Roman"), faces.end());
    EXPECT_EQ(std::find(faces.begin(), faces.end(), "VX Test Fixed"), faces.end());
    // The order ignores letter case, so a plain comparison of bytes would be the wrong check: it
    // puts lower-case names after all capitals.
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end(), [](const std::string& a, const std::string& b) {
      return AnsiCompareText(a, b) < 0;
    }));
    ModalPress(VK_ESCAPE);
  }});
  EXPECT_FALSE(dialog->Execute());
  // The font object is the caller's own, so a cancelled run must leave it as it was.
  EXPECT_EQ(dialog->Font()->Name(), "Arial");
  EXPECT_EQ(dialog->Font()->Size(), 12);
}

// OK refuses a face the list does not hold and a size that is not a number
// or lies outside the limits, each with its message, and keeps the dialog
// open; the "&" keys reach the edits; the choice comes back on OK.
TEST_F(FontDialogTest, OkChecksTheFaceAndTheSizeThenTakesTheChoice) {
  // MinFontSize and MaxFontSize are meant to count only together with this option, which SetUp
  // leaves out.
  dialog->Options.Include(fdLimitSize);
  dialog->MinFontSize = 8;
  dialog->MaxFontSize = 24;
  // Each of the first three steps ends with a Return that is refused, and the next step goes on in
  // the same dialog after the message. The fourth ends with a Return that must be accepted, so the
  // fifth runs only if the dialog wrongly stays open, and then it closes it so that the test can
  // end.
  steps.Run({[](TFontDialogForm& form) {
               form.FaceEdit()->SelectAll();
               ModalType(u"Nofont");
               ModalPress(VK_RETURN);
             },
             [](TFontDialogForm& form) {
               EXPECT_EQ(GetFocus(), form.FaceEdit()->Handle());
               // Typed without selecting anything first: the refused name has to be selected
               // already, or the letters would be added to it and find no face. The lower-case
               // start is enough to mark Times New Roman in the list.
               ModalType(u"times");
               EXPECT_EQ(form.FaceList()->ItemIndex(), form.FaceList()->Items()->IndexOf("Times New Roman"));
               // Calls the handler as a click would, which copies the marked face into the edit.
               form.FaceList()->OnClick(form.FaceList());
               EXPECT_EQ(form.FaceEdit()->Text(), "Times New Roman");
               PressAlt('S');
               EXPECT_EQ(GetFocus(), form.SizeEdit()->Handle());
               form.SizeEdit()->SelectAll();
               ModalType(u"ab");
               ModalPress(VK_RETURN);
             },
             [](TFontDialogForm& form) {
               EXPECT_EQ(GetFocus(), form.SizeEdit()->Handle()) << "the refused size is focused";
               form.SizeEdit()->SelectAll();
               ModalType(u"30");
               ModalPress(VK_RETURN);
             },
             [](TFontDialogForm& form) {
               EXPECT_EQ(Items(form.SizeList()).back(), "24") << "only sizes within the limits are listed";
               form.SizeEdit()->SelectAll();
               ModalType(u"20");
               // The second style is italic. The index is set from code, so the click handler is
               // called by hand to take it over.
               form.StyleList()->SetItemIndex(1);
               form.StyleList()->OnClick(form.StyleList());
               form.UnderlineBox()->SetChecked(true);
               PressAlt('F');
               EXPECT_EQ(GetFocus(), form.FaceEdit()->Handle());
               form.FaceEdit()->SelectAll();
               // Typed in small letters on purpose: the face is accepted in any case and comes
               // back in the list's spelling.
               ModalType(u"times new roman");
               ModalPress(VK_RETURN);
             },
             [](TFontDialogForm& form) {
               ADD_FAILURE() << "still open with " << form.FaceEdit()->Text() << " "
                             << form.SizeEdit()->Text();
               ModalPress(VK_ESCAPE);
             }});
  ASSERT_TRUE(dialog->Execute());
  std::vector<std::u16string> shown;
  for (const auto& box : vxheadless::ShownMessageBoxes()) shown.push_back(box.text);
  // One message for each refusal, in the order of the steps, and none for the accepted choice.
  EXPECT_EQ(shown, (std::vector<std::u16string>{
                       u"There is no font with that name.\nChoose a font from the list of fonts.",
                       u"Size must be a number.", u"Size must be between 8 and 24 points."}));
  EXPECT_EQ(dialog->Font()->Name(), "Times New Roman") << "the face as the list spells it";
  EXPECT_EQ(dialog->Font()->Size(), 20);
  // Bold from SetUp is gone, since the chosen style replaces the old one, and underline comes from
  // its own box.
  EXPECT_EQ(dialog->Font()->Style(), (TFontStyles{fsItalic, fsUnderline}));
}

TEST_F(FontDialogTest, TheAnswerHookAnswersWithoutAWindow) {
  int asked = 0;
  // The hook works on the very record that Execute builds, so it sees the options turned into
  // flags and can fill in an answer.
  ChooseFontAnswer() = [&asked](CHOOSEFONTW& choose) {
    ++asked;
    EXPECT_EQ(choose.Flags & (CF_SCALABLEONLY | CF_FORCEFONTEXIST), CF_SCALABLEONLY | CF_FORCEFONTEXIST);
    // Only the first run starts from Arial. The second starts from the Tahoma that the first one
    // brought back.
    if (asked == 1) {
      EXPECT_EQ(std::u16string(choose.lpLogFont->lfFaceName), u"Arial");
    }
    // copy writes the six letters without a terminator, so the next line adds it.
    std::u16string(u"Tahoma").copy(choose.lpLogFont->lfFaceName, 6);
    choose.lpLogFont->lfFaceName[6] = 0;
    // The point size is in tenths, so 140 comes back as 14.
    choose.iPointSize = 140;
    return asked == 1;
  };
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->Font()->Name(), "Tahoma");
  EXPECT_EQ(dialog->Font()->Size(), 14);
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(dialog->Font()->Name(), "Tahoma") << "a cancelled run changes nothing";
  // The calls below have to reach the function's own checks and not this hook, which would read a
  // font record that is not there.
  ChooseFontAnswer() = nullptr;
  // Records the call cannot take.
  EXPECT_FALSE(ChooseFontW(nullptr));
  CHOOSEFONTW choose;
  EXPECT_FALSE(ChooseFontW(&choose)) << "no font record";
  LOGFONTW font{};
  choose.lpLogFont = &font;
  // The font record is in place now, so the wrong size is the only reason left to refuse.
  choose.lStructSize = 4;
  EXPECT_FALSE(ChooseFontW(&choose)) << "a record of another size";
}

// A caller's record is read within its bounds: a face name that fills its
// array without a NUL, heights no font has, and a size typed past any font.
TEST_F(FontDialogTest, DamagedRecordsAndSizesAreHeldToTheirBounds) {
  struct Case {
    std::u16string face;  // 32 characters: no NUL in the array
    LONG height;
    const char* typed;  // over the size shown, or none
    std::string shownSize;
    INT tenths;
    LONG heightBack;
  };
  // Fills all 32 places of the name array and leaves none for a NUL.
  const std::u16string full(LF_FACESIZE, u'W');
  // A height of -16 pixels is 12 points, as 16 * 72 / 96 = 12. Larger ones stop at 1638 points,
  // which is 1638 * 96 / 72 = 2184 pixels, handed back as a negative height whatever the sign was.
  // The smallest LONG has no positive counterpart, so simply negating it would overflow. The last
  // case types a number too large for 32 bits and ends at the same limit.
  const Case cases[] = {
      {full, -16, nullptr, "12", 120, -16},
      {u"Arial", -2000000000, nullptr, "1638", 16380, -2184},
      {u"Arial", 2000000000, nullptr, "1638", 16380, -2184},
      {u"Arial", std::numeric_limits<LONG>::min(), nullptr, "1638", 16380, -2184},
      {u"Arial", -16, "99999999999", "12", 16380, -2184},
  };
  for (const Case& c : cases) {
    // On the heap, so that a read past the name is caught.
    const auto font = std::make_unique<LOGFONTW>();
    // The record starts out zeroed, so Arial is followed by NULs, while the full name is followed
    // by none.
    std::copy(c.face.begin(), c.face.end(), font->lfFaceName);
    font->lfHeight = c.height;
    CHOOSEFONTW choose;
    choose.lpLogFont = font.get();
    // Makes the dialog start from the record. CF_FORCEFONTEXIST is left out, so the made-up face
    // of 32 letters passes OK.
    choose.Flags = CF_INITTOLOGFONTSTRUCT;
    steps.Run({[&c](TFontDialogForm& form) {
      EXPECT_EQ(form.FaceEdit()->Text(), std::string(c.face.begin(), c.face.end()));
      EXPECT_EQ(form.SizeEdit()->Text(), c.shownSize);
      if (c.typed != nullptr) form.SizeEdit()->SetText(c.typed);
      ModalPress(VK_RETURN);
    }});
    ASSERT_TRUE(ChooseFontW(&choose)) << c.height;
    EXPECT_EQ(choose.iPointSize, c.tenths) << c.height;
    EXPECT_EQ(font->lfHeight, c.heightBack) << c.height;
    // The full name loses its last letter to the terminator and comes back with 31.
    EXPECT_EQ(std::u16string(font->lfFaceName), c.face.substr(0, LF_FACESIZE - 1))
        << "handed back with its NUL";
  }
}

TEST_F(FontDialogTest, LooksLikeItsReference) {
  TFontChoice start;
  start.Face = u"Arial";
  start.Size = 12;
  // The form is built directly and not through Execute, so no modal loop runs and the test can
  // fill the lists before anything is painted.
  TFontDialogForm form(start, CF_EFFECTS | CF_SCALABLEONLY | CF_FORCEFONTEXIST, 0, 0);
  // The installed faces vary from machine to machine: show fixed ones.
  form.FaceList()->Items()->Clear();
  for (const char* name : {"Arial", "Courier New", "Tahoma", "Times New Roman"})
    form.FaceList()->Items()->Add(name);
  // Refilling the list dropped its selection, so the face shown in the edit is marked again by
  // hand.
  form.FaceList()->SetItemIndex(0);
  form.SizeList()->SetItemIndex(4);
  form.Show();
  Application->ProcessMessages();
  const Surface* pixels = vxheadless::WindowPixels(form.Handle());
  ASSERT_NE(pixels, nullptr);
  const ReferenceComparison result =
      CompareWithReference(*pixels, "font-dialog", testing::TempDir(), kTextEdges);
  // After a run that wrote a new reference there is nothing to compare, so the test counts as
  // skipped.
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

}  // namespace
