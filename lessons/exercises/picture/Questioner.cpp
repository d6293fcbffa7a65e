/*
 * Loads, saves, draws and marks a picture whose buttons stand for questions. The blob functions
 * work on plain content structures, and the control moves the result into its own picture, items,
 * buttons and questions. Buttons and questions are tied only by the number in the button's text,
 * which QuestionOf looks up anew for clicks, marking and restarting. Button positions are in
 * picture coordinates, so drawing subtracts the scroll offset and the mouse handlers add it.
 */
#include "lessons/exercises/picture/Questioner.h"

#include <charconv>
#include <cstring>

#include "foundation/drawing/Selection.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/text/Text.h"
#include "platform/windows/input/Focus.h"

namespace {

constexpr char kSignature[] = "WPNQE";

}  // namespace

TBlobResult ReadQuestioner(const BYTE* bytes, SIZE_T size, TQuestionerContent& content) {
  return ReadBlob([&] {
    TBlobCursor in(bytes, size);
    ReadBlobSignature(in, kQuestionerHeaderSize, kSignature);
    in.Skip(4);  // the picture's size, not trusted
    // The strip's size serves only as a flag: any value but 0 means that a second picture follows
    // the first.
    const bool withStrip = in.U32() != 0;
    const WORD items = in.U16();
    const WORD buttons = in.U16();
    in.Skip(4);
    // Everything is read into a local first and moved out as the last step, so a read that breaks
    // off halfway leaves the caller's content as it was.
    TQuestionerContent read;
    read.Picture = ReadBlobPicture(in);
    if (withStrip) read.Strip = ReadBlobPicture(in);
    read.Items = ReadFieldRecords(in, items);
    read.Buttons = ReadPicMatchButtons(in, buttons);
    read.Questions = ReadQuestionList(in);
    content = std::move(read);
  });
}

std::vector<BYTE> WriteQuestioner(TDibBaseObj* picture, TDibBaseObj* strip,
                                  const std::vector<TDexFieldRecord>& items,
                                  const std::vector<TPicMatchButtonRecord>& buttons,
                                  const std::vector<TQuestionItem>& questions) {
  if (picture == nullptr || items.size() > 0xFFFF || buttons.size() > 0xFFFF) return {};
  std::vector<BYTE> bytes(kQuestionerHeaderSize);
  // sizeof takes in the NUL, so 6 bytes are written and the first size field starts at offset 6.
  std::memcpy(bytes.data(), kSignature, sizeof kSignature);
  const DWORD pictureSize = AppendBlobPicture(bytes, picture);
  const DWORD stripSize = strip != nullptr ? AppendBlobPicture(bytes, strip) : 0;
  // A size of 0 counts as failure for a picture that was given. For the strip it must not reach
  // the header, where 0 says that there is none.
  if (pictureSize == 0 || (strip != nullptr && stripSize == 0)) return {};
  if (!AppendFieldRecords(bytes, items) || !AppendPicMatchButtons(bytes, buttons) ||
      !AppendQuestionList(bytes, questions))
    return {};
  // The header is filled in last because the picture sizes are known only after appending. The
  // address is taken afresh, as the growing vector may have moved. Bytes 18 to 21 keep their
  // initial 0.
  le::Put32(bytes.data() + 6, pictureSize);
  le::Put32(bytes.data() + 10, stripSize);
  le::Put16(bytes.data() + 14, std::uint16_t(items.size()));
  le::Put16(bytes.data() + 16, std::uint16_t(buttons.size()));
  return bytes;
}

TQuestioner::TQuestioner(TComponent* owner) : TDexFilling(owner) {}

TQuestioner::~TQuestioner() { TQuestioner::ClearContent(); }

void TQuestioner::ClearContent() {
  TDexFilling::ClearContent();
  buttons_.clear();
  strip_.reset();
  questions_.clear();
}

// The old content goes before the new is read, so a failed load leaves the control empty. A block
// of 0 is a plain way to empty it and gives Ok.
TBlobResult TQuestioner::LoadFromMemory(HGLOBAL block) {
  // Holds off Animate while the buttons are being replaced.
  loading_ = true;
  ClearContent();
  TBlobResult result = TBlobResult::Ok;
  if (block != 0) {
    TQuestionerContent content;
    result = ReadGlobalBlob(
        block, [&](const BYTE* bytes, SIZE_T size) { return ReadQuestioner(bytes, size, content); });
    if (result == TBlobResult::Ok) {
      SetPicture(content.Picture.release());
      strip_ = std::move(content.Strip);
      for (TDexFieldRecord& item : content.Items) AddItem(std::move(item));
      for (TPicMatchButtonRecord& record : content.Buttons) {
        // Any picture stored with the button is dropped; the shared strip takes its place.
        record.Picture.reset();
        buttons_.push_back(std::make_unique<TPicMatchButton>(this, std::move(record)));
        buttons_.back()->UseStrip(strip_);
      }
      questions_ = std::move(content.Questions);
    }
  }
  if (result == TBlobResult::Ok) {
    UpdateScrollbar();
    Invalidate();
  }
  loading_ = false;
  return result;
}

