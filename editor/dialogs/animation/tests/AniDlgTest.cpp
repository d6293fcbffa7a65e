/*
 * Exercises the animated-picture dialog with bitmap strips generated in a temporary folder, each
 * frame in its own colour so that a single pixel tells which frame is on screen. The usual path is
 * to write a strip, let the file dialog hook answer with its path, load it through the form's own
 * handlers, then advance the simulated clock or press OK and look at the outcome. Message boxes
 * are recorded instead of shown, and both that record and the file dialog hook are shared state
 * which the fixture resets around each test. Tests of the modal functions register their steps
 * with WhileOpen first, because the call that opens the dialog returns only after it closes.
 */
#include "editor/dialogs/animation/AniDlg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "editor/window/FileDialogs.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/PackedDib.h"
#include "platform/vcl/forms/Application.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/ShownPixels.h"
#include "testsupport/graphics/PackedDibBuilder.h"

namespace vxedit {
namespace {

// Frame k of a strip is filled with this colour.
COLORREF FrameColor(int k) { return RGB(40 + 20 * k, 200 - 15 * k, (k * 70) % 256); }

// A 24-bit strip of equal frames side by side.
HGLOBAL StripBlock(int width, int height, int frames) {
  std::vector<BYTE> bytes = BuildPackedDib({width, height, 24});
  // The stride comes from the helper because DIB rows are padded to four bytes: 50 pixels of 24
  // bits take 150 bytes but occupy 152.
  const LONG row = SpecRowBytes({width, height, 24});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // With 400 pixels and 4 frames a frame is 100 wide, so x = 250 belongs to frame 2. The width
      // must be a multiple of the frame count, otherwise the leftover columns would get the colour
      // of a frame past the last.
      const COLORREF color = FrameColor(x / (width / frames));
      // A 24-bit DIB has no colour table, so the pixels follow the 40-byte header directly.
      // Bottom-up row order does not matter here, as all rows are alike.
      BYTE* pixel = bytes.data() + 40 + std::size_t(y) * row + std::size_t(x) * 3;
      // DIB pixels are stored blue first, then green and red.
      pixel[0] = GetBValue(color);
      pixel[1] = GetGValue(color);
      pixel[2] = GetRValue(color);
    }
  }
  return ToBlock(bytes);
}

class AniDlgTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown deletes as a whole.
    folder_ = std::filesystem::temp_directory_path() / ("anidlg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    vxheadless::ClearShownMessageBoxes();
    // The hook is global, so the previous one is kept here and put back in TearDown; otherwise a
    // test's answer would leak into the next.
    savedHook_ = FileDialogHook();
  }
  void TearDown() override {
    FileDialogHook() = savedHook_;
    std::filesystem::remove_all(folder_);
    DialogTest::TearDown();
  }
  std::string WriteStrip(const std::string& name, int width, int height, int frames) {
    const std::string path = (folder_ / name).string();
    const HGLOBAL block = StripBlock(width, height, frames);
    // EXPECT is used because gtest's ASSERT macros need a function returning void, and the block
    // must still be freed below if saving fails.
    EXPECT_TRUE(SaveDibToBitmap(path.c_str(), block));
    GlobalFree(block);
    return path;
  }
  std::string WriteBytes(const std::string& name, const std::string& bytes) {
    const std::string path = (folder_ / name).string();
    // The temporary stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file is closed before its path is handed out.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The open dialog answers with the file; an empty name cancels it.
  static void AnswerOpen(const std::string& file) {
    // The name is captured by copy, since the hook outlives this call: it stays installed until
    // the next AnswerOpen or TearDown.
    FileDialogHook() = [file](TFileDialogRequest& request) {
      EXPECT_EQ(request.Title, "Insert Picture from File");
      EXPECT_EQ(request.Filter, DialogFilter("Windows Bitmaps (*.bmp)|*.bmp"));
      request.FileName = file;
      return !file.empty();
    };
  }
  static void LoadStrip(TAnimatedDlg& form, const std::string& file, int frames) {
    form.edFrames->SetValue(frames);
    // The handler is called by hand, so the form takes the new count whether or not SetValue
    // raises a change event itself.
    form.FramesChange();
    AnswerOpen(file);
    form.LoadClick();
  }
  static COLORREF BoxPixel(TAnimatedDlg& form, POINT p) {
    // Pending messages go first so that outstanding paints are done before the pixel is read.
    Application->ProcessMessages();
    // The point is relative to the animation box, but the pixel is read from the panel holding it,
    // hence the added offset.
    return ShownPixel(form, form.panAnimation->Handle(),
                      {form.pbAnimation->Left() + p.x, form.pbAnimation->Top() + p.y});
  }
  // The frame shown after each tick of the timer for `ticks` ticks.
  static std::vector<int> ShownFrames(TAnimatedDlg& form, int ticks) {
    std::vector<int> shown;
    for (int i = 0; i < ticks; ++i) {
      // The simulated clock moves by exactly one timer period, so each pass yields one tick and
      // the test does not wait in real time.
      vxheadless::AdvanceTime(kAnimationTick);
      shown.push_back(form.ShownFrame());
    }
    return shown;
  }

  std::filesystem::path folder_;
  TFileDialogHook savedHook_;
};

