// One page with an object of every insertion code, each inserted through
// its dialog answered as a user would, with every dialog group installed
// together as the library installs them; the page is saved, loaded into
// another window and compared with its reference picture. To regenerate the
// reference after an intended change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R ObjectPage
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/dialogs/animation/AniDlg.h"
#include "editor/dialogs/caption/CaptionAnimationHooks.h"
#include "editor/dialogs/caption/CaptionDlg.h"
#include "editor/dialogs/drawing/DrawingDialogs.h"
#include "editor/dialogs/drawing/TextDlg.h"
#include "editor/dialogs/find/EditorWindowDialogs.h"
#include "editor/dialogs/fonts/FontDialogs.h"
#include "editor/dialogs/formats/FormatDlg.h"
#include "editor/dialogs/media/MediaDialogs.h"
#include "editor/dialogs/media/MetafileDlg.h"
#include "editor/dialogs/media/SoundDlg.h"
#include "editor/dialogs/media/VideoDlg.h"
#include "editor/dialogs/paragraph/ParagraphDialogs.h"
#include "editor/dialogs/pictures/JPEGDlg.h"
#include "editor/dialogs/pictures/PicDlg.h"
#include "editor/dialogs/pictures/PictureDialogs.h"
#include "editor/dialogs/tests/EveryDialog.h"
#include "editor/dialogs/transparent/DexDlg.h"
#include "editor/editing/DialogSeams.h"
#include "editor/objects/ObjectDialogs.h"
#include "editor/window/FileDialogs.h"
#include "platform/headless/Headless.h"
#include "testsupport/TempFolder.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/EditingFixture.h"
#include "testsupport/editor/MediaDialogFixture.h"
#include "testsupport/editor/TestPictures.h"
#include "testsupport/graphics/TgaFiles.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace vxedit {
namespace {
// The program's test files are compiled as one: these names stay apart.
namespace object_page {

// A top-down 32-bit TGA of a disc over a colour gradient whose edge fades
// out over many alpha levels.
std::vector<BYTE> SoftDiscTga(int size) {
  std::vector<std::uint32_t> pixels;
  const int centre = size / 2, inner = size * size / 10, outer = size * size / 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int distance = (x - centre) * (x - centre) + (y - centre) * (y - centre);
      const std::uint32_t alpha = distance < inner   ? 255
                                  : distance < outer ? 255 * (outer - distance) / (outer - inner)
                                                     : 0;
      pixels.push_back(alpha << 24 | std::uint32_t(x * 255 / size) << 16 | 0x80u << 8 |
                       std::uint32_t(y * 255 / size));
    }
  return TgaFile(TgaSpec{2, 32, size, size, 0x28}, RawPixels(pixels));
}

// Installs the dialog that answers the next insertion.
using TAnswer = std::function<void(TModalScript&)>;

template <class Form>
TAnswer Answer(std::function<void(Form&)> fill) {
  return [fill](TModalScript& script) { script.WhileOpen<Form>(fill); };
}

struct TPageObject {
  const char* what;
  // The text typed before the object.
  std::u16string before;
  WORD code;
  WORD kind;
  // A placeholder character in the text; floating kinds have none.
  bool inText;
  TAnswer answer;
};

class ObjectPageTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    InstallEveryDialog();
    WriteBmp(folder / "picture.bmp", 60, 40, 210, 40, 40);
    WriteJpeg(folder / "photo.jpg", 64, 40);
    WriteBmp(folder / "strip.bmp", 120, 40, 40, 160, 60);
    WriteBytes(folder / "soft.tga", SoftDiscTga(64));
    FileDialogHook() = [this](TFileDialogRequest& request) {
      request.FileName = folder / "strip.bmp";
      return true;
    };
    script = std::make_unique<TModalScript>();
  }
  void TearDown() override {
    script.reset();
    FileDialogHook() = nullptr;
    RemoveObjectDialogs();
    StartingTextBoxFormat() = firstTextBox;
    EditingTest::TearDown();
  }
  // Sizes chosen in the dialogs last only while objects are not fitted to the page.
  HWND MakePage() {
    const HWND hwnd = MakeTypingEditor(640, 480);
    SendMessageW(hwnd, FEM_SETFITTINGOBJECTS, 0, 0);
    return hwnd;
  }
  static Surface Pixels(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    vxheadless::PumpMessages();
    return *vxheadless::WindowPixels(hwnd);
  }
  std::vector<TPageObject> Objects() const {
    const std::string picture = folder / "picture.bmp", photo = folder / "photo.jpg",
                      tga = folder / "soft.tga";
    const std::string wave = media.Wave(), video = media.Video(), metafile = media.Metafile(90, 60);
    return {
        {"text box", u"", INSERT_TEXTBOX, OBJ_TEXTBOX, false, Answer<TTextFrm>([](TTextFrm& form) {
           form.LoadText(u"A framed text box");
           form.chkFrame->SetChecked(true);
           form.Layout.edWidth->SetValue(120);
           form.Layout.edHeight->SetValue(50);
           form.cmdOK->OnClick(form.cmdOK);
         })},
        {"picture", u"\rA picture ", INSERT_PICTURE, OBJ_PICTURE, true,
         Answer<TPicFrm>([picture](TPicFrm& form) {
           form.LoadFile(picture);
           form.cmdOK->Click();
         })},
        {"jpeg", u" a photo ", INSERT_JPEG, OBJ_JPEG, true, Answer<TJPEGFrm>([photo](TJPEGFrm& form) {
           form.LoadFile(photo);
           form.cmdOK->Click();
         })},
        {"animation", u" an animation ", INSERT_ANIMATION, OBJ_ANIMATION, true,
         Answer<TAnimatedDlg>([](TAnimatedDlg& form) {
           form.LoadClick();
           form.edFrames->SetValue(3);
           form.FramesChange();
           form.OkClick();
         })},
        {"sound", u"\rA sound ", INSERT_SOUND, OBJ_SOUND, true, Answer<TSoundFrm>([wave](TSoundFrm& form) {
           form.edFileName->SetText(wave);
           form.cmdOK->Click();
         })},
        {"video", u" a video ", INSERT_VIDEO, OBJ_VIDEO, true, Answer<TVideoFrm>([video](TVideoFrm& form) {
           form.edFileName->SetText(video);
           // Shown as a still frame: a playing video would draw its frames
           // on timer ticks, whenever the two windows' paints happen to meet one.
           form.rbFrame->SetChecked(true);
           form.cmdOK->Click();
         })},
        {"metafile", u" a metafile ", INSERT_METAFILE, OBJ_METAFILE, true,
         Answer<TWMFFrm>([metafile](TWMFFrm& form) {
           form.LoadFile(metafile);
           form.cmdOK->Click();
         })},
        {"transparent", u"\rA transparent picture ", INSERT_DEX, OBJ_DEX, true,
         Answer<TDexFrm>([tga](TDexFrm& form) {
           form.LoadFile(tga);
           form.OkClick();
         })},
        {"caption", u"\ruite a short last paragraph.", INSERT_CAPTION, OBJ_CAPTION, false,
         Answer<TCaptionFrm>([](TCaptionFrm& form) {
           form.Chars->SetSelChar('Q');
           form.MapChange();
           form.OkClick();
         })},
    };
  }

  TTempFolder folder{"object-page"};
  MediaFiles media;
  std::unique_ptr<TModalScript> script;
  TTextBoxData firstTextBox = StartingTextBoxFormat();
};

