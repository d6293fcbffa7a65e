// The transparent picture dialog: its readers, its OK rules, the header it
// writes, and a picture inserted into an editor window through it.
#include "editor/dialogs/transparent/DexDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include "editor/dialogs/transparent/TransparentPicture.h"
#include "editor/objects/ImageObjects.h"
#include "editor/objects/ObjectDialogs.h"
#include "editor/window/FileDialogs.h"
#include "editor/window/FormatEditor.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/TextEncodings.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/forms/Application.h"
#include "testsupport/TempFolder.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/EditorWindowFixture.h"
#include "testsupport/graphics/TgaFiles.h"

namespace vxedit {
namespace {

// At 96 dpi this area is 450 by 600 points, which the distances in the tests below depend on.
constexpr TTextArea kArea{600, 800, 96, 96};

// A top-down uncompressed TGA whose pixel (x, y) is (blue, green, red,
// alpha) of `pixel`; the alpha byte is written only at 32 bits.
template <class Pixel>
std::vector<BYTE> TgaBytes(int width, int height, int depth, Pixel pixel) {
  std::vector<BYTE> body;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::array<BYTE, 4> p = pixel(x, y);
      // A depth of 24 takes the first three bytes and 32 takes all four.
      body.insert(body.end(), p.begin(), p.begin() + depth / 8);
    }
  // The TGA descriptor holds the row order in bit 0x20 and the number of alpha bits in its low
  // four bits, so it is 0x28 at 32 bits and 0x20 at 24.
  const BYTE topDown = 0x20, alphaBits = depth == 32 ? 8 : 0;
  return TgaFile(TgaSpec{2, BYTE(depth), width, height, BYTE(topDown | alphaBits)}, body);
}

// A disc fading out towards its rim over a colour gradient.
std::array<BYTE, 4> SoftDisc(int x, int y) {
  // Squared distances avoid a root: 400 is a radius of 20 and 1024 a radius of 32. Pixel (56, 32)
  // has 24 * 24 = 576, so its alpha is 255 * 448 / 624 = 183, while the corner (0, 0) has 2048 and
  // alpha 0.
  const int dx = x - 32, dy = y - 32;
  const int distance = dx * dx + dy * dy;
  const BYTE alpha = distance < 400 ? 255 : distance < 1024 ? BYTE(255 * (1024 - distance) / 624) : 0;
  // The colours fit a byte without wrapping up to a coordinate of 63, which gives 252.
  return {BYTE(x * 4), BYTE(128), BYTE(y * 4), alpha};
}

// Each test runs in a process of its own, several at once: files of their own.
const TTempFolder& Scratch() {
  // Made on first use and shared by the whole process, so files written by one helper can be read
  // by another.
  static const TTempFolder folder("dex-dialog");
  return folder;
}

std::string WriteFile(const std::string& name, const std::vector<BYTE>& bytes) {
  const std::string path = Scratch().Path(name);
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // its path is handed to a reader.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

// Writes the same bytes to the same path on each call, so tests may compare the returned names.
std::string SoftTga() { return WriteFile("soft.tga", TgaBytes(64, 64, 32, SoftDisc)); }

// Collects the distinct alpha values, whatever their place; the picture must have an alpha plane.
std::set<BYTE> AlphaLevels(const TDibBaseObj& dib) {
  std::set<BYTE> levels;
  for (LONG y = 0; y < dib.Height; ++y)
    for (LONG x = 0; x < dib.Width; ++x) levels.insert(dib.AlphaDib->RowAddress(y)[x]);
  return levels;
}

using DexDlgTest = DialogTest;

TEST_F(DexDlgTest, TgaFilesKeepTheirAlphaAndReduceToEightBits) {
  const std::string soft = SoftTga();
  // The 24-bit file drops the disc's alpha bytes, and its mixed-case extension goes through the
  // reader choice as well.
  const std::string opaque = WriteFile("opaque.Tga", TgaBytes(40, 30, 24, SoftDisc));
  const struct {
    std::string file;
    bool reduce;
    BYTE bytesPerPixel;
    bool softAlpha;
  } cases[] = {
      {soft, false, 3, true}, {soft, true, 1, true}, {opaque, false, 3, false}, {opaque, true, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + (c.reduce ? " reduced" : ""));
    const std::unique_ptr<TDibBaseObj> dib = LoadTransparentPicture(c.file, c.reduce);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->BytesPerPixel, c.bytesPerPixel);
    ASSERT_NE(dib->AlphaDib, nullptr);
    const std::set<BYTE> levels = AlphaLevels(*dib);
    if (c.softAlpha) {
      // More than 20 levels means that the soft rim survived; a hard mask would have just 0 and
      // 255.
      EXPECT_GT(levels.size(), 20u);
      // The centre is opaque, the corner clear, and (56, 32) on the rim keeps the exact value 183,
      // also after the reduction.
      EXPECT_EQ(dib->AlphaDib->RowAddress(32)[32], 255);
      EXPECT_EQ(dib->AlphaDib->RowAddress(0)[0], 0);
      EXPECT_EQ(dib->AlphaDib->RowAddress(32)[56], SoftDisc(56, 32)[3]);
    } else {
      // A file without alpha still gets a plane, and it is opaque throughout.
      EXPECT_EQ(levels, std::set<BYTE>{255});
    }
    if (c.bytesPerPixel == 3) {
      // Blue, green, red of pixel (12, 5) as the file has them.
      const BYTE* pixel = dib->PixelAddress(12, 5);
      // 12 * 4 = 48 and 5 * 4 = 20. The red value also checks the order of the rows: read upside
      // down, row 5 would be row 58 and give 232.
      EXPECT_EQ((std::array<BYTE, 3>{pixel[0], pixel[1], pixel[2]}), (std::array<BYTE, 3>{48, 128, 20}));
    }
  }
}

TEST_F(DexDlgTest, TheExtensionChoosesTheReaderInAnyCase) {
  // The last two names hold the letters of an extension without having one: "tga" has no dot, and
  // the dot of "dir.tga/file" lies in the folder.
  const struct {
    const char* name;
    TTransparentSource source;
  } cases[] = {{"x.Tga", TTransparentSource::Targa}, {"X.TGA", TTransparentSource::Targa},
               {"pic.dEx", TTransparentSource::Dex}, {"pic.bmp", TTransparentSource::None},
               {"tga", TTransparentSource::None},    {"dir.tga/file", TTransparentSource::None}};
  for (const auto& c : cases) EXPECT_EQ(TransparentSourceOf(c.name), c.source) << c.name;
}

TEST_F(DexDlgTest, DexFilesLoadWithTheirAlpha) {
  std::unique_ptr<TDibBaseObj> tga = LoadTransparentPicture(SoftTga(), false);
  ASSERT_NE(tga, nullptr);
  const std::string dex = Scratch().Path("soft.DEX");
  ASSERT_TRUE(tga->SaveToDexFile(dex.c_str()));
  // Asks for the reduction on purpose, to show that it has no effect on a DEX file.
  const std::unique_ptr<TDibBaseObj> loaded = LoadTransparentPicture(dex, true);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->BytesPerPixel, 3) << "DEX pictures keep their depth";
  ASSERT_NE(loaded->AlphaDib, nullptr);
  // Compares the sets of levels, so a plane lost or flattened on the way through the file would
  // show.
  EXPECT_EQ(AlphaLevels(*loaded), AlphaLevels(*tga));
}

