// Every number edit of the editor's dialogs takes what the author typed
// when Enter closes the dialog, as it does when OK is clicked: the value
// typed reaches what the dialog hands back.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "editor/dialogs/animation/AniDlg.h"
#include "editor/dialogs/caption/CaptionDlg.h"
#include "editor/dialogs/drawing/DrawingDlg.h"
#include "editor/dialogs/drawing/ObjectLayoutControls.h"
#include "editor/dialogs/drawing/TextDlg.h"
#include "editor/dialogs/links/LinkDialogs.h"
#include "editor/dialogs/media/MetafileDlg.h"
#include "editor/dialogs/media/SoundDlg.h"
#include "editor/dialogs/media/VideoDlg.h"
#include "editor/dialogs/objectlayout/DialogHeader.h"
#include "editor/dialogs/paragraph/BorderDlg.h"
#include "editor/dialogs/paragraph/BulletDlg.h"
#include "editor/dialogs/paragraph/ParaDlg.h"
#include "editor/dialogs/paragraph/TabDlg.h"
#include "editor/dialogs/pictures/JPEGDlg.h"
#include "editor/dialogs/pictures/PicDlg.h"
#include "editor/dialogs/pictures/PictureDialogs.h"
#include "editor/dialogs/transparent/DexDlg.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/controls/panels/ComCtrls.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/graphics/Metafile.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/TestPictures.h"

namespace vxedit {
namespace {
// The program's test files are compiled as one: these names stay apart.
namespace numberedits {

// A floating object's header, whose distance edits are enabled.
TObjectInfo FloatingHeader(WORD kind) {
  // The distances start from a zeroed header, while each row that reads one back expects a number
  // other than 0, so a typed value that is lost shows up as a mismatch.
  TObjectInfo header = ZeroedObjectInfo();
  header.Kind = kind;
  header.Id = 3;
  header.Width = 40;
  header.Height = 30;
  header.Floating = 1;
  header.InFlow = 1;
  return header;
}

// The edit shown, on its page where it has one, focused with its text
// selected; the text typed over it and Enter pressed.
void TypeAndEnter(TNumEdit256& edit, const std::u16string& typed) {
  // The walk goes all the way up to the form, so an edit on nested tab sheets gets each enclosing
  // page activated. A control on a hidden page cannot take the focus, and the check below would
  // fail.
  for (TWinControl* parent = edit.Parent(); parent != nullptr; parent = parent->Parent()) {
    if (auto* page = dynamic_cast<TTabSheet*>(parent)) page->PageControl()->SetActivePage(page);
  }
  Application->ProcessMessages();
  // A failed assertion returns from this function only. TypeInto then finds the form still open
  // and cancels it, so the dialog call still comes back.
  ASSERT_TRUE(edit.CanFocus());
  edit.SetFocus();
  // With the old text selected, the first character typed replaces it; otherwise the digits would
  // be added to whatever the edit showed.
  edit.SelectAll();
  vxheadless::TypeCharacters(typed);
  vxheadless::PressKey(VK_RETURN);
  // Handles anything the keys left in the queue, so that the caller reads ModalResult after Enter
  // has had its effect.
  Application->ProcessMessages();
}

// NaN compares unequal to every number, so a row returning it fails whatever value it expects; 0
// or -1 could be mistaken for a value handed back.
constexpr double kNotClosed = std::numeric_limits<double>::quiet_NaN();

// The rows are plain functions outside the class that receive the fixture by reference, which is
// why TypeInto is public while SetUp stays protected.
class NumberEditsTest : public DialogTest {
 protected:
  // The text area the object dialogs limit their distances and sizes to.
  void SetUp() override {
    DialogTest::SetUp();
    ObjectTextArea() = kLetterTextArea;
  }

