/*
 * Turns marked-up text into flowing formatted text with an answer control on each blank. A reader
 * makes a flat list of pieces, and Flow walks that list to measure, to draw, to create the fields
 * and to record where they belong, so gaps and fields follow the same arithmetic. LoadFromMemory
 * settles the blank and label widths first, runs Flow once with makingFields_ set, then lets
 * PlaceFields move the controls. origin_ is zero or negative here, in pixels, and is added to
 * content positions. A field's Tag is its place in fields_ plus one, which focus moves and hints
 * rely on.
 */
#include "lessons/exercises/text/TextFillIn.h"

#include <algorithm>

#include "foundation/drawing/Selection.h"
#include "foundation/vietnamese/AnswerText.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "lessons/exercises/base/ExerDrawing.h"
#include "lessons/exercises/fields/ExerciseCheck.h"
#include "lessons/exercises/fields/ExerciseEdit.h"
#include "lessons/exercises/text/ExerContent.h"
#include "platform/base/GlobalMemory.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/painting/Painting.h"

namespace {

// What a piece of the text is while it is being read.
enum class TReading { Text, Blank, Label, Title };

// A state machine over single characters: word_ collects running text and gathered_ the inside of
// a blank, label or title. Each piece gets a copy of style_ as it stands when the piece is added.
// "Hi #a#." gives the words "Hi " and " ", the blank "a" and the word ".". Read moves the pieces
// out, so a reader serves for one text.
class TFillReader final {
 public:
  std::vector<TFillPiece> Read(std::u16string_view text) {
    for (char16_t c : text) {
      if (c == 0) break;
      switch (reading_) {
        case TReading::Text:
          ReadText(c);
          break;
        case TReading::Blank:
          ReadBlank(c);
          break;
        case TReading::Label:
          ReadClosed(c, u'~', TFillPiece::Label);
          break;
        case TReading::Title:
          ReadClosed(c, u'`', TFillPiece::Title);
          break;
      }
    }
    // Only running text is flushed; a label or title left open is dropped, as an open blank is.
    if (reading_ == TReading::Text) EndWord();
    return std::move(pieces_);
  }

 private:
  void Mark(TFillPiece::TKind kind, std::u16string text = {}) {
    TFillPiece piece = style_;
    piece.Kind = kind;
    piece.Text = std::move(text);
    pieces_.push_back(std::move(piece));
  }
  void EndWord() {
    if (word_.empty()) return;
    Mark(TFillPiece::Word, std::move(word_));
    // A moved-from string has no specified value, so it is cleared before it is used again.
    word_.clear();
  }
  // The characters that keep their meaning inside a blank too.
  bool Styled(char16_t c) {
    switch (c) {
      case u'[':
        style_.Bold = true;
        return true;
      case u']':
        style_.Bold = false;
        style_.Explain = false;
        return true;
      case u'_':
        style_.Italic = !style_.Italic;
        return true;
      default:
        return false;
    }
  }
  void ReadText(char16_t c) {
    switch (c) {
      case u'#':
        word_ += u' ';
        EndWord();
        reading_ = TReading::Blank;
        gathered_.clear();
        return;
      case u' ':
        word_ += u' ';
        EndWord();
        return;
      // Only the carriage return breaks the line. A line feed reaches the test at the end and is
      // dropped there, so a CR LF pair breaks once.
      case u'\r':
        EndWord();
        Mark(TFillPiece::LineBreak);
        return;
      case u'\t':
        EndWord();
        Mark(TFillPiece::Tab);
        return;
      case u'{':
        // The word is ended before the style changes, so it keeps the style it was read in. The
        // other style marks follow the same order.
        EndWord();
        style_.Underline = true;
        return;
      case u'}':
        EndWord();
        style_.Underline = false;
        return;
      case u'(':
        EndWord();
        style_.Explain = true;
        word_ += c;
        return;
      case u')':
        // Added before the word ends, so the closing parenthesis takes the explain style just as
        // the opening one does.
        word_ += c;
        EndWord();
        style_.Explain = false;
        return;
      case u'~':
        EndWord();
        reading_ = TReading::Label;
        gathered_.clear();
        return;
      case u'`':
        EndWord();
        reading_ = TReading::Title;
        gathered_.clear();
        return;
      default:
        break;
    }
    if (c == u'[' || c == u']' || c == u'_') {
      EndWord();
      Styled(c);
    } else if (c > 0x20) {
      word_ += c;
    }
  }
  // Style marks are left out of the answers but still switch the style for the text that follows.
  // The blank is added only at its closing mark, so a line break inside it comes before it in the
  // list.
  void ReadBlank(char16_t c) {
    if (c == u'#') {
      Mark(TFillPiece::Blank, std::move(gathered_));
      gathered_.clear();
      reading_ = TReading::Text;
    } else if (c == u'\r') {
      Mark(TFillPiece::LineBreak);
    } else if (!Styled(c) && c != u'~' && c != u'`' && c >= 0x20) {
      gathered_ += c;
    }
  }
  // Other markup characters are kept as plain text here; only control characters are dropped.
  void ReadClosed(char16_t c, char16_t close, TFillPiece::TKind kind) {
    if (c == close) {
      Mark(kind, std::move(gathered_));
      gathered_.clear();
      reading_ = TReading::Text;
    } else if (c >= 0x20) {
      gathered_ += c;
    }
  }

