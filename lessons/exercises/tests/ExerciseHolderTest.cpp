// The exercise holder on a form: the kind registry, each kind loaded from
// its block, the holder's score on the scale of 10, the ownership of every
// block it is handed, the request document above the content and the look
// it hands to what it builds.
#include "lessons/exercises/holder/ExerciseHolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/style/StylePainter.h"
#include "graphics/exports/DibObjectExports.h"
#include "lessons/exercises/fields/ExerciseCheck.h"
#include "lessons/exercises/fields/ExerciseEdit.h"
#include "lessons/exercises/holder/ExerciseKinds.h"
#include "lessons/exercises/picture/DexFillingBlob.h"
#include "lessons/exercises/text/Arranger.h"
#include "lessons/exercises/text/ExerContent.h"
#include "lessons/exercises/text/Matcher.h"
#include "lessons/exercises/text/MultiChecker.h"
#include "lessons/exercises/text/QAExercise.h"
#include "lessons/exercises/text/SentCheck.h"
#include "platform/base/GlobalMemory.h"
#include "testsupport/editor/EditorDocuments.h"
#include "testsupport/lessons/ExerciseTexts.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/RectCompare.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

// Writes a 200 by 120 picture and the items as one block. The block passes to LoadContent, so
// tests that hand it over do not free it.
HGLOBAL PictureExerciseBlock(const std::vector<TDexFieldRecord>& items) {
  std::unique_ptr<TDibBaseObj> picture(CreateDibObject(24));
  dibSetAttributes(picture.get(), 200, 120);
  dibBar(picture.get(), 0, 0, 199, 119, RGB(250, 240, 200));
  dibBar(picture.get(), 0, 70, 199, 74, RGB(30, 120, 30));
  const std::vector<BYTE> bytes = WriteDexFilling(picture.get(), 14, items);
  return BytesBlock(bytes.data(), bytes.size());
}

// GlobalSize gives 0 for a handle that is no longer valid. The tests hand over blocks with bytes
// in them, so 0 means freed. Ask before other allocations could take the same handle.
bool Freed(HGLOBAL block) { return GlobalSize(block) == 0; }

class ExerciseHolderTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    holder = Place<TExerciseHolder>(form.get(), 0, 0, 300, 200);
    ShowForm();
  }
  TExerciseHolder* holder = nullptr;
};

// An unregistered kind still takes its block and frees it. The holder is left without content but
// remembers the kind it was asked for, and scoring it gives 0.
TEST_F(ExerciseHolderTest, KindsZeroToElevenAreRegisteredAndOthersLoadEmpty) {
  for (int kind = 0; kind <= 11; ++kind) EXPECT_NE(FindExerciseKind(BYTE(kind)), nullptr) << kind;
  for (BYTE kind : {BYTE(12), BYTE(200)}) {
    const HGLOBAL block = TextBlock(u"text");
    EXPECT_EQ(holder->LoadContent(kind, block, 0), TContentLoad::KindNotRegistered) << int(kind);
    EXPECT_TRUE(Freed(block));
    EXPECT_EQ(holder->Content(), nullptr);
    EXPECT_EQ(holder->Kind(), kind);
    EXPECT_EQ(holder->Score(), 0.0);
  }
}

