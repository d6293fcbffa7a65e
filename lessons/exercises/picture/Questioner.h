// The picture questioner: numbered buttons on the picture, all sharing one
// animated strip; a click hands the button's question to the owner, which
// asks it and keeps the reply in the question; marking crosses out the
// buttons of wrong replies.
//
// Its blob ("WPNQE"), little-endian. Header (22 bytes): 0 "WPNQE" and its
// NUL, 6 i32 DEX size of the page picture, 10 i32 DEX size of the button
// strip (0: none), 14 u16 item count, 16 u16 button count, 18 i32 0. Then
// the page picture, the strip, the item records, the button records (their
// own pictures empty) and the question list.
#pragma once

#include "lessons/exercises/picture/PicMatchButton.h"
#include "lessons/exercises/picture/QuestionList.h"

constexpr SIZE_T kQuestionerHeaderSize = 22;

struct TQuestionerContent {
  std::unique_ptr<TDibBaseObj> Picture;
  std::shared_ptr<TDibBaseObj> Strip;
  std::vector<TDexFieldRecord> Items;
  std::vector<TPicMatchButtonRecord> Buttons;
  std::vector<TQuestionItem> Questions;
};

// content changes only on Ok; every read is bounded by size.
TBlobResult ReadQuestioner(const BYTE* bytes, SIZE_T size, TQuestionerContent& content);
// Empty without a page picture or when a record cannot be stored.
std::vector<BYTE> WriteQuestioner(TDibBaseObj* picture, TDibBaseObj* strip,
                                  const std::vector<TDexFieldRecord>& items,
                                  const std::vector<TPicMatchButtonRecord>& buttons,
                                  const std::vector<TQuestionItem>& questions);

using TQuestionClick = std::function<void(TPersistent* sender, TQuestionItem& question)>;

class TQuestioner final : public TDexFilling {
 public:
  explicit TQuestioner(TComponent* owner);
  ~TQuestioner() override;

  TBlobResult LoadFromMemory(HGLOBAL block) override;
  HGLOBAL SaveToMemory() override;
  DWORD DataSize() override;
  void ClearContent() override;
  void RevealHint() override {}
  void Restart() override;
  double Score() override;
  void ShowAnswer() override;

  const TPicMatchButtons& Buttons() const { return buttons_; }
  std::vector<TQuestionItem>& Questions() { return questions_; }
  int ButtonCursor() const { return buttonCursor_; }
  void SetButtonCursor(int cursor) { buttonCursor_ = cursor; }
  // The question a button names: its text as a decimal number from 1 to
  // the question count; null for any other text.
  TQuestionItem* QuestionOf(const TPicMatchButton& button);
  TQuestionClick OnClick;

  void Dispatch(TMessage& message) override;

 protected:
  void DrawOverPicture(TCanvas* canvas) override;
  void PictureMouseMove(int x, int y) override;
  void PictureMouseDown(int x, int y) override;
  void PictureMouseUp(int x, int y) override;

 private:
  std::vector<BYTE> QuestionerBytes() const;
  void Animate();

  std::vector<TQuestionItem> questions_;
  std::shared_ptr<TDibBaseObj> strip_;
  TPicMatchButtons buttons_;
  bool loading_ = false;
  int buttonCursor_ = -21;
};