 public:
  // The form's edit typed into while the dialog runs; a form Enter did not
  // close is cancelled.
  template <class Form>
  void TypeInto(std::function<TNumEdit256*(Form&)> edit, const std::u16string& typed) {
    // The script is set up before the dialog is opened and runs once the form is up, after
    // TypeInto has returned. Both captures are therefore copies, not references to its parameters.
    WhileOpen<Form>([edit, typed](Form& form) {
      // The edit is looked up inside the running dialog, so the row's function may first set other
      // controls, such as a combo box, before it returns the edit to type into.
      TypeAndEnter(*edit(form), typed);
      // Without this a form that ignored Enter would stay in its modal loop and hang the test.
      // Cancelling makes the dialog call report failure, and the row then returns kNotClosed.
      if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
    });
  }
};

// Runs the dialog with the script typing into its edit; the value the
// dialog handed back, NaN when it did not close with OK.
using TRunDialog = std::function<double(NumberEditsTest&, const std::u16string&)>;
// The name labels a failure, typed is the text sent as keystrokes, and expected is compared with
// what run returns.
struct TNumberRow {
  const char* name;
  std::u16string typed;
  double expected;
  TRunDialog run;
};

// A row of the paragraph dialog: the edit, and the field of the format.
template <class Field>
TRunDialog Paragraph(std::function<TNumEdit256*(TParaDlg&)> edit, Field field) {
  // The edit function and the member pointer are captured by value, because the row calls this
  // long after Paragraph has returned.
  return [edit, field](NumberEditsTest& test, const std::u16string& typed) {
    // The script has to be in place first: the dialog call below is modal and returns only when
    // something closes it.
    test.TypeInto<TParaDlg>(edit, typed);
    TParagraphFormat format;
    // Inches are chosen so that an indent typed as 0.5 is expected back as 0.5.
    BYTE alignment = 0, units = kUnitInch;
    if (!FormatParagraphDialog(format, alignment, 0, units, 0, nullptr)) return kNotClosed;
    // The member pointer selects the field the row is about, and the conversion lets fields of
    // different number types share one row type.
    return double(format.*field);
  };
}

// A row of an object dialog that edits a floating object's header; what
// is read back from the header.
using TReadHeader = std::function<double(const TObjectInfo&)>;
// Form cannot be deduced from lambdas, so each row names it. The dialog function hides the
// differing parameters of the object dialogs and leaves only the header, which it edits in place.
template <class Form>
TRunDialog ObjectHeader(WORD kind, std::function<TNumEdit256*(Form&)> edit,
                        std::function<bool(TObjectInfo&)> dialog, TReadHeader read) {
  return [=](NumberEditsTest& test, const std::u16string& typed) {
    test.TypeInto<Form>(edit, typed);
    // Each run gets a fresh header, so no value is carried over from an earlier row.
    TObjectInfo header = FloatingHeader(kind);
    if (!dialog(header)) return kNotClosed;
    return read(header);
  };
}

// Takes only members of type double, such as the distances; a row reading a packed or integer
// field passes its own function.
TReadHeader Field(double TObjectInfo::*field) {
  return [field](const TObjectInfo& header) { return header.*field; };
}

// An animation of two frames a tick over a strip of the caller's.
bool EditAnimation(TObjectInfo& header) {
  const HGLOBAL strip = FilledPicture(400, 50, 0, 0, 255);
  // The shift binds before the or, giving 0x20001: interval 1 in the low word, frame count 2 in
  // the high word. The rows type 5 and 3, so neither can pass on its starting value.
  header.KindParam = 1 | 2 << 16;
  const bool ok = EditAnimationDialog(kLetterTextArea, strip, header);
  // The strip stays owned by this function and is freed whether the dialog was accepted or
  // cancelled, which is why the result is kept in a variable first.
  GlobalFree(strip);
  return ok;
}

TEST_F(NumberEditsTest, EnterTakesTheNumberTypedInEveryDialog) {
  using T = NumberEditsTest;
  using S = std::u16string;
  const TPictureDialogPlace place;
  // Building the table opens no dialog; each row only stores functions that the loop below calls.
  // The distance edits are indexed left, top, right, bottom from 0, as the object rows show.
  const TNumberRow rows[] = {
      {"paragraph: left indent", u"0.5", 0.5,
       Paragraph([](TParaDlg& f) { return f.edLeft; }, &TParagraphFormat::LeftIndent)},
      {"paragraph: right indent", u"0.75", 0.75,
       Paragraph([](TParaDlg& f) { return f.edRight; }, &TParagraphFormat::RightIndent)},
      {"paragraph: first-line indent", u"0.4", 0.4,
       Paragraph(
           [](TParaDlg& f) {
             f.cbSpecial->SetItemIndex(siFirstLine);
             // Setting ItemIndex from code does not raise the combo box's change event as a user's
             // pick does, so the handler is called directly.
             f.SpecialChange();
             return f.edBy;
           },
           &TParagraphFormat::FirstIndent)},
      {"paragraph: space before", u"12", 12,
       Paragraph([](TParaDlg& f) { return f.edBefore; }, &TParagraphFormat::SpaceBefore)},
      {"paragraph: space after", u"6", 6,
       Paragraph([](TParaDlg& f) { return f.edAfter; }, &TParagraphFormat::SpaceAfter)},
      {"paragraph: line spacing", u"18", 18,
       Paragraph(
           [](TParaDlg& f) {
             f.cbLineSpacing->SetItemIndex(3);
             f.LineSpacingChange();
             return f.edAmount;
           },
           &TParagraphFormat::LineSpacing)},
      {"tabs: position", u"1.5", 1.5,
       [](T& t, const S& typed) {
         t.TypeInto<TTabDlg>([](TTabDlg& f) { return f.edPosition; }, typed);
         TTabStops tabs;
         SetDefaultTabStops(tabs);
         BYTE units = kUnitInch;
         if (!FormatTabsDialog(tabs, units)) return kNotClosed;
         // A first stop still marked as default counts as 0, so the row passes only if the typed
         // 1.5 became a stop of its own.
         return tabs[0].Default == 0 ? tabs[0].Position : 0.0;
       }},
      {"borders: distance", u"8", 8,
       [](T& t, const S& typed) {
         t.TypeInto<TBorderDlg>(
             [](TBorderDlg& f) {
               // The top border on, and the top side picked in the preview.
               f.SideButton(sdTop)->SetDown(true);
               f.SideClick(sdTop);
               // Half the preview's width keeps the click away from the left and right sides.
               f.PreviewMouseDown(f.pbPreview->Width() / 2, 16);
               return f.edDistance;
             },
             typed);
         TParaBorders borders{};
         if (!FormatBorderDialog(borders, 0, 0)) return kNotClosed;
         // The array starts at 0, so a side's entry is found at its number less one.
         return borders[sdTop - 1].Distance;
       }},
      {"bullets: indent", u"0.5", 0.5,
       [](T& t, const S& typed) {
         t.TypeInto<TBulletDlg>([](TBulletDlg& f) { return f.edIndent; }, typed);
         TBulletFormat bullet{};
         BYTE units = kUnitInch;
         if (!FormatBulletDialog(bullet, 0, 0, units, nullptr)) return kNotClosed;
         return bullet.Indent;
       }},
      {"animation: frames", u"3", 3,
       ObjectHeader<TAnimatedDlg>(
           OBJ_ANIMATION, [](TAnimatedDlg& f) { return f.edFrames; }, EditAnimation,
           [](const TObjectInfo& h) { return double(h.KindParam >> 16); })},
      {"animation: interval", u"5", 5,
       ObjectHeader<TAnimatedDlg>(
           OBJ_ANIMATION, [](TAnimatedDlg& f) { return f.edInterval; }, EditAnimation,
           [](const TObjectInfo& h) { return double(h.KindParam & 0xFFFF); })},
      {"animation: left distance", u"7", 7,
       ObjectHeader<TAnimatedDlg>(
           OBJ_ANIMATION, [](TAnimatedDlg& f) { return f.edDistance[0]; }, EditAnimation,
           Field(&TObjectInfo::LeftDistance))},
      {"caption: top distance", u"12", 12,
       ObjectHeader<TCaptionFrm>(
           OBJ_CAPTION, [](TCaptionFrm& f) { return f.edTop; },
           [](TObjectInfo& header) {
             TCaptionData data{};
             data.Character = u'A';
             return EditCaptionDialog(kLetterTextArea, header, data);
           },
           Field(&TObjectInfo::TopDistance))},
      {"drawing: line width", u"3", 3,
       [](T& t, const S& typed) {
         t.TypeInto<TDrawingFrm>([](TDrawingFrm& f) { return f.edLineWidth; }, typed);
         TDrawingData data{};
         // Starts at 1, so the 3 read back has to come from the typing.
         data.LineWidth = 1;
         TObjectInfo header = FloatingHeader(OBJ_DRAWING);
         if (!EditDrawingDialog(data, header)) return kNotClosed;
         return double(data.LineWidth);
       }},
      {"drawing: right distance", u"4", 4,
       ObjectHeader<TDrawingFrm>(
           OBJ_DRAWING, [](TDrawingFrm& f) { return f.Layout.edDistance[2]; },
           [](TObjectInfo& header) {
             TDrawingData data{};
             data.LineWidth = 1;
             return EditDrawingDialog(data, header);
           },
           Field(&TObjectInfo::RightDistance))},
      {"text box: top distance", u"5", 5,
       ObjectHeader<TTextFrm>(
           OBJ_TEXTBOX, [](TTextFrm& f) { return f.Layout.edDistance[1]; },
           [](TObjectInfo& header) {
             TTextBoxData format{};
             HGLOBAL text = 0;
             const bool ok = EditTextBoxDialog(header, format, text);
             // The dialog may hand back a text block; this row needs only the header, so the block
             // is released here even after a cancel.
             if (text != 0) GlobalFree(text);
             return ok;
           },
           Field(&TObjectInfo::TopDistance))},
      {"metafile: height", u"150", 150,
       [](T& t, const S& typed) {
         t.TypeInto<TWMFFrm>(
             [](TWMFFrm& f) {
               // Unticked so that the height is edited by itself, not tied to the width.
               f.chKeepRatio->SetChecked(false);
               return f.edHeight;
             },
             typed);
         TMetafile picture;
         TObjectInfo header = FloatingHeader(OBJ_METAFILE);
         header.Linked = 1;
         if (!EditMetafileDialog(picture, header, true, kLetterTextArea)) return kNotClosed;
         // The header came in with height 30, so an ignored edit would give 30 instead of 150.
         return double(header.Height);
       }},
      {"picture: left distance", u"9", 9,
       ObjectHeader<TPicFrm>(
           OBJ_PICTURE, [](TPicFrm& f) { return f.Layout->edDistances[0]; },
           [place](TObjectInfo& header) {
             const HGLOBAL picture = FilledPicture(40, 30, 255, 0, 0);
             const bool ok = EditPictureDialog(picture, header, place);
             GlobalFree(picture);
             return ok;
           },
           Field(&TObjectInfo::LeftDistance))},
      {"JPEG picture: bottom distance", u"6", 6,
       ObjectHeader<TJPEGFrm>(
           OBJ_JPEG, [](TJPEGFrm& f) { return f.Layout->edDistances[3]; },
           [place](TObjectInfo& header) { return EditJPEGDialog(TJpegImage(), header, place); },
           Field(&TObjectInfo::BottomDistance))},
      {"sound: right distance", u"3", 3,
       ObjectHeader<TSoundFrm>(
           OBJ_SOUND, [](TSoundFrm& f) { return f.layout->edDistances[2]; },
           [](TObjectInfo& header) { return EditSoundDialog(header, kLetterTextArea); },
           Field(&TObjectInfo::RightDistance))},
      {"video: top distance", u"4", 4,
       ObjectHeader<TVideoFrm>(
           OBJ_VIDEO, [](TVideoFrm& f) { return f.layout->edDistances[1]; },
           [](TObjectInfo& header) { return EditVideoDialog(header, kLetterTextArea); },
           Field(&TObjectInfo::TopDistance))},
      {"transparent picture: left distance", u"8", 8,
       ObjectHeader<TDexFrm>(
           OBJ_DEX, [](TDexFrm& f) { return f.Layout->edDistances[0]; },
           [](TObjectInfo& header) { return EditTransPictureDialog(nullptr, header, true, kLetterTextArea); },
           Field(&TObjectInfo::LeftDistance))},
      {"hyperlink: data", u"42", 42,
       [](T& t, const S& typed) {
         t.TypeInto<TLinkDlg>([](TLinkDlg& f) { return f.edData; }, typed);
         std::string target = "page 2";
         LONG data = 0;
         // This dialog returns a modal result instead of a bool, so it is compared with mrOk; a
         // cancel would also be nonzero.
         if (HyperLinkDialog(u"the second page", target, data) != mrOk) return kNotClosed;
         return double(data);
       }},
  };
  // SetUp runs once for the whole table, not once for each row. A failed expectation does not stop
  // the loop, and the trace names the row it belongs to.
  for (const TNumberRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(row.run(*this, row.typed), row.expected);
  }
}

}  // namespace numberedits
}  // namespace
}  // namespace vxedit