// An empty result means that there is nothing to save, either for want of a page picture or
// because WriteQuestioner refused a record.
std::vector<BYTE> TQuestioner::QuestionerBytes() const {
  if (Picture() == nullptr) return {};
  // The buttons share the strip and store no picture of their own.
  std::vector<TPicMatchButtonRecord> buttons = ButtonRecords(buttons_);
  for (TPicMatchButtonRecord& button : buttons) button.Picture.reset();
  return WriteQuestioner(Picture(), strip_.get(), ItemRecords(), buttons, questions_);
}

HGLOBAL TQuestioner::SaveToMemory() {
  const std::vector<BYTE> bytes = QuestionerBytes();
  return bytes.empty() ? 0 : BlockOfBytes(bytes);
}

// Builds the whole blob just to measure it, so the size agrees with what SaveToMemory stores, and
// is 0 when that would return 0.
DWORD TQuestioner::DataSize() { return DWORD(QuestionerBytes().size()); }

// With 5 questions, "3" gives questions_[2], while "0", "6", "-1", "2a" and an empty text give
// null. The pointer goes into the vector and is good only until the list changes.
TQuestionItem* TQuestioner::QuestionOf(const TPicMatchButton& button) {
  const std::u16string& text = button.Record.Text;
  std::string digits;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return nullptr;
    digits.push_back(char(c));
  }
  int number = 0;
  // A number too large for int is reported as an error here and so names no question.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || number < 1 || std::size_t(number) > questions_.size())
    return nullptr;
  return &questions_[std::size_t(number - 1)];
}

void TQuestioner::DrawOverPicture(TCanvas* canvas) {
  const HDC dc = canvas->Handle();
  for (const auto& button : buttons_) {
    button->Draw(WorkDib(), canvas, ScrollY());
    if (!strip_) continue;  // a text button shows its number itself
    const TSelection font(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Font()->Color()));
    const int top = button->Position.y - ScrollY();
    RECT rect{button->Position.x, top, button->Position.x + button->Width, top + button->Height};
    DrawTextW(dc, button->Record.Text.c_str(), int(button->Record.Text.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void TQuestioner::Animate() {
  if (loading_ || !Doing()) return;
  bool changed = false;
  // The |= has no short circuit, so every button advances even after one has already changed.
  for (const auto& button : buttons_) changed |= button->Advance();
  if (changed) Invalidate();
}

void TQuestioner::PictureMouseMove(int x, int y) {
  TDexFilling::PictureMouseMove(x, y);
  // Comes after the inherited handler, so that over a button this cursor is the one that stays.
  if (TopmostButtonAt(buttons_, x, y + ScrollY()) != nullptr) SetCursor(buttonCursor_);
}

void TQuestioner::PictureMouseDown(int x, int y) {
  TDexFilling::PictureMouseDown(x, y);
  if (TPicMatchButton* button = TopmostButtonAt(buttons_, x, y + ScrollY())) {
    button->Pressed = true;
    // With the capture the release arrives here even outside the window, and PictureMouseUp can
    // let the button go.
    SetCapture(Handle());
  }
  if (!Doing()) Invalidate();
}

void TQuestioner::PictureMouseUp(int x, int y) {
  ReleaseCapture();
  TQuestionItem* asked = nullptr;
  for (const auto& button : buttons_) {
    // Only a button both pressed and released on counts as clicked; dragging off it cancels the
    // click.
    if (asked == nullptr && button->Pressed && button->HitTest(x, y + ScrollY())) asked = QuestionOf(*button);
    // Every button lets go, also one released away from it.
    button->Pressed = false;
  }
  // Called after the loop, when no button is pressed any more, so the handler may take its time
  // asking.
  if (asked != nullptr && OnClick) OnClick(this, *asked);
  Invalidate();
}

// The score is the share of right replies among buttons that name a question. With buttons "1",
// "2" and "x" and only question 1 answered rightly it is 1 / 2 = 0.5. Without any buttons it
// returns 0 and leaves the state alone.
double TQuestioner::Score() {
  if (buttons_.empty()) return 0;
  int counted = 0;
  int correct = 0;
  for (const auto& button : buttons_) {
    const TQuestionItem* question = QuestionOf(*button);
    // A button that names no question is neither counted nor marked.
    if (question == nullptr) continue;
    ++counted;
    button->Wrong = !question->IsAnswered();
    correct += !button->Wrong;
  }
  SetState(esChecked);
  Invalidate();
  return counted == 0 ? 0.0 : double(correct) / counted;
}

void TQuestioner::ShowAnswer() {
  // The first accepted answer is the one shown, put in place of the pupil's reply.
  for (TQuestionItem& question : questions_)
    question.Reply = question.Answers.empty() ? u"" : question.Answers[0];
  SetState(esAnswerShown);
  Invalidate();
}

void TQuestioner::Restart() {
  for (const auto& button : buttons_) {
    button->Wrong = false;
    if (TQuestionItem* question = QuestionOf(*button)) question->Reply.clear();
  }
  SetState(esDoing);
  Invalidate();
}

void TQuestioner::Dispatch(TMessage& message) {
  // A tick is used up here and does not reach the inherited dispatch.
  if (AnimationTick(this, message)) {
    Animate();
    return;
  }
  TDexFilling::Dispatch(message);
}