// A frame wider or higher than the 135-pixel box is scaled down to fit,
// keeping its proportions, and drawn centred.
TEST_F(AniDlgTest, FramesAreFittedAndCentredInTheAnimationBox) {
  struct Case {
    int width, height, frames;
    RECT drawn;
  };
  // A 100 x 50 frame fits unscaled, with margins (135 - 100) / 2 = 17 and (135 - 50) / 2 = 42. A
  // 270 x 100 frame is halved to 135 x 50, and a 30 x 270 one to 15 x 135, which leaves 60 on the
  // left.
  for (const Case c : {Case{400, 50, 4, {17, 42, 117, 92}}, Case{2160, 100, 8, {0, 42, 135, 92}},
                       Case{60, 270, 2, {60, 0, 75, 135}}}) {
    TAnimatedDlg form(nullptr, kLetterTextArea);
    LoadStrip(form, WriteStrip("strip.bmp", c.width, c.height, c.frames), c.frames);
    const RECT r = form.FrameRect();
    EXPECT_EQ(std::tuple(r.left, r.top, r.right, r.bottom),
              std::tuple(c.drawn.left, c.drawn.top, c.drawn.right, c.drawn.bottom))
        << c.width << " x " << c.height;
    form.Show();
    EXPECT_EQ(BoxPixel(form, {r.left + 1, r.top + 1}), FrameColor(0));
    // The right and bottom edges are exclusive, so minus 2 lands one pixel inside the last row and
    // column, matching the plus 1 at the opposite corner.
    EXPECT_EQ(BoxPixel(form, {r.right - 2, r.bottom - 2}), FrameColor(0));
    // A frame that fills the box in one direction has no margin there to probe: the second case
    // has left = 0 and the third has top = 0.
    if (r.left > 0) {
      EXPECT_EQ(BoxPixel(form, {r.left - 1, r.top + 1}), RGB(0, 0, 0));
    }
    if (r.top > 0) {
      EXPECT_EQ(BoxPixel(form, {r.left + 1, r.top - 1}), RGB(0, 0, 0));
    }
  }
}

TEST_F(AniDlgTest, EachFrameStaysForTheIntervalInTenthsOfASecond) {
  TAnimatedDlg form(nullptr, kLetterTextArea);
  form.Show();
  LoadStrip(form, WriteStrip("strip.bmp", 400, 50, 4), 4);
  form.edInterval->SetValue(3);
  form.IntervalChange();
  // The count restarts at 0, so the first frame is drawn again at the fourth
  // tick; from then on the frame changes every third tick.
  EXPECT_EQ(ShownFrames(form, 13), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3}));
  // The point (60, 60) lies inside the frame's rectangle of 17, 42, 117, 92, so it must show the
  // frame reached at the last tick.
  EXPECT_EQ(BoxPixel(form, {60, 60}), FrameColor(3));
}

TEST_F(AniDlgTest, ChangingTheFrameCountRestartsAtTheFirstFrame) {
  TAnimatedDlg form(nullptr, kLetterTextArea);
  form.Show();
  // The strip really holds 8 frames but is first read as 4, each 100 pixels wide and covering two
  // colours. Correcting the count to 8 below must halve the width to 50.
  LoadStrip(form, WriteStrip("strip.bmp", 400, 50, 8), 4);
  EXPECT_EQ(ShownFrames(form, 4), (std::vector<int>{0, 1, 2, 3}));
  form.edFrames->SetValue(8);
  form.FramesChange();
  EXPECT_EQ(form.ShownFrame(), 0);
  EXPECT_EQ(form.FrameRect().right - form.FrameRect().left, 50);
  EXPECT_EQ(BoxPixel(form, {60, 60}), FrameColor(0));
  // The restart already shows frame 0, and the first tick draws it once more before the count
  // moves on, which is why the list starts with 0 and not 1.
  EXPECT_EQ(ShownFrames(form, 3), (std::vector<int>{0, 1, 2}));
}

