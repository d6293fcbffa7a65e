// Editor windows with the font, symbol and picker dialogs installed, and a
// way to act on a modal form once its run has started.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "editor/dialogs/fonts/FontDialogs.h"
#include "editor/editing/DialogSeams.h"
#include "editor/resources/EditorResource.h"
#include "platform/headless/Headless.h"
#include "platform/modules/Modules.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/editor/EditingFixture.h"
#include "testsupport/platform/ScreenshotCompare.h"

int EditorPictureCount();

namespace vxedit {

class FontFormsTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    static_cast<void>(EditorPictureCount());  // links the library's pictures
    MakeSharedEditorResource(ThisModule());
    InstallFontDialogs();
  }
  void TearDown() override {
    timer.reset();
    EditorDialogs() = {};
    FreeSharedEditorResource();
    EditingTest::TearDown();
  }
  // Runs action on the first open form of type T once the modal run has
  // started; the action closes it.
  template <class T>
  void WhileOpen(std::function<void(T&)> action) {
    timer = std::make_unique<TTimer>(nullptr);
    timer->SetInterval(50);
    timer->SetOnTimer([this, action](TPersistent*) {
      timer->SetEnabled(false);
      for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto form = dynamic_cast<T*>(Screen->Forms(i))) return action(*form);
      ADD_FAILURE() << "no form open";
    });
  }
  // An editor holding text in the test face, with [first, second) selected.
  HWND MakeDocument(const std::u16string& text, DWORD first, DWORD second) {
    const HWND hwnd = MakeEditor(false, 300, 200);
    SetText(hwnd, text);
    Select(hwnd, first, second);
    return hwnd;
  }
  const TCharFormat& FontOf(HWND hwnd, DWORD position) {
    return Editor(hwnd)
        .State()
        .Document.Fonts.GetItem(Editor(hwnd).State().Document.Buffer.Attr[position])
        ->Format;
  }
  // The window's pixels against the reference `name`.
  static void ExpectLooksLike(HWND hwnd, const std::string& name) {
    const Surface* pixels = vxheadless::WindowPixels(hwnd);
    ASSERT_NE(pixels, nullptr);
    const ReferenceComparison result = CompareWithReference(*pixels, name, testing::TempDir(), kTextEdges);
    if (result.written) GTEST_SKIP() << result.failure;
    EXPECT_EQ(result.failure, "");
  }

  std::unique_ptr<TTimer> timer;
};

}  // namespace vxedit