  std::vector<TFillPiece> pieces_;
  TFillPiece style_;
  std::u16string word_;
  std::u16string gathered_;
  TReading reading_ = TReading::Text;
};

int TextWidth(HDC dc, const std::u16string& text) {
  SIZE size{};
  if (!text.empty()) UGetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  return int(size.cx);
}

// In the font given, or the one the context holds.
int Ascent(HDC dc, HFONT font = 0) {
  const TSelection selected(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  return int(metrics.tmAscent);
}

// Changes ASCII letters only, which is all the comparison with "X" in MakeField needs.
std::u16string Upper(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
  return text;
}

}  // namespace

std::vector<TFillPiece> ParseFillText(std::u16string_view text) { return TFillReader().Read(text); }

TFillingControl::TFillingControl(TComponent* owner) : TScrolledExercise(owner) { SetColor(clWhite); }

TFillingControl::~TFillingControl() {
  if (content_ != 0) GlobalFree(content_);
}

TWinControl* TFillingControl::Field(int n) const {
  return n >= 1 && n <= FieldCount() ? fields_[std::size_t(n - 1)].Field : nullptr;
}

void TFillingControl::ClearFields() {
  for (TFieldPlace& place : fields_) delete place.Field;
  fields_.clear();
  // It would otherwise point at a deleted control, and RevealHint uses it.
  currentField_ = nullptr;
  pieces_.clear();
  if (content_ != 0) GlobalFree(content_);
  content_ = 0;
}

void TFillingControl::UpdateLineHeight() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  TEXTMETRICW metrics{};
  GetTextMetricsW(canvas->Handle(), &metrics);
  // The 2 extra pixels leave room for the dotted line: edits are placed lineHeight_ - 2 high and
  // the dots run just below them.
  lineHeight_ = int(metrics.tmHeight + metrics.tmExternalLeading) + 2;
}

void TFillingControl::LoadFromMemory(HGLOBAL block) {
  // Must be cleared before the new layout: BlankWidth returns any nonzero value in every mode, so
  // an old one would override the new text's widths.
  fixedBlankWidth_ = 0;
  lineCount_ = 0;
  if (content_ != 0) ClearFields();
  content_ = block;
  pieces_ = ParseFillText(BlockText(block));
  UpdateLineHeight();
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  // Flow also measures blanks without any style, so the widths found here match.
  canvas->Font()->SetStyle({});
  int widestBlank = 0;
  for (const TFillPiece& piece : pieces_)
    if (piece.Kind == TFillPiece::Blank)
      widestBlank = std::max(widestBlank, MeasuredBlankWidth(canvas->Handle(), piece.Text));
  if (fillMode_ == 1) fixedBlankWidth_ = widestBlank;
  // Labels are measured in bold Arial because Flow draws them in it.
  canvas->Font()->SetName("Arial");
  canvas->Font()->SetStyle(TFontStyles{fsBold});
  int widestLabel = 0;
  for (const TFillPiece& piece : pieces_)
    if (piece.Kind == TFillPiece::Label)
      widestLabel = std::max(widestLabel, TextWidth(canvas->Handle(), piece.Text));
  labelWidth_ = block != 0 ? widestLabel + 12 : 0;
  // Keeps the shared width inside the window: with a client width of 300, labels of 80 and blanks
  // of 250, the blanks shrink to 200.
  if (fixedBlankWidth_ > 0 && ClientWidth() < labelWidth_ + fixedBlankWidth_ + 20)
    fixedBlankWidth_ = ClientWidth() - labelWidth_ - 20;
  origin_ = 0;
  // Set for this one pass. Later passes only update the recorded positions; with the flag left on,
  // each repaint would add another set of fields.
  makingFields_ = true;
  Flow(nullptr);
  makingFields_ = false;
  PlaceFields();
  if (Scrollbar() != nullptr) Scrollbar()->SetPosition(1);
  UpdateScrollbar();
  Invalidate();
  SetHintsUsed(0);
  SetState(esDoing);
}

