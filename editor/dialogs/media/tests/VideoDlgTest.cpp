// The video dialog: the play mode and repeat in the kind parameter, the
// preview restarted after the open dialog, and editing a video's header.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/dialogs/media/VideoDlg.h"
#include "testsupport/editor/MediaDialogFixture.h"

namespace vxedit {
namespace {

using VideoDlgTest = MediaDialogTest;

// The parameter is a sum: frame mode adds 1, player mode 0, and repeat adds 65536 (0x10000). Frame
// with repeat therefore gives 65537, and player without repeat gives 0.
TEST_F(VideoDlgTest, ModeAndRepeatMakeTheKindParameter) {
  const struct {
    bool player, repeat;
    DWORD parameter;
  } kCases[] = {{true, true, 65536}, {false, false, 1}, {true, false, 0}, {false, true, 65537}};
  for (const auto& c : kCases) {
    WhileOpen<TVideoFrm>([&](TVideoFrm& form) {
      // Holds in each round, since a new form is opened for each case.
      EXPECT_TRUE(form.rbFrame->Checked());  // the default
      (c.player ? form.rbPlayer : form.rbFrame)->SetChecked(true);
      form.chRepeat->SetChecked(c.repeat);
      form.edFileName->SetText("clip.avi");
      form.cmdOK->Click();
    });
    TObjectInfo header;
    header.Kind = OBJ_VIDEO;
    ASSERT_TRUE(InsertVideoDialog(header, kLetterTextArea));
    std::array<BYTE, kObjectInfoSize> record{};
    WriteObjectInfo(header, record.data());
    DWORD stored = 0;
    // The four bytes start at the odd offset 151, so they are copied out instead of being read
    // through a DWORD pointer.
    std::memcpy(&stored, &record[151], 4);
    EXPECT_EQ(stored, c.parameter) << c.player << c.repeat;
    EXPECT_EQ(header.GetName(), "clip.avi");
  }
}

// Whether a file is chosen or not, the preview plays what the edit names.
TEST_F(VideoDlgTest, TheOpenDialogRestartsThePreviewEitherWay) {
  const std::string video = files.Video();
  const std::string other = files.Path("other.avi");
  // A second real video, so the preview can become active with either name and the Filename check
  // tells which one is playing.
  WriteTestVideo(other, TTestVideo{48, 32, 3});
  // With false the open dialog is cancelled: the edit keeps its name, and the preview must still
  // be active afterwards.
  for (const bool chosen : {false, true}) {
    AnswerFileDialogs(other, chosen);
    TVideoFrm form(nullptr, kLetterTextArea);
    form.edFileName->SetText(video);
    form.OpenClick();
    EXPECT_EQ(asked.Title, "Select an AVI file");
    EXPECT_EQ(asked.Filter, DialogFilter("Video files (*.avi)|*.avi"));
    EXPECT_EQ(asked.DefaultExtension, ".avi");
    EXPECT_EQ(asked.FilterIndex, 1);
    EXPECT_EQ(asked.FileName, video);
    const std::string shown = chosen ? other : video;
    EXPECT_EQ(form.edFileName->Text(), shown);
    EXPECT_EQ(form.aviPreview->Filename(), shown);
    EXPECT_TRUE(form.aviPreview->Active()) << chosen;
  }
}

TEST_F(VideoDlgTest, EditingLoadsTheHeaderAndPreviewsTheFile) {
  const std::string video = files.Video();
  const struct {
    DWORD parameter;
    bool frame, repeat;
  } kCases[] = {{0x10000, false, true}, {2, true, false}};
  // A parameter of 2 is neither of the values the dialog writes for its modes, yet it opens as
  // frame mode without repeat. With repeat switched on it is saved as frame mode with repeat, so
  // the 2 is not kept.
  for (const auto& c : kCases) {
    TObjectInfo header;
    header.Kind = OBJ_VIDEO;
    header.Id = 9;
    header.Width = 32;
    header.Height = 24;
    header.KindParam = c.parameter;
    header.SetName(video);
    WhileOpen<TVideoFrm>([&](TVideoFrm& form) {
      EXPECT_EQ(form.rbFrame->Checked(), c.frame);
      EXPECT_EQ(form.rbPlayer->Checked(), !c.frame);
      EXPECT_EQ(form.chRepeat->Checked(), c.repeat);
      EXPECT_EQ(form.aviPreview->Filename(), video);
      EXPECT_TRUE(form.aviPreview->Active());
      // Turns repeat the other way, so a header left as it was loaded would fail the check after
      // OK.
      form.chRepeat->SetChecked(!c.repeat);
      form.cmdOK->Click();
    });
    ASSERT_TRUE(EditVideoDialog(header, kLetterTextArea));
    EXPECT_EQ(header.KindParam, VideoParameter(c.frame ? kVideoFrame : kVideoPlayer, !c.repeat));
    // Id and width are not changed in the dialog and must survive the edit.
    EXPECT_EQ(header.Id, 9);
    EXPECT_EQ(header.Width, 32);
  }
}

// 120 points at 96 dpi are 160 pixels, and the right distance keeps its default of 2 points, about
// 2.7 pixels. Some 37 of the 200 pixels remain, below the 48 that half an inch takes, so even an
// object of width 0 is refused. No file is named, and still the margins message is the one shown.
TEST_F(VideoDlgTest, MarginsLeavingNoTextRoomKeepTheDialogOpen) {
  TVideoFrm form(nullptr, TTextArea{200, 300, 96});
  form.layout->chkFloating->SetChecked(true);
  form.layout->edDistances[deLeft]->SetValue(120);  // 160 of the 200 pixels
  form.cmdOK->Click();
  EXPECT_EQ(Messages(), std::vector<std::u16string>{
                            u"The margins are too large.\r\nPlease specify the smaller margins!"});
  EXPECT_EQ(form.ModalResult(), mrNone);
}

TEST_F(VideoDlgTest, TheKindLabelFollowsTheFormsFont) {
  // The font is changed after the form has been built, so the label has to take up a later change
  // as well as the font it started with.
  TVideoFrm form(nullptr, kLetterTextArea);
  form.Font()->SetName("VX Test Fixed");
  EXPECT_EQ(form.lbKind->Font()->Name(), "VX Test Fixed");
}

TEST_F(VideoDlgTest, LooksLikeItsReference) {
  TObjectInfo header;
  header.SetName(files.Video());
  header.KindParam = VideoParameter(kVideoPlayer, true);
  TVideoFrm form(nullptr, kLetterTextArea);
  form.BeginEdit(header);
  // Replaces the test video's path after loading, so the picture does not depend on where that
  // file lies.
  form.edFileName->SetText("C:\\Videos\\clip.avi");
  ExpectLooksLikeReference(form, "video-dialog");
}

}  // namespace
}  // namespace vxedit
