/*
 * Turns one cell of a rows file into the typed bytes of a memo. Value splits off a form word such
 * as "file:" and looks it up in forms_, whose functions share one signature; a cell without a form
 * is plain text. Forms that name a file read it through ReadSource, which gets its path from
 * SourcePath and so stays within the content folder. Text goes through MemoText for its escapes
 * and then VietnameseBytes for the 8-bit code. Faults are thrown as TSourceError with the cell's
 * place.
 */
#include "tools/contentbuild/MemoCells.h"

#include <algorithm>
#include <array>

#include "foundation/vietnamese/VietProc.h"
#include "graphics/formats/ZlibBlock.h"
#include "platform/base/TextEncodings.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileCalls.h"
#include "platform/files/PathText.h"
#include "tabledb/files/MemoFile.h"
#include "tools/contentbuild/ContentSources.h"
#include "tools/contentbuild/SheetBuild.h"
#include "tools/contentbuild/SpokenWords.h"

namespace contentbuild {

namespace {

std::vector<BYTE> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TMemoValue TextValue(const TMemoCells&, std::string_view argument, TCellPlace place) {
  return {ODF_MEMO_TEXT, BytesOf(MemoText(argument, place))};
}

// A name ending in ".wav" after some other character.
bool IsWaveName(const std::string& path) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  return name.size() > 4 && name.ends_with(".wav");
}

TMemoValue FileValue(const TMemoCells& cells, std::string_view argument, TCellPlace place) {
  const std::string bytes = cells.ReadSource(argument, place);
  // The kind follows from the resolved path, so for a link the name of its target decides.
  const bool wave = IsWaveName(cells.SourcePath(argument, place));
  return {wave ? ODF_MEMO_WAVE : ODF_MEMO_DATAFILE, BytesOf(bytes)};
}

TMemoValue SpokenValue(const TMemoCells&, std::string_view argument, TCellPlace place) {
  if (argument.empty()) throw TSourceError(place.Source, place.Line, "say: needs words");
  try {
    // SpeakWords knows nothing of the cell, so its error is thrown again with the place.
    return {ODF_MEMO_WAVE, SpeakWords(std::string(argument))};
  } catch (const std::runtime_error& error) {
    throw TSourceError(place.Source, place.Line, error.what());
  }
}

// A picture sheet's blob, deflated as the lesson tables keep their blobs.
TMemoCells::TForm SheetForm(TSheetKind kind) {
  // The kind is captured by value because the function lives on in forms_ after SheetForm has
  // returned.
  return [kind](const TMemoCells& cells, std::string_view argument, TCellPlace place) {
    const std::vector<BYTE> blob = BuildSheet(kind, cells.ReadSource(argument, place), argument);
    std::vector<BYTE> deflated = DeflateBest(blob);
    // An empty result is taken as a failure to deflate, so no empty sheet is stored.
    if (deflated.empty())
      throw TSourceError(place.Source, place.Line, "cannot deflate \"" + std::string(argument) + "\"");
    return TMemoValue{ODF_MEMO_USERDATA, std::move(deflated)};
  };
}

// The form of a cell: a lower-case word and ":" at its start.
std::size_t FormLength(std::string_view cell) {
  const std::size_t colon = cell.find(':');
  if (colon == std::string_view::npos || colon == 0) return 0;
  const bool word = std::all_of(cell.begin(), cell.begin() + std::ptrdiff_t(colon),
                                [](char c) { return c >= 'a' && c <= 'z'; });
  return word ? colon : 0;
}

}  // namespace

TMemoCells::TMemoCells(std::string ContentFolder)
    : content_(std::move(ContentFolder)),
      forms_{{"text", TextValue},
             {"file", FileValue},
             {"say", SpokenValue},
             {"page", SheetForm(TSheetKind::Page)},
             {"exercise", SheetForm(TSheetKind::Exercise)},
             {"matcher", SheetForm(TSheetKind::Matcher)},
             {"questioner", SheetForm(TSheetKind::Questioner)}} {}

TMemoValue TMemoCells::Value(std::string_view cell, TCellPlace place) const {
  if (cell.empty()) return {};
  const std::size_t length = FormLength(cell);
  // The whole cell is text here. Text that itself starts with a lower-case word and a colon needs
  // the form written out: "note: bring a pen" is refused as an unknown form, while "text:note:
  // bring a pen" keeps everything after the first colon.
  if (length == 0) return TextValue(*this, cell, place);
  const auto form = forms_.find(cell.substr(0, length));
  if (form == forms_.end())
    throw TSourceError(place.Source, place.Line,
                       "unknown memo form \"" + std::string(cell.substr(0, length + 1)) + "\"");
  return form->second(*this, cell.substr(length + 1), place);
}

// Both sides are full paths, links resolved: a name inside the folder that
// leads out of it through a link is outside.
std::string TMemoCells::SourcePath(std::string_view path, TCellPlace place) const {
  std::string slashed(path);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  const std::string root = vxfile::FullPath(content_);
  // An empty or absolute path leaves `full` empty, so it ends in the same fault as a path that
  // leads outside.
  const std::string full = slashed.empty() || vxfile::IsAbsolutePath(slashed)
                               ? std::string()
                               : vxfile::FullPath(content_ + "/" + vxfile::NormalPath(slashed));
  const std::string inside = root.empty() || full.empty() ? std::string() : vxfile::RelativePath(full, root);
  // "." is the content folder itself, which is no file. The slash in "../" matters: a name that
  // merely begins with two dots, such as "..a", is still inside.
  if (inside.empty() || inside == "." || inside == ".." || inside.starts_with("../"))
    throw TSourceError(place.Source, place.Line,
                       "\"" + std::string(path) + "\" is no file of the content folder");
  return full;
}

std::string TMemoCells::ReadSource(std::string_view path, TCellPlace place) const {
  const std::string full = SourcePath(path, place);
  // Testing IsFile first makes a folder or a missing file end in the "cannot read" fault below.
  std::optional<std::string> text = vxfile::IsFile(full) ? ReadFileText(full, kMaxFileBytes) : std::nullopt;
  if (!text) throw TSourceError(place.Source, place.Line, "cannot read \"" + std::string(path) + "\"");
  return std::move(*text);
}

std::string MemoText(std::string_view cell, TCellPlace place) {
  std::string text;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\') {
      text += cell[i];
      continue;
    }
    // A backslash at the very end yields '\0', which matches no escape and so reaches the throw.
    // Otherwise ++i uses up the escaped character, so "\\\\n" in a cell is read in pairs from the
    // left.
    const char escaped = i + 1 < cell.size() ? cell[++i] : '\0';
    if (escaped == 'n')
      text += "\r\n";
    else if (escaped == 't')
      text += '\t';
    else if (escaped == '\\')
      text += '\\';
    else
      throw TSourceError(place.Source, place.Line,
                         "unknown escape in \"" + std::string(cell) + "\" (\\n, \\t, \\\\)");
  }
  // Escapes are resolved first, so the line ends and tabs they produce pass through the code table
  // as well.
  return VietnameseBytes(text, place);
}

std::string VietnameseBytes(std::string_view text, TCellPlace place) {
  std::string bytes;
  for (const char16_t c : Utf8ToUtf16(text)) {
    int code = 0;
    while (code < 256 && VietUnicode(BYTE(code)) != c) ++code;
    if (code == 256)
      throw TSourceError(place.Source, place.Line,
                         "\"" + std::string(text) + "\" has a character the 8-bit Vietnamese code lacks");
    bytes += char(code);
  }
  return bytes;
}

}  // namespace contentbuild