TEST_F(DexDlgTest, TruncatedGarbageAndMissingFilesSayTheyCannotBeLoaded) {
  std::vector<BYTE> truncated = TgaBytes(64, 64, 32, SoftDisc);
  // Cuts the file in the middle of its pixels, with the header still whole.
  truncated.resize(truncated.size() / 2);
  std::vector<BYTE> garbage(700);
  // A fixed pattern gives the same bytes on every run; 37 is odd, so all 256 byte values occur
  // before it repeats.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = BYTE(i * 37 + 11);
  const std::string files[] = {WriteFile("truncated.tga", truncated), WriteFile("garbage.tga", garbage),
                               WriteFile("truncated.dex", {'D', 'E', 'X'}), WriteFile("garbage.dex", garbage),
                               Scratch().Path("missing.tga")};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    EXPECT_EQ(LoadTransparentPicture(file, true), nullptr);
    TDexFrm form(nullptr, kArea);
    // A good picture goes in first, so that the checks below see the failed load clear it.
    ASSERT_TRUE(form.LoadFile(SoftTga()));
    // Makes sure that the message read below comes from the failed load.
    vxheadless::ClearShownMessageBoxes();
    EXPECT_FALSE(form.LoadFile(file));
    EXPECT_EQ(LastMessage(), u"Cannot load the image!");
    EXPECT_EQ(form.Picture(), nullptr);
    EXPECT_EQ(form.FileName(), "");
    EXPECT_EQ(form.lbSize->Content(), u"");
  }
}

