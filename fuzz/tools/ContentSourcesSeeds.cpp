// Short sources of each kind, as the course's content folder writes them.
#include <string>

#include "fuzz/FuzzTargets.h"

namespace vxfuzz {
namespace {

// The fuzz target takes the first byte modulo 9 to pick the parser, so the number in front of each
// text must match the case in Parse for that kind of source; reordering the cases would send these
// seeds to the wrong parsers.
Bytes Source(std::uint8_t parser, const std::string& text) {
  // The range ends at the string's length, so no terminating zero becomes part of the source.
  return Prefixed(parser, Bytes(text.begin(), text.end()));
}

}  // namespace
}  // namespace vxfuzz

VX_FUZZ_SEEDS(ContentSources)() {
  // The memo's \\n reaches the parser as a backslash and an n, while \n in the other texts is a
  // real line end. A hex escape takes in every hex digit after it, so \xA0 may be followed by an i
  // but not directly by a letter from a to f.
  return {
      {"schema.txt", Source(0,
                            "# tables\ntable Words.odf rows Words.tsv\nfield WORD string 12\n"
                            "field VIETNAMESE wide 40\nfield LEVEL smallint 2\nfield NOTES memo 10\n"
                            "table Empty.odf\nfield MARK byte 1\n")},
      {"rows.tsv", Source(1, "Word\tPast\t# note\nbe\twas (were)\tth\xC3\xAC\ngo\twent\t\n")},
      {"pictures.txt", Source(2,
                              "# items\npicture 1 32 24 6 2E5FA8 6C9BE0 E0ECFA C0D6F4\n"
                              "picture 2 16 16 0 E0ECFA E0ECFA E0ECFA C0D6F4\n")},
      {"music.txt", Source(3, "# pieces\npiece Tune 112 C4/1 E4/1 G#4/2 R/1 C5/3\n")},
      {"page.txt",
       Source(4,
              "size 60 40\nbackground F4F8FC D8E6F6\nheading 2 2 \"Wish\"\n"
              "text 2 20 50 \"I wish \"\"you\"\" had\"\nframe 1 1 58 38\nregion 0 0 30 20 \"a\"\n")},
      {"exercise.txt", Source(5,
                              "size 60 40\nfont 14\nedit 1 1 20 10 \"went\\has gone\" center\n"
                              "multiline 1 12 50 20 \"a\" right\ncheck 1 22 8 29 \"T2\"\n"
                              "combo 10 22 50 30 \"is\\`are\"\nregion 52 30 59 39 \"x\"\n")},
      {"matcher.txt", Source(6, "size 60 40\ntarget 1 1 20 10 \"jeans\"\nbutton 30 20 \"jeans\"\n")},
      {"questioner.txt", Source(7,
                                "size 60 40\nstrip 8 8 2 3070C0\nquestion \"Who?\" \"Lan\"\n"
                                "button 5 5 \"1\"\n")},
      {"memo.txt", Source(8, "1, 2\\n3\\tB\xC3\xA0i\\\\")},
  };
}
