// What the four answer fields share: the interface an exercise drives them
// through, the answer states, the three colours a field shows its text in,
// and the check of a typed answer against its accepted answers.
#pragma once

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/vcl/components/Messages.h"
#include "platform/vcl/graphics/Graphics.h"

enum TAnswerState : BYTE { asNormal = 0, asAnswerShown = 1, asWrong = 2 };

// What an exercise asks of each of its answer fields, whichever kind it is.
class TAnswerField {
 public:
  virtual ~TAnswerField() = default;
  // The exercise counts the field in its score only while this holds.
  virtual bool Scored() const = 0;
  // Marks the field (right: the normal state, else the wrong one) and
  // locks it; true when right.
  virtual bool CheckAnswer() = 0;
  virtual void ShowAnswer() = 0;
  // Empties the field and makes it answerable again.
  virtual void Clear() = 0;
  virtual void SetAnswerState(BYTE state) = 0;
};

// The colours a parent exercise overwrites with its own.
struct TAnswerColors {
  TColor NormalColor = TColor(PALETTERGB(0, 80, 148));
  TColor AnswerColor = TColor(PALETTERGB(166, 0, 128));
  TColor WrongColor = TColor(PALETTERGB(208, 0, 0));
  TColor For(BYTE state) const;
};

// The first of the accepted answers.
std::u16string ShownAnswer(const std::u16string& answer);
// An empty answer is right only for an empty text; otherwise any accepted
// answer (case and punctuation aside) makes the text right.
bool TypedAnswerRight(const std::u16string& typed, const std::u16string& answer);

class TWinControl;
// The fields pass the wheel to their parent, so that the exercise scrolls
// under the mouse; true when message was the wheel.
bool ForwardWheel(TWinControl* field, const TMessage& message);