TEST_F(DexDlgTest, OtherExtensionsChangeNothing) {
  TDexFrm form(nullptr, kArea);
  const std::string soft = SoftTga();
  ASSERT_TRUE(form.LoadFile(soft));
  // The extension is refused before the form clears anything, so the picture, the name and the
  // size all stay, and no message appears.
  EXPECT_FALSE(form.LoadFile(WriteFile("other.bmp", {'B', 'M'})));
  EXPECT_NE(form.Picture(), nullptr);
  EXPECT_EQ(form.FileName(), soft);
  EXPECT_EQ(form.lbSize->Content(), u"64x64 pixels");
  EXPECT_TRUE(vxheadless::ShownMessageBoxes().empty());
}

TEST_F(DexDlgTest, TheOpenButtonAsksForATransparentImage) {
  TFileDialogRequest asked;
  const std::string soft = SoftTga();
  // Answers in place of the file dialog: it keeps a copy of the request for the checks, then
  // returns true with a chosen name, as if the user had pressed Open.
  FileDialogHook() = [&](TFileDialogRequest& request) {
    asked = request;
    request.FileName = soft;
    return true;
  };
  TDexFrm form(nullptr, kArea);
  form.cmdOpen->Click();
  EXPECT_EQ(asked.Title, "Insert Transparent Image from File");
  EXPECT_EQ(asked.Filter, DialogFilter("Targa Image files (*.tga)|*.tga|Tarvelix Images (*.dex)|*.dex"));
  EXPECT_EQ(asked.DefaultExtension, ".tga");
  EXPECT_EQ(form.FileName(), soft);
  ASSERT_NE(form.Picture(), nullptr);
  EXPECT_EQ(form.Picture()->BytesPerPixel, 1) << "\"Chuyển thành 8 bit\" starts checked";
}

TEST_F(DexDlgTest, OkRulesOfAnInsertion) {
  // The second row shows that the link box alone lets OK through without a file. A distance of 300
  // passes because the room check is skipped while the picture does not float. In the fifth row
  // 400 points are 533 pixels, which with the picture's 64 leave under 3 of the 600, far below
  // half an inch; 400 is still within the edit's maximum of 450.
  const struct {
    bool loaded, linked, floating;
    double distance;
    TModalResult result;
    const char16_t* message;
  } cases[] = {
      {false, false, false, 2, mrNone, u"Please specify the picture filename!"},
      {false, true, false, 2, mrOk, u""},
      {true, false, false, 2, mrOk, u""},
      {true, false, false, 300, mrOk, u""},
      {true, false, true, 400, mrNone, u"The margins are too large.\r\nPlease specify the smaller margins!"},
      {true, false, true, 2, mrOk, u""},
  };
  const std::string soft = SoftTga();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loaded << c.linked << c.floating << c.distance);
    vxheadless::ClearShownMessageBoxes();
    TDexFrm form(nullptr, kArea);
    if (c.loaded) {
      ASSERT_TRUE(form.LoadFile(soft));
    }
    form.chkLink->SetChecked(c.linked);
    form.Layout->chkFloating->SetChecked(c.floating);
    form.Layout->edDistances[deLeft]->SetValue(c.distance);
    // Called without ShowModal, so ModalResult simply records the decision; mrNone means that the
    // dialog would stay open.
    form.OkClick();
    EXPECT_EQ(form.ModalResult(), c.result);
    EXPECT_EQ(LastMessage(), c.message);
  }
}

