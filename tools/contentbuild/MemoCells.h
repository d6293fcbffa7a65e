// The memo cells of the rows files: a plain text, or "<form>:<argument>" for
// a value made from a source (the bytes of a file, spoken words, a blob built
// from a picture sheet). Sources lie under the content folder.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace contentbuild {

struct TMemoValue {
  BYTE Kind = 0;  // ODF_MEMO_...; the value of an empty cell has none
  std::vector<BYTE> Bytes;
};

// Where a cell stands, for the messages of its faults.
struct TCellPlace {
  std::string_view Source;
  int Line = 0;
};

class TMemoCells {
 public:
  // Makes the value of the argument of a form.
  using TForm =
      std::function<TMemoValue(const TMemoCells& cells, std::string_view argument, TCellPlace place)>;

  // The forms "text:", "file:", "say:" and the picture sheets "page:",
  // "exercise:", "matcher:" and "questioner:".
  explicit TMemoCells(std::string ContentFolder);

  // Throws TSourceError naming the place (or the sheet's own line) on a
  // fault.
  TMemoValue Value(std::string_view cell, TCellPlace place) const;

  // The full path of a file under the content folder, named from it ("\" or
  // "/"); a path that leaves it, by ".." or a symbolic link, or a file that
  // cannot be read, is a fault of the place.
  std::string SourcePath(std::string_view path, TCellPlace place) const;
  std::string ReadSource(std::string_view path, TCellPlace place) const;

 private:
  std::string content_;
  std::map<std::string, TForm, std::less<>> forms_;
};

// A plain-text cell: "\n" is CR LF, "\t" a TAB and "\\" a backslash; other
// characters are written in the 8-bit Vietnamese font code.
std::string MemoText(std::string_view cell, TCellPlace place);
// UTF-8 text in the 8-bit Vietnamese font code.
std::string VietnameseBytes(std::string_view text, TCellPlace place);

}  // namespace contentbuild