void TFillingControl::SetAnswerColors(TColor normal, TColor answer, TColor wrong) {
  // Kept as well, so that edits made by a later load start with these colours. Check boxes are
  // passed over by the cast.
  colors_ = {normal, answer, wrong};
  for (TFieldPlace& place : fields_)
    if (auto* edit = dynamic_cast<TExerciseEdit*>(place.Field)) {
      edit->Colors = colors_;
      edit->SetAnswerState(edit->AnswerState());
    }
}

int TFillingControl::MeasuredBlankWidth(HDC dc, const std::u16string& answers) const {
  int widest = 0;
  for (const std::u16string& answer : AcceptedAnswers(answers))
    widest = std::max(widest, TextWidth(dc, answer));
  // An answer 30 pixels wide gives 50, one of 90 gives 98.
  return std::max(widest + 8, 50);
}

int TFillingControl::BlankWidth(HDC dc, const std::u16string& answers) const {
  if (fixedBlankWidth_ != 0) return fixedBlankWidth_;
  switch (fillMode_) {
    case 0:
    case 1:
      return MeasuredBlankWidth(dc, answers);
    case 2:
      return 80;
    case 4:
      // Flow adds 8 pixels after each blank, so a 16-pixel check box takes exactly its own width
      // here and 18 pixels in the default case.
      return 8;
    default:
      return 10;
  }
}

void TFillingControl::SelectStyle(TCanvas* canvas, const TFillPiece& piece) const {
  TFontStyles style;
  if (piece.Bold) style.Include(fsBold);
  if (piece.Italic) style.Include(fsItalic);
  if (piece.Underline) style.Include(fsUnderline);
  canvas->Font()->SetStyle(style);
  // Bold wins over explain: a bold word in parentheses takes LabelColor.
  canvas->Font()->SetColor(piece.Bold ? LabelColor : piece.Explain ? ExplainColor : TColor(clBlack));
}

// Flow calls this in reading order with n counting from 1. The new entry must land at fields_[n -
// 1], because the Tag set below is used as that index.
void TFillingControl::MakeField(int n, const std::u16string& answers, int width) {
  TWinControl* field = nullptr;
  TAnswerField* answer = nullptr;
  if (fillMode_ <= 2) {
    auto* edit = new TExerciseEdit(this);
    edit->SetMargin(0);
    edit->SetColor(Color());
    edit->Font()->SetName(Font()->Name());
    edit->Font()->SetSize(Font()->Size());
    edit->Colors = colors_;
    edit->SetAnswer(answers);
    edit->SetAnswerState(asNormal);
    edit->SetOwnerDrawBackground(OwnerDrawBackground());
    edit->OnDrawBackground = [this, edit](TPersistent*, TCanvas* canvas) {
      PaintFieldBackground(*edit, canvas);
    };
    field = edit;
    answer = edit;
  } else {
    auto* check = new TExerciseCheck(this);
    // Only a lone "x" or "X" makes 1 the right value; any other answer, an empty one included,
    // makes it 2.
    check->SetCorrectValue(Upper(answers) == u"X" ? 1 : 2);
    check->SetCheckStyle(BYTE(fillMode_ - 3));
    check->SetOwnerDrawBackground(OwnerDrawBackground());
    check->OnDrawBackground = [this, check](TPersistent*, TCanvas* canvas) {
      PaintFieldBackground(*check, canvas);
    };
    // Fields pair up as 1 and 2, 3 and 4. This one is not yet in fields_, so back() is still its
    // odd neighbour, a check box too because the mode is the same for the whole pass. A last odd
    // field has no partner.
    if (fillMode_ == 4 && n % 2 == 0) {
      auto* partner = static_cast<TExerciseCheck*>(fields_.back().Field);
      partner->SetPartner(check);
      check->SetPartner(partner);
    }
    field = check;
    answer = check;
  }
  field->SetName("EX" + std::to_string(n));
  field->SetTag(n);
  field->SetParent(this);
  field->OnEnter = [this, field](TPersistent*) { currentField_ = field; };
  field->OnKeyDown = [this, field](TPersistent*, WORD& key, TShiftState) {
    if (key == VK_RETURN || key == VK_DOWN) MoveFocus(field, 1);
    if (key == VK_UP) MoveFocus(field, -1);
  };
  fields_.push_back({field, answer, {}, width});
}