// The file name edit takes typing as every edit does, and Enter (OK) reads
// the typed name; a name that cannot be read says so and keeps the dialog.
TEST_F(DexDlgTest, ATypedNameIsReadOnOk) {
  // The second name has Vietnamese letters, so the typed UTF-16 must come back as the same UTF-8
  // path. The last file exists but has an unsupported extension, which is refused before any
  // reader sees it.
  const struct {
    std::string typed;
    bool read;
  } cases[] = {{SoftTga(), true},
               {WriteFile("ảnh mềm.tga", TgaBytes(64, 64, 32, SoftDisc)), true},
               {Scratch().Path("missing.tga"), false},
               {WriteFile("other.bmp", {'B', 'M'}), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    vxheadless::ClearShownMessageBoxes();
    TModalResult afterEnter = mrNone;
    // Set up before the dialog exists; the callback runs while InsertTransPictureDialog below
    // waits inside ShowModal.
    WhileOpen<TDexFrm>([&](TDexFrm& form) {
      form.edFileName->SetFocus();
      vxheadless::TypeCharacters(Utf8ToUtf16(c.typed));
      vxheadless::PressKey(VK_RETURN);
      // Handles the queued characters and Enter, so that OK has run before the result is read.
      Application->ProcessMessages();
      afterEnter = form.ModalResult();
      // A refused name keeps the dialog open, so it has to be cancelled here for ShowModal to
      // return.
      if (!c.read) form.SetModalResult(mrCancel);
    });
    std::string fileName;
    TObjectInfo header;
    const std::unique_ptr<TDibBaseObj> picture = InsertTransPictureDialog(fileName, header, true, kArea);
    EXPECT_EQ(afterEnter, c.read ? mrOk : mrNone);
    ASSERT_EQ(picture != nullptr, c.read);
    EXPECT_EQ(LastMessage(), c.read ? u"" : u"Cannot load the image!");
    if (!c.read) continue;
    // The name comes out exactly as typed, although no file dialog was used.
    EXPECT_EQ(fileName, c.typed);
    EXPECT_EQ(picture->Width, 64);
    EXPECT_EQ(header.Width, 64);
  }
}

TEST_F(DexDlgTest, OkWritesTheHeaderFields) {
  TDexFrm form(nullptr, kArea);
  ASSERT_TRUE(form.LoadFile(SoftTga()));
  form.edNote->SetText("a note");
  form.chkLink->SetChecked(true);
  form.Layout->chkFloating->SetChecked(true);
  form.Layout->rbRight->SetChecked(true);
  form.Layout->chkWrap->SetChecked(false);
  // Four different values, so that two edges swapped on the way to the record would be noticed.
  const double distances[] = {1.5, 3, 4.5, 6};
  for (int edge = deLeft; edge <= deBottom; ++edge) form.Layout->edDistances[edge]->SetValue(distances[edge]);
  form.OkClick();
  ASSERT_EQ(form.ModalResult(), mrOk);
  // The header is checked as the bytes of its stored record, so a field written to another offset
  // fails here even if reading it back would hide the mistake.
  std::array<BYTE, kObjectInfoSize> record{};
  WriteObjectInfo(form.Header(), record.data());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[3])), "a note");
  // Two-byte fields have their low byte first; the shift binds tighter than the bitwise or, so no
  // parentheses are needed.
  EXPECT_EQ(record[0] | record[1] << 8, 0) << "the kind is the caller's";
  EXPECT_EQ(record[132] | record[133] << 8, 64);
  EXPECT_EQ(record[134] | record[135] << 8, 64);
  EXPECT_EQ(record[140], 1);
  EXPECT_EQ(record[145], 1);
  EXPECT_EQ(record[150], 1);
  EXPECT_EQ(record[151] | record[152] | record[153] | record[154], 0);
  EXPECT_EQ(record[187], 0);
  // The distances are checked by reading the record back, not by their offsets.
  const TObjectInfo back = ReadObjectInfo(record.data());
  EXPECT_EQ(
      (std::array<double, 4>{back.LeftDistance, back.TopDistance, back.RightDistance, back.BottomDistance}),
      (std::array<double, 4>{1.5, 3, 4.5, 6}));
}

