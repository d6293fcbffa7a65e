// Documents with equations and equation lists in a folder that has the
// editor library but no equation library: the lists still work, the
// equations are left out, and nothing fails.
#include <gtest/gtest.h>

#include "graphics/formats/PackedDib.h"
#include "testsupport/equations/EquationDocuments.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/edithost/DrawDoc.h"
#include "ui/eqobjects/EQListObj.h"

namespace vxeqobjects {
namespace {

using namespace vxedit;

TEST(MissingEquationLibraryTest, ListsWorkAndEquationsAreLeftOut) {
  vxheadless::Install();
  ASSERT_NE(vxhosts::EditInstance(), HINSTANCE(0)) << "the editor library lies beside the test";
  EXPECT_EQ(EquationExports(), nullptr);
  RegisterEquationObjects();
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 100);
  form.Show();
  auto* page = new vxhosts::TDrawDoc(&form);
  page->SetParent(&form);
  page->SetBounds(0, 0, 300, 100);
  const TEqListData list{"Times New Roman", 11, 0, 1, {u"a", u"b"}};
  // Bytes an equation library would have stored; never read here.
  const TPlacedObject equation = PlacedObject(kEquationKind, 2, std::vector<BYTE>(40, 7));
  const HGLOBAL block =
      BlockOfBytes(DocumentWithObjects(&form, u"\u0001 \u0001", {ListObject(1, list), equation}));
  page->LoadFromMemory(block);
  GlobalFree(block);
  page->Repaint();
  Application->ProcessMessages();
  EXPECT_EQ(SendMessageW(page->Handle(), FEM_GETOBJECTHANDLE, 1, 0), 0) << "no equation was made";
  const std::vector<TEQListSelector*> lists = EQListsOf(*page);
  ASSERT_EQ(lists.size(), 1u);
  // Without the library nothing is measured: the empty frame.
  EXPECT_EQ(lists[0]->Rect().right - lists[0]->Rect().left, 12);
  lists[0]->Choose(0);
  EXPECT_DOUBLE_EQ(CheckEQLists(*page), 1.0);
}

}  // namespace
}  // namespace vxeqobjects