TEST_F(ExerciseHolderTest, TextKindsLoadTheirBlockAndAreDrivenThroughTheHolder) {
  const struct {
    BYTE kind;
    const char16_t* text;
    DWORD option;
  } cases[] = {
      {EXH_KIND_FILLING, exercisetexts::kFillIn, 0},
      {EXH_KIND_QA, exercisetexts::kQuestions, 0},
      {EXH_KIND_SENTCHECK, exercisetexts::kSentCheck, 0},
      {EXH_KIND_ARRANGER, exercisetexts::kArranger, 0},
      {EXH_KIND_MATCHER, exercisetexts::kMatcher, 0},
      {EXH_KIND_MULTICHECK, exercisetexts::kMultiCheck, 1},
  };
  // Remembered past its own round, since the text fill-in's block is freed only when the next kind
  // replaces that exercise.
  HGLOBAL fillingText = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    const HGLOBAL block = TextBlock(c.text);
    if (c.kind == EXH_KIND_FILLING) fillingText = block;
    ASSERT_EQ(holder->LoadContent(c.kind, block, c.option), TContentLoad::Loaded);
    TExerControl* exercise = holder->Exercise();
    ASSERT_NE(exercise, nullptr);
    EXPECT_EQ(exercise->Parent(), holder);
    // The exercise scrolls through the holder's own bar and does not bring one of its own.
    EXPECT_EQ(exercise->Scrollbar(), holder->ContentScrollbar());
    // The text fill-in keeps its block as its text; the others are done with it.
    EXPECT_EQ(Freed(block), c.kind != EXH_KIND_FILLING);
    Pump();

    holder->ShowAnswer();
    EXPECT_EQ(exercise->State(), esAnswerShown);
    // Restart brings the exercise back to doing after the answer was shown, so that the Score
    // below can end in the checked state.
    holder->Restart();
    EXPECT_TRUE(exercise->Doing());
    EXPECT_EQ(holder->LastScore(), 0.0);
    // The exercise's own score runs from 0 to 1 and the holder gives it on a scale of 10, hence
    // the limits below.
    const double score = holder->Score();
    EXPECT_GE(score, 0.0);
    EXPECT_LE(score, 10.0);
    EXPECT_EQ(exercise->State(), esChecked);
  }
  // Replacing the text fill-in freed the text it kept.
  EXPECT_TRUE(Freed(fillingText));
  // The last case stays loaded after the loop. Its option 1 makes the multi checker use the
  // mcMulti style.
  auto* checker = dynamic_cast<TMultiChecker*>(holder->Exercise());
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->Style(), mcMulti);
}

// A picture exercise the way the pupil meets it: typed into, walked with
// Enter, checked, answered and done again; then a picture page.
TEST_F(ExerciseHolderTest, PictureExerciseIsTypedCheckedAnsweredAndRedone) {
  const HGLOBAL block = PictureExerciseBlock({
      {FIELD_KIND_EDIT, {10, 10, 59, 29}, 0, u"went"},
      {FIELD_KIND_HOTREGION, {100, 10, 159, 29}, 0, u"picture"},
      {FIELD_KIND_EDIT, {10, 40, 59, 59}, 0, u"home"},
      {FIELD_KIND_CHECK, {10, 90, 23, 103}, 0, u"1"},
  });
  // The option 2 goes with the bold font checked below.
  ASSERT_EQ(holder->LoadContent(EXH_KIND_DEXFILLING, block, 2), TContentLoad::Loaded);
  EXPECT_TRUE(Freed(block));
  auto* filling = dynamic_cast<TDexFilling*>(holder->Exercise());
  ASSERT_NE(filling, nullptr);
  ASSERT_EQ(filling->Items().size(), 4u);
  EXPECT_TRUE(filling->Font()->Style().Contains(fsBold));
  Pump();
  // Item 1 is the hot region and has no control, so the two edits are items 0 and 2 and the box is
  // item 3.
  auto* first = dynamic_cast<TExerciseEdit*>(filling->Items()[0]->Control);
  auto* second = dynamic_cast<TExerciseEdit*>(filling->Items()[2]->Control);
  auto* box = dynamic_cast<TExerciseCheck*>(filling->Items()[3]->Control);
  ASSERT_TRUE(first != nullptr && second != nullptr && box != nullptr);
  // The stored rectangle includes its last pixels and BoundsRect does not, so 59 and 29 become 60
  // and 30.
  EXPECT_EQ(first->BoundsRect(), (RECT{10, 10, 60, 30}));
  EXPECT_EQ(first->Font()->Size(), 14);

  first->SetFocus();
  Pump();
  // Type presses the letter keys without Shift, so WENT arrives in small letters.
  Type("WENT");
  EXPECT_EQ(first->TextW(), u"went");
  // Three presses of Enter go from the first edit over the second and the box back to the start,
  // passing over the hot region.
  Press(VK_RETURN);
  EXPECT_TRUE(second->Focused());
  Press(VK_RETURN);
  EXPECT_TRUE(box->Focused());
  Press(VK_RETURN);
  EXPECT_TRUE(first->Focused());

  // One of three right: the empty field and the unticked box are wrong.
  EXPECT_DOUBLE_EQ(holder->Score(), 10.0 / 3.0);
  // LastScore keeps the value until Restart or another load; reading it does not check the
  // exercise again.
  EXPECT_DOUBLE_EQ(holder->LastScore(), 10.0 / 3.0);
  holder->ShowAnswer();
  EXPECT_EQ(filling->State(), esAnswerShown);
  EXPECT_EQ(second->TextW(), u"home");
  // The colour of a shown answer comes from the holder's AnswerFieldColors, which reach the fields
  // through the exercise.
  EXPECT_EQ(second->Font()->Color(), holder->AnswerFieldColors.AnswerColor);
  holder->Restart();
  EXPECT_EQ(holder->LastScore(), 0.0);
  EXPECT_TRUE(filling->Doing());
  EXPECT_EQ(first->TextW(), u"");
  EXPECT_EQ(second->TextW(), u"");

  // A picture page loads even without a block and has nothing to score.
  ASSERT_EQ(holder->LoadContent(EXH_KIND_PICTUREPAGE, 0, 0), TContentLoad::Loaded);
  EXPECT_EQ(holder->Score(), 0.0);
}

