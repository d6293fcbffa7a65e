/*
 * Shows an exercise and its related pages in holders stacked on one panel, with buttons that swap
 * which holder is visible. Load starts each exercise: it resets visibility, fills the holders and
 * offers only the buttons whose data exists. After that the visible buttons are the pane's state,
 * together with checkable_, which decides whether the answer appears inside the exercise or on its
 * own page. Page changes run through HideExercisePages, so returning to the exercise also restores
 * the buttons.
 */
#include "lessons/app/lesson/ExercisePane.h"

#include <memory>
#include <utility>

#include "lessons/app/shell/MainForm.h"
#include "lessons/screens/MarkForm.h"

namespace lessons {

TExercisePane::TExercisePane(TScreenBuilder& build, std::function<void()> stopRecording)
    : screen_(build.Screen()), stopRecording_(std::move(stopRecording)) {
  panExerHolder = build.Panel("panExerHolder");
  SetArea(*panExerHolder, kExerciseArea);
  ExerHolderContent = Holder(build, "ExerHolderContent");
  ExerHolderAnswer = Holder(build, "ExerHolderAnswer");
  ExerHolderListAndRead = Holder(build, "ExerHolderListAndRead");
  ExerHolderVietnamese = Holder(build, "ExerHolderVietnamese");
  BuildButtons(build);
  for (TExerciseHolder* holder :
       {ExerHolderContent, ExerHolderAnswer, ExerHolderListAndRead, ExerHolderVietnamese})
    holder->LoadRequest(0);
}

TExerciseHolder* TExercisePane::Holder(TScreenBuilder& build, const char* name) {
  auto* holder = new TExerciseHolder(&screen_);
  holder->SetName(name);
  holder->SetParent(panExerHolder);
  // All the holders fill the same panel, so the paging methods keep one visible at a time.
  holder->SetAlign(alClient);
  holder->QuestionFont()->SetName("Arial");
  holder->QuestionFont()->SetHeight(-16);
  holder->QuestionFont()->SetStyle(TFontStyles{fsBold});
  holder->QuestionFont()->SetColor(clWhite);
  holder->ConnectBetweenSpace = 50;
  // The holder gets plain pointers here; the main form keeps ownership of the pictures and has to
  // outlive the holder's use of them.
  holder->BitmapQANone = MainFrm->imgQAEmpty.get();
  holder->BitmapQACheck = MainFrm->imgQACheck.get();
  holder->BitmapQAWrong = MainFrm->imgQAWrong.get();
  holder->BitmapCKNone = MainFrm->imgckNone.get();
  holder->BitmapCKTrue = MainFrm->imgckCheck.get();
  holder->BitmapCKWrong = MainFrm->imgckWrong.get();
  // The pupil's cross is the crossed picture too, in the style of the others.
  holder->BitmapCKFalse = MainFrm->imgckWrong.get();
  holder->BitmapConnect = MainFrm->imgConnect.get();
  // The builder is captured by reference, so it must live as long as the holders can paint.
  holder->OnDrawBackground = [&build](TPersistent* sender, TCanvas* canvas) {
    build.PaintBackground(sender, *canvas);
  };
  // The holder's scroll bars wear the main window's skin.
  TForm& screen = screen_;
  holder->SetOnScrollDrawBack([&screen](TPersistent* sender, const RECT& rect) {
    if (auto* bar = dynamic_cast<TAdvScrollbar*>(sender)) MainFrm->ScrollDrawBack(*bar, rect, screen);
  });
  holder->SetOnScrollDrawButton([&screen](TPersistent* sender, const RECT& rect, TScrollButtonStyles state) {
    if (auto* bar = dynamic_cast<TAdvScrollbar*>(sender))
      MainFrm->ScrollDrawButton(*bar, rect, state, screen);
  });
  holder->SetOnScrollDrawThumb([&screen](TPersistent* sender, const RECT& rect, TThumbBoxStyle) {
    if (auto* bar = dynamic_cast<TAdvScrollbar*>(sender)) MainFrm->ScrollDrawThumb(*bar, rect, screen);
  });
  holder->SetVisible(false);
  return holder;
}

// The buttons share four places, at 3, 38, 73 and 108. A page button and the one that leads back
// from it overlap at 3 and 38, so just one of such a pair should be visible.
void TExercisePane::BuildButtons(TScreenBuilder& build) {
  panExerButtons = build.Panel("panExerButtons");
  panExerButtons->SetBounds(602, 474, 140, 38);
  const auto button = [&](const char* name, const char* picture, int left, const char16_t* hint) {
    return build.PictureButton(panExerButtons, name, picture, left, 5, hint);
  };
  btnNgheVaDoc = button("btnNgheVaDoc", "BTNNGHEVADOC", 3, u"Nội dung bài nghe");
  btnChiNghe = button("btnChiNghe", "BTNCHINGHE", 3, u"Chỉ nghe ");
  btnVietnamese = button("btnVietnamese", "BTNVIETNAMESE", 38, u"Dịch nghĩa");
  btnEnglish = button("btnEnglish", "BTNENGLISH", 38, u"Tiếng Anh");
  btnAnswer = button("btnAnswer", "BTNANSWER", 73, u"Đáp án");
  btnCheck = button("btnCheck", "BTNCHECK", 73, u"Chấm điểm");
  btnRedo = button("btnRedo", "BTNREDO", 108, u"Làm lại");
  btnQuestion = button("btnQuestion", "BTNQUESTION", 108, u"Câu hỏi");
  btnNgheVaDoc->OnClick = [this](TPersistent*) { ShowPage(ExerHolderListAndRead, btnNgheVaDoc, btnChiNghe); };
  btnChiNghe->OnClick = [this](TPersistent*) { ShowPage(ExerHolderContent, btnChiNghe, btnNgheVaDoc); };
  btnVietnamese->OnClick = [this](TPersistent*) {
    ShowPage(ExerHolderVietnamese, btnVietnamese, btnEnglish);
  };
  btnEnglish->OnClick = [this](TPersistent*) { ShowPage(ExerHolderContent, btnEnglish, btnVietnamese); };
  btnAnswer->OnClick = [this](TPersistent*) { Answer(); };
  btnQuestion->OnClick = [this](TPersistent*) { ShowPage(ExerHolderContent, btnQuestion, btnAnswer); };
  btnCheck->OnClick = [this](TPersistent*) { Check(); };
  btnRedo->OnClick = [this](TPersistent*) { Redo(); };
}

void TExercisePane::SetVisible(bool visible) {
  panExerHolder->SetVisible(visible);
  panExerButtons->SetVisible(visible);
}

void TExercisePane::Load(std::int16_t style, const std::function<HGLOBAL(const char* field)>& blob) {
  // Clears what the previous exercise left behind; the code below shows again only what this
  // record supports.
  for (TDexButton* button :
       {btnNgheVaDoc, btnChiNghe, btnVietnamese, btnEnglish, btnAnswer, btnCheck, btnRedo, btnQuestion})
    button->SetVisible(false);
  ExerHolderContent->SetVisible(true);
  for (TExerciseHolder* holder : {ExerHolderAnswer, ExerHolderListAndRead, ExerHolderVietnamese})
    holder->SetVisible(false);
  checkable_ = style == kCheckableStyle;
  const HGLOBAL exercise = blob("CONTENT");
  // The check button needs both the checkable style and an exercise block; a checkable record
  // without CONTENT gets none.
  btnCheck->SetVisible(checkable_ && exercise != 0);
  ExerHolderContent->LoadContent(checkable_ ? EXH_KIND_DEXFILLING : EXH_KIND_PICTUREPAGE, exercise, 0);
  ExerHolderContent->Invalidate();
  // Ties each optional field to its holder and the button that opens it. A missing block hides the
  // button, but the holder is still loaded with 0 so that the earlier exercise's page does not
  // remain.
  const struct {
    const char* field;
    TExerciseHolder* holder;
    TDexButton* button;
  } pages[] = {
      {"ANSWER", ExerHolderAnswer, btnAnswer},
      {"LIST_READ", ExerHolderListAndRead, btnNgheVaDoc},
      {"VIETNAMESE", ExerHolderVietnamese, btnVietnamese},
  };
  for (const auto& page : pages) {
    const HGLOBAL block = blob(page.field);
    page.button->SetVisible(block != 0);
    page.holder->LoadContent(EXH_KIND_PICTUREPAGE, block, 0);
  }
}

void TExercisePane::HideExercisePages() {
  for (TExerciseHolder* holder :
       {ExerHolderContent, ExerHolderAnswer, ExerHolderListAndRead, ExerHolderVietnamese})
    holder->SetVisible(false);
  // Each pair holds a back button and the button it replaced. A visible back button means that
  // page is open, so the two are swapped back. With the translation open, pressing btnNgheVaDoc
  // thus hides btnEnglish and shows btnVietnamese again. Pairs whose back button is hidden stay
  // untouched, which keeps buttons for missing pages hidden.
  const std::pair<TDexButton*, TDexButton*> partners[] = {
      {btnChiNghe, btnNgheVaDoc}, {btnEnglish, btnVietnamese}, {btnQuestion, btnAnswer}};
  for (const auto& [back, show] : partners) {
    if (!back->Visible()) continue;
    back->SetVisible(false);
    show->SetVisible(true);
  }
}

void TExercisePane::ShowPage(TExerciseHolder* holder, TDexButton* hide, TDexButton* show) {
  // Has to come before the buttons are set: run afterwards, it would see the newly shown back
  // button and undo the swap.
  HideExercisePages();
  holder->SetVisible(true);
  show->SetVisible(true);
  hide->SetVisible(false);
}

void TExercisePane::ShowExercise() {
  // Does nothing when the exercise is already in front, so the buttons keep their state.
  if (ExerHolderContent->Visible()) return;
  HideExercisePages();
  ExerHolderContent->SetVisible(true);
}

// A checkable exercise shows its answers in its own holder; others switch to the answer page, with
// btnQuestion leading back.
void TExercisePane::Answer() {
  if (checkable_) {
    ShowExercise();
    ExerHolderContent->ShowAnswer();
  } else {
    ShowPage(ExerHolderAnswer, btnAnswer, btnQuestion);
  }
  // ShowPage has already hidden the button in the second case; the checkable case relies on this
  // line.
  btnAnswer->SetVisible(false);
}

// Stops the recording before the mark is given, then brings the exercise forward and scores it.
// The buttons for the next step appear only after the modal dialog has closed.
void TExercisePane::Check() {
  stopRecording_();
  ShowExercise();
  const double score = ExerHolderContent->Score();
  btnCheck->SetVisible(false);
  ShowScoreDialog(score);
  // A score of 7.5 offers both the answer and another try, a score of 10 only another try.
  // btnAnswer appears in the place btnCheck has just left.
  btnAnswer->SetVisible(score < 10);
  btnRedo->SetVisible(true);
}

void TExercisePane::ShowScoreDialog(double score) {
  // The screen is the dialog's owner, but the unique_ptr destroys it on return, so dialogs don't
  // pile up with repeated checks.
  const std::unique_ptr<TPMarkFrm> dialog(new TPMarkFrm(&screen_));
  dialog->ShowScore(score);
  dialog->ShowModal();
}

// Reverses the button changes of Check, so the restarted exercise can be scored again.
void TExercisePane::Redo() {
  ShowExercise();
  ExerHolderContent->Restart();
  btnCheck->SetVisible(true);
  btnAnswer->SetVisible(false);
  btnRedo->SetVisible(false);
}

}  // namespace lessons
