#include "lessons/exercises/fields/AnswerField.h"

#include <algorithm>

#include "controls/base/AnswerText.h"
#include "controls/base/VietProcW.h"
#include "platform/vcl/WinControl.h"
#include "platform/windows/WinUser.h"

TColor TAnswerColors::For(BYTE state) const {
  switch (state) {
    case asAnswerShown: return AnswerColor;
    case asWrong: return WrongColor;
    default: return NormalColor;
  }
}

std::u16string ShownAnswer(const std::u16string& answer) { return answer.substr(0, answer.find(u'\\')); }

bool TypedAnswerRight(const std::u16string& typed, const std::u16string& answer) {
  if (typed.empty()) return answer.empty();
  auto folded = [](std::u16string text) {
    StrWLower(text.data());
    NormalizeAnswerText(text);
    return text;
  };
  const std::u16string pupil = folded(typed);
  const std::u16string accepted = folded(answer);
  std::size_t start = 0;
  while (start <= accepted.size()) {
    const std::size_t end = std::min(accepted.find(u'\\', start), accepted.size());
    if (SameAnswerText(accepted.substr(start, end - start), pupil)) return true;
    start = end + 1;
  }
  return false;
}

bool ForwardWheel(TWinControl* field, const TMessage& message) {
  if (message.Msg != WM_MOUSEWHEEL) return false;
  if (const HWND parent = GetParent(field->Handle())) SendMessageW(parent, WM_MOUSEWHEEL, message.WParam, message.LParam);
  return true;
}
