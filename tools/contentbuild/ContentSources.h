// The readable sources of the course (content/): the table schema, rows of
// tables, the pictures of the picture library and the music, each parsed
// into what the builder writes. A fault names the source and its line.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"
#include "tabledb/files/TableWriter.h"

namespace contentbuild {

class TSourceError final : public std::runtime_error {
 public:
  TSourceError(std::string_view source, int line, const std::string& what);
};

// The lines of a text, numbered from 1, without their line ends.
std::vector<std::pair<int, std::string_view>> NumberedLines(std::string_view text);
// A decimal number from low to high, and an RRGGBB colour; a fault of the
// source's line otherwise.
int ToInt(std::string_view word, std::string_view source, int line, int low, int high);
COLORREF ToColor(std::string_view word, std::string_view source, int line);

struct TTableSource {
  std::string FileName;
  // The file of its rows in the content folder; empty: the table has none.
  std::string RowsFile;
  std::vector<TFieldDef> Fields;
};
std::vector<TTableSource> ParseSchema(std::string_view text, std::string_view source);

// Tab-separated: a header line of column names, then one row a line, each
// with exactly as many cells. Columns named "#..." are notes.
struct TRows {
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
  // The source line of each row.
  std::vector<int> Lines;
};
TRows ParseRows(std::string_view text, std::string_view source);
// The place of the column `name`; a fault of the source's first line when
// there is none.
std::size_t ColumnOf(const TRows& rows, const char* name, std::string_view source);

// A line of text drawn on a picture (UTF-8), its left top corner at X, Y.
struct TPictureText {
  int X = 0;
  int Y = 0;
  std::string Text;
};

struct TPictureSource {
  int Item = 0;
  int Width = 0;
  int Height = 0;
  int Band = 0;
  COLORREF BandTop = 0;
  COLORREF BandBottom = 0;
  COLORREF BodyTop = 0;
  COLORREF BodyBottom = 0;
  // Centred in the caption band.
  std::string Title;
  // Column headings on the body.
  std::vector<TPictureText> Headings;
};
// Items numbered 1, 2, 3 ... in order.
std::vector<TPictureSource> ParsePictures(std::string_view text, std::string_view source);

struct TNote {
  double Frequency = 0;  // 0: a rest
  double Beats = 0;
};
struct TPieceSource {
  std::string Name;
  int Tempo = 0;
  std::vector<TNote> Notes;
};
std::vector<TPieceSource> ParseMusic(std::string_view text, std::string_view source);

}  // namespace contentbuild
