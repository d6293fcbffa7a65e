/*
 * Feeds short source texts to four parsers, for table schemas, tab-separated rows, pictures and
 * music, and checks both the values they return and the exact faults they throw. A parser takes
 * the text and the name of its source, and a fault reads as that name, a line number counted from
 * 1 and a reason. FaultOf turns a thrown TSourceError into a string, so a fault can be compared
 * like a value, and ExpectFaults runs it over a table of cases. The last test gives the four
 * parsers every beginning of valid texts and of a fixed run of mixed bytes.
 */
#include "tools/contentbuild/ContentSources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tabledb/files/StructItem.h"

namespace contentbuild {
namespace {
// The program's test files are compiled as one: these names stay apart.
namespace content_sources {

// The message of the TSourceError that parsing throws; empty when none.
template <typename Parse>
std::string FaultOf(Parse parse) {
  // Only TSourceError is caught. Another exception type passes through and fails the test that
  // called.
  try {
    parse();
  } catch (const TSourceError& error) {
    return error.what();
  }
  return "";
}

struct TFaultCase {
  const char* Text;
  const char* Fault;
};

// Each text parsed as source "s" gives its fault.
template <typename Parse>
void ExpectFaults(std::initializer_list<TFaultCase> cases, Parse parse) {
  // FaultOf returns a std::string, so EXPECT_EQ compares characters and not the address in
  // c.Fault. The case's text is printed on failure to tell which entry it was.
  for (const TFaultCase& c : cases) EXPECT_EQ(FaultOf([&] { parse(c.Text, "s"); }), c.Fault) << c.Text;
}

TEST(ContentSources, SchemaGivesTablesAndFields) {
  // The text holds what the parser must pass over: a comment, a blank line, spaces around a field
  // line and a CR before the last line end. None of it may end up in a name or a width.
  const auto tables = ParseSchema(
      "# comment\n"
      "table Lesson.odf\n"
      "field UNIT string 8\n"
      "  field SOUND memo 10  \n"
      "\n"
      "table IrrVerbs.ODF rows IrrVerbs.tsv\n"
      "field Word string 24\r\n",
      "schema.txt");
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].FileName, "Lesson.odf");
  EXPECT_EQ(tables[0].RowsFile, "");
  ASSERT_EQ(tables[0].Fields.size(), 2u);
  EXPECT_EQ(tables[0].Fields[1].Name, "SOUND");
  EXPECT_EQ(tables[0].Fields[1].Type, ODF_FT_MEMO);
  EXPECT_EQ(tables[0].Fields[1].Width, 10);
  EXPECT_EQ(tables[1].RowsFile, "IrrVerbs.tsv");
  EXPECT_EQ(tables[1].Fields[0].Width, 24);
}

TEST(ContentSources, SchemaFaultsNameTheLine) {
  // ELEVENCHARS has 11 characters, one above the limit, and 256 is one above the widest field. A
  // width that is no number at all, such as x4, gets the same message as one out of range. A table
  // without fields is reported at its own table line.
  ExpectFaults(
      {
          {"field A string 4\n", "s:1: field before the first table"},
          {"table T.odf\nfield A text 4\n", "s:2: unknown field type \"text\""},
          {"table T.odf\nfield ELEVENCHARS string 4\n", "s:2: field names have at most 10 characters"},
          {"table T.odf\nfield A string 256\n", "s:2: \"256\" is no number from 1 to 255"},
          {"table T.odf\nfield A string x4\n", "s:2: \"x4\" is no number from 1 to 255"},
          {"table T.odf\nfield A string\n", "s:2: expected: field <name> <type> <width>"},
          {"table T.odf rows\n", "s:1: expected: table <file> [rows <file>]"},
          {"tables T.odf\n", "s:1: unknown line \"tables\""},
          {"table T.odf\n", "s:1: table T.odf has no fields"},
      },
      ParseSchema);
}

TEST(ContentSources, RowsAreTabSeparatedUnderAHeader) {
  // A hash sign starts no comment here, so the third column is named "# note". The tab that ends
  // the last row makes an empty third cell; without it the row would be one cell short and a
  // fault.
  const TRows rows = ParseRows("Word\tPast\t# note\r\n\ngo\twent\tđi\nlearn\tlearnt (learned)\t\n", "v.tsv");
  ASSERT_EQ(rows.Columns.size(), 3u);
  EXPECT_EQ(rows.Columns[2], "# note");
  ASSERT_EQ(rows.Rows.size(), 2u);
  EXPECT_EQ(rows.Rows[1][1], "learnt (learned)");
  EXPECT_EQ(rows.Rows[1][2], "");
  EXPECT_EQ(rows.Lines, (std::vector<int>{3, 4}));
  EXPECT_EQ(FaultOf([] { ParseRows("A\tB\nx\n", "v.tsv"); }), "v.tsv:2: expected 2 tab-separated cells");
  EXPECT_EQ(FaultOf([] { ParseRows("\n\n", "v.tsv"); }), "v.tsv:2: no header line");
}

TEST(ContentSources, PicturesAreNumberedInOrder) {
  const auto pictures = ParsePictures("picture 1 750 400 27 2E5FA8 6C9BE0 E0ECFA C0D6F4\n", "p");
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].Width, 750);
  EXPECT_EQ(pictures[0].Band, 27);
  // The source writes red first, while a COLORREF keeps red in its low byte. Taking 2E5FA8 as one
  // number would swap red and blue.
  EXPECT_EQ(pictures[0].BandTop, RGB(0x2E, 0x5F, 0xA8));
  // The limits follow from the picture's own size. A band may fill the whole height, so 10 is
  // allowed and 11 is not, while a heading's y stops at 9, the last row of a picture 10 high.
  ExpectFaults(
      {
          {"picture 2 10 10 0 000000 000000 000000 000000\n", "s:1: items are numbered 1, 2, 3 ... in order"},
          {"picture 1 10 10 11 000000 000000 000000 000000\n", "s:1: \"11\" is no number from 0 to 10"},
          {"picture 1 10 10 0 00000G 000000 000000 000000\n", "s:1: \"00000G\" is no RRGGBB colour"},
          {"picture 1 10 10 0 0000000 000000 000000 000000\n", "s:1: \"0000000\" is no RRGGBB colour"},
          {"picture 1 10 10\n", "s:1: expected: picture <item> <width> <height> <band> <4 colours>"},
          {"image 1\n", "s:1: unknown line \"image\""},
          {"title Verbs\n", "s:1: title before the first picture"},
          {"picture 1 10 10 0 000000 000000 000000 000000\nheading 3 10 Past\n",
           "s:2: \"10\" is no number from 0 to 9"},
          {"picture 1 10 10 0 000000 000000 000000 000000\nheading 3 4\n",
           "s:2: expected: heading <x> <y> <text>"},
      },
      ParsePictures);
  // Titles and headings are rebuilt from their words with one space between them, so the two
  // spaces in the title line come back as one.
  const auto titled = ParsePictures(
      "picture 1 90 40 10 000000 000000 FFFFFF FFFFFF\ntitle Irregular  verbs\n"
      "heading 4 12 Past Participle\n",
      "p");
  ASSERT_EQ(titled.size(), 1u);
  EXPECT_EQ(titled[0].Title, "Irregular verbs");
  ASSERT_EQ(titled[0].Headings.size(), 1u);
  EXPECT_EQ(titled[0].Headings[0].X, 4);
  EXPECT_EQ(titled[0].Headings[0].Y, 12);
  EXPECT_EQ(titled[0].Headings[0].Text, "Past Participle");
}