// An exercise all right, standing for a kind that joins later.
class TAllRight final : public TExerControl {
 public:
  using TExerControl::TExerControl;
  // Gives the full score on the exercise's own scale, which ends at 1.
  double Score() override { return 1.0; }
};

TEST_F(ExerciseHolderTest, LaterKindScoresOnTheScaleOfTenToo) {
  // Clear of 12 and 200, which the registry test expects to be unregistered.
  constexpr BYTE kLaterKind = 250;
  // A kind's builder creates the control, has the holder adopt it and deals with the block itself:
  // freeing it here is what keeps it from leaking. It returns the control twice, as the content
  // and as the exercise; a kind that only shows something has no exercise to give.
  RegisterExerciseKind(kLaterKind, [](TExerciseHolder& owner, HGLOBAL block, DWORD) {
    auto* exercise = new TAllRight(&owner);
    owner.Adopt(exercise);
    GlobalFree(block);
    return TExerciseContent{exercise, exercise};
  });
  ASSERT_EQ(holder->LoadContent(kLaterKind, TextBlock(u"x"), 0), TContentLoad::Loaded);
  // The holder turns the 1.0 into 10 for a kind added from outside just as it does for its own.
  EXPECT_DOUBLE_EQ(holder->Score(), 10.0);
}

TEST_F(ExerciseHolderTest, PictureExerciseThenPictureOwnsEveryBlockOnce) {
  // A block of someone else's, alive across the loads: a second free of a
  // handed block could only hit a handle that is no longer the holder's.
  const HGLOBAL bystander = TextBlock(u"not the holder's");
  const HGLOBAL exerciseBlock = PictureExerciseBlock({{FIELD_KIND_EDIT, {10, 10, 59, 29}, 0, u"went"}});
  ASSERT_EQ(holder->LoadContent(EXH_KIND_DEXFILLING, exerciseBlock, 0), TContentLoad::Loaded);
  EXPECT_TRUE(Freed(exerciseBlock));
  Pump();
  // A block without the right signature still builds a picture page. The load counts as Loaded and
  // the block is freed.
  const HGLOBAL pageBlock = TextBlock(u"no picture page signature");
  ASSERT_EQ(holder->LoadContent(EXH_KIND_PICTUREPAGE, pageBlock, 0), TContentLoad::Loaded);
  EXPECT_TRUE(Freed(pageBlock));
  EXPECT_NE(dynamic_cast<TDibHotrack*>(holder->Content()), nullptr);
  EXPECT_EQ(holder->Exercise(), nullptr);
  EXPECT_EQ(holder->Score(), 0.0);
  EXPECT_FALSE(Freed(bystander));
  GlobalFree(bystander);
}

TEST_F(ExerciseHolderTest, DocumentKindShowsTheBlockOverTheHoldersBackground) {
  std::vector<TPersistent*> painted;
  // Records who asked for a background, which tells the holder's own painting from that of its
  // content.
  holder->OnDrawBackground = [&](TPersistent* sender, TCanvas*) { painted.push_back(sender); };
  holder->Invalidate();
  Pump();
  // Without content the holder paints itself through the event.
  EXPECT_NE(std::find(painted.begin(), painted.end(), holder), painted.end());

  // Thirty lines are more than the holder's 200 pixels of height can show, so the content bar gets
  // a range to scroll.
  const HGLOBAL block = DocumentOfLineCount(form.get(), 30);
  ASSERT_NE(block, HGLOBAL(0));
  ASSERT_EQ(holder->LoadContent(EXH_KIND_DOCUMENT, block, 0), TContentLoad::Loaded);
  EXPECT_TRUE(Freed(block));
  auto* document = dynamic_cast<vxhosts::TDrawDoc*>(holder->Content());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(holder->Exercise(), nullptr);
  EXPECT_TRUE(document->BackNeeded());
  EXPECT_EQ(document->VScrollbar(), holder->ContentScrollbar());
  EXPECT_GT(document->DocHeight(), holder->Height());
  // Drops the senders recorded so far, so that finding the document below proves a paint after the
  // load.
  painted.clear();
  Pump();
  EXPECT_NE(std::find(painted.begin(), painted.end(), document), painted.end());
  EXPECT_GT(holder->ContentScrollbar()->MaxRange(), 1);
  EXPECT_EQ(holder->Score(), 0.0);
}

