// Keyboard accent files (the code tables of Vietnamese typing) and case
// tables. The first byte picks the reader: 0 an accent file, 1 a code table
// as the resource reader takes it, 2 a case table; the rest is the bytes.
// Typing a few letters and digits then runs through the table read.
#include "foundation/vietnamese/VietProcW.h"
#include "fuzz/FuzzTargets.h"

namespace {

void Type() {
  static const WCHAR kWord[] = u"viet1 nam2";
  WCHAR out[16] = {};
  WCHAR prev = 0;
  for (const WCHAR key : kWord) {
    if (key == 0) break;
    ComposeAccent(prev, key, kWord, out);
    prev = key;
  }
  IsAccentKey('6');
}

}  // namespace

VX_FUZZ_TARGET(Accent)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  const int reader = input.Byte() % 3;
  if (reader == 0) {
    LoadAccentFile(vxfuzz::WriteTempFile("keys.vkb", input.Rest(), input.RestSize()).c_str());
  } else if (reader == 1) {
    CodeTable().Read(input.Rest(), input.RestSize(), true);
  } else {
    CaseTable().Read(input.Rest(), input.RestSize());
    WLowCase(u'Ạ');
    WUpCase(u'ạ');
  }
  Type();
  return 0;
}
