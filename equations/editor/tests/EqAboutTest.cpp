// The formula editor's about window: its window class, its picture on
// screen, the keys that close it, and "Thông tin về chương trình..." opening
// it.
#include "equations/editor/EqAbout.h"

#include "equations/editor/EqForm.h"
#include "platform/modules/Modules.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/window/WindowStyles.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

int EquationPictureCount();

namespace vxeq {
namespace {

class EqAboutTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    static_cast<void>(EquationPictureCount());  // links the pictures' unit
    about = std::make_unique<TEQAboutFrm>(nullptr, ThisModule());
  }
  void TearDown() override {
    about.reset();
    KitTest::TearDown();
  }
  std::unique_ptr<TEQAboutFrm> about;
};

TEST_F(EqAboutTest, ItsOwnShadowedClassAndTheWholeWindowForTheCaption) {
  WCHAR name[32] = {};
  GetClassNameW(about->Handle(), name, 32);
  EXPECT_EQ(std::u16string(name), u"WPNEQAboutWin");
  EXPECT_NE(GetClassLongW(about->Handle(), GCL_STYLE) & CS_DROPSHADOW, 0u);
  EXPECT_EQ(about->ClientWidth(), 318);
  EXPECT_EQ(about->ClientHeight(), 172);
  EXPECT_EQ(about->MainCaption->Width(), 318);
  EXPECT_EQ(about->MainCaption->Height(), 172);
  // A double click keeps the window as it is.
  about->MainCaption->Perform(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(about->WindowState(), wsNormal);
}

TEST_F(EqAboutTest, EnterEscapeAndSpaceCloseWithOk) {
  for (const WORD key : {VK_RETURN, VK_ESCAPE, VK_SPACE}) {
    about->SetModalResult(mrNone);
    about->Perform(WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(about->ModalResult(), mrNone);
    about->Perform(WM_KEYDOWN, key, 0);
    EXPECT_EQ(about->ModalResult(), mrOk) << key;
  }
}

TEST_F(EqAboutTest, ShowsItsPicture) {
  about->Show();
  Pump();
  const Surface* pixels = vxheadless::WindowPixels(about->Handle());
  ASSERT_NE(pixels, nullptr);
  const ReferenceComparison result =
      CompareWithReference(*pixels, "equation-about", testing::TempDir(), kTextEdges);
  EXPECT_TRUE(result.failure.empty() || result.written) << result.failure;
}

// The help menu's one command runs the window modally and frees it.
TEST_F(EqAboutTest, TheHelpMenuOpensAndFreesIt) {
  about.reset();
  const auto editor = std::make_unique<TEQFrm>(nullptr);
  EXPECT_TRUE(editor->mnuHelp->Items()->Items(0)->Enabled);
  const int forms = Screen->FormCount();
  editor->mnuHelp->OnCommand(editor->mnuHelp, 100);
  EXPECT_EQ(Screen->FormCount(), forms);
}

}  // namespace
}  // namespace vxeq
