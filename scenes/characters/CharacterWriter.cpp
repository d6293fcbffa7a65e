/*
 * Serialises plain structs into byte arrays, field by field in a fixed order. SolidFrameDex makes
 * pictures that can serve as frames, and WriteCharacter joins gestures and their directory into
 * one file image. CharacterData separately builds the fields of a character object record. The
 * functions share no state.
 */
#include "scenes/characters/CharacterWriter.h"

#include "graphics/dib/DibObj.h"
#include "scenes/characters/CharacterFile.h"

namespace vxscene::writer {
namespace {

// A name in a 16-byte field, NUL-padded (cut to 15 letters).
void PutName(TByteWriter& out, const std::string& name) {
  for (std::size_t i = 0; i < kGestureNameSize; ++i)
    out.U8(i + 1 < kGestureNameSize && i < name.size() ? std::uint8_t(name[i]) : 0);
}

TBytes GestureBytes(const TCharacterGesture& gesture) {
  TByteWriter out;
  out.U8(gesture.LoopMode);
  PutName(out, gesture.EntryName);
  PutName(out, gesture.ExitName);
  // The count goes ahead of the frames in 16 bits, so a gesture can hold at most 65535 of them.
  out.U16(std::uint16_t(gesture.Frames.size()));
  for (const TCharacterFrame& frame : gesture.Frames)
    out.I32(frame.Duration).I32(frame.DX).I32(frame.DY).Append(frame.Dex);
  // A gesture without a wave still gets its length field, holding 0.
  out.I32(std::int32_t(gesture.Wave.size())).Append(gesture.Wave);
  return out.Bytes();
}

}  // namespace

// Both lists, idle gestures and hot regions, follow their own 16-bit count. The fields carry no
// tags, so moving one shifts the meaning of what comes after it.
TBytes CharacterData(const TCharacterFields& f) {
  TByteWriter out;
  out.SoundName(f.FileName).SoundName(f.Pose).I16(f.Boundary).U8(f.Fast).I16(f.Gravity).U8(f.Reserved);
  out.U8(f.EnableIdle).U8(f.EnableGoing).U8(f.EnableGuide).U16(std::uint16_t(f.IdleGestures.size()));
  for (const std::string& name : f.IdleGestures) out.ScriptText(name);
  out.I16(f.IdleInterval).I16(f.LeftBound).I16(f.RightBound);
  out.SoundName(f.GoLeftName).SoundName(f.GoRightName).SoundName(f.SpeakingName);
  out.I16(f.RepeatTime).SoundName(f.GuideList).I16(f.GuideInterval).U8(f.EnableRegion);
  out.U16(std::uint16_t(f.HotRegions.size()));
  for (const auto& region : f.HotRegions)
    out.I32(region.Left).I32(region.Top).I32(region.Right).I32(region.Bottom).SoundName(region.Script);
  return out.Bytes();
}

TBytes SolidFrameDex(int width, int height, std::uint8_t index, std::uint8_t alpha) {
  TDib8Bits picture;
  picture.SetSize(width, height);
  for (int i = 0; i < 256; ++i) picture.DibPal[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
  picture.Bar(0, 0, width - 1, height - 1, index);
  // The alpha plane has to exist before the next line can fill it.
  picture.CreateAlphaChannel();
  picture.AlphaDib->Bar(0, 0, width - 1, height - 1, alpha);
  return DexOf(picture);
}

// Gestures are serialised first because the header holds the total size and the directory holds
// offsets, both of which depend on their lengths.
TBytes WriteCharacter(const TCharacterDescription& character) {
  std::vector<TBytes> gestures;
  std::size_t size = kCharacterHeaderSize + character.Gestures.size() * kDirectoryEntrySize;
  for (const TCharacterGesture& gesture : character.Gestures) {
    gestures.push_back(GestureBytes(gesture));
    size += gestures.back().size();
  }
  TByteWriter out;
  for (std::size_t i = 0; i < 16; ++i) out.U8(i < sizeof kCharacterSignature ? kCharacterSignature[i] : 0);
  out.I32(character.Version);
  for (int i = 0; i < 16; ++i) out.U8(0);
  out.I32(std::int32_t(size)).I32(character.FrameWidth).I32(character.FrameHeight).I32(0);
  out.U16(std::uint16_t(character.Gestures.size()));
  // Offsets count from the start of the file. With gestures of 100 and 50 bytes, the second offset
  // is the first plus 100. The bodies must therefore be appended in directory order with nothing
  // between them.
  std::size_t offset = kCharacterHeaderSize + character.Gestures.size() * kDirectoryEntrySize;
  for (std::size_t i = 0; i < character.Gestures.size(); ++i) {
    PutName(out, character.Gestures[i].Name);
    out.I32(std::int32_t(offset)).U8(character.Gestures[i].Reversible);
    offset += gestures[i].size();
  }
  for (const TBytes& gesture : gestures) out.Append(gesture);
  return out.Bytes();
}

}  // namespace vxscene::writer
