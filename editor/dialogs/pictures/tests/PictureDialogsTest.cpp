// The picture and JPEG dialogs driven as forms: loading files with their
// failures, the preview's place, the OK rules and the header they write,
// editing over the caller's picture, and the browser with its folder
// tree, thumbnails, splitter and remembered folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/dialogs/pictures/JPEGDlg.h"
#include "editor/dialogs/pictures/PicDlg.h"
#include "editor/dialogs/pictures/PictureDialogs.h"
#include "editor/window/FileDialogs.h"
#include "platform/base/TextEncodings.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/TempFolder.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/TestPictures.h"

namespace vxedit {
namespace {

constexpr char16_t kNotABitmap[] = u"This isn't a bitmap file or it may be corrupted.";

class PictureDialogsTest : public DialogTest {
 protected:
  // The kept browser state is static and outlives a form, so without this reset a folder
  // remembered by one test would open in the next.
  void SetUp() override {
    DialogTest::SetUp();
    TPicFrm::KeptBrowser() = {};
    TJPEGFrm::KeptBrowser() = {};
  }
  // Counts the boxes shown since the list was last cleared.
  static int Messages() { return int(vxheadless::ShownMessageBoxes().size()); }
  static void Pump() { Application->ProcessMessages(); }

  TTempFolder folder{"picture-dialogs"};
};

TEST_F(PictureDialogsTest, TheFormStartsCollapsedAndCentredWithTheLayoutDisabled) {
  TPicFrm form(nullptr);
  EXPECT_EQ(form.Height(), kCollapsedHeight);
  // Centring uses the collapsed height, as the browser panel starts hidden.
  EXPECT_EQ(form.Top(), (Screen->Height() - kCollapsedHeight) / 2);
  EXPECT_FALSE(form.Expanded());
  EXPECT_FALSE(form.pnBrowser->Visible());
  EXPECT_EQ(form.cmdExpand->CaptionW(), u"Mở rộng");
  EXPECT_EQ(form.Caption(), "Picture Object Attributes");
  TObjectLayoutPage& layout = *form.Layout;
  EXPECT_TRUE(layout.chkFloating->Enabled());
  EXPECT_TRUE(layout.rbLeft->Checked());
  EXPECT_TRUE(layout.chkWrap->Checked());
  EXPECT_EQ(layout.edDistances[deLeft]->GetValue(), 2);
  // While floating is off the side, wrap and distance controls are disabled, yet they already hold
  // their defaults. Ticking the box below is enough to enable them.
  for (TControl* control :
       {(TControl*)layout.rbLeft, (TControl*)layout.chkWrap, (TControl*)layout.edDistances[deBottom]})
    EXPECT_FALSE(control->Enabled());
  layout.chkFloating->SetChecked(true);
  for (TControl* control :
       {(TControl*)layout.rbRight, (TControl*)layout.lbMargins, (TControl*)layout.edDistances[deTop]})
    EXPECT_TRUE(control->Enabled());
  // The limits are the text area's in points: 624 and 864 pixels at 96 dpi.
  EXPECT_EQ(layout.edDistances[deLeft]->Max(), 468);
  // Points are pixels times 72 / 96, so 624 gives 468 and 864 gives 648.
  EXPECT_EQ(layout.edDistances[deTop]->Max(), 648);
}

TEST_F(PictureDialogsTest, TheOpenButtonLoadsTheChosenBitmapIntoThePreview) {
  WriteBmp(folder / "big.bmp", 1024, 768);
  std::string asked;
  // Stands in for the file dialog: it records the title, fills in the name, and its true means a
  // file was chosen. It captures a local by reference, so it may run only while this test does.
  FileDialogHook() = [&](TFileDialogRequest& request) {
    asked = request.Title;
    request.FileName = folder / "big.bmp";
    return true;
  };
  TPicFrm form(nullptr);
  form.cmdOpen->Click();
  EXPECT_EQ(asked, "Insert Picture from File");
  EXPECT_EQ(form.FileName(), folder / "big.bmp");
  EXPECT_EQ(form.edFileName->Text(), folder / "big.bmp");
  EXPECT_EQ(form.lbSize->Content(), u"1024x768 pixels");
  // 149 x 112 in the 149-pixel area inside the 8-pixel inset, 18 above and below.
  const RECT shown = form.PreviewRect();
  EXPECT_EQ(shown.left, 8);
  // The width sets the scale: 768 * 149 / 1024 is 111.75, rounded to 112. The 37 spare rows are
  // halved to 18 above the picture.
  EXPECT_EQ(shown.top, 8 + 18);
  EXPECT_EQ(shown.right - shown.left, 149);
  EXPECT_EQ(shown.bottom - shown.top, 112);
}

// Here the height sets the scale: 100 * 149 / 400 is 37.25, so the picture is 37 wide, and the 112
// spare columns put 56 on its left.
TEST_F(PictureDialogsTest, APortraitPictureIsPreviewedAtFullHeight) {
  WriteBmp(folder / "tall.bmp", 100, 400);
  TPicFrm form(nullptr);
  ASSERT_TRUE(form.LoadFile(folder / "tall.bmp"));
  const RECT shown = form.PreviewRect();
  EXPECT_EQ(shown.right - shown.left, 37);
  EXPECT_EQ(shown.bottom - shown.top, 149);
  EXPECT_EQ(shown.left, 8 + 56);
  form.Show();
  Pump();
  const HDC dc = GetDC(form.Handle());
  // The pixels are read from the form's own device context, so the preview's position must be
  // added to coordinates that are relative to it.
  const POINT origin{form.pbPreview->Left(), form.pbPreview->Top()};
  // The picture covers columns 64 to 100 of the preview, so 82 lies in its middle, and shown.left
  // - 1 is the column just outside it.
  EXPECT_EQ(GetPixel(dc, origin.x + 82, origin.y + 80), RGB(200, 40, 40)) << "the picture";
  EXPECT_EQ(GetPixel(dc, origin.x + shown.left - 1, origin.y + 80), RGB(0, 0, 0)) << "its frame";
  ReleaseDC(form.Handle(), dc);
}

// Bitmaps can fail at two stages. A file that fails the first check leaves the loaded picture and
// its name in place; one that passes it but is refused as a picture has already cost the form the
// old one.
TEST_F(PictureDialogsTest, BadBitmapFilesAreRefusedWithTheirMessage) {
  WriteBmp(folder / "good.bmp", 20, 10);
  WriteBytes(folder / "truncated.bmp", HeadOf(folder / "good.bmp", 100));
  WriteBytes(folder / "garbage.bmp", std::vector<BYTE>(300, 0x5A));
  std::vector<BYTE> lying = *ReadFileBytes(folder / "good.bmp", kMaxFileBytes);
  // Offset 14 is the first byte after the 14-byte file header, where the info header begins with
  // its own size.
  lying[14] = 99;  // a header size the picture check refuses, with the file header sound
  WriteBytes(folder / "lying.bmp", lying);
  const struct {
    const char* file;
    const char16_t* message;
    bool keepsPicture;
  } cases[] = {{"truncated.bmp", kNotABitmap, true},
               {"garbage.bmp", kNotABitmap, true},
               {"missing.bmp", kNotABitmap, true},
               {"lying.bmp", u"Cannot load the bitmap file!", false}};
  for (const auto& c : cases) {
    // A fresh form with a good picture for every case, so that what one failure leaves behind
    // can't affect the next.
    TPicFrm form(nullptr);
    ASSERT_TRUE(form.LoadFile(folder / "good.bmp"));
    EXPECT_FALSE(form.LoadFile(folder / c.file)) << c.file;
    EXPECT_EQ(LastMessage(), c.message) << c.file;
    EXPECT_EQ(form.FileName(), c.keepsPicture ? folder / "good.bmp" : "") << c.file;
    EXPECT_EQ(form.lbSize->Content(), c.keepsPicture ? u"20x10 pixels" : u"") << c.file;
  }
}

// Unlike the bitmap dialog, this one has no failure that keeps the old picture: a missing, cut or
// garbage file clears the name, the size label and the image alike.
TEST_F(PictureDialogsTest, BadJpegFilesGiveOneMessageAndClearThePicture) {
  WriteJpeg(folder / "good.jpg", 30, 20);
  WriteBytes(folder / "truncated.jpg", HeadOf(folder / "good.jpg", 40));
  WriteBytes(folder / "garbage.jpg", std::vector<BYTE>(500, 0xA5));
  for (const char* file : {"truncated.jpg", "garbage.jpg", "missing.jpg"}) {
    TJPEGFrm form(nullptr);
    ASSERT_TRUE(form.LoadFile(folder / "good.jpg"));
    EXPECT_EQ(form.lbSize->Content(), u"30x20 pixels");
    EXPECT_FALSE(form.LoadFile(folder / file)) << file;
    EXPECT_EQ(LastMessage(), u"Cannot load the image!") << file;
    EXPECT_EQ(form.FileName(), "") << file;
    EXPECT_EQ(form.lbSize->Content(), u"") << file;
    EXPECT_EQ(form.Image(), nullptr) << file;
  }
}

// A name the author erased after loading names no file.
TEST_F(PictureDialogsTest, OkRulesOfANewPicture) {
  WriteBmp(folder / "good.bmp", 20, 10);
  const struct {
    const char* file;  // loaded first when set
    bool erased;       // the name erased after loading
    bool link;
    bool closes;
    const char16_t* message;
  } cases[] = {{nullptr, false, true, true, nullptr},
               {nullptr, false, false, false, u"Please specify the picture filename!"},
               {"good.bmp", false, false, true, nullptr},
               {"good.bmp", true, false, false, u"Please specify the picture filename!"}};
  for (const auto& c : cases) {
    // LastMessage is compared with an empty string where no message is due, so a box left by the
    // previous case must be gone.
    vxheadless::ClearShownMessageBoxes();
    TPicFrm form(nullptr);
    form.SetAllowLink(true);
    if (c.file != nullptr) {
      ASSERT_TRUE(form.LoadFile(folder / c.file));
    }
    // The name in the edit is what counts on OK; the picture loaded before doesn't make up for an
    // erased one.
    if (c.erased) form.edFileName->SetText("");
    form.chkLink->SetChecked(c.link);
    form.cmdOK->Click();
    EXPECT_EQ(form.ModalResult(), c.closes ? mrOk : mrNone);
    EXPECT_EQ(LastMessage(), c.message != nullptr ? c.message : u"");
  }
}

// The file name edit takes typing as every edit does, and Enter (OK) reads
// the typed name as the open button would; a name that cannot be read
// says why and keeps the dialog open.
TEST_F(PictureDialogsTest, ATypedNameIsReadOnOk) {
  WriteBmp(folder / "typed.bmp", 20, 10);
  WriteBmp(folder / "hình ảnh.bmp", 20, 10);
  WriteJpeg(folder / "typed.jpg", 30, 20);
  WriteJpeg(folder / "phiếu.jpg", 30, 20);
  WriteBytes(folder / "garbage.bmp", std::vector<BYTE>(300, 0x5A));
  WriteBytes(folder / "garbage.jpg", std::vector<BYTE>(500, 0xA5));
  using TInsert = bool (*)(std::string&, TObjectInfo&, const TPictureDialogPlace&);
  const struct {
    const char* kind;
    TInsert insert;
    const char* file;
    const char16_t* message;  // none: read
  } cases[] = {{"bmp", InsertPictureDialog, "typed.bmp", nullptr},
               {"bmp", InsertPictureDialog, "hình ảnh.bmp", nullptr},
               {"bmp", InsertPictureDialog, "missing.bmp", kNotABitmap},
               {"bmp", InsertPictureDialog, "garbage.bmp", kNotABitmap},
               {"jpeg", InsertJPEGDialog, "typed.jpg", nullptr},
               {"jpeg", InsertJPEGDialog, "phiếu.jpg", nullptr},
               {"jpeg", InsertJPEGDialog, "missing.jpg", u"Cannot load the image!"},
               {"jpeg", InsertJPEGDialog, "garbage.jpg", u"Cannot load the image!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.file);
    vxheadless::ClearShownMessageBoxes();
    const std::string typed = folder / c.file;
    // Types the full path into the focused edit and presses Enter, then reports the modal result
    // as the form itself left it.
    const auto typeName = [&](TPictureForm& form) {
      EXPECT_FALSE(form.edFileName->ReadOnly());
      form.edFileName->SetFocus();
      // The typing helper takes UTF-16 while the path is UTF-8; the accented names in the table
      // would show a faulty conversion.
      vxheadless::TypeCharacters(Utf8ToUtf16(typed));
      vxheadless::PressKey(VK_RETURN);
      Pump();
      const TModalResult afterEnter = form.ModalResult();
      // A refused name leaves the dialog open, so the modal call below would not return.
      // Cancelling ends it, and the result was read beforehand so that this doesn't hide it.
      if (c.message != nullptr) form.SetModalResult(mrCancel);
      return afterEnter;
    };
    TModalResult afterEnter = mrNone;
    // Must be set up before the insert call, which runs the dialog modally and returns only after
    // it has closed. The form type has to match the dialog that will open.
    if (c.insert == InsertPictureDialog)
      WhileOpen<TPicFrm>([&](TPicFrm& form) { afterEnter = typeName(form); });
    else
      WhileOpen<TJPEGFrm>([&](TJPEGFrm& form) { afterEnter = typeName(form); });
    std::string fileName;
    TObjectInfo header;
    const bool ok = c.insert(fileName, header, TPictureDialogPlace{});
    // Two results are checked: what Enter did to the form, and what the caller got once the dialog
    // had closed.
    EXPECT_EQ(afterEnter, c.message == nullptr ? mrOk : mrNone);
    EXPECT_EQ(ok, c.message == nullptr);
    EXPECT_EQ(LastMessage(), c.message != nullptr ? c.message : u"");
    if (ok) {
      EXPECT_EQ(fileName, typed);
    }
  }
}

// An edited object keeps its picture: no other file can be named.
TEST_F(PictureDialogsTest, EditingKeepsTheFileNameReadOnly) {
  TPicFrm form(nullptr);
  EXPECT_FALSE(form.edFileName->ReadOnly());
  // Even an all-default header switches the form to editing; no picture is needed for the name to
  // be locked.
  form.SetEditing(TObjectInfo{});
  EXPECT_TRUE(form.edFileName->ReadOnly());
}

TEST_F(PictureDialogsTest, ABitmapSpoiltAfterLoadingIsRefusedOnOk) {
  WriteBmp(folder / "spoilt.bmp", 20, 10);
  TPicFrm form(nullptr);
  ASSERT_TRUE(form.LoadFile(folder / "spoilt.bmp"));
  // HeadOf has read the file before WriteBytes starts, so the file can be cut down to its own
  // first 60 bytes. OK must look at the disk again, as the picture already in the form is still
  // good.
  WriteBytes(folder / "spoilt.bmp", HeadOf(folder / "spoilt.bmp", 60));
  form.cmdOK->Click();
  EXPECT_EQ(form.ModalResult(), mrNone);
  EXPECT_EQ(LastMessage(), kNotABitmap);
}

TEST_F(PictureDialogsTest, MarginsThatLeaveNoTextRoomKeepTheDialogOpen) {
  // Taking the area as pixels at 96 dpi, like the limits checked earlier, 300 is 225 points.
  // Margins of 100 and 120 leave 5 for text, and 100 and 10 leave 115.
  TPicFrm form(nullptr, TTextArea{300, 400});
  form.SetAllowLink(true);
  // Linking lets OK pass without a file, so the margins are the only reason left to refuse.
  form.chkLink->SetChecked(true);
  form.Layout->chkFloating->SetChecked(true);
  form.Layout->edDistances[deLeft]->SetValue(100);
  form.Layout->edDistances[deRight]->SetValue(120);
  form.cmdOK->Click();
  EXPECT_EQ(form.ModalResult(), mrNone);
  ASSERT_EQ(Messages(), 1);
  EXPECT_EQ(LastMessage(), u"The margins are too large.\r\nPlease specify the smaller margins!");
  // The type also carries button and other flags, so the icon bits are masked out first.
  EXPECT_EQ(vxheadless::ShownMessageBoxes().back().type & MB_ICONMASK, UINT(MB_ICONWARNING));
  // The same form goes on after the refusal: mending one value is enough for the next OK.
  form.Layout->edDistances[deRight]->SetValue(10);
  form.cmdOK->Click();
  EXPECT_EQ(form.ModalResult(), mrOk);
}

// Compares the whole serialized header with one built by hand from zeros, so a stray write to any
// other byte fails the test too.
TEST_F(PictureDialogsTest, OkWritesTheLayoutAndNoteFieldsOnly) {
  TJPEGFrm form(nullptr);
  form.SetAllowLink(true);
  form.edNote->SetText("a note");
  form.chkLink->SetChecked(true);
  TObjectLayoutPage& layout = *form.Layout;
  layout.chkFloating->SetChecked(true);
  layout.rbRight->SetChecked(true);
  layout.chkWrap->SetChecked(false);
  // A fraction and a zero are among the values, so rounding to whole points or treating 0 as unset
  // would show up in the bytes.
  layout.edDistances[deLeft]->SetValue(1.5);
  layout.edDistances[deTop]->SetValue(3);
  layout.edDistances[deRight]->SetValue(4);
  layout.edDistances[deBottom]->SetValue(0);
  form.cmdOK->Click();
  ASSERT_EQ(form.ModalResult(), mrOk);
  std::array<BYTE, kObjectInfoSize> bytes{};
  WriteObjectInfo(form.Header, bytes.data());
  std::array<BYTE, kObjectInfoSize> expected{};
  std::memcpy(&expected[3], "a note", 6);
  expected[140] = 1;
  expected[145] = 1;
  expected[150] = 1;
  const double distances[] = {1.5, 3, 4, 0};
  // Four 8-byte doubles fill bytes 155 to 186 in the order left, top, right, bottom. They start at
  // an odd offset, hence memcpy and not a cast.
  for (int i = 0; i < 4; ++i) std::memcpy(&expected[155 + 8 * i], &distances[i], 8);
  expected[187] = 0;
  EXPECT_EQ(bytes, expected);
}

// The note and the link box share a row: hiding the box widens the note to the file name's width,
// and showing it again takes the room back.
TEST_F(PictureDialogsTest, WithoutLinkingTheNoteTakesTheFileNameWidth) {
  TPicFrm form(nullptr);
  form.SetAllowLink(false);
  EXPECT_FALSE(form.chkLink->Visible());
  EXPECT_EQ(form.edNote->Width(), form.edFileName->Width());
  form.SetAllowLink(true);
  EXPECT_TRUE(form.chkLink->Visible());
  EXPECT_LT(form.edNote->Width(), form.edFileName->Width());
}

TEST_F(PictureDialogsTest, EditingShowsTheCallersPictureAndNeverFreesIt) {
  // This block belongs to the test, which has to free it after the form is gone.
  const HGLOBAL picture = FilledPicture(40, 30, 0, 160, 0);
  TObjectInfo header;
  header.Kind = OBJ_PICTURE;
  header.Id = 7;
  header.Width = 40;
  header.Height = 30;
  header.SetName("kept note");
  header.Floating = 1;
  header.Side = 1;
  header.LeftDistance = 6;
  // Set although linking is switched off below, to show that the disabled box still writes back
  // the value it was given.
  header.Linked = 1;
  {
    TPicFrm form(nullptr);
    form.SetEditing(header);
    form.SetAllowLink(false);
    form.ShowPicture(picture);
    EXPECT_FALSE(form.cmdOpen->Visible());
    EXPECT_FALSE(form.cmdExpand->Visible());
    EXPECT_FALSE(form.chkLink->Enabled());
    EXPECT_EQ(form.Height(), kCollapsedHeight);
    EXPECT_EQ(form.edNote->Text(), "kept note");
    EXPECT_TRUE(form.Layout->rbRight->Checked());
    // Enabled at once because the header says floating; in a new dialog it stays disabled until
    // the box is ticked.
    EXPECT_TRUE(form.Layout->edDistances[deLeft]->Enabled());
    EXPECT_EQ(form.Layout->edDistances[deLeft]->GetValue(), 6);
    EXPECT_EQ(form.PictureSize().cx, 40);
    form.Layout->edDistances[deLeft]->SetValue(9);
    form.cmdOK->Click();
    ASSERT_EQ(form.ModalResult(), mrOk);
    // Id, Kind and Width have no control in the dialog, so they must come through OK just as
    // SetEditing received them.
    EXPECT_EQ(form.Header.Id, 7);
    EXPECT_EQ(form.Header.Kind, OBJ_PICTURE);
    EXPECT_EQ(form.Header.Width, 40);
    EXPECT_EQ(form.Header.LeftDistance, 9);
    EXPECT_EQ(form.Header.Linked, 1) << "a linked object stays linked where linking is not offered";
  }
  // The inner scope has destroyed the form by now. GlobalSize gives 0 for a handle that is no
  // longer valid, so a nonzero size means the form left the block alone.
  EXPECT_NE(GlobalSize(picture), 0u) << "the caller's block lives on";
  GlobalFree(picture);
}

TEST_F(PictureDialogsTest, EditingAJpegPreviewsTheCallersImage) {
  WriteJpeg(folder / "shown.jpg", 60, 40);
  // The form points at this very object and makes no copy, so the image is declared first and
  // thereby destroyed after the form.
  TJpegImage image;
  ASSERT_TRUE(image.LoadFromBytes(*ReadFileBytes(folder / "shown.jpg", kMaxFileBytes)));
  TJPEGFrm form(nullptr);
  form.SetEditing(TObjectInfo{});
  form.ShowImage(image);
  EXPECT_EQ(form.Image(), &image);
  // The label stays empty for an image handed in by the caller; the dimensions are still available
  // from PictureSize.
  EXPECT_EQ(form.lbSize->Content(), u"");
  EXPECT_EQ(form.PictureSize().cx, 60);
  EXPECT_EQ(form.PictureSize().cy, 40);
}

TEST_F(PictureDialogsTest, TheJpegDialogOnItsLayoutPageMatchesTheReference) {
  WriteJpeg(folder / "wide.jpg", 320, 200, 40, 90, 200);
  TJPEGFrm form(nullptr);
  form.SetAllowLink(true);
  ASSERT_TRUE(form.LoadFile(folder / "wide.jpg"));
  form.Layout->chkFloating->SetChecked(true);
  form.Layout->edDistances[deLeft]->SetValue(6);
  // Pages are numbered from 0, so this turns to the second one before the picture is compared.
  form.pcPages->SetActivePage(form.pcPages->Pages(1));
  ExpectLooksLikeReference(form, "jpeg-dialog-layout");
}

class PictureBrowserTest : public PictureDialogsTest {
 protected:
  // Adds to the empty temporary folder a mixed one, with two good bitmaps, a JPEG and a .bmp that
  // holds no bitmap, beside one with no files at all.
  void SetUp() override {
    PictureDialogsTest::SetUp();
    std::filesystem::create_directories(folder / "pics");
    std::filesystem::create_directories(folder / "empty");
    WriteBmp(folder / "pics/my photo.bmp", 120, 90, 30, 160, 60);
    WriteBmp(folder / "pics/a.BMP", 60, 160, 220, 180, 20);
    WriteJpeg(folder / "pics/sky.jpg", 200, 100);
    WriteBytes(folder / "pics/broken.bmp", std::vector<BYTE>(80, 0x42));
  }
  // The captions of the grid in cell order, which are the title-case names and not those on disk.
  static std::vector<std::string> Cells(TPictureForm& form) {
    std::vector<std::string> cells;
    for (int i = 0; i < form.Pics->Items()->Count(); ++i) cells.push_back(form.Pics->Items()->Strings(i));
    return cells;
  }
};

// Listing goes by extension alone, so the broken bitmap appears like the others. Choosing an empty
// folder must also remove the cells of the one before.
TEST_F(PictureBrowserTest, AFolderListsItsPicturesInTitleCase) {
  TPicFrm form(nullptr);
  form.SetExpanded(true);
  EXPECT_EQ(form.Dirs->SelectedFolderPath(), "");
  EXPECT_TRUE(Cells(form).empty());
  ASSERT_TRUE(form.Dirs->SelectFolderByPath(folder / "pics"));
  EXPECT_EQ(Cells(form), (std::vector<std::string>{"A.bmp", "Broken.bmp", "My Photo.bmp"}));
  ASSERT_TRUE(form.Dirs->SelectFolderByPath(folder / "empty"));
  EXPECT_TRUE(Cells(form).empty());
  TJPEGFrm jpeg(nullptr);
  jpeg.SetExpanded(true);
  ASSERT_TRUE(jpeg.Dirs->SelectFolderByPath(folder / "pics"));
  EXPECT_EQ(Cells(jpeg), (std::vector<std::string>{"Sky.jpg"}));
}

TEST_F(PictureBrowserTest, WithNothingSelectedTheGridIsEmptied) {
  TPicFrm form(nullptr);
  form.SetExpanded(true);
  ASSERT_TRUE(form.Dirs->SelectFolderByPath(folder / "pics"));
  // Clearing the selection has to reach the grid as well, or thumbnails would remain with no
  // folder to find their files in.
  form.Dirs->SetSelected(nullptr);
  EXPECT_EQ(form.Dirs->SelectedFolderPath(), "");
  EXPECT_TRUE(Cells(form).empty());
}

TEST_F(PictureBrowserTest, DoubleClickingAThumbnailLoadsItsFile) {
  TPicFrm form(nullptr);
  form.SetExpanded(true);
  ASSERT_TRUE(form.Dirs->SelectFolderByPath(folder / "pics"));
  // Cells count from 0, so 2 is the third name, My Photo.bmp. The handler is called directly and
  // works on the selected cell, so the selection must come first.
  form.Pics->SelectAndShow(2);
  form.Pics->OnDblClick(form.Pics);
  // The loaded path carries the name as it is on disk; on a case-sensitive file system the caption
  // would name no file.
  EXPECT_EQ(form.FileName(), folder / "pics/my photo.bmp");
  EXPECT_EQ(form.lbSize->Content(), u"120x90 pixels");
}

TEST_F(PictureBrowserTest, ExpandingGrowsTheFormAndCollapsingFixesItAgain) {
  TPicFrm form(nullptr);
  form.cmdExpand->Click();
  EXPECT_TRUE(form.Expanded());
  EXPECT_EQ(form.Height(), kExpandedMinHeight);
  EXPECT_EQ(form.Constraints()->MinHeight(), kExpandedMinHeight);
  // A constraint of 0 means no limit, so the expanded form can be made taller. Collapsing sets the
  // maximum to the collapsed height again.
  EXPECT_EQ(form.Constraints()->MaxHeight(), 0);
  EXPECT_EQ(form.Top(), (Screen->Height() - kExpandedMinHeight) / 2);
  EXPECT_TRUE(form.pnBrowser->Visible());
  EXPECT_EQ(form.pnBrowser->Top() + form.pnBrowser->Height(), form.ClientHeight());
  EXPECT_EQ(form.cmdExpand->CaptionW(), u"Collapse");
  form.cmdExpand->Click();
  EXPECT_EQ(form.Height(), kCollapsedHeight);
  EXPECT_EQ(form.Constraints()->MaxHeight(), kCollapsedHeight);
  EXPECT_EQ(form.cmdExpand->CaptionW(), u"Expand");
  EXPECT_FALSE(form.pnBrowser->Visible());
}

TEST_F(PictureBrowserTest, TheSplitterAcceptsTreeWidthsStrictlyBetween100And250) {
  TPicFrm form(nullptr);
  const struct {
    int width;
    bool accepted;
  } cases[] = {{100, false}, {101, true}, {249, true}, {250, false}};
  for (const auto& c : cases) {
    int width = c.width;
    bool accept = true;
    // The handler answers through accept, which it takes by reference, and it gets a copy of the
    // width so the table stays as it is.
    form.Splitter->OnCanResize(form.Splitter, width, accept);
    EXPECT_EQ(accept, c.accepted) << c.width;
  }
}

TEST_F(PictureBrowserTest, TheNextDialogReturnsToTheLastFolderOrItsNearestParent) {
  std::filesystem::create_directories(folder / "pics/gone");
  {
    TPicFrm form(nullptr);
    form.SetExpanded(true);
    ASSERT_TRUE(form.Dirs->SelectFolderByPath(folder / "pics/gone"));
    form.SetHeight(500);
    // The folder and height are stored by this call; the forms that follow read them when they are
    // expanded.
    form.Remember();
  }
  {
    TPicFrm form(nullptr);
    form.SetExpanded(true);
    EXPECT_EQ(form.Height(), 500);
    EXPECT_EQ(form.Dirs->SelectedFolderPath(), folder / "pics/gone");
    TJPEGFrm other(nullptr);
    other.SetExpanded(true);
    // The kept state belongs to the form class, so the JPEG dialog knows nothing of the bitmap
    // dialog's folder.
    EXPECT_NE(other.Dirs->SelectedFolderPath(), folder / "pics/gone") << "each dialog keeps its own";
  }
  std::filesystem::remove_all(folder / "pics/gone");
  // Remember hasn't been called since the first form, so the kept path still names the deleted
  // folder and the tree has to fall back to its parent.
  TPicFrm form(nullptr);
  form.SetExpanded(true);
  EXPECT_EQ(form.Dirs->SelectedFolderPath(), folder / "pics");
  // Returning to a folder also fills its grid, and the folder's absence is passed over without a
  // message.
  EXPECT_EQ(Cells(form).size(), 3u);
  EXPECT_EQ(Messages(), 0);
}

TEST_F(PictureBrowserTest, ThumbnailsShowThePictureAboveItsLowerCaseName) {
  TPicFrm form(nullptr);
  form.SetExpanded(true);
  ASSERT_TRUE(form.Dirs->SelectFolderByPath(folder / "pics"));
  form.Show();
  Pump();
  const HDC dc = GetDC(form.Pics->Handle());
  // Cell 2 (my photo, 120 x 90) in the first row: its box is 64 x 44 at
  // 4 + 4 into the cell inset by 4; the picture fills the box's height.
  const RECT cell = form.Pics->CellRect(2);
  // The 8 is the cell's inset of 4 plus the box's offset of 4.
  const int boxLeft = cell.left + 8, boxTop = cell.top + 8;
  EXPECT_EQ(GetPixel(dc, boxLeft + 32, boxTop + 22), RGB(30, 160, 60));
  // At 44 high the picture is 44 * 120 / 90, about 59 wide. Some 2 columns of the 64 stay free on
  // either side, so column 1 is still background.
  EXPECT_NE(GetPixel(dc, boxLeft + 1, boxTop + 22), RGB(30, 160, 60)) << "59 wide, centred";
  // The broken file's cell is only filled and framed.
  const RECT broken = form.Pics->CellRect(1);
  // BackColor may be a system colour index, which has to be resolved before it can equal a pixel.
  EXPECT_EQ(GetPixel(dc, broken.left + 30, broken.top + 30), ColorToRGB(form.Pics->BackColor()));
  ReleaseDC(form.Pics->Handle(), dc);
  // Only writes an image to look at; nothing is compared with it.
  vxheadless::SaveWindowPng(form.Handle(), testing::TempDir() + "picture-browser.png");
}

TEST_F(PictureBrowserTest, TheExpandedDialogOverAFolderOfThumbnailsMatchesTheReference) {
  // A home folder of a fixed name, so that the tree shows the same nodes
  // on every machine.
  const std::string home = "/tmp/vx-picture-dialog-home";
  // Removes what an interrupted earlier run may have left, as extra entries would change the
  // picture.
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home + "/pictures");
  std::filesystem::create_directories(home + "/documents");
  WriteBmp(home + "/pictures/my photo.bmp", 120, 90, 30, 160, 60);
  WriteBmp(home + "/pictures/a.BMP", 60, 160, 220, 180, 20);
  WriteBmp(home + "/pictures/Sunset Over The Sea.bmp", 1024, 768, 240, 120, 40);
  WriteBmp(home + "/pictures/wide.bmp", 300, 40, 40, 40, 200);
  WriteBytes(home + "/pictures/broken.bmp", std::vector<BYTE>(80, 0x42));
  const char* oldHome = std::getenv("HOME");
  // Copied because setenv may invalidate the pointer getenv returned.
  const std::string savedHome = oldHome != nullptr ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  {
    TPicFrm form(nullptr);
    form.SetExpanded(true);
    ASSERT_TRUE(form.Dirs->SelectFolderByPath(home + "/pictures"));
    // In the sorted list a, broken, my photo, Sunset, wide, index 3 is the 1024 x 768 picture.
    form.Pics->SelectAndShow(3);
    form.Pics->OnDblClick(form.Pics);
    EXPECT_EQ(form.lbSize->Content(), u"1024x768 pixels");
    ExpectLooksLikeReference(form, "picture-dialog-expanded");
  }
  // An unset variable is not the same as an empty one, so it is removed again and not set to "".
  if (oldHome != nullptr)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace vxedit
