// What the two typed answer fields share, over the edit each of them is:
// the accepted answers, the state that colours the text, and showing,
// clearing and checking the answer.
#pragma once

#include <string>

#include "lessons/exercises/fields/AnswerField.h"
#include "platform/windows/input/Caret.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/messages/MessageCodes.h"

template <class Base>
class TTypedAnswerField : public Base, public TAnswerField {
 public:
  explicit TTypedAnswerField(TComponent* owner) : Base(owner) {}

  BYTE AnswerState() const { return answerState_; }
  // 0: the normal colour, writable; 1: the answer colour, read-only; 2: the wrong colour.
  void SetAnswerState(BYTE state) override {
    answerState_ = state;
    this->Font()->SetColor(Colors.For(state));
    if (state == asNormal) this->SetReadOnly(false);
    if (state == asAnswerShown) this->SetReadOnly(true);
    FitCaret();
    this->Invalidate();
  }
  // Accepted answers separated by backslashes, the first the one shown.
  const std::u16string& Answer() const { return answer_; }
  void SetAnswer(const std::u16string& answer) { answer_ = answer; }
  // The parent counts the field in its score only while it is set.
  bool Scored() const override { return scored_; }
  void SetScored(bool scored) { scored_ = scored; }
  TAnswerColors Colors;

  // The first accepted answer as the text.
  void ShowAnswer() override {
    if (!answer_.empty()) ShowText(ShownAnswer(answer_));
  }
  void Clear() override {
    ShowText(u"");
    SetAnswerState(asNormal);
  }
  // Marks the field (state 0 or 2) and makes it read-only.
  bool CheckAnswer() override {
    const bool right = TypedAnswerRight(TypedText(), answer_);
    SetAnswerState(right ? asNormal : asWrong);
    this->SetReadOnly(true);
    FitCaret();
    return right;
  }

  void Dispatch(TMessage& message) override {
    // The caret goes with the focus and comes back shown with it.
    if (message.Msg == WM_KILLFOCUS) caretHidden_ = false;
    Base::Dispatch(message);
    if (message.Msg == WM_SETFOCUS) FitCaret();
  }

 protected:
  virtual std::u16string TypedText() = 0;
  virtual void ShowText(const std::u16string& text) = 0;

 private:
  // A field that takes no typing (checked, or showing its answer) shows no
  // caret while it has the focus.
  void FitCaret() {
    if (!this->HandleAllocated() || GetFocus() != this->Handle() || this->ReadOnly() == caretHidden_) return;
    caretHidden_ = this->ReadOnly();
    if (caretHidden_) {
      HideCaret(this->Handle());
    } else {
      ShowCaret(this->Handle());
    }
  }

  bool caretHidden_ = false;
  BYTE answerState_ = asNormal;
  std::u16string answer_;
  bool scored_ = true;
};
