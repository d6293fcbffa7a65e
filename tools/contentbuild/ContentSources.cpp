/*
 * Turns the course's text sources into structures for the builder and stops at the first fault
 * with a TSourceError. Two kinds of source are read: the schema, pictures and music go through
 * WordLines, which splits at blanks and drops comments, while rows go straight from NumberedLines
 * to a split at tabs, so that blanks and "#" stay in the cells. Line numbers travel with the words
 * and rows, so that later checks can still name the place. ToInt and ToColor do the range and form
 * checks for these parsers, which therefore store only values already tested.
 */
#include "tools/contentbuild/ContentSources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "tabledb/files/StructItem.h"

namespace contentbuild {

// The views point into `text`, which must outlive them. Empty lines are kept so that the numbers
// agree with the source, but a final newline opens no further line: "a\n\nb\n" gives 1 "a", 2 ""
// and 3 "b".
std::vector<std::pair<int, std::string_view>> NumberedLines(std::string_view text) {
  std::vector<std::pair<int, std::string_view>> lines;
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may have no newline; then end + 1 would lie beyond the text, and the clamp
    // leaves it empty, which ends the loop.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(number, line);
  }
  return lines;
}

int ToInt(std::string_view word, std::string_view source, int line, int low, int high) {
  int value = 0;
  // from_chars skips no blanks and takes no leading "+". It stops at the first character that does
  // not fit, so "12x" is caught by comparing `end` with the word's end, and a number too large for
  // int comes back as an error. All of these give the same fault as a value out of range.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
    throw TSourceError(source, line,
                       "\"" + std::string(word) + "\" is no number from " + std::to_string(low) + " to " +
                           std::to_string(high));
  return value;
}

COLORREF ToColor(std::string_view word, std::string_view source, int line) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
  // The length is tested as well because from_chars would accept fewer digits, such as "FFF".
  if (word.size() != 6 || error != std::errc() || end != word.data() + word.size())
    throw TSourceError(source, line, "\"" + std::string(word) + "\" is no RRGGBB colour");
  // RGB puts red in the lowest byte, so the parsed value cannot be used as it is: "FF8000" becomes
  // RGB(255, 128, 0).
  return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

namespace {

// A line of a source split at blanks; lines that begin with "#" are
// comments.
struct TLine {
  int Number = 0;
  std::vector<std::string> Words;
};

// A line without words is left out, so a TLine from here has at least one word and the parsers may
// read Words[0] unchecked. Only a "#" at the start of a line makes a comment; further on it is
// part of a word, as the pitch "C#4" needs.
std::vector<TLine> WordLines(std::string_view text) {
  std::vector<TLine> lines;
  for (const auto& [number, line] : NumberedLines(text)) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] == '#') continue;
    TLine words{number, {}};
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
      const std::size_t stop = std::min(line.find_first_of(" \t", at), line.size());
      words.Words.emplace_back(line.substr(at, stop - at));
      at = stop;
    }
    if (!words.Words.empty()) lines.push_back(std::move(words));
  }
  return lines;
}

void ExpectWords(const TLine& line, std::size_t count, std::string_view source, const char* form) {
  if (line.Words.size() != count) throw TSourceError(source, line.Number, std::string("expected: ") + form);
}

BYTE FieldType(std::string_view word, std::string_view source, int line) {
  // std::less<> lets find take the string_view without building a string first.
  static const std::map<std::string, BYTE, std::less<>> kTypes = {{"string", ODF_FT_STRING},
                                                                  {"wide", ODF_FT_WIDESTRING},
                                                                  {"byte", ODF_FT_BYTE},
                                                                  {"smallint", ODF_FT_SMALLINT},
                                                                  {"memo", ODF_FT_MEMO}};
  const auto found = kTypes.find(word);
  if (found == kTypes.end())
    throw TSourceError(source, line, "unknown field type \"" + std::string(word) + "\"");
  return found->second;
}