TEST_F(ExerciseHolderTest, RequestPanelTakesTheDocumentsHeight) {
  EXPECT_FALSE(holder->RequestPanel()->Visible());
  // Loaded once just to learn the height of three lines with the fonts in use; the cases below are
  // built from that figure.
  const HGLOBAL probe = DocumentOfLineCount(form.get(), 3);
  holder->LoadRequest(probe);
  EXPECT_TRUE(Freed(probe));
  const int docHeight = holder->RequestDoc()->DocHeight();
  ASSERT_GT(docHeight, 20);
  const HGLOBAL tiny = DocumentOfLineCount(form.get(), 1);
  holder->LoadRequest(tiny);
  const int tinyHeight = holder->RequestDoc()->DocHeight();
  // Makes sure that one line with its 12 extra pixels stays under 60; otherwise the case with the
  // minimum of 60 would not show the minimum at work.
  ASSERT_LT(tinyHeight + 12, 60);

  // The panel takes the document's height plus 12, but no more than MaxRequestHeight and no less
  // than ReqMinHeight. With a document of 50 and a limit of 70 it is 62 high without a bar. With a
  // limit of 56 it is 56 high, and the bar shows because 50 is more than 56 - 12 = 44.
  const struct {
    int lines;
    int maxHeight;
    int minHeight;
    int height;
    bool bar;
  } cases[] = {
      {3, docHeight + 20, 0, docHeight + 12, false},
      {3, docHeight + 12, 0, docHeight + 12, false},
      // Higher than MaxRequestHeight - 12: the bar shows though the panel
      // holds the whole document.
      {3, docHeight + 6, 0, docHeight + 6, true},
      {3, docHeight / 2, 0, docHeight / 2, true},
      {1, 100, 60, 60, false},
      {1, 100, 0, tinyHeight + 12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxHeight);
    // Both limits are plain members and assigning them lays out nothing, so they have to be set
    // before LoadRequest, which works out the height.
    holder->MaxRequestHeight = c.maxHeight;
    holder->ReqMinHeight = c.minHeight;
    const HGLOBAL block = DocumentOfLineCount(form.get(), c.lines);
    holder->LoadRequest(block);
    EXPECT_TRUE(Freed(block));
    EXPECT_TRUE(holder->RequestPanel()->Visible());
    EXPECT_EQ(holder->RequestPanel()->Height(), c.height);
    EXPECT_EQ(holder->RequestScrollbar()->Visible(), c.bar);
    EXPECT_EQ(holder->RequestPanel()->Width(), holder->ClientWidth());
  }
  // A null request hides the panel again.
  holder->LoadRequest(0);
  EXPECT_FALSE(holder->RequestPanel()->Visible());
}

TEST_F(ExerciseHolderTest, TemplateFileGivesTheRequestItsFormats) {
  holder->TemplateFile = testing::TempDir() + "request-template.doc";
  ASSERT_TRUE(SaveStyleFile(form.get(), holder->TemplateFile, 30));
  int heights[2] = {};
  // The same line is loaded with the template and without it. The first height must exceed the
  // second by more than 20 pixels, which the template's size of 30 brings about.
  for (bool use : {true, false}) {
    // Set ahead of the load, so that the request is read with the setting under test.
    holder->SetUseTemplate(use);
    holder->LoadRequest(DocumentOfLines(form.get(), {u"Read."}, vxhosts::dtUseTemplate));
    heights[use ? 0 : 1] = holder->RequestDoc()->DocHeight();
  }
  EXPECT_GT(heights[0], heights[1] + 20);
}