// Without a canvas the control's own one is used for measuring and nothing is drawn. Positions are
// kept free of origin_, so scrolling needs no new layout.
void TFillingControl::Flow(TCanvas* canvas) {
  TCanvas* measure = canvas != nullptr ? canvas : Canvas();
  measure->Font()->Assign(Font());
  // A font change selects the new font at the next Handle().
  HDC dc = measure->Handle();
  SetBkMode(dc, TRANSPARENT);
  const int plainAscent = Ascent(dc);
  const int left = labelWidth_ + 5;
  const int right = ClientWidth() - 5;
  const int column = right - left;
  // Tab stops lie half an inch apart, counted from the window's left edge: at 96 dots per inch, x
  // = 100 moves to 144, and so does x = 96. The lower limit of 1 avoids a division by zero.
  const int grid = std::max(1, GetDeviceCaps(dc, LOGPIXELSX) / 2);
  TFont labelFont;
  labelFont.SetName("Arial");
  labelFont.SetStyle(TFontStyles{fsBold});
  int x = left;
  int y = 0;
  int lines = 1;
  int n = 0;
  const auto newLine = [&] {
    y += lineHeight_;
    x = left;
    ++lines;
  };
  for (const TFillPiece& piece : pieces_) {
    switch (piece.Kind) {
      case TFillPiece::Word: {
        SelectStyle(measure, piece);
        dc = measure->Handle();
        const int width = TextWidth(dc, piece.Text);
        if (width > 0 && x + width > right) newLine();
        if (canvas != nullptr) UTextOutW(dc, x, y + origin_, piece.Text.c_str(), int(piece.Text.size()));
        x += width;
        break;
      }
      case TFillPiece::LineBreak:
        newLine();
        break;
      case TFillPiece::Tab:
        x = (x / grid + 1) * grid;
        break;
      case TFillPiece::Label:
      case TFillPiece::Title: {
        const bool title = piece.Kind == TFillPiece::Title;
        labelFont.SetSize(Font()->Size() + (title ? 2 : 0));
        if (canvas != nullptr) {
          // Brings a label onto the baseline of the text beside it: ascents of 15 and 13 lower it
          // by 2 pixels.
          const int lower = title ? 0 : plainAscent - Ascent(dc, labelFont.Handle());
          const RECT rect{5, y + origin_ + lower, title ? ClientWidth() : labelWidth_,
                          y + origin_ + lower + 20};
          DrawEmbossedTextW(dc, rect, piece.Text.c_str(), 1, labelFont.Handle(), HighColor(),
                            TColor(title ? RGB(206, 0, 54) : RGB(194, 54, 0)));
          SetTextColor(dc, ColorToRGB(measure->Font()->Color()));
        }
        // y stays as it is: a label sits in the margin beside its line, and a title needs a line
        // break after it in the text.
        x = left;
        break;
      }
      case TFillPiece::Blank: {
        ++n;
        measure->Font()->SetStyle({});
        dc = measure->Handle();
        int width = std::min(BlankWidth(dc, piece.Text), column - 8);
        if (x + width > right) {
          // A blank wider than half the column that sticks out by less than a quarter is shortened
          // instead of wrapped. With a column of 400 ending at 405, a 220-pixel blank at x = 250
          // sticks out by 65 and becomes 155; a 100-pixel one at x = 350 goes to the next line.
          if (width > column / 2 && x + width - right < column / 4) {
            width = right - x;
          } else {
            newLine();
          }
        }
        if (makingFields_) MakeField(n, piece.Text, width);
        // Recorded in each pass, but the controls themselves move only in PlaceFields.
        if (n <= FieldCount()) {
          fields_[std::size_t(n - 1)].At = {x, y};
          fields_[std::size_t(n - 1)].Width = width;
        }
        if (canvas != nullptr && fillMode_ <= 2)
          for (int k = 0; k <= width / 2; ++k)
            SetPixel(dc, x + 2 * k, y + origin_ + lineHeight_ - 2, ColorToRGB(DotColor));
        x += width + 8;
        break;
      }
    }
  }
  lineCount_ = lines;
}

void TFillingControl::PlaceFields() {
  for (const TFieldPlace& place : fields_) {
    if (fillMode_ <= 2) {
      place.Field->SetBounds(place.At.x, place.At.y + origin_, place.Width, lineHeight_ - 2);
    } else {
      // Centres the 16-pixel box in the line: a line height of 24 puts it 4 pixels down.
      place.Field->SetBounds(place.At.x, place.At.y + origin_ + (lineHeight_ - 16) / 2, 16, 16);
    }
  }
}

