/*
 * Turns the question part of a picture questioner's blob into TQuestionItem values and back, and
 * judges a reply against the accepted answers. Reading walks one cursor forward, so the fields
 * must be taken in exactly the order in which the writer appends them. Writing grows the caller's
 * vector in place. The pupil's reply is never stored, so a question that has just been read has an
 * empty one.
 */
#include "lessons/exercises/picture/QuestionList.h"

#include <cstring>

#include "foundation/vietnamese/AnswerText.h"
#include "platform/base/ByteOrder.h"

namespace {

constexpr char kListSignature[4] = {'W', 'P', 'N', 'Q'};

// A text with its u16 byte count in front when withCount; false when it
// does not fit the count.
bool AppendText(std::vector<BYTE>& bytes, const std::u16string& text, bool withCount) {
  // The NUL is counted too: "ab" gives (2 + 1) * 2 = 6. The longest text that fits has 32766
  // units, 65534 bytes.
  const SIZE_T count = (text.size() + 1) * 2;
  if (count > 0xFFFF) return false;
  const SIZE_T start = bytes.size();
  bytes.resize(start + (withCount ? 2 : 0) + count);
  BYTE* at = bytes.data() + start;
  if (withCount) {
    le::Put16(at, std::uint16_t(count));
    at += 2;
  }
  PutBlobText(at, text);
  return true;
}

TQuestionItem ReadQuestion(TBlobCursor& in) {
  TQuestionItem question;
  const SIZE_T textBytes = in.U16();
  const SIZE_T answers = in.U16();
  const LONG jpegBytes = in.I32();
  // Tested before the cast to SIZE_T below, which would turn -1 into a huge length.
  if (jpegBytes < 0) throw EBlobFormat("a JPEG size below 0", TBlobGuard::JpegSize);
  question.Value1 = in.I32();
  question.Value2 = in.I32();
  question.Question = ReadBlobText(in.Bytes(textBytes), textBytes);
  for (SIZE_T i = 0; i < answers; ++i) {
    const SIZE_T answerBytes = in.U16();
    question.Answers.push_back(ReadBlobText(in.Bytes(answerBytes), answerBytes));
  }
  const BYTE* jpeg = in.Bytes(SIZE_T(jpegBytes));
  question.Jpeg.assign(jpeg, jpeg + jpegBytes);
  return question;
}

}  // namespace

// A question without accepted answers is never answered, whatever the reply.
bool TQuestionItem::IsAnswered() const {
  for (const std::u16string& answer : Answers)
    if (SameAnswerText(answer, Reply)) return true;
  return false;
}

std::vector<TQuestionItem> ReadQuestionList(TBlobCursor& in) {
  in.Skip(4);  // "WPNQ", not checked
  const SIZE_T count = in.U16();
  // Signature and count took 6 of the 14 header bytes; this passes the other 8.
  in.Skip(kQuestionListHeaderSize - 6);
  std::vector<TQuestionItem> questions;
  for (SIZE_T i = 0; i < count; ++i) questions.push_back(ReadQuestion(in));
  return questions;
}

// On false, bytes keeps whatever was appended so far, so the caller has to discard it.
bool AppendQuestionList(std::vector<BYTE>& bytes, const std::vector<TQuestionItem>& questions) {
  if (questions.size() > 0xFFFF) return false;
  const SIZE_T start = bytes.size();
  bytes.resize(start + kQuestionListHeaderSize);
  std::memcpy(bytes.data() + start, kListSignature, sizeof kListSignature);
  le::Put16(bytes.data() + start + 4, std::uint16_t(questions.size()));
  for (const TQuestionItem& question : questions) {
    // The JPEG limit is that of a signed 32-bit number, because ReadQuestion refuses a negative
    // size.
    if (question.Answers.size() > 0xFFFF || question.Jpeg.size() > 0x7FFFFFFF) return false;
    const SIZE_T head = bytes.size();
    bytes.resize(head + kQuestionHeadSize);
    // The cast may wrap, but AppendText below then refuses the same text.
    le::Put16(bytes.data() + head, std::uint16_t((question.Question.size() + 1) * 2));
    le::Put16(bytes.data() + head + 2, std::uint16_t(question.Answers.size()));
    le::Put32(bytes.data() + head + 4, std::uint32_t(question.Jpeg.size()));
    le::Put32(bytes.data() + head + 8, std::uint32_t(question.Value1));
    le::Put32(bytes.data() + head + 12, std::uint32_t(question.Value2));
    if (!AppendText(bytes, question.Question, false)) return false;
    for (const std::u16string& answer : question.Answers)
      if (!AppendText(bytes, answer, true)) return false;
    bytes.insert(bytes.end(), question.Jpeg.begin(), question.Jpeg.end());
  }
  return true;
}
