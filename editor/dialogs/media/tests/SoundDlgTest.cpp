// The sound dialog: the play button, the wave a new sound stores, the link
// box, the header it writes and editing a sound's header.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/dialogs/media/SoundDlg.h"
#include "platform/base/GlobalMemory.h"
#include "testsupport/editor/MediaDialogFixture.h"

namespace vxedit {
namespace {

using SoundDlgTest = MediaDialogTest;

// Copies the bytes while the block is locked, so the result stays valid after the caller frees the
// block. The handle must not be null, as the pointer from GlobalLock is read unchecked.
std::vector<BYTE> BytesOf(HGLOBAL block) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  std::vector<BYTE> copy(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  return copy;
}

// NameChange is called directly, so the result does not depend on the edit raising its own change
// event. The closing empty name follows an existing wave and shows that the button is disabled
// again.
TEST_F(SoundDlgTest, PlayIsOfferedOnlyForAFileThatExists) {
  TSoundFrm form(nullptr, kLetterTextArea);
  const struct {
    std::string name;
    bool enabled;
  } kCases[] = {{"", false}, {files.Path("missing.wav"), false}, {files.Wave(), true}, {"", false}};
  for (const auto& c : kCases) {
    form.edFileName->SetText(c.name);
    form.NameChange();
    EXPECT_EQ(form.cmdPlay->Enabled(), c.enabled) << c.name;
  }
}

// The dialog must start from the name already in the edit, and the answer then replaces that name.
TEST_F(SoundDlgTest, TheOpenButtonPutsTheChosenWaveInTheEdit) {
  const std::string path = files.Wave();
  AnswerFileDialogs(path);
  TSoundFrm form(nullptr, kLetterTextArea);
  form.edFileName->SetText("old.wav");
  form.OpenClick();
  EXPECT_EQ(asked.Title, "Select a wav file to insert");
  EXPECT_EQ(asked.Filter, DialogFilter("Wave files (*.wav)|*.wav"));
  EXPECT_EQ(asked.FileName, "old.wav");
  EXPECT_EQ(form.edFileName->Text(), path);
  form.NameChange();
  EXPECT_TRUE(form.cmdPlay->Enabled());
}

// A stored sound needs its wave: OK waits for a file that can be read,
// unless the sound is linked.
TEST_F(SoundDlgTest, InsertingStoresTheWaveOrLinksIt) {
  const std::string wave = files.Wave();
  const struct {
    const char* what;
    std::string name;
    bool link;
    bool closes;
    std::vector<std::u16string> messages;
  } kCases[] = {
      {"existing file", wave, false, true, {}},
      {"missing file", files.Path("missing.wav"), false, false, {u"Cannot open the file!"}},
      {"no file", "", false, false, {u"Cannot open the file!"}},
      {"linked missing file", files.Path("missing.wav"), true, true, {}},
  };
  for (const auto& c : kCases) {
    // Messages of an earlier case would otherwise be compared with this case's list.
    vxheadless::ClearShownMessageBoxes();
    // The steps act on the form that InsertSoundDialog opens below, so they are set up before that
    // call.
    WhileOpen<TSoundFrm>([&](TSoundFrm& form) {
      EXPECT_TRUE(form.chLink->Visible());
      form.edFileName->SetText(c.name);
      form.chLink->SetChecked(c.link);
      form.cmdOK->Click();
      EXPECT_EQ(form.ModalResult(), c.closes ? mrOk : mrNone) << c.what;
      // A refused OK leaves the modal dialog open, so Cancel has to end it before
      // InsertSoundDialog can return.
      if (!c.closes) form.cmdCancel->Click();
    });
    TObjectInfo header;
    // Starts as a handle that is not null, so the linked case proves that the call itself sets the
    // block to 0.
    HGLOBAL block = HGLOBAL(1);
    EXPECT_EQ(InsertSoundDialog(header, block, true, kLetterTextArea), c.closes) << c.what;
    EXPECT_EQ(Messages(), c.messages) << c.what;
    if (!c.closes) continue;
    EXPECT_EQ(header.GetName(), c.name);
    EXPECT_EQ(header.Linked, c.link ? 1 : 0);
    if (c.link) {
      EXPECT_EQ(block, HGLOBAL(0)) << c.what;
    } else {
      // Stops the test here on a null handle, since BytesOf would read through a null pointer.
      ASSERT_NE(block, HGLOBAL(0)) << c.what;
      EXPECT_EQ(BytesOf(block), *ReadFileBytes(wave, kMaxFileBytes));
      // The block belongs to the caller once the dialog has returned it.
      GlobalFree(block);
    }
  }
}

// Checks the written record byte by byte, because the offsets are what a reader of the record
// relies on. The name starts at 3, the left distance at 155 and the bottom one at 179, which is 24
// bytes or three doubles further on.
TEST_F(SoundDlgTest, TheHeaderRecordHoldsWhatTheDialogShows) {
  const std::string wave = files.Wave();
  WhileOpen<TSoundFrm>([&](TSoundFrm& form) {
    form.edFileName->SetText(wave);
    form.layout->chkFloating->SetChecked(true);
    form.layout->rbRight->SetChecked(true);
    form.layout->chkWrap->SetChecked(false);
    form.layout->edDistances[deLeft]->SetValue(3.5);
    form.layout->edDistances[deBottom]->SetValue(10);
    form.cmdOK->Click();
  });
  TObjectInfo header;
  header.Kind = OBJ_SOUND;
  HGLOBAL block = 0;
  ASSERT_TRUE(InsertSoundDialog(header, block, false, kLetterTextArea));
  GlobalFree(block);
  std::array<BYTE, kObjectInfoSize> record{};
  WriteObjectInfo(header, record.data());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[3])), wave);
  EXPECT_EQ(record[140], 0);  // no link box: not linked
  // Bytes 145 and 150 are 1 for the floating object and its right side; byte 187 is 0 because text
  // flow was unchecked.
  EXPECT_EQ(record[145], 1);
  EXPECT_EQ(record[150], 1);
  EXPECT_EQ(record[187], 0);
  double left = 0, bottom = 0;
  // Copied with memcpy because the odd offset is not aligned for a double.
  std::memcpy(&left, &record[155], 8);
  std::memcpy(&bottom, &record[179], 8);
  EXPECT_EQ(left, 3.5);
  EXPECT_EQ(bottom, 10);
}