TEST_F(AniDlgTest, OkWithoutAPictureKeepsTheDialogOpen) {
  TAnimatedDlg form(nullptr, kLetterTextArea);
  form.OkClick();
  // mrNone means that no result was set, so a modal loop would go on running.
  EXPECT_EQ(form.ModalResult(), mrNone);
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  const auto& box = vxheadless::ShownMessageBoxes()[0];
  EXPECT_EQ(box.text, u"Pleases select a bitmap file!");
  EXPECT_EQ(box.type, UINT(MB_ICONERROR));
}

// Both messages of the dialog carry the one caption.
TEST_F(AniDlgTest, AFileThatIsNoBitmapIsRefusedWithTheDialogsCaption) {
  const std::string strip = WriteStrip("strip.bmp", 40, 10, 2);
  std::ifstream in(strip, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Three kinds of failure are covered: half a file, whose headers survive but whose 1200 bytes of
  // pixels do not, bytes that form no bitmap, and a path that does not exist.
  for (const std::string& file :
       {WriteBytes("cut.bmp", whole.substr(0, whole.size() / 2)),
        WriteBytes("garbage.bmp", std::string(300, '\xA5')), (folder_ / "missing.bmp").string()}) {
    // The record is emptied for each file because the count of two below is per dialog: one box
    // from the failed load, then one from OK without a picture.
    vxheadless::ClearShownMessageBoxes();
    TAnimatedDlg form(nullptr, kLetterTextArea);
    LoadStrip(form, file, 2);
    EXPECT_EQ(form.Picture(), 0u) << file;
    form.OkClick();
    ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 2u) << file;
    EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, u"Cannot get bitmap on disk!");
    EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].type, UINT(MB_ICONERROR));
    for (const auto& box : vxheadless::ShownMessageBoxes()) EXPECT_EQ(box.caption, u"Animated Object");
  }
}

TEST_F(AniDlgTest, ACancelledOpenDialogKeepsThePicture) {
  TAnimatedDlg form(nullptr, kLetterTextArea);
  LoadStrip(form, WriteStrip("strip.bmp", 40, 10, 2), 2);
  const HGLOBAL shown = form.Picture();
  ASSERT_NE(shown, 0u);
  AnswerOpen("");
  form.LoadClick();
  // The handle itself must be unchanged; a reload of the same file would give a different block
  // and fail here.
  EXPECT_EQ(form.Picture(), shown);
}

// A frame that leaves no text room keeps the dialog open with the warning.
TEST_F(AniDlgTest, AFrameLeavingNoTextRoomIsWarnedAbout) {
  // The two frames are 300 pixels wide, as wide as the area, so nothing is left of the 48 pixels
  // required. The check has to use the frame's real width: fitted to the 135-pixel box it would
  // leave 165 before the distances and pass.
  TAnimatedDlg form(nullptr, TTextArea{300, 300, 96, 96});
  LoadStrip(form, WriteStrip("wide.bmp", 600, 20, 2), 2);
  form.OkClick();
  EXPECT_EQ(form.ModalResult(), mrNone);
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text,
            u"The margins are too large.\r\nPlease specify the smaller margins!");
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].type, UINT(MB_ICONWARNING));
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].caption, u"Animated Object");
}

// The picture handed back is the one shown, even when its file changed or
// went away before OK.
TEST_F(AniDlgTest, InsertingReturnsThePictureItShowedAndTheHeader) {
  TObjectInfo header;
  HGLOBAL picture = 0;
  WhileOpen<TAnimatedDlg>([this](TAnimatedDlg& form) {
    EXPECT_FALSE(form.ckLink->Visible());
    const std::string file = WriteStrip("strip.bmp", 400, 50, 4);
    LoadStrip(form, file, 4);
    // With the file gone, the picture returned after OK can only come from the block loaded
    // earlier, not from a second read.
    std::filesystem::remove(file);
    form.edInterval->SetValue(3);
    form.IntervalChange();
    form.edNote->SetText("waves");
    form.ckFloating->SetChecked(true);
    form.FloatingClick();
    form.rbRight->SetChecked(true);
    form.ckInFlow->SetChecked(false);
    // Index 1 is the top distance, in the order left, top, right, bottom. The left one is not
    // touched and is expected below at its initial 2.0.
    form.edDistance[1]->SetValue(7.5);
    form.OkClick();
  });
  ASSERT_TRUE(InsertAnimationDialog(kLetterTextArea, picture, header, false));
  ASSERT_NE(picture, 0u);
  TPackedDibLayout layout;
  ASSERT_TRUE(PackedDibLayout(picture, layout));
  EXPECT_EQ(layout.Width, 400);
  // After OK the block belongs to the caller, so the test has to free it.
  GlobalFree(picture);

  // The header is checked in its serialized form, which pins the byte offsets as well as the
  // values. Two-byte fields are little-endian, so the interval is the byte at 151 plus 256 times
  // the one at 152.
  std::array<BYTE, kObjectInfoSize> bytes{};
  WriteObjectInfo(header, bytes.data());
  EXPECT_EQ(bytes[0] | bytes[1] << 8, OBJ_ANIMATION);
  EXPECT_EQ(bytes[2], 1);  // id of a new header
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[3])), "waves");
  EXPECT_EQ(bytes[140], 0);                    // not linked
  EXPECT_EQ(bytes[145], 1);                    // floating
  EXPECT_EQ(bytes[150], 1);                    // right
  EXPECT_EQ(bytes[151] | bytes[152] << 8, 3);  // interval
  EXPECT_EQ(bytes[153] | bytes[154] << 8, 4);  // frames
  EXPECT_EQ(bytes[187], 0);                    // not in the text flow
  EXPECT_DOUBLE_EQ(header.LeftDistance, 2.0);
  EXPECT_DOUBLE_EQ(header.TopDistance, 7.5);
}