TEST_F(DexDlgTest, FloatingEnablesTheLayoutControlsTogether) {
  TDexFrm form(nullptr, kArea);
  TObjectLayoutPage& layout = *form.Layout;
  // Goes on and then off, so both changes are seen whatever state the form starts in.
  for (const bool floating : {true, false}) {
    // Nothing calls FloatingClick here: the other controls follow if changing the box from code
    // runs its click handler.
    layout.chkFloating->SetChecked(floating);
    for (TControl* control : {static_cast<TControl*>(layout.rbLeft), static_cast<TControl*>(layout.chkWrap),
                              static_cast<TControl*>(layout.lbDistances[deTop]),
                              static_cast<TControl*>(layout.edDistances[deBottom])})
      EXPECT_EQ(control->Enabled(), floating);
    // The box itself must stay enabled, or floating could not be turned on again.
    EXPECT_TRUE(layout.chkFloating->Enabled());
  }
  EXPECT_EQ(layout.edDistances[deLeft]->Max(), 450) << "600 pixels at 96 per inch";
  // The vertical limit comes from the height: 800 * 72 / 96 = 600 points.
  EXPECT_EQ(layout.edDistances[deTop]->Max(), 600);
}

TEST_F(DexDlgTest, CancelAfterALoadReturnsNothing) {
  const std::string soft = SoftTga();
  WhileOpen<TDexFrm>([&](TDexFrm& form) {
    ASSERT_TRUE(form.LoadFile(soft));
    form.SetModalResult(mrCancel);
  });
  // Marker values: if cancel wrote to either output, "kept" would be gone. The loaded picture goes
  // with the form.
  std::string fileName = "kept";
  TObjectInfo header;
  header.SetName("kept");
  EXPECT_EQ(InsertTransPictureDialog(fileName, header, true, kArea), nullptr);
  EXPECT_EQ(fileName, "kept");
  EXPECT_EQ(header.GetName(), "kept");
}

TEST_F(DexDlgTest, EditingPreviewsTheCallersPictureAndKeepsIt) {
  std::unique_ptr<TDibBaseObj> picture = LoadTransparentPicture(SoftTga(), false);
  ASSERT_NE(picture, nullptr);
  TObjectInfo header;
  header.SetName("note");
  header.Linked = 1;
  header.Floating = 1;
  header.Side = 1;
  // Cancel has to come first, because OK changes the header and the cancel round expects to find
  // "note" still there.
  for (const TModalResult result : {mrCancel, mrOk}) {
    WhileOpen<TDexFrm>([&](TDexFrm& form) {
      // The form shows the very picture it was given, not a copy.
      EXPECT_EQ(form.Picture(), picture.get());
      EXPECT_FALSE(form.cmdOpen->Visible());
      EXPECT_FALSE(form.chkLink->Enabled());
      EXPECT_TRUE(form.chkLink->Checked());
      EXPECT_TRUE(form.Layout->rbRight->Checked());
      form.edNote->SetText("changed");
      if (result == mrOk)
        form.OkClick();
      else
        form.SetModalResult(mrCancel);
    });
    EXPECT_EQ(EditTransPictureDialog(picture.get(), header, true, kArea), result == mrOk);
    EXPECT_EQ(header.GetName(), result == mrOk ? "changed" : "note");
    // The form is destroyed by now, so the picture still having its image shows that the form did
    // not free it.
    EXPECT_TRUE(picture->HasImage());
  }
}

