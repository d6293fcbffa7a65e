/*
 * Compiles a text sheet into the binary blob of a page or an exercise. The text is split into
 * numbered lines of words, and the reader sends each line to the method its first word names,
 * which either paints on the sheet's surface at once or collects a record. Painting follows line
 * order, so a later line covers an earlier one, and the size line must come first because it makes
 * the surface. After the last line the drop-downs are measured, and the picture and records go to
 * the writer of the sheet's kind. Faults are thrown as TSourceError.
 */
#include "tools/contentbuild/SheetBuild.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/ScopedPen.h"
#include "foundation/drawing/Selection.h"
#include "graphics/device/ColorGradients.h"
#include "graphics/device/DeviceBitmaps.h"
#include "graphics/exports/DibObjectExports.h"
#include "lessons/app/lesson/ScreenLayout.h"
#include "lessons/exercises/picture/DexFillingBlob.h"
#include "lessons/exercises/picture/PicMatchBlob.h"
#include "lessons/exercises/picture/Questioner.h"
#include "platform/base/TextEncodings.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"
#include "platform/vcl/graphics/Graphics.h"
#include "tools/contentbuild/ContentSources.h"
#include "tools/drawing/DrawSurface.h"
#include "ui/hotrack/HotTrackPage.h"

namespace contentbuild {

namespace {

constexpr COLORREF kNavy = RGB(20, 40, 110);
constexpr COLORREF kFieldFace = RGB(255, 255, 240);
constexpr int kMaxSide = 4096;
// What a drop-down field keeps beside the text of its choice: the text's
// inset of 4 pixels, a gap of 4 that keeps its last letter off the arrow
// button, and the button of 14 with its edge of 2.
constexpr int kComboChrome = 24;

// The width of a choice in the fields' font of `points`, as the program makes it.
int ChoiceWidth(std::u16string_view choice, WORD points) {
  TFont font;
  font.SetName(lessons::kScreenFace);
  font.SetSize(points);
  const HDC dc = CreateCompatibleDC(0);
  SIZE size{};
  {
    // The inner block ends the selection before the DC is deleted, so the font is no longer
    // selected when it is destroyed.
    const TSelection selected(dc, font.Handle());
    GetTextExtentPoint32W(dc, choice.data(), int(choice.size()), &size);
  }
  DeleteDC(dc);
  return size.cx;
}

// Quoted keeps a text such as "5" apart from the bare number 5; the form checks of the reader
// depend on it.
struct TWord {
  std::string Text;
  bool Quoted = false;
};

// Number is the line's place in the source, for faults. Words has at least one entry, since
// SheetLines drops blank lines.
struct TSheetLine {
  int Number = 0;
  std::vector<TWord> Words;
};

// Blank-separated words and double-quoted texts ("" inside is a quote).
std::vector<TWord> SplitWords(std::string_view line, std::string_view source, int number) {
  std::vector<TWord> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    if (line[at] != '"') {
      // The last word of a line has no blank after it; the search then gives npos, which is cut to
      // the line's length. A quote inside a bare word is an ordinary character.
      const std::size_t stop = std::min(line.find_first_of(" \t", at), line.size());
      words.push_back({std::string(line.substr(at, stop - at)), false});
      at = stop;
      continue;
    }
    TWord word{"", true};
    for (++at;; ++at) {
      if (at >= line.size()) throw TSourceError(source, number, "a text lacks its closing quote");
      if (line[at] != '"') {
        word.Text += line[at];
      } else if (at + 1 < line.size() && line[at + 1] == '"') {
        // A doubled quote adds one quote and skips its partner: "say ""hi""" becomes say "hi". A
        // single quote ends the text.
        word.Text += '"';
        ++at;
      } else {
        break;
      }
    }
    // Steps over the closing quote. No blank is needed after it, so the next character may begin
    // another word.
    ++at;
    words.push_back(std::move(word));
  }
  return words;
}

std::vector<TSheetLine> SheetLines(std::string_view text, std::string_view source) {
  std::vector<TSheetLine> lines;
  for (const auto& [number, line] : NumberedLines(text)) {
    const std::size_t first = line.find_first_not_of(" \t");
    // A # makes a comment only as the first character that is not blank; later in a line it
    // belongs to a word. Skipped lines do not disturb the numbers of the others.
    if (first == std::string_view::npos || line[first] == '#') continue;
    lines.push_back({number, SplitWords(line, source, number)});
  }
  return lines;
}

// A drawing surface whose pixels become the sheet's pictures.
class TSurface final : public TDrawSurface {
 public:
  using TDrawSurface::TDrawSurface;
  // The surface as a 24-bit DIB object; null when it cannot be made.
  std::unique_ptr<TDibBaseObj> Picture() const {
    // The result is judged by comparing sizes, so a block that could not be made shows up as a
    // mismatch and gives null.
    std::unique_ptr<TDibBaseObj> picture(CreateDibObject(24));
    picture->SetHandle(PackedDib());
    if (picture->Width != Width() || picture->Height != Height()) return nullptr;
    return picture;
  }
};

void Frame(HDC dc, const RECT& rect, COLORREF fill, bool filled) {
  const TScopedPen pen(dc, kNavy);
  // Without a fill the stock null brush leaves what is already drawn inside the frame visible. The
  // selection is declared after the brush so that it ends first, before the brush is deleted.
  const TOwnedBrush brush(filled ? CreateSolidBrush(fill) : 0);
  const TSelection selected(dc, filled ? brush.get() : GetStockObject(NULL_BRUSH));
  // Rectangle leaves out the right and bottom coordinates, which is why callers with inclusive
  // corners pass them enlarged.
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

// Everything outside the round badge of each cell becomes transparent.
void CutBadges(TDibBaseObj& strip, int cellWidth) {
  strip.CreateAlphaChannel();
  // Without an alpha channel the strip is left as drawn, corners included.
  if (strip.AlphaDib == nullptr) return;
  const double rx = cellWidth / 2.0, ry = strip.Height / 2.0;
  for (LONG y = 0; y < strip.Height; ++y) {
    BYTE* alpha = strip.AlphaDib->RowAddress(y);
    for (LONG x = 0; x < strip.Width; ++x) {
      // Measures from the pixel's centre to the centre of its own cell, in units of the radii. In
      // a 20 x 20 cell the corner pixel gives -0.95 twice, a sum of 1.805, and is cut; the
      // leftmost pixel of row 10 gives about 0.905 and stays.
      const double dx = (x % cellWidth + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
      alpha[x] = dx * dx + dy * dy <= 1 ? 255 : 0;
    }
  }
}

// What a sheet holds once read; the picture is drawn as the lines are read.
struct TSheet {
  std::unique_ptr<TSurface> Surface;
  // This size holds for an exercise sheet without a font line.
  WORD FontSize = 12;
  std::vector<TDibTrackRegion> Regions;
  std::vector<TDexFieldRecord> Items;
  std::vector<TPicMatchButtonRecord> Buttons;
  // Runs parallel to Buttons: entry i is the source line of button i, so both must grow together.
  std::vector<int> ButtonLines;
  std::unique_ptr<TDibBaseObj> Strip;
  WORD StripFrames = 0;
  std::vector<TQuestionItem> Questions;
};

// Reads one sheet and is then spent, as Read moves the result out. The command methods take no
// arguments: they work on the line that line_ points to, and share the sheet built so far.
class TSheetReader final {
 public:
  TSheetReader(TSheetKind kind, std::string_view source) : kind_(kind), source_(source) {}

  TSheet Read(std::string_view text) {
    for (const TSheetLine& line : SheetLines(text, source_)) {
      line_ = &line;
      // A quoted first word is passed on as an empty name, which matches no command, so "size" in
      // quotes is reported as unknown.
      Command(line.Words[0].Quoted ? "" : line.Words[0].Text);
    }
    if (!sheet_.Surface) throw TSourceError(source_, 1, "the sheet has no size line");
    // Waits until every line is read, because a font line may follow the drop-downs whose width
    // depends on it.
    for (const auto& [line, item] : combos_) CheckComboWidth(line, sheet_.Items[item]);
    return std::move(sheet_);
  }

 private:
  // Takes the number from line_, so it may be called only while a command runs; checks made
  // afterwards throw with a line number of their own.
  [[noreturn]] void Fault(const std::string& what) const { throw TSourceError(source_, line_->Number, what); }

  void Command(const std::string& name) {
    using TKinds = std::set<TSheetKind>;
    constexpr auto P = TSheetKind::Page, E = TSheetKind::Exercise, M = TSheetKind::Matcher,
                   Q = TSheetKind::Questioner;
    // For each name, the kinds of sheet that accept it and the method that handles it. A new
    // command needs only an entry here and its method; a new field name also needs its kind in the
    // table of Field.
    static const std::map<std::string, std::pair<TKinds, void (TSheetReader::*)()>> kCommands = {
        {"size", {{P, E, M, Q}, &TSheetReader::Size}},
        {"background", {{P, E, M, Q}, &TSheetReader::Background}},
        {"heading", {{P, E, M, Q}, &TSheetReader::Heading}},
        {"text", {{P, E, M, Q}, &TSheetReader::Text}},
        {"frame", {{P, E, M, Q}, &TSheetReader::FrameLine}},
        {"region", {{P, E, M, Q}, &TSheetReader::Region}},
        {"font", {{E}, &TSheetReader::Font}},
        {"edit", {{E, M, Q}, &TSheetReader::Field}},
        {"multiline", {{E, M, Q}, &TSheetReader::Field}},
        {"check", {{E, M, Q}, &TSheetReader::Field}},
        {"combo", {{E, M, Q}, &TSheetReader::Field}},
        {"target", {{M}, &TSheetReader::Field}},
        {"button", {{M, Q}, &TSheetReader::Button}},
        {"strip", {{Q}, &TSheetReader::StripLine}},
        {"question", {{Q}, &TSheetReader::Question}},
    };
    const auto found = kCommands.find(name);
    if (found == kCommands.end()) Fault("unknown line \"" + line_->Words[0].Text + "\"");
    if (!found->second.first.contains(kind_)) Fault("\"" + name + "\" has no place in this sheet");
    // Protects the other commands, whose Width, Height and Dc use the surface without testing it.
    if (name != "size" && !sheet_.Surface) Fault("the size line comes first");
    (this->*found->second.second)();
  }

  // Checks the shape of a line: the command, then the bare words, then the quoted texts. Expect(2,
  // 1, ...) accepts button 10 20 "3" but not button 10 "3" 20. It runs before the words are read
  // by index, since those reads do not check the count.
  void Expect(std::size_t numbers, std::size_t texts, const char* form) const {
    const auto& words = line_->Words;
    bool fits = words.size() == 1 + numbers + texts;
    for (std::size_t i = 1; fits && i < words.size(); ++i) fits = words[i].Quoted == (i > numbers);
    if (!fits) Fault(std::string("expected: ") + form);
  }
  int Number(std::size_t index, int low, int high) const {
    return ToInt(line_->Words[index].Text, source_, line_->Number, low, high);
  }
  COLORREF Color(std::size_t index) const {
    return ToColor(line_->Words[index].Text, source_, line_->Number);
  }
  // Four numbers from index on, inside the picture, left <= right, top <= bottom.
  RECT Rect(std::size_t index) const {
    const RECT rect{Number(index, 0, Width()), Number(index + 1, 0, Height()), Number(index + 2, 0, Width()),
                    Number(index + 3, 0, Height())};
    if (rect.right < rect.left || rect.bottom < rect.top) Fault("the rectangle is upside down");
    return rect;
  }
  const std::string& Quoted(std::size_t index) const { return line_->Words[index].Text; }
  int Width() const { return sheet_.Surface->Width(); }
  int Height() const { return sheet_.Surface->Height(); }
  HDC Dc() const { return sheet_.Surface->Dc(); }

  void Size() {
    if (sheet_.Surface) Fault("the size is given twice");
    Expect(2, 0, "size <width> <height>");
    sheet_.Surface = std::make_unique<TSurface>(Number(1, 1, kMaxSide), Number(2, 1, kMaxSide));
    // A new sheet starts white, so the background line is optional.
    VColorGradient(Dc(), RGB(255, 255, 255), RGB(255, 255, 255), 0, 0, Width(), Height());
  }
  void Background() {
    Expect(2, 0, "background <RRGGBB> <RRGGBB>");
    // The gradient covers the whole picture, so a background line wipes out whatever earlier lines
    // have drawn.
    VColorGradient(Dc(), Color(1), Color(2), 0, 0, Width(), Height());
  }
  void Heading() {
    Expect(2, 1, "heading <x> <y> \"text\"");
    const RECT box{Number(1, 0, Width()), Number(2, 0, Height()), Width(), Height()};
    DrawArialText(Dc(), box, Utf8ToUtf16(Quoted(3)), 22, true, kNavy, DT_SINGLELINE);
  }
  void Text() {
    Expect(3, 1, "text <x> <y> <width> \"text\"");
    const int x = Number(1, 0, Width());
    const RECT box{x, Number(2, 0, Height()), x + Number(3, 1, Width()), Height()};
    DrawArialText(Dc(), box, Utf8ToUtf16(Quoted(4)), 16, false, RGB(0, 0, 0), DT_WORDBREAK);
  }
  void FrameLine() {
    Expect(4, 0, "frame <left> <top> <right> <bottom>");
    const RECT rect = Rect(1);
    // The line's corners are inclusive: frame 10 10 50 30 draws its last column at 50 and its last
    // row at 30.
    Frame(Dc(), {rect.left, rect.top, rect.right + 1, rect.bottom + 1}, 0, false);
  }
  void Region() {
    Expect(4, 1, "region <left> <top> <right> <bottom> \"id\"");
    // A page keeps its regions in a list with IDs of limited size, counted in bytes. In the other
    // kinds a region is one more item among the fields, in the order of the lines.
    if (kind_ == TSheetKind::Page) {
      if (Quoted(5).size() > kDibTrackIdSize) Fault("a region ID has at most 21 characters");
      sheet_.Regions.push_back({Rect(1), Quoted(5)});
    } else {
      sheet_.Items.push_back({FIELD_KIND_HOTREGION, Rect(1), 0, Utf8ToUtf16(Quoted(5))});
    }
  }
  void Font() {
    Expect(1, 0, "font <points>");
    // The size belongs to the whole sheet, not to the fields that follow; if the line is repeated,
    // the last one counts.
    sheet_.FontSize = WORD(Number(1, 6, 72));
  }
  void Field() {
    static const std::map<std::string, BYTE> kKinds = {{"edit", FIELD_KIND_EDIT},
                                                       {"multiline", FIELD_KIND_MULTILINE},
                                                       {"check", FIELD_KIND_CHECK},
                                                       {"combo", FIELD_KIND_COMBO},
                                                       {"target", FIELD_KIND_TARGET}};
    // The lookup cannot miss: the command table sends exactly these five names here.
    const BYTE kind = kKinds.at(line_->Words[0].Text);
    const bool aligned = kind == FIELD_KIND_EDIT || kind == FIELD_KIND_MULTILINE;
    LONG flags = 0;
    // Seven words are the name, four numbers, the answer and an alignment. The last must be bare,
    // and only edit and multiline fields take it; other lines go through the usual check.
    if (aligned && line_->Words.size() == 7 && !line_->Words[6].Quoted) {
      const std::string& word = line_->Words[6].Text;
      if (word != "center" && word != "right") Fault("\"" + word + "\" is neither center nor right");
      flags = word == "center" ? FIELD_FLAG_CENTER : FIELD_FLAG_RIGHT;
    } else {
      Expect(4, 1,
             aligned ? "<kind> <left> <top> <right> <bottom> \"answer\" [center|right]"
                     : "<kind> <left> <top> <right> <bottom> \"text\"");
    }
    const RECT rect = Rect(1);
    // Noted before the item is added, when the size of the list is the index the item will get. An
    // index stays valid as the list grows, where a pointer would not.
    if (kind == FIELD_KIND_COMBO) combos_.emplace_back(line_->Number, sheet_.Items.size());
    sheet_.Items.push_back({kind, rect, flags, Utf8ToUtf16(Quoted(5))});
    // The box lies one pixel outside the field: for columns 10 to 50 its edge is drawn at 9 and
    // 51. A check field gets none.
    if (kind != FIELD_KIND_CHECK)
      Frame(Dc(), {rect.left - 1, rect.top - 1, rect.right + 2, rect.bottom + 2}, kFieldFace, true);
  }
  // A chosen answer shows whole beside the arrow button, in the font size
  // the whole sheet gives its fields.
  void CheckComboWidth(int line, const TDexFieldRecord& combo) const {
    // Both edges belong to the field, hence the one added: 100 to 199 is 100 pixels.
    const int width = combo.Rect.right - combo.Rect.left + 1;
    std::u16string_view choices = combo.Text;
    while (!choices.empty()) {
      // Backslashes separate the choices, and the last one runs to the end of the text. Grave
      // accents are removed before measuring, so they add no width.
      const std::size_t end = std::min(choices.find(u'\\'), choices.size());
      std::u16string choice(choices.substr(0, end));
      std::erase(choice, u'`');
      // A choice 60 pixels wide needs a field of at least 84.
      const int needed = ChoiceWidth(choice, sheet_.FontSize) + kComboChrome;
      if (width < needed)
        throw TSourceError(source_, line,
                           "the drop-down is " + std::to_string(width) + " pixels wide; \"" +
                               Utf16ToUtf8(choice) + "\" needs " + std::to_string(needed));
      // Drops the choice and its separator; the limit matters for the last choice, which has no
      // separator after it.
      choices.remove_prefix(std::min(end + 1, choices.size()));
    }
  }
  void Button() {
    Expect(2, 1, "button <x> <y> \"text\"");
    TPicMatchButtonRecord button;
    button.Text = Utf8ToUtf16(Quoted(3));
    button.Position = {Number(1, 0, Width()), Number(2, 0, Height())};
    sheet_.Buttons.push_back(std::move(button));
    // Kept because the text of a questioner's button can be checked only after all questions are
    // read, when line_ no longer serves.
    sheet_.ButtonLines.push_back(line_->Number);
  }
  // Round badges, one lighter than the other, frame after frame.
  void StripLine() {
    Expect(4, 0, "strip <width> <height> <frames> <RRGGBB>");
    if (sheet_.Strip) Fault("the strip is given twice");
    // The limits keep the strip within the largest sheet side: 16 frames of 256 pixels make 4096.
    const int width = Number(1, 4, 256), height = Number(2, 4, 256), frames = Number(3, 1, 16);
    const TSurface strip(width * frames, height);
    for (int frame = 0; frame < frames; ++frame) {
      // Multiplying before the whole-number division keeps the steps even: three frames are
      // lightened by 0, 20 and 40.
      const TFillAndEdge tools(strip.Dc(), ChangeColorLight(Color(4), frame * 60 / frames), kNavy);
      Ellipse(strip.Dc(), frame * width, 0, frame * width + width, height);
    }
    sheet_.Strip = strip.Picture();
    if (sheet_.Strip) CutBadges(*sheet_.Strip, width);
    sheet_.StripFrames = WORD(frames);
  }
  void Question() {
    const auto& words = line_->Words;
    // A command line has at least its name, so stepping past the first word is valid. A line with
    // the name alone passes this test and is caught by the count below.
    const bool quoted =
        std::all_of(words.begin() + 1, words.end(), [](const TWord& word) { return word.Quoted; });
    if (words.size() < 2 || !quoted) Fault("expected: question \"text\" \"answer\"...");
    TQuestionItem question;
    question.Question = Utf8ToUtf16(words[1].Text);
    // Every text after the question is an answer, in the order written.
    for (std::size_t i = 2; i < words.size(); ++i) question.Answers.push_back(Utf8ToUtf16(words[i].Text));
    sheet_.Questions.push_back(std::move(question));
  }

  TSheetKind kind_;
  std::string_view source_;
  // Points into the list of lines that Read loops over, so it is valid only during that loop.
  const TSheetLine* line_ = nullptr;
  TSheet sheet_;
  // The line and item of each drop-down, checked once the font size is known.
  std::vector<std::pair<int, std::size_t>> combos_;
};

// Every questioner button names a question, and the buttons take the strip.
void LinkQuestions(TSheet& sheet, std::string_view source) {
  for (std::size_t i = 0; i < sheet.Buttons.size(); ++i) {
    const std::u16string& text = sheet.Buttons[i].Text;
    int number = 0;
    for (char16_t c : text) {
      // Anything but a digit ends the reading, and so does a further digit once the number has
      // reached 10000, long before an int could overflow. The value -1 then fails the range test
      // below.
      if (c < u'0' || c > u'9' || number >= 10000) {
        number = -1;
        break;
      }
      number = number * 10 + (c - u'0');
    }
    // Questions are counted from 1: with three questions the texts 1 to 3 are accepted, and 0 or 4
    // is a fault of the button's line.
    if (text.empty() || number < 1 || number > int(sheet.Questions.size()))
      throw TSourceError(source, sheet.ButtonLines[i], "a questioner button names no question");
    // Without a strip line the frame count is 0.
    sheet.Buttons[i].FrameCount = sheet.StripFrames;
  }
}

}  // namespace

std::vector<BYTE> BuildSheet(TSheetKind Kind, std::string_view Text, std::string_view Source) {
  TSheet sheet = TSheetReader(Kind, Source).Read(Text);
  const std::unique_ptr<TDibBaseObj> picture = sheet.Surface->Picture();
  if (!picture) throw TSourceError(Source, 1, "the picture cannot be drawn");
  std::vector<BYTE> blob;
  switch (Kind) {
    case TSheetKind::Page:
      blob = WriteDibTrackPage(picture.get(), sheet.Regions);
      break;
    case TSheetKind::Exercise:
      blob = WriteDexFilling(picture.get(), sheet.FontSize, sheet.Items);
      break;
    case TSheetKind::Matcher:
      blob = WritePicMatcher(picture.get(), sheet.Items, sheet.Buttons);
      break;
    case TSheetKind::Questioner:
      // Must come before the writing, as it fills in the frame counts that the button records
      // carry into the blob.
      LinkQuestions(sheet, Source);
      blob = WriteQuestioner(picture.get(), sheet.Strip.get(), sheet.Items, sheet.Buttons, sheet.Questions);
      break;
  }
  // An empty blob is how failure shows for all four kinds, so one test after the switch serves
  // them all.
  if (blob.empty()) throw TSourceError(Source, 1, "a text or picture is too large for the blob");
  return blob;
}

}  // namespace contentbuild
