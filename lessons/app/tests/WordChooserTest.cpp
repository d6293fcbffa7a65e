// The word chooser on a scratch vocabulary table: how it opens from the
// chosen and all words, moving words, acceptance and cancelling, driven by
// clicks while the dialog is modal.
#include "lessons/app/dialogs/WordChooser.h"

#include <functional>

#include "lessons/app/tests/VocabularyFixture.h"
#include "platform/vcl/components/Timer.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace lessons {
namespace {
// The program's test files are compiled as one: these names stay apart.
namespace word_chooser {

class WordChooserTest : public testing::VocabularyDataTest {
 protected:
  void SetUp() override {
    VocabularyDataTest::SetUp();
    dialog = new TPChooseWordFrm(nullptr);
  }
  void TearDown() override {
    delete dialog;
    VocabularyDataTest::TearDown();
  }
  static std::vector<std::int32_t> DataOf(const TUAdvListControl& list) {
    std::vector<std::int32_t> data;
    for (int i = 0; i < list.Count(); ++i) data.push_back(list.ItemData(i));
    return data;
  }
  // Runs action once, after milliseconds of the modal loop.
  void After(UINT milliseconds, std::function<void()> action) {
    auto timer = new TTimer(dialog);
    timer->SetInterval(milliseconds);
    timer->SetOnTimer([timer, action](TPersistent*) {
      timer->SetEnabled(false);
      action();
    });
  }
  static void Click(TControl& control) {
    const POINT point = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
    vxheadless::MoveMouse(point);
    Pump();
    vxheadless::Click(point);
    Pump();
  }

  TPChooseWordFrm* dialog = nullptr;
};

struct OpenCase {
  std::vector<std::int32_t> Chosen, All, Left, Right;
};

// Chosen words start on the right in the order of all words; a lesson with
// every word chosen opens with all of them on the left. Records outside the
// table are left out.
TEST_F(WordChooserTest, OpensWithTheChosenWordsOnTheRight) {
  const OpenCase cases[] = {
      {{2}, {1, 2, 3}, {1, 3}, {2}},    {{}, {1, 2, 3}, {1, 2, 3}, {}}, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {}},
      {{2, 3}, {3, 1, 2}, {1}, {3, 2}}, {{3}, {1, 9, 3}, {1}, {3}},
  };
  for (const OpenCase& c : cases) {
    TPChooseWordFrm chooser(nullptr);
    chooser.Init(c.Chosen, c.All);
    EXPECT_EQ(DataOf(*chooser.lstOriginVoc), c.Left);
    EXPECT_EQ(DataOf(*chooser.lstChooseVoc), c.Right);
    EXPECT_EQ(chooser.lstOriginVoc->ItemIndex(), c.Left.empty() ? -1 : 0);
    EXPECT_EQ(chooser.lstChooseVoc->ItemIndex(), c.Right.empty() ? -1 : 0);
  }
  dialog->Init({2}, {1, 2, 3});
  EXPECT_EQ(std::u16string(dialog->lstOriginVoc->Strings(0)), u"book");
  EXPECT_EQ(std::u16string(dialog->lstOriginVoc->Strings(1)), u"run");
  EXPECT_EQ(std::u16string(dialog->lstChooseVoc->Strings(0)), u"café");
}

// The moved word is selected on its new side; moving the last word of a
// list selects the new last one.
TEST_F(WordChooserTest, MovingWordsKeepsASelectionOnBothSides) {
  dialog->Init({}, {1, 2, 3, 4});
  dialog->lstOriginVoc->SetItemIndex(3);
  dialog->btnChooseWord->OnClick(dialog->btnChooseWord);
  EXPECT_EQ(DataOf(*dialog->lstOriginVoc), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(dialog->lstOriginVoc->ItemIndex(), 2);
  dialog->lstOriginVoc->SetItemIndex(0);
  dialog->btnChooseWord->OnClick(dialog->btnChooseWord);
  EXPECT_EQ(DataOf(*dialog->lstChooseVoc), (std::vector<std::int32_t>{4, 1}));
  EXPECT_EQ(dialog->lstChooseVoc->ItemIndex(), 1);
  EXPECT_EQ(dialog->lstOriginVoc->ItemIndex(), 0);
  dialog->lstChooseVoc->SetItemIndex(0);
  dialog->btnDelWord->OnClick(dialog->btnDelWord);
  EXPECT_EQ(DataOf(*dialog->lstOriginVoc), (std::vector<std::int32_t>{2, 3, 4}));
  EXPECT_EQ(dialog->lstOriginVoc->ItemIndex(), 2);
  EXPECT_EQ(dialog->lstChooseVoc->ItemIndex(), 0);
  dialog->btnChooseAll->OnClick(dialog->btnChooseAll);
  EXPECT_EQ(DataOf(*dialog->lstChooseVoc), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(dialog->lstOriginVoc->Count(), 0);
  dialog->btnChooseWord->OnClick(dialog->btnChooseWord);  // nothing left to move
  EXPECT_EQ(dialog->lstChooseVoc->Count(), 4);
  dialog->btnDelAll->OnClick(dialog->btnDelAll);
  EXPECT_EQ(DataOf(*dialog->lstOriginVoc), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(dialog->lstChooseVoc->Count(), 0);
}

// Accepting with nothing chosen leaves the dialog open; a double click
// moves a word; then acceptance hands back the right list in its order.
TEST_F(WordChooserTest, AcceptanceNeedsAChosenWord) {
  dialog->Init({}, {1, 2, 3});
  bool openAfterEmptyAccept = false;
  After(50, [&] { Click(*dialog->btnChapNhan); });
  After(100, [&] {
    openAfterEmptyAccept = dialog->Visible() && dialog->ModalResult() == mrNone;
    dialog->lstOriginVoc->SetItemIndex(2);
    dialog->lstOriginVoc->OnDblClick(dialog->lstOriginVoc);
    dialog->lstOriginVoc->SetItemIndex(0);
    Click(*dialog->btnChooseWord);
  });
  After(150, [&] { Click(*dialog->btnChapNhan); });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_TRUE(openAfterEmptyAccept);
  EXPECT_EQ(dialog->Result(), (std::vector<std::int32_t>{3, 1}));
}

TEST_F(WordChooserTest, CloseCancels) {
  dialog->Init({2}, {1, 2, 3});
  After(50, [&] { Click(*dialog->btnClose); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_TRUE(dialog->Result().empty());
}

TEST_F(WordChooserTest, LooksAsDrawn) {
  dialog->Init({2, 4}, {1, 2, 3, 4});
  ReferenceComparison result;
  After(50, [&] {
    result = CompareWithReference(*vxheadless::WindowPixels(dialog->Handle()), "word-chooser",
                                  folder.string() + "/", kTextEdges);
    dialog->SetModalResult(mrCancel);
  });
  dialog->ShowModal();
  EXPECT_EQ(result.failure, "");
}

}  // namespace word_chooser
}  // namespace
}  // namespace lessons