TEST_F(DexDlgTest, WithoutLinkingTheNoteTakesTheLinkBoxRoom) {
  TDexFrm form(nullptr, kArea);
  // Taken while linking is allowed, when the note has its narrow width of 112; afterwards it is
  // 190, like the file name edit.
  const int linked = form.edNote->Width();
  form.SetAllowLink(false);
  EXPECT_FALSE(form.chkLink->Visible());
  EXPECT_EQ(form.edNote->Width(), form.edFileName->Width());
  EXPECT_LT(linked, form.edNote->Width());
}

TEST_F(DexDlgTest, LooksLikeItsReference) {
  TDexFrm form(nullptr, kArea);
  ASSERT_TRUE(form.LoadFile(SoftTga()));
  // The real path lies in a temporary folder and would make the image differ between runs. Setting
  // the text alone leaves the loaded picture in the preview.
  form.edFileName->SetText("soft.tga");
  ExpectLooksLikeReference(form, "transparent-picture-dialog");
  // Floating is turned on so that the second image shows the layout controls enabled.
  form.Layout->chkFloating->SetChecked(true);
  // Pages count from 0 and the layout page was added second.
  form.pcPages->SetActivePage(form.pcPages->Pages(1));
  ExpectLooksLikeReference(form, "transparent-picture-dialog-layout");
}

// The preview shows a DEX picture as the inserted object draws it, whether
// the file holds an alpha plane or not, at either depth, fitted to its panel.
TEST_F(DexDlgTest, ThePreviewShowsADexPicture) {
  constexpr COLORREF kRed = RGB(200, 30, 40);
  // The same colour as kRed, in the blue, green, red order of a TGA.
  const auto solid = [](int, int) { return std::array<BYTE, 4>{40, 30, 200, 255}; };
  const struct {
    const char* name;
    bool reduce;  // to 8 bits before it is stored
    bool alpha;
    int size;
  } cases[] = {{"24-bit with alpha", false, true, 48},
               {"24-bit without alpha", false, false, 48},
               {"8-bit with alpha", true, true, 48},
               {"8-bit without alpha", true, false, 48},
               {"24-bit larger than the panel", false, true, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The file has no alpha bytes, but loading it still makes an opaque plane, which the cases
    // without alpha then remove.
    std::unique_ptr<TDibBaseObj> picture =
        LoadTransparentPicture(WriteFile("solid.tga", TgaBytes(c.size, c.size, 24, solid)), c.reduce);
    ASSERT_NE(picture, nullptr);
    if (!c.alpha) picture->SetAlphaHandle(0);
    ASSERT_EQ(picture->AlphaDib != nullptr, c.alpha);
    const std::string dex = Scratch().Path("solid.dex");
    // Goes through a DEX file because the form keeps the depth of one, so the preview meets both
    // the 8-bit and the 24-bit pictures.
    ASSERT_TRUE(picture->SaveToDexFile(dex.c_str()));
    TDexFrm form(nullptr, kArea);
    ASSERT_TRUE(form.LoadFile(dex));
    form.Show();
    // Lets the window paint before its pixels are read.
    Application->ProcessMessages();
    const Surface* pixels = vxheadless::WindowPixels(form.Handle());
    ASSERT_NE(pixels, nullptr);
    // Counts pixels within 24 of kRed in each channel, which leaves room for small colour shifts.
    // The surface has red in its high byte while a COLORREF has it in the low one, so the channels
    // are compared one by one.
    const auto red = std::count_if(pixels->pixels.begin(), pixels->pixels.end(), [](std::uint32_t p) {
      const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
      return std::abs(r - GetRValue(kRed)) < 24 && std::abs(g - GetGValue(kRed)) < 24 &&
             std::abs(b - GetBValue(kRed)) < 24;
    });
    // A larger picture is fitted into the panel.
    const int shown = std::min(c.size, 120);
    // A 48-pixel picture must show all its 2304 pixels. The 300-pixel one cannot fit the 165-pixel
    // panel, so at least 120 * 120 = 14400 is asked of it.
    EXPECT_GE(red, shown * shown) << "the picture in the preview";
    EXPECT_LE(red, c.size * c.size);
    // Removed so that the next case cannot load this one's picture.
    std::remove(dex.c_str());
  }
}

// Code 11 on an editor window, the dialog answered by the test.
class TransparentInsertionTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    // After the base set-up, so that the insertion message of the editor finds this dialog for
    // OBJ_DEX.
    InstallTransparentPictureDialogs();
    script_ = std::make_unique<TModalScript>();
  }
  void TearDown() override {
    // Undoes the set-up in reverse: the script first, then the hooks, so that neither outlasts the
    // test, and the editor fixture at the end.
    script_.reset();
    ObjectDialog(OBJ_DEX) = {};
    EditorWindowTest::TearDown();
  }
  std::unique_ptr<TModalScript> script_;
};

