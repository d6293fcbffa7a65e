// The callout balloon and the format picker windows of template
// documents: item heights, samples, double clicks and the Format command.
#include <gtest/gtest.h>

#include "editor/dialogs/pickers/FormatPickers.h"
#include "editor/editing/EditingCommands.h"
#include "editor/resources/EditorResource.h"
#include "platform/vcl/forms/Application.h"
#include "testsupport/editor/FontFormsFixture.h"

namespace vxedit {
namespace {

using FormatPickersTest = FontFormsTest;

TEST_F(FormatPickersTest, TheCalloutTakesItsShapeFromThePicture) {
  TBitmap picture;
  picture.SetSize(100, 40);
  TCalloutControl callout(nullptr);
  callout.SetBitmap(&picture);
  callout.HandleNeeded();
  EXPECT_TRUE(picture.Transparent());
  EXPECT_EQ(callout.Width(), 172);
  // The balloon adds 72 to the picture's width and 12 to its height, so 100 x 40 becomes 172 x 52.
  // The pointer's tip, point 1, lies on the left edge at half the height: 52 / 2 = 26.
  EXPECT_EQ(callout.Height(), 52);
  EXPECT_EQ(callout.Pointer()[1].x, 0);
  EXPECT_EQ(callout.Pointer()[1].y, 26);
  EXPECT_NE(GetWindowLongW(callout.Handle(), GWL_EXSTYLE) & LONG(WS_EX_TOOLWINDOW), 0);
  // The window owns the region: a second shape replaces it safely.
  callout.SetBitmap(&picture);
  // GetWindowRgn copies into a region that already exists, so an empty one is made first and
  // deleted here. It returns ERROR when the window has no region, which is what this guards after
  // the second SetBitmap.
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(callout.Handle(), region), ERROR);
  DeleteObject(region);

