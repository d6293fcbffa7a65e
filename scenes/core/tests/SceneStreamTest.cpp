/*
 * Checks how length-prefixed texts are read from a scene stream and written by its counterpart.
 * Hand-made bytes go through TSceneStream and both the text and the position afterwards are
 * compared, since a wrong position would misread whatever follows. TByteWriter is held to the same
 * byte layouts, and the last test joins the two by reading back what was written. Input that ends
 * too early has to throw ESceneFormat.
 */
#include "scenes/core/SceneStream.h"

#include <gtest/gtest.h>

#include "scenes/files/SceneWriter.h"

namespace vxscene {
namespace {

using writer::TByteWriter;
using Bytes = std::vector<std::uint8_t>;

TEST(SceneStream, TheFourTextFormsAsTheyLieOnDisk) {
  enum Form { kScript, kProcedure, kSound, kPlain };
  struct Case {
    Form form;
    Bytes bytes;
    std::string text;
    std::size_t consumed;
  } cases[] = {
      {kScript, {3, 0, 'h', 'i', 0}, "hi", 5},  // the length counts the NUL
      {kScript, {1, 0, 0}, "", 3},
      {kProcedure, {0, 0}, "", 2},  // 0 means empty
      {kProcedure, {4, 0, 'a', 'b', 'c', 0}, "abc", 6},
      {kSound, {2, 0, 'o', 'k', 0}, "ok", 5},     // n, then n + 1 bytes
      {kSound, {0, 0}, "Sound_", 2},              // nothing follows 0
      {kPlain, {3, 0, 'B', 'o', 'x'}, "Box", 5},  // no NUL
      {kPlain, {0, 0}, "", 2},
  };
  for (const Case& c : cases) {
    TSceneStream stream(c.bytes.data(), c.bytes.size());
    // Preset because SoundName leaves its argument alone when the length is 0; that row therefore
    // expects "Sound_" back. The other forms overwrite it.
    std::string text = "Sound_";
    switch (c.form) {
      case kScript:
      case kProcedure:
        text = stream.NulText();
        break;
      case kSound:
        stream.SoundName(text);
        break;
      case kPlain:
        text = stream.PlainText();
        break;
    }
    EXPECT_EQ(text, c.text) << int(c.form) << " " << c.text;
    EXPECT_EQ(stream.Position(), c.consumed) << int(c.form) << " " << c.text;
  }
}

TEST(SceneStream, TheWriterWritesTheSameForms) {
  TByteWriter out;
  out.ScriptText("hi").ProcedureText("").SoundName("ok").SoundName("").PlainText("Box");
  EXPECT_EQ(out.Bytes(), (Bytes{3, 0, 'h', 'i', 0, 0, 0, 2, 0, 'o', 'k', 0, 0, 0, 3, 0, 'B', 'o', 'x'}));
}

TEST(SceneStream, FieldsAndTextsThatRunPastTheEndThrow) {
  // The last row fails by one byte: length 2 calls for 2 + 3 = 5 bytes and 4 are there. Those 4 do
  // make a full U32, so that check skips it.
  const Bytes cases[] = {{}, {1}, {5, 0, 'a'}, {2, 0, 'o', 'k'}};
  for (const Bytes& bytes : cases) {
    TSceneStream words(bytes.data(), bytes.size());
    if (bytes.size() < 4) {
      EXPECT_THROW(words.U32(), ESceneFormat);
    }
    TSceneStream text(bytes.data(), bytes.size());
    std::string name;
    EXPECT_THROW(text.SoundName(name), ESceneFormat) << bytes.size();
  }
}

TEST(SceneStream, NamesAreKeptTo255Bytes) {
  TByteWriter out;
  out.PlainText(std::string(300, 'n')).SoundName(std::string(300, 's'));
  TSceneStream stream(out.Bytes().data(), out.Bytes().size());
  EXPECT_EQ(stream.PlainText(), std::string(255, 'n'));
  std::string name;
  ASSERT_TRUE(stream.SoundName(name));
  EXPECT_EQ(name, std::string(255, 's'));
  // Nothing is left over, so the 45 bytes cut from each name do not disturb the reading of what
  // follows.
  EXPECT_EQ(stream.Left(), 0u);
}

}  // namespace
}  // namespace vxscene