TEST_F(TransparentInsertionTest, InsertsAtTheCaretAsOneStepAndSurvivesASave) {
  const std::string soft = SoftTga();
  const HWND hwnd = MakeEditor(false, 240, 160);
  SetText(hwnd, u"ab");
  TFormatEditor& editor = Editor(hwnd);
  // Between the two letters, so the text afterwards shows where the object went.
  editor.SetCaret(1);
  // Cancel comes first on the same editor: it must add neither an undo step nor an object, and OK
  // then exactly one of each.
  for (const TModalResult answer : {mrCancel, mrOk}) {
    const int steps = editor.Editing.Undo.Count;
    // The answer has to be ready before the message is sent, since SendMessageW does not return
    // until the dialog has closed.
    script_->WhileOpen<TDexFrm>([&](TDexFrm& form) {
      ASSERT_TRUE(form.LoadFile(soft));
      if (answer == mrOk)
        form.OkClick();
      else
        form.SetModalResult(mrCancel);
    });
    SendMessageW(hwnd, FEM_INSERTOBJECT, INSERT_DEX, 0);
    const bool inserted = answer == mrOk;
    EXPECT_EQ(editor.Editing.Undo.Count, steps + (inserted ? 1 : 0));
    EXPECT_EQ(editor.State().Objects.Count, inserted ? 1 : 0);
  }
  const std::u16string text(editor.State().Document.Buffer.Text, editor.State().Document.Buffer.TextLength());
  // The object takes up one character of the text, U+0001, at the caret's place.
  EXPECT_EQ(text, std::u16string(u"a\u0001b"));
  auto* object = static_cast<TObjectItem*>(editor.State().Objects.GetItem(0));
  ASSERT_EQ(object->Info.Kind, OBJ_DEX);
  EXPECT_EQ(object->Info.Width, 64);
  ASSERT_NE(static_cast<TDEXObject*>(object)->Dib(), nullptr);
  // One byte per pixel, because the reduction box starts checked and the script leaves it so.
  EXPECT_EQ(static_cast<TDEXObject*>(object)->Dib()->BytesPerPixel, 1);

  const std::string name = Scratch().Path("transparent.ydf");
  ASSERT_EQ(SendMessageW(hwnd, FEM_SAVEFILE, 0, reinterpret_cast<LPARAM>(name.c_str())), 1);
  // A second window of the same size, so that the two can be compared pixel by pixel after the
  // reload.
  const HWND again = MakeEditor(false, 240, 160);
  ASSERT_EQ(SendMessageW(again, FEM_LOADFILE, 0, reinterpret_cast<LPARAM>(name.c_str())), 1);
  EXPECT_EQ(DocumentImage(again), DocumentImage(hwnd));
  SetFocus(0);  // no caret in either
  EXPECT_EQ(RepaintedPixels(again), RepaintedPixels(hwnd));
  std::remove(name.c_str());
  // The two images are for looking at; nothing is checked against them.
  vxheadless::SaveWindowPng(hwnd, testing::TempDir() + "transparent-inserted.png");
  vxheadless::SaveWindowPng(again, testing::TempDir() + "transparent-reloaded.png");
  DestroyWindow(again);
  DestroyWindow(hwnd);
}