TEST_F(AniDlgTest, CancellingAnInsertionFreesTheLoadedPicture) {
  HGLOBAL loaded = 0;
  WhileOpen<TAnimatedDlg>([this, &loaded](TAnimatedDlg& form) {
    EXPECT_TRUE(form.ckLink->Visible());
    LoadStrip(form, WriteStrip("strip.bmp", 40, 10, 2), 2);
    // The handle is noted while the dialog is open, since a cancelled insertion leaves the output
    // at 0. Afterwards it serves just to ask whether the block still exists.
    loaded = form.Picture();
    form.SetModalResult(mrCancel);
  });
  TObjectInfo header;
  HGLOBAL picture = 0;
  EXPECT_FALSE(InsertAnimationDialog(kLetterTextArea, picture, header, true));
  EXPECT_EQ(picture, 0u);
  ASSERT_NE(loaded, 0u);
  EXPECT_FALSE(BlockAlive(loaded));
}

TEST_F(AniDlgTest, EditingNeverFreesTheCallersPicture) {
  const HGLOBAL picture = StripBlock(400, 50, 4);
  // Both answers run over the same block. A dialog that freed it on cancelling would already spoil
  // the second pass.
  for (const TModalResult answer : {mrCancel, mrOk}) {
    TObjectInfo header = NewAnimationHeader();
    // The low word is the interval and the high word the frame count: 2 and 4 give 262146, and 5
    // frames give 327682 after OK.
    header.KindParam = 2 | 4 << 16;
    header.Floating = 1;
    header.Side = 1;
    header.Top = 77;
    WhileOpen<TAnimatedDlg>([answer](TAnimatedDlg& form) {
      EXPECT_EQ(form.Frames(), 4);
      EXPECT_EQ(form.Interval(), 2);
      EXPECT_TRUE(form.rbRight->Checked());
      EXPECT_FALSE(form.cmdLoad->Enabled());
      EXPECT_FALSE(form.ckLink->Enabled());
      // The count is changed in both passes, so the cancelled one proves that the edit is dropped
      // and not merely that nothing was edited.
      form.edFrames->SetValue(5);
      form.FramesChange();
      if (answer == mrOk)
        form.OkClick();
      else
        form.SetModalResult(answer);
    });
    EXPECT_EQ(EditAnimationDialog(kLetterTextArea, picture, header), answer == mrOk);
    EXPECT_EQ(header.KindParam, answer == mrOk ? DWORD(2 | 5 << 16) : DWORD(2 | 4 << 16));
    EXPECT_EQ(header.Top, 77);  // carried through
    EXPECT_TRUE(BlockAlive(picture));
  }
  GlobalFree(picture);
}

TEST_F(AniDlgTest, FloatingEnablesTheLayoutControls) {
  TAnimatedDlg form(nullptr, kLetterTextArea);
  // Enabling comes first and disabling second, so the second pass has to undo a state that the
  // first one set.
  for (const bool floating : {true, false}) {
    form.ckFloating->SetChecked(floating);
    form.FloatingClick();
    for (TControl* control :
         std::initializer_list<TControl*>{form.rbLeft, form.rbRight, form.ckInFlow, form.lbSide,
                                          form.lbDistances, form.edDistance[3], form.lbDistance[0]})
      EXPECT_EQ(control->Enabled(), floating);
  }
}

TEST_F(AniDlgTest, TheDialogLooksRight) {
  TAnimatedDlg form(nullptr, kLetterTextArea);
  LoadStrip(form, WriteStrip("strip.bmp", 400, 50, 4), 4);
  form.edNote->SetText("waves");
  ExpectLooksLikeReference(form, "animation-dialog");
}

}  // namespace
}  // namespace vxedit