TEST_F(ExerciseHolderTest, UnreadableRequestsLeaveAnEmptyDocument) {
  const HGLOBAL whole = DocumentOfLineCount(form.get(), 3);
  // LoadRequest frees the block it is given, so a second one is used for the full height and the
  // first stays readable for its bytes.
  holder->LoadRequest(DocumentOfLineCount(form.get(), 3));
  const int fullHeight = holder->RequestDoc()->DocHeight();
  const SIZE_T size = GlobalSize(whole);
  // The block is locked twice, for the start and for the end of the range, and so it is unlocked
  // twice before being freed.
  const std::vector<BYTE> bytes(static_cast<const BYTE*>(GlobalLock(whole)),
                                static_cast<const BYTE*>(GlobalLock(whole)) + size);
  GlobalUnlock(whole);
  GlobalUnlock(whole);
  GlobalFree(whole);
  std::vector<BYTE> garbage(size);
  // A fixed pattern, the same in every run: 11, 48, 85 and so on, wrapping at 256.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = BYTE(i * 37 + 11);
  const std::vector<BYTE> cases[] = {
      std::vector<BYTE>(bytes.begin(), bytes.begin() + std::ptrdiff_t(size / 2)),
      std::vector<BYTE>(bytes.begin(), bytes.begin() + 8),
      garbage,
  };
  for (const std::vector<BYTE>& content : cases) {
    SCOPED_TRACE(content.size());
    const HGLOBAL block = BytesBlock(content.data(), content.size());
    holder->LoadRequest(block);
    EXPECT_TRUE(Freed(block));
    // Whatever could be read of the damaged block must stay lower than the whole document; the
    // block is freed all the same.
    EXPECT_LT(holder->RequestDoc()->DocHeight(), fullHeight);
  }
}

TEST_F(ExerciseHolderTest, PublishedDefaultsAndTheirSetters) {
  EXPECT_EQ(holder->Width(), 300);
  EXPECT_EQ(holder->MaxRequestHeight, 100);
  EXPECT_EQ(holder->ReqMinHeight, 0);
  EXPECT_EQ(holder->ReqIndent(), 1);
  EXPECT_TRUE(holder->UseTemplate());
  EXPECT_EQ(holder->RequestDoc()->DocumentType(), vxhosts::dtUseTemplate);
  EXPECT_EQ(holder->RequestIndentPanel()->Width(), 1);
  EXPECT_EQ(holder->RequestScrollbar()->Width(), 16);
  EXPECT_EQ(holder->ContentScrollbar()->LineIncrement(), 8);
  // Switching the template off changes the type of the request document already there, without
  // another load.
  holder->SetUseTemplate(false);
  EXPECT_EQ(holder->RequestDoc()->DocumentType(), vxhosts::dtNormal);
  // The indent is the width of a panel, so the setter shows at once in its width.
  holder->SetReqIndent(7);
  EXPECT_EQ(holder->RequestIndentPanel()->Width(), 7);

  int thumbs = 0;
  // One handler is handed to both bars. Each bar's event is then called directly, which makes two
  // calls without painting anything.
  holder->SetOnScrollDrawThumb([&](TPersistent*, const RECT&, TThumbBoxStyle) { ++thumbs; });
  for (TAdvScrollbar* bar : {holder->ContentScrollbar(), holder->RequestScrollbar()}) {
    ASSERT_TRUE(bool(bar->OnDrawThumb));
    bar->OnDrawThumb(bar, RECT{}, tbsNormal);
  }
  EXPECT_EQ(thumbs, 2);
  // The second colour becomes the background of both bars and the fourth their shade.
  holder->SetColors(0, TColor(0x102030), TColor(0x405060), TColor(0x708090));
  for (TAdvScrollbar* bar : {holder->ContentScrollbar(), holder->RequestScrollbar()}) {
    EXPECT_EQ(bar->BackColor(), TColor(0x102030));
    EXPECT_EQ(bar->ShadColor(), TColor(0x708090));
  }
}