void TFillingControl::DrawContent(TCanvas* canvas) {
  if (pieces_.empty()) return;
  const int before = lineCount_;
  Flow(canvas);
  // The paint pass lays the text out again, and the scroll range depends on the number of lines it
  // finds.
  if (lineCount_ != before) UpdateScrollbar();
}

void TFillingControl::MoveFocus(TWinControl* field, int step) {
  if (fields_.empty()) return;
  const int count = FieldCount();
  // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
  // count: with 5 fields, going up from field 1 gives -1, then 4, which is field 5.
  const int next = ((field->Tag() - 1 + step) % count + count) % count;
  TWinControl* target = fields_[std::size_t(next)].Field;
  if (target->CanFocus()) target->SetFocus();
  if (auto* edit = dynamic_cast<TExerciseEdit*>(target)) edit->SetSelStart(int(edit->TextW().size()));
}

double TFillingControl::Score() {
  int counted = 0;
  int right = 0;
  for (const TFieldPlace& place : fields_) {
    // Unscored fields leave the total too: 4 fields with 1 unscored and 2 right give 2/3.
    if (!place.Answer->Scored()) continue;
    ++counted;
    right += place.Answer->CheckAnswer() ? 1 : 0;
  }
  SetState(esChecked);
  return counted == 0 ? 0 : double(right) / double(counted);
}

void TFillingControl::RevealHint() {
  // currentField_ is the field last entered and stays set when the focus goes elsewhere, so a hint
  // can be asked for from another control.
  if (HintsUsed() >= HintLimit() || currentField_ == nullptr) return;
  fields_[std::size_t(currentField_->Tag() - 1)].Answer->ShowAnswer();
  SetHintsUsed(HintsUsed() + 1);
  // Moving on makes the next field current through its OnEnter, so repeated hints run through the
  // blanks.
  MoveFocus(currentField_, 1);
}

void TFillingControl::ShowAnswer() {
  for (const TFieldPlace& place : fields_) place.Answer->ShowAnswer();
  SetHintsUsed(2);
  SetState(esAnswerShown);
}

void TFillingControl::Restart() {
  for (const TFieldPlace& place : fields_) place.Answer->Clear();
  SetState(esDoing);
}

void TFillingControl::ScrollTo(int line) {
  const int visible = lineHeight_ > 0 ? ClientHeight() / lineHeight_ : 0;
  line = std::max(1, std::min(line, lineCount_ - visible + 1));
  const int origin = std::min(0, lineHeight_ * (1 - line));
  if (origin == origin_) return;
  origin_ = origin;
  PlaceFields();
  Invalidate();
  if (Scrollbar() != nullptr) Scrollbar()->SetPosition(std::abs(origin_) / lineHeight_ + 1);
}

void TFillingControl::SetScrollbar(TAdvScrollbar* scrollbar) {
  TScrolledExercise::SetScrollbar(scrollbar);
  if (scrollbar != nullptr) AttachScrollbar();
}

void TFillingControl::UpdateScrollbar() {
  const int visible = lineHeight_ > 0 ? ClientHeight() / lineHeight_ : 0;
  if (Scrollbar() == nullptr) return;
  ShowScrollRange(lineCount_ > visible, lineCount_ - visible + 1);
}

void TFillingControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && CanFocus()) SetFocus();
  TScrolledExercise::MouseDown(button, shift, x, y);
}

int TFillingControl::TopLine() const { return lineHeight_ > 0 ? std::abs(origin_) / lineHeight_ + 1 : 1; }

std::optional<int> TFillingControl::BarTarget(const TMessage& message) const {
  return SteppedTarget(message, TopLine(), {1, 8, 0});
}

// The wheel moves by the bar's line step.
std::optional<int> TFillingControl::WheelTarget(const TMessage& message) const {
  if (Scrollbar() == nullptr) return std::nullopt;
  return NotchedTarget(message, TopLine(), Scrollbar()->LineIncrement());
}

void TFillingControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_WINDOWPOSCHANGED:
    case CM_FONTCHANGED:
      TScrolledExercise::Dispatch(message);
      // The base class has had the message by now; without a window, or during destruction, there
      // is nothing to lay out.
      if (ComponentState().Contains(csDestroying) || !HandleAllocated()) return;
      // Has to come before Flow, which steps down by lineHeight_ for each line.
      if (message.Msg == CM_FONTCHANGED) UpdateLineHeight();
      // The old offset was counted in the old lines, so the view returns to the top.
      origin_ = 0;
      Flow(nullptr);
      PlaceFields();
      Invalidate();
      UpdateScrollbar();
      return;
    default:
      TScrolledExercise::Dispatch(message);
  }
}