TEST_F(ObjectPageTest, EveryKindInsertedSavedAndLoadedDrawsTheSamePage) {
  const HWND page = MakePage();
  TFormatEditor& editor = Editor(page);
  Type(page,
       u"A page with one object of every kind, each inserted through its own dialog, then saved, loaded into "
       u"another window and drawn the same there.");
  // The text box floats at the top of the first line.
  SendMessageW(page, FEM_SETCARET, 0, 0);
  for (const TPageObject& o : Objects()) {
    SCOPED_TRACE(o.what);
    Type(page, o.before);
    const LONG caret = LONG(editor.State().Caret());
    const LONG length = editor.State().TextLength();
    const int steps = UndoSteps(page);
    const int count = editor.State().Objects.Count;
    o.answer(*script);
    SendMessageW(page, FEM_INSERTOBJECT, o.code, 0);
    ASSERT_EQ(editor.State().Objects.Count, count + 1);
    EXPECT_EQ(UndoSteps(page), steps + 1);
    const TObjectItem& object = *editor.State().Objects.Item(count);
    EXPECT_EQ(object.Info.Kind, o.kind);
    EXPECT_EQ(editor.State().TextLength(), length + (o.inText ? 1 : 0));
    EXPECT_EQ(editor.State().Objects.PositionOfId(object.Info.Id), o.inText ? caret : -1);
    SendMessageW(page, FEM_SETCARET, 0, editor.State().TextLength());
  }
  Type(page, u"\rThe end.");

  const auto image = HGLOBAL(SendMessageW(page, FEM_SAVETOMEMORY, 0, 0));
  ASSERT_NE(image, HGLOBAL(0));
  const HWND reloaded = MakePage();
  SendMessageW(reloaded, FEM_LOADFROMMEMORY, 0, LPARAM(image));
  GlobalFree(image);
  const TEditorObjects& objects = Editor(reloaded).State().Objects;
  ASSERT_EQ(objects.Count, editor.State().Objects.Count);
  for (int i = 0; i < objects.Count; ++i) {
    const TObjectInfo& saved = editor.State().Objects.Item(i)->Info;
    const TObjectInfo& loaded = objects.Item(i)->Info;
    EXPECT_EQ(loaded.Kind, saved.Kind) << i;
    EXPECT_EQ(loaded.Id, saved.Id) << i;
    EXPECT_EQ(loaded.Width, saved.Width) << i;
    EXPECT_EQ(loaded.Height, saved.Height) << i;
    EXPECT_EQ(loaded.Floating, saved.Floating) << i;
    EXPECT_EQ(loaded.Side, saved.Side) << i;
    EXPECT_EQ(loaded.Top, saved.Top) << i;
    EXPECT_EQ(loaded.Anchor, saved.Anchor) << i;
  }
  EXPECT_EQ(Text(reloaded), Text(page));
  SetFocus(0);  // no caret in either
  const Surface shown = Pixels(reloaded);
  EXPECT_EQ(DifferingPixels(Pixels(page), shown, kExactPixels.channel), 0);
  const ReferenceComparison result =
      CompareWithReference(shown, "object-page", testing::TempDir(), kTextEdges);
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

}  // namespace object_page
}  // namespace
}  // namespace vxedit
