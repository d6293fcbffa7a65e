// The container in which the lesson screen shows each page of an exercise:
// it is handed a content kind and a global memory block, builds the matching
// content through the kind registry, hands it its own look and drives it
// through Check, Show answer and Restart. Above the content it can show a
// request document (the exercise's instruction) sized to its text. Every
// block handed to it is its own from the call on.
#pragma once

#include <memory>
#include <string>

#include "controls/scheme/Control256.h"
#include "controls/std/AdvScrollbar.h"
#include "controls/tools/AdvPanel.h"
#include "lessons/exercises/base/ExerControl.h"
#include "lessons/exercises/base/ItemExercise.h"
#include "lessons/exercises/fields/AnswerField.h"
#include "lessons/exercises/picture/PicMatcher.h"
#include "lessons/exercises/picture/Questioner.h"
#include "lessons/exercises/text/ListControl.h"
#include "ui/edithost/DrawDoc.h"
#include "ui/hotrack/DibHotrack.h"

enum TExhKind : BYTE {
  EXH_KIND_DOCUMENT = 0,
  EXH_KIND_FILLING = 1,
  EXH_KIND_QA = 2,
  EXH_KIND_SENTCHECK = 3,
  EXH_KIND_ARRANGER = 4,
  EXH_KIND_MATCHER = 5,
  EXH_KIND_MULTICHECK = 6,
  EXH_KIND_DEXFILLING = 7,
  EXH_KIND_PICTUREPAGE = 8,
  EXH_KIND_QUESTIONER = 9,
  EXH_KIND_PICMATCHER = 10,
  EXH_KIND_EQLISTDOC = 11,
};

// KindNotRegistered: the block was freed and the holder shows no content.
enum class TContentLoad { Loaded, KindNotRegistered };

class TExerciseHolder final : public TWinControl256 {
 public:
  explicit TExerciseHolder(TComponent* owner);
  ~TExerciseHolder() override;

  TContentLoad LoadContent(BYTE kind, HGLOBAL block, DWORD option);
  // Shows the document of the block above the content (nil: hides it).
  void LoadRequest(HGLOBAL block);
  // Builds the content document of kinds 0 and 11 and loads the block into
  // it; the block is freed.
  vxhosts::TDrawDoc* LoadDocument(HGLOBAL block);
  void RepaintAll();
  // The fraction right × 10 of the exercise control, or of the equation
  // lists of kind 11; unchanged for a kind without either.
  double Score();
  void ShowAnswer();
  void Restart();

  BYTE Kind() const { return kind_; }
  DWORD Option() const { return option_; }
  double LastScore() const { return lastScore_; }
  // The content built by the last load (nil when none), and the exercise
  // control among it.
  TControl* Content() const { return content_; }
  TExerControl* Exercise() const { return exercise_; }
  TAdvScrollbar* ContentScrollbar() const { return contentScrollbar_; }
  TAdvPanel* RequestPanel() const { return requestPanel_; }
  TAdvPanel* RequestIndentPanel() const { return requestIndentPanel_; }
  TAdvScrollbar* RequestScrollbar() const { return requestScrollbar_; }
  vxhosts::TDrawDoc* RequestDoc() const { return requestDoc_; }
  TFont* QuestionFont() const { return questionFont_.get(); }
  void SetQuestionFont(TFont* font) { questionFont_->Assign(font); }

  // The request panel's largest height, and its smallest when above 0.
  int MaxRequestHeight = 100;
  int ReqMinHeight = 0;
  int ReqIndent() const { return reqIndent_; }
  void SetReqIndent(int indent);
  // The editor template loaded before a request document while UseTemplate
  // is on.
  std::string TemplateFile;
  bool UseTemplate() const { return useTemplate_; }
  void SetUseTemplate(bool use);
  bool UseMultiple = false;

  TColor NumberColor = TColor(0x963C00);
  TColor LabelColor = TColor(0x162292);
  TColor ExplainColor = TColor(0x9C5E22);
  TColor DotColor = TColor(0xBE8634);
  TColor ConnectLineColor = TColor(0xFFCA24);
  int ConnectBetweenSpace = 80;
  TAnswerColors AnswerFieldColors;
  // Not owned.
  TGraphic* BitmapQANone = nullptr;
  TGraphic* BitmapQACheck = nullptr;
  TGraphic* BitmapQAWrong = nullptr;
  TGraphic* BitmapCKNone = nullptr;
  TGraphic* BitmapCKFalse = nullptr;
  TGraphic* BitmapCKTrue = nullptr;
  TGraphic* BitmapCKWrong = nullptr;
  TGraphic* BitmapConnect = nullptr;
  int HotCursor = -21;
  int ButtonCursor = -21;
  // Handed at once to both scroll bars of the holder.
  const TScrollDrawThumbbox& OnScrollDrawThumb() const { return onScrollDrawThumb_; }
  void SetOnScrollDrawThumb(TScrollDrawThumbbox event);
  const TScrollDrawButton& OnScrollDrawButton() const { return onScrollDrawButton_; }
  void SetOnScrollDrawButton(TScrollDrawButton event);
  const TScrollDrawBack& OnScrollDrawBack() const { return onScrollDrawBack_; }
  void SetOnScrollDrawBack(TScrollDrawBack event);
  // Item events of the question-and-answer, sentence-check and matcher
  // exercises, and of the arranger's list.
  TExerMeasureItem OnMeasureItem;
  TExerDrawItem OnDrawItem;
  TUMeasureItem OnArrangerMeasureItem;
  TUListDrawItem OnArrangerDrawItem;
  // Paints the background of the holder and of everything it shows; the
  // sender is the part being painted.
  TExerDrawBackroundProc OnDrawBackground;
  TDibTextHotrackEvent OnHottrack;
  TQuestionClick OnQuestionClick;
  TPicMatchButtonClick OnPicButton;
  TNotifyEvent OnPicAttached;
  TNotifyEvent OnChanged;

  // The holder's part of every exercise control: parent, alignment, the
  // scroll bar, the background painting, the colour scheme and the change
  // event.
  void Adopt(TExerControl* exercise);

  void Dispatch(TMessage& message) override;

 private:
  void FreeContent();
  // The content document of kind 11, whose equation lists are the
  // exercise; nil for every other kind.
  vxhosts::TDrawDoc* EQListDocument() const;
  void BuildRequestPanel();
  void PaintRequestPanel();
  void DrawBackground(TPersistent* sender, HDC dc);
  void PaintEmpty(TMessage& message);
  void PassColorsToScrollbars();
  void PassDrawEventsToScrollbars();

  BYTE kind_ = EXH_KIND_DOCUMENT;
  DWORD option_ = 0;
  double lastScore_ = 0;
  TControl* content_ = nullptr;
  TExerControl* exercise_ = nullptr;
  TAdvScrollbar* contentScrollbar_ = nullptr;
  TAdvPanel* requestPanel_ = nullptr;
  TAdvPanel* requestIndentPanel_ = nullptr;
  TAdvScrollbar* requestScrollbar_ = nullptr;
  vxhosts::TDrawDoc* requestDoc_ = nullptr;
  int reqIndent_ = 1;
  bool useTemplate_ = true;
  TScrollDrawThumbbox onScrollDrawThumb_;
  TScrollDrawButton onScrollDrawButton_;
  TScrollDrawBack onScrollDrawBack_;
  std::unique_ptr<TFont> questionFont_;
};
