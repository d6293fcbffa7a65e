#include "lessons/exercises/picture/QuestionList.h"

#include <cstring>

#include "foundation/vietnamese/AnswerText.h"
#include "platform/base/ByteOrder.h"

namespace {

constexpr char kListSignature[4] = {'W', 'P', 'N', 'Q'};

// A text with its u16 byte count in front when withCount; false when it
// does not fit the count.
bool AppendText(std::vector<BYTE>& bytes, const std::u16string& text, bool withCount) {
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

TBlobResult ReadQuestion(TBlobReader& reader, TQuestionItem& question) {
  const BYTE* head = nullptr;
  const BYTE* bytes = nullptr;
  if (!reader.Take(kQuestionHeadSize, head)) return TBlobResult::Truncated;
  const SIZE_T textBytes = le::Get16(head);
  const SIZE_T answers = le::Get16(head + 2);
  const LONG jpegBytes = le::GetI32(head + 4);
  if (jpegBytes < 0) return TBlobResult::Truncated;
  question.Value1 = le::GetI32(head + 8);
  question.Value2 = le::GetI32(head + 12);
  if (!reader.Take(textBytes, bytes)) return TBlobResult::Truncated;
  question.Question = ReadBlobText(bytes, textBytes);
  for (SIZE_T i = 0; i < answers; ++i) {
    const BYTE* count = nullptr;
    if (!reader.Take(2, count) || !reader.Take(le::Get16(count), bytes)) return TBlobResult::Truncated;
    question.Answers.push_back(ReadBlobText(bytes, le::Get16(count)));
  }
  if (!reader.Take(SIZE_T(jpegBytes), bytes)) return TBlobResult::Truncated;
  question.Jpeg.assign(bytes, bytes + jpegBytes);
  return TBlobResult::Ok;
}

}  // namespace

bool TQuestionItem::IsAnswered() const {
  for (const std::u16string& answer : Answers)
    if (SameAnswerText(answer, Reply)) return true;
  return false;
}

TBlobResult ReadQuestionList(TBlobReader& reader, std::vector<TQuestionItem>& questions) {
  const BYTE* header = nullptr;
  if (!reader.Take(kQuestionListHeaderSize, header)) return TBlobResult::Truncated;
  const SIZE_T count = le::Get16(header + 4);
  for (SIZE_T i = 0; i < count; ++i) {
    TQuestionItem question;
    const TBlobResult result = ReadQuestion(reader, question);
    if (result != TBlobResult::Ok) return result;
    questions.push_back(std::move(question));
  }
  return TBlobResult::Ok;
}

bool AppendQuestionList(std::vector<BYTE>& bytes, const std::vector<TQuestionItem>& questions) {
  if (questions.size() > 0xFFFF) return false;
  const SIZE_T start = bytes.size();
  bytes.resize(start + kQuestionListHeaderSize);
  std::memcpy(bytes.data() + start, kListSignature, sizeof kListSignature);
  le::Put16(bytes.data() + start + 4, std::uint16_t(questions.size()));
  for (const TQuestionItem& question : questions) {
    if (question.Answers.size() > 0xFFFF || question.Jpeg.size() > 0x7FFFFFFF) return false;
    const SIZE_T head = bytes.size();
    bytes.resize(head + kQuestionHeadSize);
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
