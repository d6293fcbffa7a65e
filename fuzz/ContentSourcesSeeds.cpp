// Short sources of each kind, as the course's content folder writes them.
#include <string>

#include "FuzzSupport.h"

namespace vxfuzz {
namespace {

// Puts the parser's number in front of the text, because the fuzz target takes its first byte as
// the choice of parser.
Bytes Source(std::uint8_t parser, const std::string& text) {
  return Prefixed(parser, Bytes(text.begin(), text.end()));
}

}  // namespace

// The numbers 0 to 3 must agree with the switch in the target's Parse: 0 schema, 1 rows, 2
// pictures, 3 music. Reordering those cases would hand these texts to the wrong parser.
Seeds MakeSeeds() {
  return {
      {"schema.txt", Source(0, "# tables\ntable Words.odf rows Words.tsv\nfield WORD string 12\n"
                               "field VIETNAMESE wide 40\nfield LEVEL smallint 2\nfield NOTES memo 10\n"
                               "table Empty.odf\nfield MARK byte 1\n")},
      {"rows.tsv", Source(1, "Word\tPast\t# note\nbe\twas (were)\tth\xC3\xAC\ngo\twent\t\n")},
      {"pictures.txt", Source(2, "# items\npicture 1 32 24 6 2E5FA8 6C9BE0 E0ECFA C0D6F4\n"
                                 "picture 2 16 16 0 E0ECFA E0ECFA E0ECFA C0D6F4\n")},
      {"music.txt", Source(3, "# pieces\npiece Tune 112 C4/1 E4/1 G#4/2 R/1 C5/3\n")},
  };
}

}  // namespace vxfuzz
