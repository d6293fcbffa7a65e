// The readable sources of the content builder: the first byte picks the
// parser (schema, rows, pictures, music, the four picture sheets, a memo
// text cell), the rest is its text. A source fault is the parsers' failure
// result.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzTargets.h"
#include "tools/contentbuild/ContentSources.h"
#include "tools/contentbuild/MemoCells.h"
#include "tools/contentbuild/SheetBuild.h"

namespace {

void Parse(std::uint8_t parser, std::string_view text) {
  using contentbuild::TSheetKind;
  switch (parser % 9) {
    case 0:
      contentbuild::ParseSchema(text, "fuzz");
      break;
    case 1:
      contentbuild::ParseRows(text, "fuzz");
      break;
    case 2:
      contentbuild::ParsePictures(text, "fuzz");
      break;
    case 3:
      contentbuild::ParseMusic(text, "fuzz");
      break;
    case 4:
      contentbuild::BuildSheet(TSheetKind::Page, text, "fuzz");
      break;
    case 5:
      contentbuild::BuildSheet(TSheetKind::Exercise, text, "fuzz");
      break;
    case 6:
      contentbuild::BuildSheet(TSheetKind::Matcher, text, "fuzz");
      break;
    case 7:
      contentbuild::BuildSheet(TSheetKind::Questioner, text, "fuzz");
      break;
    default:
      contentbuild::MemoText(text, {"fuzz", 1});
      break;
  }
}

}  // namespace

VX_FUZZ_TARGET(ContentSources)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  const std::uint8_t parser = input.Byte();
  try {
    Parse(parser, {reinterpret_cast<const char*>(input.Rest()), input.RestSize()});
  } catch (const contentbuild::TSourceError&) {
  }
  return 0;
}
