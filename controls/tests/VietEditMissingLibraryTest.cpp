// The Vietnamese typing edit without the keyboard library in the
// program's folder.
#include "controls/std/VietEdit.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

class VietEditMissingLibraryTest : public KitTest {};

TEST_F(VietEditMissingLibraryTest, DigitDisappearsAndTheTextStays) {
  auto edit = Place<TVietEdit>(form.get(), 4, 4, 120, 20);
  ShowForm();
  edit->SetFocus();
  Pump();
  Type("A1");
  EXPECT_EQ(edit->Text(), "a");
  edit->SetKeyType(evInternational);
  Type("E2");
  EXPECT_EQ(edit->Text(), "ae");
}

}  // namespace
