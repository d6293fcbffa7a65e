// Desktop texts: Vietnamese in UTF-8 with each kind of line end, and text
// broken by each kind of invalid sequence.
#include <string_view>

#include "fuzz/FuzzTargets.h"

namespace {

vxfuzz::Bytes BytesOf(std::string_view text) { return vxfuzz::Bytes(text.begin(), text.end()); }

}  // namespace

VX_FUZZ_SEEDS(DesktopText)() {
  return {
      {"vietnamese-lines",
       BytesOf("Ti\xe1\xba\xbfng Vi\xe1\xbb\x87t\nb\xc3\xa0i h\xe1\xbb\x8d\x63\r\nh\xe1\xba\xbft\r")},
      {"emoji-and-nul", BytesOf(std::string_view("a\xf0\x9f\x98\x80\0b", 7))},
      {"broken-sequences", BytesOf("\xed\xa0\x80|\xc0\x80|\xe0\x41|\xf7\xbf\xbf\xbf|\xe1\xbb|\x80\xff")},
  };
}
