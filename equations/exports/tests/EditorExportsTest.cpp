// The formula editor through the library's exports: a formula composed by
// keys and palette clicks comes back as a new equation with its size in
// the host's object description; Cancel and the close box change nothing;
// a changed equation replaces the old handle.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "equations/editor/EqForm.h"
#include "equations/exports/EqExports.h"
#include "platform/base/ByteOrder.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/equations/FormulaScript.h"
#include "testsupport/platform/KitTestSupport.h"

namespace vxeq {
namespace {

// A filler byte: a field that still holds it after a call was not written.
constexpr std::uint8_t kUntouched = 0xAB;

// The editor exports block in a modal loop, so a test first arms WhenOpen and then makes the call;
// the armed action has to close the editor, or the call would not return.
class EditorExports : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    MenuAnimation = false;
    info.fill(kUntouched);
  }
  void TearDown() override {
    // The timer goes first, while the platform set up by KitTest still stands.
    timer.reset();
    MenuAnimation = true;
    KitTest::TearDown();
  }
  // Runs the action on the formula editor once its modal loop runs.
  void WhenOpen(std::function<void(TEQFrm&)> action) {
    timer = std::make_unique<TTimer>(nullptr);
    timer->SetInterval(50);
    timer->SetOnTimer([this, action](TPersistent*) {
      // Switched off before the action runs, so messages handled during the action cannot fire it
      // a second time.
      timer->SetEnabled(false);
      for (int i = 0; i < Screen->FormCount(); ++i) {
        if (auto* editor = dynamic_cast<TEQFrm*>(Screen->Forms(i))) action(*editor);
      }
    });
  }
  static std::string TextOf(EqHandle eq) {
    // The first call, with a null buffer, gives the length; the extra place takes the terminator,
    // which pop_back then removes.
    std::string text(std::size_t(eqGetTextTo(eq, nullptr)) + 1, '\0');
    eqGetTextTo(eq, text.data());
    text.pop_back();
    return text;
  }

  std::array<std::uint8_t, 200> info{};
  std::unique_ptr<TTimer> timer;
};

// x² + 1/2 composed by keys and palette clicks, then F4.
TEST_F(EditorExports, AFormulaComposedInTheEditorComesBackThroughTheExports) {
  WhenOpen([](TEQFrm& editor) {
    ComposeXSquaredPlusHalf(editor);
    Press(VK_F4);
  });
  EqHandle eq = 0;
  ASSERT_EQ(eqCreateForEditor(&eq, info.data()), 1);
  EXPECT_EQ(TextOf(eq), kXSquaredPlusHalf);
  EXPECT_EQ(eqGetCount(eq), 4);
  // The description holds the width at 132, the height above at 134, the data size at 136 and the
  // height below at 143. Bytes 0 and 140 lie outside these fields and keep the filler.
  EXPECT_EQ(le::Get16(&info[132]), eqGetWidth(eq));
  EXPECT_EQ(le::Get16(&info[134]), eqGetAboveHeight(eq) + eqGetBaseline(eq) - 1);
  EXPECT_EQ(le::Get32(&info[136]), std::uint32_t(eqGetDataSize(eq)));
  EXPECT_EQ(le::Get16(&info[143]), eqGetBelowHeight(eq));
  EXPECT_EQ(info[0], kUntouched);
  EXPECT_EQ(info[140], kUntouched);
  eqFreeEquation(eq);
}

TEST_F(EditorExports, CancelAndTheCloseBoxLeaveEverythingUntouched) {
  for (const bool closeBox : {false, true}) {
    WhenOpen([closeBox](TEQFrm& editor) {
      editor.WinEquation->InsertItem(2);
      if (closeBox) {
        editor.Close();
      } else {
        editor.FileCommand(cmdExit);
      }
    });
    // 77 is a marker, not a handle the test was given; its survival shows that the cancelled call
    // wrote nothing there.
    EqHandle eq = 77;
    EXPECT_EQ(eqCreateForEditor(&eq, info.data()), 0);
    EXPECT_EQ(eq, 77u);
    EXPECT_EQ(info[136], kUntouched);

    const EqHandle old = eqCreateEquation();
    // 204 bytes: the four-byte handle, then the 200-byte object description, so the description's
    // offset 132 is found at 136 here.
    std::array<std::uint8_t, 204> record{};
    record.fill(kUntouched);
    WhenOpen([](TEQFrm& editor) { editor.Close(); });
    EXPECT_EQ(eqModifyFromEditor(old, record.data()), 0);
    EXPECT_EQ(record[0], kUntouched);
    EXPECT_EQ(eqGetCount(old), 0);
    eqFreeEquation(old);
  }
}

TEST_F(EditorExports, AChangedEquationReplacesTheOldHandle) {
  const EqHandle old = eqCreateEquation();
  std::int32_t pos = 1;
  eqImportFrom(old,
               "0011"
               "0011"
               "0010"
               "0010"
               "001a",
               &pos);
  std::array<std::uint8_t, 204> record{};
  record.fill(kUntouched);
  WhenOpen([](TEQFrm& editor) {
    // The copy holds the old equation's item; a fraction joins it.
    EXPECT_EQ(editor.ResultEquation()->GetCount(), 1);
    editor.WinEquation->SetFocus();
    // End moves the caret behind the old item before the insertion; the count of 2 afterwards
    // shows that both are there.
    Press(VK_END);
    editor.WinEquation->InsertItem(2);
    editor.Save();
  });
  ASSERT_EQ(eqModifyFromEditor(old, record.data()), 1);
  EXPECT_EQ(eqGetCount(old), 0);  // freed: a stale handle answers nothing
  // The new handle is written over the first four bytes of the record; the caller owns it and
  // frees it below.
  const EqHandle edited = le::Get32(record.data());
  EXPECT_NE(edited, old);
  EXPECT_EQ(eqGetCount(edited), 2);
  EXPECT_EQ(le::Get16(&record[4 + 132]), eqGetWidth(edited));
  EXPECT_EQ(le::Get32(&record[4 + 136]), std::uint32_t(eqGetDataSize(edited)));
  EXPECT_EQ(record[4], kUntouched);
  eqFreeEquation(edited);
}

TEST_F(EditorExports, BothEditorExportsTakeTheFormColours) {
  eqSetFormColors(RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90));
  TColor seen[2] = {};
  WhenOpen([&](TEQFrm& editor) {
    seen[0] = editor.MainColor->BackColor();
    editor.Close();
  });
  EqHandle eq = 0;
  eqCreateForEditor(&eq, info.data());
  const EqHandle old = eqCreateEquation();
  std::array<std::uint8_t, 204> record{};
  WhenOpen([&](TEQFrm& editor) {
    seen[1] = editor.MainColor->BackColor();
    editor.Close();
  });
  eqModifyFromEditor(old, record.data());
  EXPECT_EQ(seen[0], TColor(RGB(10, 20, 30)));
  EXPECT_EQ(seen[1], TColor(RGB(10, 20, 30)));
  eqFreeEquation(old);
  // The form colours are library state and outlive the test, so others are set again for the tests
  // that follow.
  eqSetFormColors(0x8000000F, 0x80000014, 0x80000010);
}

}  // namespace
}  // namespace vxeq
