/*
 * Maps a content kind to a maker function that builds the control for it. A typical maker creates
 * the control on the holder, copies the holder's settings and events into it and loads the block
 * last, so that loading already works with those settings. Exercise controls go through Build,
 * which lets the holder adopt them; documents and the picture page do not, and come back without
 * an exercise part. Who frees the block differs by control, so a new maker has to settle that
 * first. Registering a kind again replaces its maker.
 */
#include "lessons/exercises/holder/ExerciseKinds.h"

#include <map>

#include "lessons/exercises/holder/ExerciseHolder.h"
#include "lessons/exercises/text/Arranger.h"
#include "lessons/exercises/text/Matcher.h"
#include "lessons/exercises/text/MultiChecker.h"
#include "lessons/exercises/text/QAExercise.h"
#include "lessons/exercises/text/SentCheck.h"
#include "lessons/exercises/text/TextFillIn.h"
#include "platform/base/GlobalMemory.h"

namespace {

// Only MakeDexFilling reads the option as these bits. The filling takes its low byte as the fill
// mode, the sentence check takes it whole as a number, and the multi-check asks only whether it is
// zero.
constexpr DWORD kOptionBold = 2;
constexpr DWORD kOptionCheckStyle1 = 16;
constexpr DWORD kOptionCheckStyle2 = 32;
constexpr int kNarrowMatcher = 400;
constexpr int kNarrowMatcherSpace = 45;

void FreeBlock(HGLOBAL block) {
  if (block != 0) GlobalFree(block);
}

// The font is copied after the holder has adopted the control. A maker that wants another font or
// style changes it once this has returned; an earlier change would be overwritten here.
template <class T>
T* Build(TExerciseHolder& holder) {
  auto* control = new T(&holder);
  holder.Adopt(control);
  control->Font()->Assign(holder.Font());
  return control;
}

template <class T>
TExerciseContent Made(T* control) {
  return {control, control};
}

TExerciseContent MakeDocument(TExerciseHolder& holder, HGLOBAL block, DWORD) {
  return {holder.LoadDocument(block), nullptr};
}

// The item events of the list-shaped text exercises.
void HandItemEvents(TExerciseHolder& holder, TItemExercise* exercise) {
  exercise->OnMeasureItem = holder.OnMeasureItem;
  exercise->OnDrawItem = holder.OnDrawItem;
}

TExerciseContent MakeFilling(TExerciseHolder& holder, HGLOBAL block, DWORD option) {
  auto* filling = Build<TFillingControl>(holder);
  const TAnswerColors& colors = holder.AnswerFieldColors;
  filling->SetAnswerColors(colors.NormalColor, colors.AnswerColor, colors.WrongColor);
  filling->NumberColor = holder.NumberColor;
  filling->LabelColor = holder.LabelColor;
  filling->ExplainColor = holder.ExplainColor;
  filling->DotColor = holder.DotColor;
  filling->SetFillMode(BYTE(option & 0xFF));
  filling->LoadFromMemory(block);
  return Made(filling);
}

TExerciseContent MakeQA(TExerciseHolder& holder, HGLOBAL block, DWORD) {
  auto* questions = Build<TQAExercise>(holder);
  questions->AnsFont()->Assign(holder.Font());
  questions->SetNumberColor(holder.NumberColor);
  HandItemEvents(holder, questions);
  questions->SetImages(holder.BitmapQANone, holder.BitmapQACheck, holder.BitmapQAWrong);
  if (block != 0) questions->LoadFromMemory(block);
  return Made(questions);
}

TExerciseContent MakeSentCheck(TExerciseHolder& holder, HGLOBAL block, DWORD option) {
  auto* sentences = Build<TSentCheck>(holder);
  HandItemEvents(holder, sentences);
  sentences->SetStatusNumber(int(option));
  if (holder.BitmapCKNone != nullptr)
    sentences->SetImages(holder.BitmapCKNone, holder.BitmapCKFalse, holder.BitmapCKTrue,
                         holder.BitmapCKWrong);
  // A load that returns false has not taken the block, so it is freed here. After a successful one
  // the control holds it, and it must not be freed again. The arranger, matcher and multi-check
  // follow the same rule.
  if (!sentences->LoadFromMemory(block)) FreeBlock(block);
  return Made(sentences);
}

TExerciseContent MakeArranger(TExerciseHolder& holder, HGLOBAL block, DWORD) {
  auto* arranger = Build<TArranger>(holder);
  arranger->SetShadColor(TColor(RGB(58, 140, 220)));
  arranger->Colors = holder.AnswerFieldColors;
  arranger->OnMeasureItem = holder.OnArrangerMeasureItem;
  arranger->OnDrawItem = holder.OnArrangerDrawItem;
  arranger->SetAutoLineHeight(!holder.OnArrangerDrawItem);
  arranger->SetNumberColor(holder.LabelColor);
  if (!arranger->LoadFromMemory(block)) FreeBlock(block);
  return Made(arranger);
}

TExerciseContent MakeMatcher(TExerciseHolder& holder, HGLOBAL block, DWORD) {
  auto* matcher = Build<TMatcher>(holder);
  HandItemEvents(holder, matcher);
  // The width is read only after Build has given the matcher its parent and alignment. At 399 the
  // space is 45; from 400 on it is the holder's value, 80 unless changed.
  matcher->SetBetweenSpace(matcher->Width() < kNarrowMatcher ? kNarrowMatcherSpace
                                                             : holder.ConnectBetweenSpace);
  matcher->SetLineColor(holder.ConnectLineColor);
  matcher->SetMarkBitmap(holder.BitmapConnect);
  if (!matcher->LoadFromMemory(block)) FreeBlock(block);
  return Made(matcher);
}

TExerciseContent MakeMultiCheck(TExerciseHolder& holder, HGLOBAL block, DWORD option) {
  auto* checker = Build<TMultiChecker>(holder);
  checker->SetImages(holder.BitmapCKNone, holder.BitmapCKFalse, holder.BitmapCKTrue, holder.BitmapCKWrong);
  checker->SetStyle(option != 0 ? mcMulti : mcUnique);
  if (!checker->LoadFromMemory(block)) FreeBlock(block);
  return Made(checker);
}

// The picture exercises read the block and leave it to the holder.
template <class T>
T* BuildPictureExercise(TExerciseHolder& holder) {
  auto* exercise = Build<T>(holder);
  exercise->SetHotCursor(holder.HotCursor);
  exercise->AnswerFieldColors = holder.AnswerFieldColors;
  exercise->OnHottrack = holder.OnHottrack;
  return exercise;
}

TExerciseContent MakeDexFilling(TExerciseHolder& holder, HGLOBAL block, DWORD option) {
  auto* filling = BuildPictureExercise<TDexFilling>(holder);
  // Replaces the whole style copied from the holder's font, so an italic there is lost. It has to
  // come before the load, which gives the fields their copy of the font.
  filling->Font()->SetStyle((option & kOptionBold) != 0 ? TFontStyles{fsBold} : TFontStyles{});
  if ((option & kOptionCheckStyle1) != 0) filling->SetCheckStyle(1);
  if ((option & kOptionCheckStyle2) != 0) filling->SetCheckStyle(2);
  // True comes before false in this list, while SetImages of the sentence check and the
  // multi-check takes false before true.
  filling->SetCheckImages({holder.BitmapCKNone, holder.BitmapCKTrue, holder.BitmapCKFalse,
                           holder.BitmapQANone, holder.BitmapQACheck, holder.BitmapQAWrong});
  if (block != 0) filling->LoadFromMemory(block);
  FreeBlock(block);
  return Made(filling);
}

TExerciseContent MakePicturePage(TExerciseHolder& holder, HGLOBAL block, DWORD) {
  // Built by hand because the page does not go through Adopt: parent, alignment, scroll bar and
  // background painting are set here instead.
  auto* page = new TDibHotrack(&holder);
  page->SetParent(&holder);
  page->SetAlign(alClient);
  page->SetHotCursor(holder.HotCursor);
  page->SetScrollbar(holder.ContentScrollbar());
  page->OnHottrack = holder.OnHottrack;
  page->OnDrawBackground = holder.OnDrawBackground;
  if (block != 0) page->LoadFromMemory(block);
  FreeBlock(block);
  return {page, nullptr};
}

TExerciseContent MakeQuestioner(TExerciseHolder& holder, HGLOBAL block, DWORD) {
  auto* questioner = BuildPictureExercise<TQuestioner>(holder);
  questioner->SetButtonCursor(holder.ButtonCursor);
  questioner->OnClick = holder.OnQuestionClick;
  questioner->Font()->Assign(holder.QuestionFont());
  questioner->LoadFromMemory(block);
  FreeBlock(block);
  return Made(questioner);
}

TExerciseContent MakePicMatcher(TExerciseHolder& holder, HGLOBAL block, DWORD) {
  auto* matcher = BuildPictureExercise<TPicMatcher>(holder);
  matcher->SetButtonCursor(holder.ButtonCursor);
  matcher->Font()->SetStyle(TFontStyles{fsBold});
  matcher->OnClick = holder.OnPicButton;
  matcher->OnAttached = holder.OnPicAttached;
  matcher->LoadFromMemory(block);
  FreeBlock(block);
  return Made(matcher);
}

// The local static is set up on the first call, so another file may register a kind from its own
// static initialisers without depending on the order in which files are initialised.
std::map<BYTE, TExerciseMaker>& Registry() {
  static std::map<BYTE, TExerciseMaker> registry = {
      {EXH_KIND_DOCUMENT, MakeDocument},
      {EXH_KIND_FILLING, MakeFilling},
      {EXH_KIND_QA, MakeQA},
      {EXH_KIND_SENTCHECK, MakeSentCheck},
      {EXH_KIND_ARRANGER, MakeArranger},
      {EXH_KIND_MATCHER, MakeMatcher},
      {EXH_KIND_MULTICHECK, MakeMultiCheck},
      {EXH_KIND_DEXFILLING, MakeDexFilling},
      {EXH_KIND_PICTUREPAGE, MakePicturePage},
      {EXH_KIND_QUESTIONER, MakeQuestioner},
      {EXH_KIND_PICMATCHER, MakePicMatcher},
      {EXH_KIND_EQLISTDOC, MakeDocument},
  };
  return registry;
}

}  // namespace

void RegisterExerciseKind(BYTE kind, TExerciseMaker maker) { Registry()[kind] = std::move(maker); }

// The pointer leads into the map. It stays valid while further kinds are registered, since a
// std::map does not move its entries and nothing here erases one.
const TExerciseMaker* FindExerciseKind(BYTE kind) {
  const auto found = Registry().find(kind);
  return found != Registry().end() ? &found->second : nullptr;
}
