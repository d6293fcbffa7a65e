// The metafile dialog: loading and refusing files, sizes kept in
// proportion, the OK rules and editing an object's header.
#include <gtest/gtest.h>

#include "editor/dialogs/media/MetafileDlg.h"
#include "platform/vcl/graphics/Metafile.h"
#include "testsupport/editor/MediaDialogFixture.h"

namespace vxedit {
namespace {

using MetafileDlgTest = MediaDialogTest;

// Sets the text and then calls the form's handler directly, so the tests do not depend on the edit
// reporting the change.
void Type(TAdvSpinEdit* edit, int value, const std::function<void()>& changed) {
  edit->SetText(std::to_string(value));
  changed();
}

// The cases share one form and build on each other, so their order matters. With a 400 x 300
// picture, width 200 gives height 150, then height 100 gives width 100 * 400 / 300 = 133. Once
// proportions are off, width 250 leaves the height at 100, and height 40 leaves the width at 250.
TEST_F(MetafileDlgTest, SizesFollowEachOtherOnlyWhileProportionsAreKept) {
  TWMFFrm form(nullptr, kLetterTextArea);
  ASSERT_TRUE(form.LoadFile(files.Metafile(400, 300)));
  EXPECT_EQ(form.lbSize->Content(), u"400x300 pixels");
  EXPECT_EQ(int(form.edWidth->GetValue()), 400);
  EXPECT_EQ(int(form.edHeight->GetValue()), 300);
  const struct {
    bool keep;
    bool typeWidth;
    int typed;
    int width, height;
  } kCases[] = {{true, true, 200, 200, 150},
                {true, false, 100, 133, 100},
                {false, true, 250, 250, 100},
                {false, false, 40, 250, 40}};
  for (const auto& c : kCases) {
    form.chKeepRatio->SetChecked(c.keep);
    if (c.typeWidth)
      Type(form.edWidth, c.typed, [&] { form.WidthChange(); });
    else
      Type(form.edHeight, c.typed, [&] { form.HeightChange(); });
    EXPECT_EQ(int(form.edWidth->GetValue()), c.width) << c.keep << c.typed;
    EXPECT_EQ(int(form.edHeight->GetValue()), c.height) << c.keep << c.typed;
  }
}

// A linked or damaged object shows an empty picture, without width or
// height: the other size stays as it is instead of dividing by zero.
TEST_F(MetafileDlgTest, APictureWithoutExtentLeavesTheOtherSizeAlone) {
  TMetafile empty;
  TObjectInfo header;
  header.Width = 50;
  header.Height = 40;
  TWMFFrm form(nullptr, kLetterTextArea);
  // The sizes come from the header, 50 x 40, while the picture itself has none to take a
  // proportion from.
  form.BeginEdit(empty, header);
  Type(form.edWidth, 80, [&] { form.WidthChange(); });
  EXPECT_EQ(int(form.edHeight->GetValue()), 40);
  // The width still reads 80 from the step before, so neither direction computes anything.
  Type(form.edHeight, 90, [&] { form.HeightChange(); });
  EXPECT_EQ(int(form.edWidth->GetValue()), 80);
}

TEST_F(MetafileDlgTest, FilesThatAreNoMetafileAreRefusedAndClearTheName) {
  TWMFFrm form(nullptr, kLetterTextArea);
  const std::vector<BYTE> whole = PlaceableWmf(400, 300);
  // A file cut off after 30 bytes, one of the right sort of length but filled with a single value,
  // and one with no bytes at all.
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
  } kCases[] = {{"truncated.wmf", std::vector<BYTE>(whole.begin(), whole.begin() + 30)},
                {"garbage.wmf", std::vector<BYTE>(600, 0xA7)},
                {"empty.wmf", {}}};
  for (const auto& c : kCases) {
    // Loads a good file first in each round, so there is a picture, a name and a size for the
    // refusal to clear.
    ASSERT_TRUE(form.LoadFile(files.Metafile()));
    // Empties the list of shown messages, so the comparison below sees this round's message alone.
    vxheadless::ClearShownMessageBoxes();
    EXPECT_FALSE(form.LoadFile(files.Write(c.name, c.bytes))) << c.name;
    EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Cannot load the image!"}) << c.name;
    EXPECT_EQ(form.Picture(), nullptr);
    EXPECT_EQ(form.edFileName->Text(), "");
    EXPECT_EQ(form.lbSize->Content(), u"");
  }
  EXPECT_FALSE(form.LoadFile(files.Path("missing.wmf")));
}

TEST_F(MetafileDlgTest, TheOpenButtonAsksForAMetafile) {
  const std::string path = files.Metafile(120, 60);
  // Must be set up before the button is pressed. It answers with the path and records in `asked`
  // what the dialog was opened with.
  AnswerFileDialogs(path);
  TWMFFrm form(nullptr, kLetterTextArea);
  form.OpenClick();
  EXPECT_EQ(asked.Title, "Insert Metafile from File");
  EXPECT_EQ(asked.Filter, DialogFilter("Metafile Image files (*.wmf;*.emf)|*.wmf;*.emf"));
  EXPECT_EQ(asked.DefaultExtension, ".wmf");
  EXPECT_EQ(form.edFileName->Text(), path);
  EXPECT_EQ(form.lbSize->Content(), u"120x60 pixels");
}

// Each case gets a fresh form and presses OK without a modal run, then reads the outcome from the
// messages and the modal result. The width counts only for a floating object: 700 passes beside no
// text but is refused when text has to fit next to it.
TEST_F(MetafileDlgTest, OkRules) {
  const struct {
    const char* what;
    bool load, link, floating;
    int width;
    std::vector<std::u16string> messages;
    bool closes;
  } kCases[] = {
      {"no file", false, false, false, 0, {u"Please specify the picture filename!"}, false},
      {"linked without a file", false, true, false, 0, {}, true},
      {"wider than the text, not floating", true, false, false, 700, {}, true},
      {"wider than the text, floating",
       true,
       false,
       true,
       700,
       {u"The margins are too large.\r\nPlease specify the smaller margins!"},
       false},
      {"floating and narrow", true, false, true, 300, {}, true},
  };
  for (const auto& c : kCases) {
    vxheadless::ClearShownMessageBoxes();
    TWMFFrm form(nullptr, kLetterTextArea);
    if (c.load) {
      ASSERT_TRUE(form.LoadFile(files.Metafile()));
    }
    form.chLink->SetChecked(c.link);
    form.layout->chkFloating->SetChecked(c.floating);
    // Typed after loading, because loading puts the picture's own width into the edit.
    Type(form.edWidth, c.width, [&] { form.WidthChange(); });
    form.cmdOK->Click();
    EXPECT_EQ(Messages(), c.messages) << c.what;
    // mrNone means that OK was refused and a shown dialog would stay open.
    EXPECT_EQ(form.ModalResult(), c.closes ? mrOk : mrNone) << c.what;
  }
}

TEST_F(MetafileDlgTest, InsertingGivesTheHeaderAndTheMetafileBytes) {
  const std::string path = files.Metafile(400, 300);
  // Only stores the answer; the checks inside run later, while InsertMetafileDialog has the form
  // open.
  WhileOpen<TWMFFrm>([&](TWMFFrm& form) {
    // Hidden because the call below passes false for linking.
    EXPECT_FALSE(form.chLink->Visible());
    EXPECT_EQ(form.edNote->Width(), form.edFileName->Width());
    form.LoadFile(path);
    form.edNote->SetText("a note");
    form.layout->chkFloating->SetChecked(true);
    form.layout->rbRight->SetChecked(true);
    Type(form.edWidth, 200, [&] { form.WidthChange(); });
    form.cmdOK->Click();
  });
  std::string fileName;
  TObjectInfo header;
  std::vector<BYTE> content;
  ASSERT_TRUE(InsertMetafileDialog(fileName, header, false, kLetterTextArea, content));
  EXPECT_EQ(fileName, path);
  EXPECT_EQ(header.GetName(), "a note");
  EXPECT_EQ(header.Width, 200);
  // Follows from the typed width: 200 * 300 / 400 = 150.
  EXPECT_EQ(header.Height, 150);
  EXPECT_EQ(header.Floating, 1);
  EXPECT_EQ(header.Side, 1);
  EXPECT_EQ(header.KindParam, 0u);
  // The content is the file's bytes as they were written, not a picture encoded again.
  EXPECT_EQ(content, PlaceableWmf(400, 300));

  // Cancel makes the call return false, here with linking allowed.
  WhileOpen<TWMFFrm>([](TWMFFrm& form) { form.cmdCancel->Click(); });
  EXPECT_FALSE(InsertMetafileDialog(fileName, header, true, kLetterTextArea, content));
}

TEST_F(MetafileDlgTest, EditingShowsTheCallersPictureAndHeader) {
  TMetafile picture;
  picture.LoadFromFile(files.Metafile(400, 300));
  TObjectInfo header;
  header.Kind = OBJ_METAFILE;
  header.Id = 7;
  header.SetName("old note");
  header.Width = 80;
  header.Height = 60;
  header.Linked = 1;
  WhileOpen<TWMFFrm>([&](TWMFFrm& form) {
    // The form shows the caller's own object by address, so `picture` must outlive the dialog.
    EXPECT_EQ(form.Picture(), &picture);
    EXPECT_FALSE(form.cmdOpen->Visible());
    EXPECT_FALSE(form.chLink->Enabled());
    EXPECT_TRUE(form.chLink->Checked());
    EXPECT_EQ(form.edNote->Text(), "old note");
    EXPECT_EQ(int(form.edWidth->GetValue()), 80);
    EXPECT_EQ(int(form.edHeight->GetValue()), 60);
    // The picture is 4:3, so a height of 150 gives a width of 150 * 4 / 3 = 200.
    Type(form.edHeight, 150, [&] { form.HeightChange(); });
    form.cmdOK->Click();
  });
  ASSERT_TRUE(EditMetafileDialog(picture, header, true, kLetterTextArea));
  EXPECT_EQ(header.Width, 200);
  EXPECT_EQ(header.Height, 150);
  // Id and kind have no control in the dialog and must come back as they went in.
  EXPECT_EQ(header.Id, 7);
  EXPECT_EQ(header.Kind, OBJ_METAFILE);
  EXPECT_EQ(picture.Width(), 400);  // still the caller's
}

TEST_F(MetafileDlgTest, LooksLikeItsReference) {
  TWMFFrm form(nullptr, kLetterTextArea);
  form.SetAllowLink(true);
  ASSERT_TRUE(form.LoadFile(files.Metafile(400, 300)));
  // Replaces the path of the loaded test file with a fixed one, so the picture does not change
  // with the folder the test runs in.
  form.edFileName->SetText("C:\\Pictures\\chart.wmf");
  form.edNote->SetText("Bieu do");
  ExpectLooksLikeReference(form, "metafile-dialog");
  // Page 1 is the layout page, the second sheet after the kind's own.
  form.pcPages->SetActivePage(form.pcPages->Pages(1));
  form.layout->chkFloating->SetChecked(true);
  ExpectLooksLikeReference(form, "metafile-dialog-layout");
}

}  // namespace
}  // namespace vxedit