TEST_F(TransparentInsertionTest, LinkedPicturesAskTheHostForTheirImage) {
  std::unique_ptr<TDibBaseObj> picture = LoadTransparentPicture(SoftTga(), false);
  ASSERT_NE(picture, nullptr);
  // The size is asked for first and the buffer made to fit; these bytes are what the host will
  // answer with.
  const DWORD size = GetDEXSize(picture->Handle, picture->GetAlphaHandle());
  std::vector<BYTE> dex(size);
  ASSERT_NE(SaveDibExToBuffer(dex.data(), dex.size(), picture->Handle, picture->GetAlphaHandle()), 0u);
  std::string asked;
  // Plays the host: it notes the name it is asked for and answers with a new global memory block
  // holding the DEX bytes, unlocked before it is returned. Other notifications get 0.
  HostAnswer() = [&](UINT code, WPARAM kind, LPARAM name) -> LRESULT {
    if (code != FEN_QUERYDATAOBJ || kind != OBJ_DEX) return 0;
    asked = reinterpret_cast<const char*>(name);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dex.size());
    std::memcpy(GlobalLock(block), dex.data(), dex.size());
    GlobalUnlock(block);
    return LRESULT(block);
  };
  const HWND hwnd = MakeEditor(false, 240, 160);
  TEditorObjects& objects = Editor(hwnd).State().Objects;
  // The flag is added to the current options, so the others stay as they were.
  SendMessageW(hwnd, FEM_SETOPTIONS, 0,
               LPARAM(Editor(hwnd).State().Options() | FEO_EXPERT));  // offers linking
  script_->WhileOpen<TDexFrm>([&](TDexFrm& form) {
    EXPECT_TRUE(form.chkLink->Visible());
    ASSERT_TRUE(form.LoadFile(SoftTga()));
    form.chkLink->SetChecked(true);
    form.OkClick();
  });
  SendMessageW(hwnd, FEM_INSERTOBJECT, INSERT_DEX, 0);
  ASSERT_EQ(objects.Count, 1);
  auto& inserted = *static_cast<TDEXObject*>(objects.GetItem(0));
  // A linked object carries the path of its file as its name, where an embedded one would carry
  // the note.
  EXPECT_EQ(inserted.Info.GetName(), SoftTga());
  EXPECT_EQ(inserted.GetStoredSize(), kObjectInfoSize) << "a linked picture stores no data";

  // Stands for a linked object read from a document: it has the header but no data of its own, so
  // LoadData has to ask the host.
  TDEXObject loaded(objects.Settings);
  loaded.Info = inserted.Info;
  ASSERT_TRUE(loaded.LoadData({}));
  EXPECT_EQ(asked, SoftTga());
  ASSERT_NE(loaded.Dib(), nullptr);
  EXPECT_EQ(loaded.Dib()->Width, 64);

  // With no host to answer, loading still succeeds and the object is left without a picture.
  HostAnswer() = nullptr;
  TDEXObject without(objects.Settings);
  without.Info = inserted.Info;
  EXPECT_TRUE(without.LoadData({}));
  EXPECT_EQ(without.Dib(), nullptr) << "draws the placeholder";
  HostAnswer() = nullptr;
  DestroyWindow(hwnd);
}

}  // namespace
}  // namespace vxedit