// Equal temperament from A4 = 440 Hz.
double PitchFrequency(std::string_view pitch, std::string_view source, int line) {
  if (pitch == "R") return 0;
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const bool sharp = pitch.size() == 3 && pitch[1] == '#';
  // The length test comes first, so an empty pitch is refused before any character is read.
  if ((pitch.size() != 2 && !sharp) || pitch[0] < 'A' || pitch[0] > 'G' || pitch.back() < '2' ||
      pitch.back() > '6')
    throw TSourceError(source, line, "\"" + std::string(pitch) + "\" is no pitch");
  const int octave = pitch.back() - '0';
  // Semitones above A4, where octaves begin at C and A is 9 semitones up: A4 gives 9 + 0 - 9 = 0
  // and so 440 Hz, C4 gives 0 + 0 - 9 = -9, about 261.6 Hz. A sharp may run over into the next
  // octave: B#4 gives 3, the same as C5.
  const int semitone = kSemitones[pitch[0] - 'A'] + (sharp ? 1 : 0) + 12 * (octave - 4) - 9;
  return 440.0 * std::pow(2.0, semitone / 12.0);
}

}  // namespace

// The message reads like a compiler's: source, line and fault, as in "schema.txt:12: unknown
// line".
TSourceError::TSourceError(std::string_view source, int line, const std::string& what)
    : std::runtime_error(std::string(source) + ":" + std::to_string(line) + ": " + what) {}

// A field line belongs to the nearest table line above it, so the order of lines matters. The
// width is held to 255 because it is stored in a BYTE.
std::vector<TTableSource> ParseSchema(std::string_view text, std::string_view source) {
  std::vector<TTableSource> tables;
  // Runs parallel to `tables`, so that a table without fields can be reported at its own line.
  std::vector<int> tableLines;
  for (const TLine& line : WordLines(text)) {
    const std::string& keyword = line.Words[0];
    if (keyword == "table") {
      tableLines.push_back(line.Number);
      if (line.Words.size() != 2 && !(line.Words.size() == 4 && line.Words[2] == "rows"))
        throw TSourceError(source, line.Number, "expected: table <file> [rows <file>]");
      tables.push_back({line.Words[1], line.Words.size() == 4 ? line.Words[3] : "", {}});
    } else if (keyword == "field") {
      ExpectWords(line, 4, source, "field <name> <type> <width>");
      if (tables.empty()) throw TSourceError(source, line.Number, "field before the first table");
      const std::string& name = line.Words[1];
      if (name.size() > 10) throw TSourceError(source, line.Number, "field names have at most 10 characters");
      const BYTE type = FieldType(line.Words[2], source, line.Number);
      const int width = ToInt(line.Words[3], source, line.Number, 1, 255);
      tables.back().Fields.push_back({name, type, static_cast<BYTE>(width), 0});
    } else {
      throw TSourceError(source, line.Number, "unknown line \"" + keyword + "\"");
    }
  }
  // Fields come after their table, so a table can be found empty only once the whole text is read.
  for (std::size_t i = 0; i < tables.size(); ++i) {
    if (tables[i].Fields.empty())
      throw TSourceError(source, tableLines[i], "table " + tables[i].FileName + " has no fields");
  }
  return tables;
}

// The first line that is not empty becomes the header, and the cell count of each later row is
// measured against it. Empty lines are passed over but still counted; a line of blanks or tabs is
// not empty and has to have the right number of cells.
TRows ParseRows(std::string_view text, std::string_view source) {
  TRows rows;
  // Places the "no header line" fault at the end of the source; it stays 0 when the text has no
  // lines.
  int last = 0;
  for (const auto& [number, line] : NumberedLines(text)) {
    last = number;
    if (line.empty()) continue;
    std::vector<std::string> cells;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string_view::npos; at = tab + 1)
      cells.emplace_back(line.substr(at, tab - at));
    // What follows the last tab is a cell even when empty: "a\t\tb" gives "a", "" and "b", and
    // "a\t" gives "a" and "". So `cells` has at least one entry, and Columns is no longer empty
    // after the header.
    cells.emplace_back(line.substr(at));
    if (rows.Columns.empty()) {
      rows.Columns = std::move(cells);
    } else if (cells.size() != rows.Columns.size()) {
      throw TSourceError(source, number,
                         "expected " + std::to_string(rows.Columns.size()) + " tab-separated cells");
    } else {
      rows.Rows.push_back(std::move(cells));
      // Rows and Lines grow together; Lines[r] is the source line of Rows[r].
      rows.Lines.push_back(number);
    }
  }
  if (rows.Columns.empty()) throw TSourceError(source, last, "no header line");
  return rows;
}

