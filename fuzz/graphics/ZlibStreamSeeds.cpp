// zlib streams deflated by the project's block writer: text, a run of one
// byte, an empty block, and a stream with bytes after its end.
#include <string>

#include "fuzz/FuzzTargets.h"
#include "graphics/formats/ZlibBlock.h"

VX_FUZZ_SEEDS(ZlibStream)() {
  const std::string text = "An apple a day keeps the doctor away. An apple a day keeps the doctor away.";
  Bytes trailing = DeflateBest(Bytes(text.begin(), text.end()));
  trailing.resize(trailing.size() + 8, 0xAB);
  return {{"text.z", DeflateBest(Bytes(text.begin(), text.end()))},
          {"run.z", DeflateBest(Bytes(4096, 7))},
          {"empty.z", DeflateBest({})},
          {"trailing.z", trailing}};
}
