// Kind 11 in the exercise holder: a document whose equation-list choices
// are the exercise, checked, answered and redone through the holder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics/formats/PackedDib.h"
#include "lessons/exercises/holder/ExerciseHolder.h"
#include "testsupport/FuzzRegressions.h"
#include "testsupport/equations/EquationDocuments.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/edithost/EditorLibrary.h"
#include "ui/eqobjects/EQListObj.h"
#include "ui/eqobjects/EquationObjects.h"

namespace {

using namespace vxeqobjects;

// The number before the texts is the right choice counted from 1, while Choose and Chosen count
// from 0. Choose(0) is therefore right for this list and wrong for kSecondRight, whose right
// choice is 2.
const TEqListData kFirstRight{"Times New Roman", 11, 0, 1, {u"x + 1", u"x - 1"}};
const TEqListData kSecondRight{"Times New Roman", 11, 0, 2, {u"2x", u"x\\-2", u"x/2"}};

class EqListPageTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_TRUE(EquationObjectsReady());
    form->SetBounds(0, 0, 420, 160);
    holder = Place<TExerciseHolder>(form.get(), 0, 0, 420, 160);
    ShowForm();
    const std::vector<BYTE> page =
        DocumentWithObjects(form.get(), u"1. \u0001\r\n 2. \u0001 = \u0001\r\n 3. \u0001",
                            {ListObject(1, kFirstRight), EquationObject(2), ListObject(3, kSecondRight),
                             ListObject(4, kFirstRight)});
    ASSERT_EQ(holder->LoadContent(EXH_KIND_EQLISTDOC, BlockOfBytes(page), 0), TContentLoad::Loaded);
    Pump();
    document = dynamic_cast<vxhosts::TDrawDoc*>(holder->Content());
    ASSERT_NE(document, nullptr);
    // These pointers belong to the loaded document and are good only until the holder loads
    // something else.
    lists = EQListsOf(*document);
  }

  TExerciseHolder* holder = nullptr;
  vxhosts::TDrawDoc* document = nullptr;
  std::vector<TEQListSelector*> lists;
};

TEST_F(EqListPageTest, ThePageIsCheckedOnTheScaleOfTenAnsweredAndRedone) {
  ASSERT_EQ(lists.size(), 3u);
  // The page is a document and not an exercise control, so the holder has content but no Exercise,
  // and the calls below go through the holder alone.
  EXPECT_EQ(holder->Exercise(), nullptr);
  lists[0]->Choose(0);  // right
  lists[1]->Choose(0);  // wrong
  // One of three is right; the third list, where nothing was chosen, counts as wrong.
  EXPECT_DOUBLE_EQ(holder->Score(), 10.0 / 3.0);
  EXPECT_DOUBLE_EQ(holder->LastScore(), 10.0 / 3.0);
  Pump();
  // The picture is saved only when the environment variable names a folder; the test's other
  // checks do not depend on it.
  if (const char* folder = std::getenv("VX_SCREENSHOT_DIR")) {
    EXPECT_TRUE(
        vxheadless::SaveWindowPng(form->Handle(), std::string(folder) + "/equation-lists-checked.png"));
  }
  EXPECT_FALSE(lists[2]->Open()) << "a checked list does not open";

  holder->ShowAnswer();
  for (const TEQListSelector* list : lists) EXPECT_EQ(list->Chosen(), list->Correct() - 1);
  holder->Restart();
  EXPECT_EQ(holder->LastScore(), 0.0);
  for (const TEQListSelector* list : lists) {
    // -1 stands for no choice made.
    EXPECT_EQ(list->Chosen(), -1);
    EXPECT_EQ(list->State(), eqsChoosing);
  }
  EXPECT_TRUE(lists[2]->Open());
  // Closes the drop-down that the check above opened.
  lists[2]->Combo()->CloseUp();
}

TEST_F(EqListPageTest, AllRightScoresTenAndLoadingAnotherPageFreesTheLists) {
  // Counted while the page is loaded, so the figure includes its three lists. After the next load
  // the pointers in lists must not be used.
  const std::size_t live = SelectorCount();
  for (TEQListSelector* list : lists) list->Choose(list->Correct() - 1);
  EXPECT_DOUBLE_EQ(holder->Score(), 10.0);
  holder->LoadContent(EXH_KIND_DOCUMENT, 0, 0);
  Pump();
  EXPECT_EQ(SelectorCount(), live - 3);
}

// A page whose equation-list choice asks for a 65535-point font, once the
// editor window's hostile input: the click opens a drop-down no larger than
// the screen, and the call returns.
TEST_F(EqListPageTest, AListInAHugeFontOpensWithinTheScreen) {
  const std::vector<char> found =
      vxtest::FuzzRegressionBytes("EditorWindow", "equation-list-in-a-65535-point-font.ydf");
  ASSERT_FALSE(found.empty());
  const std::vector<BYTE> page(found.begin(), found.end());
  ASSERT_EQ(holder->LoadContent(EXH_KIND_EQLISTDOC, BlockOfBytes(page), 0), TContentLoad::Loaded);
  Pump();
  // The load replaced the document that SetUp found, so both the document and its lists are
  // fetched again.
  document = dynamic_cast<vxhosts::TDrawDoc*>(holder->Content());
  ASSERT_NE(document, nullptr);
  lists = EQListsOf(*document);
  ASSERT_FALSE(lists.empty());
  for (TEQListSelector* list : lists) {
    // The size asked for is cut to 128 at most before the list is ever opened.
    EXPECT_LE(list->Data().Size, 128);
    ASSERT_TRUE(list->Open());
    Pump();
    RECT shown{};
    // Measures the drop-down's own window, which is the one that grows with the font.
    GetWindowRect(list->Combo()->List()->Handle(), &shown);
    EXPECT_LE(shown.right - shown.left, GetSystemMetrics(SM_CXMAXTRACK));
    EXPECT_LE(shown.bottom - shown.top, GetSystemMetrics(SM_CYMAXTRACK));
    list->Combo()->CloseUp();
  }
}

}  // namespace