std::size_t ColumnOf(const TRows& rows, const char* name, std::string_view source) {
  // The name must match exactly, case included; of two columns with the same name the first is
  // taken.
  const auto found = std::find(rows.Columns.begin(), rows.Columns.end(), name);
  if (found == rows.Columns.end()) throw TSourceError(source, 1, std::string("no ") + name + " column");
  return std::size_t(found - rows.Columns.begin());
}

namespace {

// The words of a line from `first` on, one blank between each two.
std::string WordsFrom(const TLine& line, std::size_t first) {
  std::string text;
  for (std::size_t i = first; i < line.Words.size(); ++i) text += (i > first ? " " : "") + line.Words[i];
  return text;
}

}  // namespace

// Title and heading lines apply to the last picture read, which is why they are refused before the
// first one. A second title replaces the first, while headings add up.
std::vector<TPictureSource> ParsePictures(std::string_view text, std::string_view source) {
  std::vector<TPictureSource> pictures;
  for (const TLine& line : WordLines(text)) {
    const std::string& keyword = line.Words[0];
    if ((keyword == "title" || keyword == "heading") && pictures.empty())
      throw TSourceError(source, line.Number, keyword + " before the first picture");
    if (keyword == "title") {
      if (line.Words.size() < 2) throw TSourceError(source, line.Number, "expected: title <text>");
      pictures.back().Title = WordsFrom(line, 1);
      continue;
    }
    if (keyword == "heading") {
      if (line.Words.size() < 4) throw TSourceError(source, line.Number, "expected: heading <x> <y> <text>");
      const TPictureSource& last = pictures.back();
      // The corner must lie on the picture: at width 640, x runs from 0 to 639. The text itself is
      // not measured here.
      pictures.back().Headings.push_back({ToInt(line.Words[1], source, line.Number, 0, last.Width - 1),
                                          ToInt(line.Words[2], source, line.Number, 0, last.Height - 1),
                                          WordsFrom(line, 3)});
      continue;
    }
    if (keyword != "picture") throw TSourceError(source, line.Number, "unknown line \"" + keyword + "\"");
    ExpectWords(line, 9, source, "picture <item> <width> <height> <band> <4 colours>");
    TPictureSource picture;
    picture.Item = ToInt(line.Words[1], source, line.Number, 1, 1000);
    // The item must be one more than the pictures read so far, so item n is always at index n - 1,
    // and gaps and repeats are refused.
    if (picture.Item != static_cast<int>(pictures.size()) + 1)
      throw TSourceError(source, line.Number, "items are numbered 1, 2, 3 ... in order");
    picture.Width = ToInt(line.Words[2], source, line.Number, 1, 4096);
    picture.Height = ToInt(line.Words[3], source, line.Number, 1, 4096);
    // The band may be missing (0) or fill the whole picture (its height), so the height has to be
    // read first.
    picture.Band = ToInt(line.Words[4], source, line.Number, 0, picture.Height);
    picture.BandTop = ToColor(line.Words[5], source, line.Number);
    picture.BandBottom = ToColor(line.Words[6], source, line.Number);
    picture.BodyTop = ToColor(line.Words[7], source, line.Number);
    picture.BodyBottom = ToColor(line.Words[8], source, line.Number);
    pictures.push_back(picture);
  }
  return pictures;
}

std::vector<TPieceSource> ParseMusic(std::string_view text, std::string_view source) {
  std::vector<TPieceSource> pieces;
  for (const TLine& line : WordLines(text)) {
    // Four words at least, so that a piece has one note or more.
    if (line.Words[0] != "piece" || line.Words.size() < 4)
      throw TSourceError(source, line.Number, "expected: piece <name> <tempo> <pitch/beats>...");
    TPieceSource piece{line.Words[1], ToInt(line.Words[2], source, line.Number, 20, 400), {}};
    for (std::size_t i = 3; i < line.Words.size(); ++i) {
      const std::string& word = line.Words[i];
      const std::size_t slash = word.find('/');
      if (slash == std::string::npos)
        throw TSourceError(source, line.Number, "\"" + word + "\" is no pitch/beats");
      // "C#4/2" is cut at the slash into the pitch C#4 and 2 beats; beats are whole numbers from 1
      // to 16. A rest is written the same way, "R/1", and gets frequency 0.
      piece.Notes.push_back(
          {PitchFrequency(std::string_view(word).substr(0, slash), source, line.Number),
           double(ToInt(std::string_view(word).substr(slash + 1), source, line.Number, 1, 16))});
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace contentbuild