TEST(ContentSources, MusicNotesBecomeFrequencies) {
  // The expected values are those of equal temperament with A4 at 440 Hz. C4 lies nine semitones
  // lower: 440 * 2^(-9/12) is about 261.63. A2 and A6 are two octaves away, so 440 is divided or
  // multiplied by 4.
  const auto pieces = ParseMusic("piece Music1 120 A4/1 C4/2 F#4/1 R/3 A2/1 A6/1\n", "m");
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].Name, "Music1");
  EXPECT_EQ(pieces[0].Tempo, 120);
  const auto& notes = pieces[0].Notes;
  ASSERT_EQ(notes.size(), 6u);
  EXPECT_DOUBLE_EQ(notes[0].Frequency, 440.0);
  EXPECT_NEAR(notes[1].Frequency, 261.63, 0.01);
  EXPECT_DOUBLE_EQ(notes[1].Beats, 2);
  EXPECT_NEAR(notes[2].Frequency, 369.99, 0.01);
  // A rest keeps its place among the notes, with frequency 0.
  EXPECT_EQ(notes[3].Frequency, 0);
  EXPECT_DOUBLE_EQ(notes[4].Frequency, 110.0);
  EXPECT_DOUBLE_EQ(notes[5].Frequency, 1760.0);
  // Sharps are read but the flat is refused. Octave 7 is out of range, while A6 above is still
  // taken.
  ExpectFaults(
      {
          {"piece M 120 H4/1\n", "s:1: \"H4\" is no pitch"},
          {"piece M 120 C7/1\n", "s:1: \"C7\" is no pitch"},
          {"piece M 120 Cb4/1\n", "s:1: \"Cb4\" is no pitch"},
          {"piece M 120 C4\n", "s:1: \"C4\" is no pitch/beats"},
          {"piece M 120 C4/0\n", "s:1: \"0\" is no number from 1 to 16"},
          {"piece M 10 C4/1\n", "s:1: \"10\" is no number from 20 to 400"},
          {"piece M 120\n", "s:1: expected: piece <name> <tempo> <pitch/beats>..."},
      },
      ParseMusic);
}

