/*
 * Maps an answer state to its text colour, compares typed text with the accepted answers, and
 * hands wheel messages to the parent window.
 */
#include "lessons/exercises/fields/AnswerField.h"

#include <algorithm>

#include "foundation/vietnamese/AnswerText.h"
#include "foundation/vietnamese/VietProcW.h"
#include "platform/vcl/controls/base/WinControl.h"
#include "platform/windows/WinUser.h"

TColor TAnswerColors::For(BYTE state) const {
  switch (state) {
    case asAnswerShown:
      return AnswerColor;
    case asWrong:
      return WrongColor;
    default:
      return NormalColor;
  }
}

std::u16string ShownAnswer(const std::u16string& answer) { return AcceptedAnswers(answer).front(); }

bool TypedAnswerRight(const std::u16string& typed, const std::u16string& answer) {
  if (typed.empty()) return answer.empty();
  auto folded = [](std::u16string text) {
    StrWLower(text.data());
    NormalizeAnswerText(text);
    return text;
  };
  const std::u16string pupil = folded(typed);
  // The answer is folded before it is split, so every accepted form has been through the same
  // folding as the pupil's text.
  const std::vector<std::u16string> accepted = AcceptedAnswers(folded(answer));
  return std::any_of(accepted.begin(), accepted.end(),
                     [&](const std::u16string& one) { return SameAnswerText(one, pupil); });
}

bool ForwardWheel(TWinControl* field, const TMessage& message) {
  if (message.Msg != WM_MOUSEWHEEL) return false;
  if (const HWND parent = GetParent(field->Handle()))
    SendMessageW(parent, WM_MOUSEWHEEL, message.WParam, message.LParam);
  // True even when there is no parent window, so the calling field drops the wheel message either
  // way.
  return true;
}