// The side distances add up to 440 points. OK is refused when the width left beside them and the
// object is not more than half an inch, which is 36 points.
TEST_F(SoundDlgTest, MarginsLeavingNoTextRoomKeepTheDialogOpen) {
  TSoundFrm form(nullptr, kLetterTextArea);
  form.edFileName->SetText(files.Wave());
  form.layout->chkFloating->SetChecked(true);
  form.layout->edDistances[deLeft]->SetValue(300);
  form.layout->edDistances[deRight]->SetValue(140);
  form.cmdOK->Click();
  EXPECT_EQ(Messages(), std::vector<std::u16string>{
                            u"The margins are too large.\r\nPlease specify the smaller margins!"});
  EXPECT_EQ(form.ModalResult(), mrNone);
}

// Opens the same header once stored and once linked: the name can be typed over just in the linked
// case. Checking the floating box gives OK a change to write back, while id and link state must
// come through untouched.
TEST_F(SoundDlgTest, EditingOpensOnTheLayoutAndNamesOnlyALinkedFile) {
  for (const BYTE linked : {0, 1}) {
    TObjectInfo header;
    header.Kind = OBJ_SOUND;
    header.Id = 4;
    header.Width = header.Height = 24;
    header.Linked = linked;
    header.SetName("gone.wav");  // an edit does not read the file
    WhileOpen<TSoundFrm>([&](TSoundFrm& form) {
      EXPECT_EQ(form.pcPages->ActivePage(), form.tsLayout);
      EXPECT_FALSE(form.cmdOpen->Enabled());
      EXPECT_EQ(form.edFileName->ReadOnly(), linked == 0);
      EXPECT_EQ(form.edFileName->Text(), "gone.wav");
      form.layout->chkFloating->SetChecked(true);
      form.cmdOK->Click();
    });
    ASSERT_TRUE(EditSoundDialog(header, kLetterTextArea));
    EXPECT_EQ(header.Floating, 1);
    EXPECT_EQ(header.Id, 4);
    EXPECT_EQ(header.Linked, linked);
  }
}

TEST_F(SoundDlgTest, LooksLikeItsReference) {
  TSoundFrm form(nullptr, kLetterTextArea);
  form.SetShowLink(true);
  form.edFileName->SetText("C:\\Sounds\\ding.wav");
  ExpectLooksLikeReference(form, "sound-dialog");
  form.pcPages->SetActivePage(form.tsLayout);
  // With the box checked, the page is drawn with its placement controls enabled.
  form.layout->chkFloating->SetChecked(true);
  form.layout->rbRight->SetChecked(true);
  ExpectLooksLikeReference(form, "sound-dialog-layout");
}

}  // namespace
}  // namespace vxedit
