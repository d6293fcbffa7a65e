// Without the editor library beside the program the host controls still
// make their windows; the editor's commands go unanswered.
#include <gtest/gtest.h>

#include "platform/base/GlobalMemory.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/edithost/DrawDoc.h"
#include "ui/edithost/EditorLibrary.h"

namespace vxhosts {
namespace {

using MissingEditorLibraryTest = KitTest;

TEST_F(MissingEditorLibraryTest, HostsRunWithoutTheEditor) {
  EXPECT_EQ(EditInstance(), HINSTANCE(0));
  auto* doc = Place<TDrawDoc>(form.get(), 0, 0, 200, 150);
  ShowForm();
  EXPECT_TRUE(doc->HandleAllocated());
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
  doc->LoadFromMemory(block);
  EXPECT_EQ(doc->DocHeight(), 0);
  EXPECT_EQ(doc->ObjectCount(), 0);
  doc->Clear();
  GlobalFree(block);
}

}  // namespace
}  // namespace vxhosts