TEST_F(ExerciseHolderTest, ItemEventsGoToTheListShapedExercises) {
  // The handlers are set before the loads because the holder passes them on while it builds an
  // exercise.
  holder->OnMeasureItem = [](TPersistent*, const RECT&, const WCHAR*, int&) {};
  // A lambda that takes any arguments fits the event whatever its parameters are; it is only
  // tested for being set.
  holder->OnDrawItem = [](auto&&...) {};
  holder->OnArrangerDrawItem = [](auto&&...) {};
  ASSERT_EQ(holder->LoadContent(EXH_KIND_QA, TextBlock(exercisetexts::kQuestions), 0), TContentLoad::Loaded);
  EXPECT_TRUE(bool(dynamic_cast<TQAExercise*>(holder->Exercise())->OnDrawItem));
  ASSERT_EQ(holder->LoadContent(EXH_KIND_SENTCHECK, TextBlock(exercisetexts::kSentCheck), 0),
            TContentLoad::Loaded);
  EXPECT_TRUE(bool(dynamic_cast<TSentCheck*>(holder->Exercise())->OnMeasureItem));
  ASSERT_EQ(holder->LoadContent(EXH_KIND_ARRANGER, TextBlock(exercisetexts::kArranger), 0),
            TContentLoad::Loaded);
  auto* arranger = dynamic_cast<TArranger*>(holder->Exercise());
  EXPECT_TRUE(bool(arranger->OnDrawItem));
  // With the holder's item events in place the arranger comes out with its automatic line height
  // off.
  EXPECT_FALSE(arranger->AutoLineHeight());
}

// A holder 350 wide gives the matcher a gap of 45 in place of the 80 asked for, while one 500 wide
// uses the 80. The width is set before each load, and the gap is read from the matcher that this
// load built.
TEST_F(ExerciseHolderTest, NarrowMatcherHolderUsesTheNarrowGap) {
  const struct {
    int width;
    int gap;
  } cases[] = {{350, 45}, {500, 80}};
  holder->ConnectBetweenSpace = 80;
  for (const auto& c : cases) {
    holder->SetWidth(c.width);
    ASSERT_EQ(holder->LoadContent(EXH_KIND_MATCHER, TextBlock(exercisetexts::kMatcher), 0),
              TContentLoad::Loaded);
    EXPECT_EQ(dynamic_cast<TMatcher*>(holder->Exercise())->BetweenSpace(), c.gap) << c.width;
  }
}

TEST_F(ExerciseHolderTest, RequestAndPictureExerciseScreenshot) {
  holder->SetColors(0, TColor(0xE0F0F0), clWhite, TColor(0x808080));
  // Fills more than the holder's 300 by 200, so no edge is left unpainted, and uses the colour
  // given to SetColors above.
  holder->OnDrawBackground = [](TPersistent*, TCanvas* canvas) {
    RECT rect{0, 0, 400, 400};
    FillRectColor(canvas->Handle(), rect, TColor(0xE0F0F0));
  };
  // Low enough for three lines to need the request bar, which the assertion below makes sure is in
  // the picture.
  holder->MaxRequestHeight = 60;
  holder->LoadRequest(
      DocumentOfLines(form.get(), {u"Look at the picture.", u"Fill in the gaps.", u"Then tick the box."}));
  ASSERT_TRUE(holder->RequestScrollbar()->Visible());
  holder->LoadContent(EXH_KIND_DEXFILLING,
                      PictureExerciseBlock({
                          {FIELD_KIND_EDIT, {10, 10, 59, 29}, 0, u"went"},
                          {FIELD_KIND_CHECK, {10, 90, 23, 103}, 0, u"1"},
                      }),
                      0);
  Pump();
  // Item 0 is the edit; the text go is put in directly, without key presses.
  dynamic_cast<TExerciseEdit*>(dynamic_cast<TDexFilling*>(holder->Exercise())->Items()[0]->Control)
      ->SetTextW(u"go");
  Pump();
  const ReferenceComparison result = CompareWithReference(
      *vxheadless::WindowPixels(form->Handle()), "holder-request-picture", testing::TempDir(), kTextEdges);
  EXPECT_TRUE(result.failure.empty()) << result.failure;
}

// For the twelve built-in kinds a null block is no failure: the load succeeds with content that
// can be painted and scores 0. Each round also replaces the content of the one before, so every
// builder runs in a holder that already had something in it, except the first.
TEST_F(ExerciseHolderTest, NilBlocksBuildEmptyContentOfEveryKind) {
  for (int kind = 0; kind <= 11; ++kind) {
    ASSERT_EQ(holder->LoadContent(BYTE(kind), 0, 0), TContentLoad::Loaded) << kind;
    EXPECT_NE(holder->Content(), nullptr) << kind;
    Pump();
    EXPECT_EQ(holder->Score(), 0.0) << kind;
  }
}

}  // namespace
