/*
 * Hosts one exercise at a time. LoadContent frees the old content, finds the maker for the kind
 * and keeps the control and exercise it returns. Adopt ties an exercise to the holder's scroll
 * bar, background painter, colours and change event; scoring, showing the answer and restarting
 * are then passed on to it.
 */
#include "ExerciseHolder.h"

#include "ExerciseKinds.h"
#include "GlobalMemory.h"

namespace {

constexpr int kHolderWidth = 300;
constexpr int kHolderHeight = 250;
constexpr int kScrollbarWidth = 16;
constexpr int kScrollLineStep = 8;

}  // namespace

TExerciseHolder::TExerciseHolder(TComponent* owner)
    : TWinControl256(owner), questionFont_(std::make_unique<TFont>()) {
  SetBounds(Left(), Top(), kHolderWidth, kHolderHeight);
  contentScrollbar_ = new TAdvScrollbar(this);
  contentScrollbar_->SetParent(this);
  contentScrollbar_->SetWidth(kScrollbarWidth);
  contentScrollbar_->SetAlign(alRight);
  contentScrollbar_->SetLineIncrement(kScrollLineStep);
}

TExerciseHolder::~TExerciseHolder() { FreeContent(); }

TContentLoad TExerciseHolder::LoadContent(BYTE kind, HGLOBAL block, DWORD option) {
  kind_ = kind;
  option_ = option;
  FreeContent();
  lastScore_ = 0;
  const TExerciseMaker* maker = FindExerciseKind(kind);
  if (maker == nullptr) {
    // No maker will receive the block, so it is freed here.
    if (block != 0) GlobalFree(block);
    return TContentLoad::KindNotRegistered;
  }
  const TExerciseContent content = (*maker)(*this, block, option);
  content_ = content.Control;
  exercise_ = content.Exercise;
  if (exercise_ != nullptr) {
    exercise_->SetDefaultCursor(Cursor());
    exercise_->SetCursor(Cursor());
  }
  return TContentLoad::Loaded;
}

double TExerciseHolder::Score() {
  // The fraction from 0 to 1 becomes a mark out of ten: 0.75 gives 7.5.
  if (exercise_ != nullptr) lastScore_ = exercise_->Score() * 10;
  return lastScore_;
}

void TExerciseHolder::ShowAnswer() {
  if (exercise_ != nullptr) exercise_->ShowAnswer();
}

void TExerciseHolder::Restart() {
  if (exercise_ != nullptr) exercise_->Restart();
  lastScore_ = 0;
}

void TExerciseHolder::Adopt(TExerControl* exercise) {
  exercise->SetParent(this);
  exercise->SetAlign(alClient);
  exercise->SetScrollbar(contentScrollbar_);
  exercise->SetOwnerDrawBackground(true);
  // Copied at this moment, so a painter given to the holder later does not reach this exercise.
  exercise->OnDrawBackground = OnDrawBackground;
  exercise->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  exercise->OnChanged = [this](TPersistent*) {
    if (OnChanged) OnChanged(this);
  };
}

void TExerciseHolder::FreeContent() {
  // Only content_ is deleted; exercise_ is cleared with it so that no later call reaches a freed
  // control.
  delete content_;
  content_ = nullptr;
  exercise_ = nullptr;
}