TEST(ContentSources, CutAndGarbageSourcesFailCleanly) {
  const std::string schema = "table T.odf rows r.tsv\nfield A string 4\nfield B memo 10\n";
  const std::string pictures = "picture 1 10 10 2 000000 FFFFFF 101010 202020\n";
  const std::string music = "piece M 100 C4/1 D#4/2 R/1\n";
  std::string garbage;
  // 73 is odd, so the first 256 steps give each byte value once, among them NUL, tab, line ends
  // and bytes from 0x80 up. The pattern is fixed, so a failure repeats.
  for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<char>((i * 73 + 11) % 256));
  // The parsers return different types; wrapping each in a lambda that drops its result lets them
  // share one array.
  const std::function<void(const std::string&)> parsers[] = {
      [](const std::string& text) { ParseSchema(text, "x"); },
      [](const std::string& text) { ParsePictures(text, "x"); },
      [](const std::string& text) { ParseMusic(text, "x"); },
      [](const std::string& text) { ParseRows(text, "x"); },
  };
  // A result, or a TSourceError naming the source and a line of it; nothing
  // else may escape.
  const auto expectCleanFault = [](const std::string& fault) {
    if (fault.empty()) return;
    // The search starts at index 2, just behind "x:". For "x:12: reason" it stops at 4, where ": "
    // must follow. Ruling out npos first matters, as compare throws for a position past the end.
    const std::size_t digits = fault.find_first_not_of("0123456789", 2);
    EXPECT_TRUE(fault.starts_with("x:") && digits > 2 && digits != std::string::npos &&
                fault.compare(digits, 2, ": ") == 0)
        << fault;
  };
  for (const std::string& text : {schema, pictures, music, garbage}) {
    // The bound is inclusive, so both the empty text and the whole one are tried. Each cut goes to
    // all four parsers, which thus also meet one another's sources.
    for (std::size_t length = 0; length <= text.size(); ++length) {
      const std::string cut = text.substr(0, length);
      for (const auto& parse : parsers) expectCleanFault(FaultOf([&] { parse(cut); }));
    }
  }
  // The loop above also accepts a parse that succeeds. This demands that each parser refuses the
  // whole garbage.
  for (const auto& parse : parsers) EXPECT_NE(FaultOf([&] { parse(garbage); }), "");
}

}  // namespace content_sources
}  // namespace
}  // namespace contentbuild