  const HWND owner = MakeEditor(false);
  SetFocus(owner);
  // The second pass shows a callout that is already visible and must give the same result. The
  // given point is where the tip goes, so the top is 200 - 26 = 174, and the editor keeps the
  // focus both times.
  for (int i = 0; i < 2; ++i) {
    callout.ShowAt(300, 200);
    EXPECT_EQ(callout.Left(), 300);
    EXPECT_EQ(callout.Top(), 174);
    EXPECT_TRUE(IsWindowVisible(callout.Handle()));
    EXPECT_EQ(GetFocus(), owner);
  }
}

TEST_F(FormatPickersTest, CharacterItemsAreAtLeastTwentyHighAndCutTheSample) {
  const HWND hwnd = MakeDocument(u"abc", 0, 0);
  const TEditorFonts& fonts = Editor(hwnd).State().Document.Fonts;
  // 300 characters go in and kSampleLimit of them, 255, are kept.
  TFastFontDlg form(nullptr, fonts, std::u16string(300, u'x'));
  EXPECT_EQ(form.Sample().size(), 255u);
  EXPECT_EQ(form.List()->Items()->Count(), fonts.Count);
  EXPECT_EQ(form.List()->ItemIndex(), 0);
  EXPECT_EQ(form.Description()->Content(), fonts.GetItem(0)->GetDescription());
  // The name is changed after the title was built: the title must follow the form's font name and
  // still keep its own bold style.
  form.Font()->SetName("Arial");
  EXPECT_EQ(form.Title()->Font()->Name(), "Arial");
  EXPECT_TRUE(form.Title()->Font()->Style().Contains(fsBold));
  for (int i = 0; i < fonts.Count; ++i) {
    int height = 0;
    // The handler is called directly, without painting; it returns the height through its last
    // argument, and 20 is kMinItemHeight.
    form.List()->OnMeasureItem(form.List(), i, height);
    EXPECT_EQ(height, std::max(fonts.GetItem(i)->SampleHeight(), 20));
  }
}

TEST_F(FormatPickersTest, ADoubleClickAppliesTheEntry) {
  const HWND hwnd = MakeDocument(u"abc", 0, 1);
  SendMessageW(hwnd, FEM_SETSELFONTPART, 3, 24);
  const TEditorFonts& fonts = Editor(hwnd).State().Document.Fonts;
  // The size change above is there to give the document a second format, since entry 1 is picked
  // below.
  ASSERT_GE(fonts.Count, 2);
  // The action has to be registered before the dialog call, because that call returns only once
  // the window has closed.
  WhileOpen<TFastFontDlg>([](TFastFontDlg& form) {
    form.List()->SetItemIndex(1);
    form.List()->OnDblClick(form.List());
  });
  TCharFormat format;
  EXPECT_EQ(FastFontDialog(fonts, format, u""), 1);
  EXPECT_STREQ(format.FaceName, fonts.GetItem(1)->Format.FaceName);
  WhileOpen<TFastFontDlg>([](TFastFontDlg& form) { form.CancelButton()->Click(); });
  // A fresh record shows that Cancel writes nothing into it: its size must still be the default.
  TCharFormat untouched;
  EXPECT_EQ(FastFontDialog(fonts, untouched, u""), -1);
  EXPECT_EQ(untouched.Size, TCharFormat{}.Size);
}

TEST_F(FormatPickersTest, TheFontCommandOfATemplateDocumentAppliesTheChosenFormat) {
  const HWND hwnd = MakeDocument(u"abc", 0, 1);
  SendMessageW(hwnd, FEM_SETSELFONTPART, 3, 24);
  SendMessageW(hwnd, FEM_SETDOCTYPE, 0, DOC_USETEMPLATE);
  Select(hwnd, 2, 3);
  // The size before any command is what the cancelled round must leave in place.
  const SHORT before = FontOf(hwnd, 2).Size;
  const TEditorFonts& fonts = Editor(hwnd).State().Document.Fonts;
  int large = 0;
  while (large < fonts.Count && fonts.GetItem(large)->Format.Size != 24) ++large;
  // The search stops at Count when no format has size 24, and that value is no valid entry.
  ASSERT_LT(large, fonts.Count);
  // Cancel runs first, while the character still has its old size. In the other order the
  // cancelled round would start from 24 and could not match the size taken before.
  for (const bool apply : {false, true}) {
    WhileOpen<TFastFontDlg>([apply, large](TFastFontDlg& form) {
      EXPECT_EQ(form.Caption(), "Format Characters");
      form.List()->SetItemIndex(large);
      (apply ? form.ApplyButton() : form.CancelButton())->Click();
    });
    SendMessageW(hwnd, WM_COMMAND, EDC_FORMATFONT, 0);
    EXPECT_EQ(FontOf(hwnd, 2).Size, apply ? 24 : before);
  }
}

// The tool image the window shows at an entry's top left corner matches the
// shared strip's image drawn on the list's colour.
void ExpectToolImage(TFormatPickerDlg& form, int image) {
  RECT item{};
  SendMessageW(form.List()->Handle(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  // The image starts two pixels inside the entry. The corner goes to screen coordinates so that
  // the window's own origin can be subtracted below, as the captured pixels cover the whole
  // window.
  POINT corner{item.left + 2, item.top + 2};
  ClientToScreen(form.List()->Handle(), &corner);
  RECT window{};
  GetWindowRect(form.Handle(), &window);
  TBitmap expected;
  expected.SetSize(16, 16);
  expected.Canvas()->Brush()->SetColor(clWindow);
  // The image is drawn over the list's colour, so pixels it leaves transparent compare equal to
  // the list's background.
  expected.Canvas()->FillRect({0, 0, 16, 16});
  DrawSharedToolImage(*expected.Canvas(), 0, 0, image);
  const Surface* shown = vxheadless::WindowPixels(form.Handle());
  ASSERT_NE(shown, nullptr);
  int differing = 0, drawn = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const COLORREF want = GetPixel(expected.Canvas()->Handle(), x, y);
      // The captured pixel has red in bits 16 to 23 and blue in the low byte, the reverse of a
      // COLORREF. RGB puts them in order: 0xFF8000 becomes RGB(255, 128, 0), which is 0x0080FF.
      const std::uint32_t at =
          shown->pixels[std::size_t((corner.y - window.top + y) * shown->width + corner.x - window.left + x)];
      differing += RGB((at >> 16) & 0xFF, (at >> 8) & 0xFF, at & 0xFF) != want;
      drawn += want != ColorToRGB(clWindow);
    }
  }
  // Without this check a blank image would match a blank corner of the list and the comparison
  // would prove nothing.
  EXPECT_GT(drawn, 0) << "image " << image << " is blank";
  EXPECT_EQ(differing, 0) << "image " << image;
}

TEST_F(FormatPickersTest, EntriesShowTheirToolImage) {
  const HWND hwnd = MakeDocument(u"abc", 0, 0);
  const TDocumentModel& document = Editor(hwnd).State().Document;
  WhileOpen<TFastFontDlg>([](TFastFontDlg& form) {
    // Pending paint messages must be handled first, or the pixels read next may not show the
    // entries yet.
    Application->ProcessMessages();
    ExpectToolImage(form, kCharacterFormatImage);
    form.CancelButton()->Click();
  });
  TCharFormat format;
  FastFontDialog(document.Fonts, format, u"");
  WhileOpen<TFastParaDlg>([](TFastParaDlg& form) {
    Application->ProcessMessages();
    ExpectToolImage(form, kParagraphFormatImage);
    form.CancelButton()->Click();
  });
  TParagraphFormat paragraph;
  FastParaDialog(document.Paragraphs, paragraph, 300);
}

TEST_F(FormatPickersTest, TheWindowsMatchTheirReferences) {
  const HWND hwnd = MakeDocument(u"abc", 0, 0);
  SetText(hwnd, u"abc", "Times New Roman", 20);
  Select(hwnd, 0, 1);
  SendMessageW(hwnd, FEM_SETSELFONTPART, 3, 28);
  const TDocumentModel& document = Editor(hwnd).State().Document;
  // Filled in while the window is open. A value above 0 afterwards shows both that the action ran
  // and that the callout had a picture.
  int helpWidth = 0;
  WhileOpen<TFastFontDlg>([&helpWidth](TFastFontDlg& form) {
    Application->ProcessMessages();
    helpWidth = form.Callout()->Bitmap()->Width();
    EXPECT_EQ(form.Callout()->Width(), helpWidth + 72);
    ExpectLooksLike(form.Handle(), "format-characters");
    ExpectLooksLike(form.Callout()->Handle(), "format-callout");
    form.CancelButton()->Click();
  });
  TCharFormat format;
  FastFontDialog(document.Fonts, format, u"");
  EXPECT_GT(helpWidth, 0);
  WhileOpen<TFastParaDlg>([](TFastParaDlg& form) {
    Application->ProcessMessages();
    ExpectLooksLike(form.Handle(), "format-paragraphs");
    form.CancelButton()->Click();
  });
  TParagraphFormat paragraph;
  FastParaDialog(document.Paragraphs, paragraph, 300);
}

}  // namespace
}  // namespace vxedit
