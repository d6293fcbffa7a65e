/*
 * Turns plain scene descriptions into the bytes of a scene file. WriteScene puts down the header,
 * with its counts taken from the sizes of the lists, then the body in the order the chosen version
 * stores it, and WriteSceneFile sends the result to disk. The fields go through TByteWriter, whose
 * calls chain, so the order of calls is the file layout. The class-data functions run earlier: the
 * caller keeps their bytes in an object's ClassData, and they must be built for the scene's own
 * version, because they are appended without a check.
 */
#include "scenes/files/SceneWriter.h"

#include <cstring>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/FileBytes.h"

namespace vxscene::writer {

TByteWriter& TByteWriter::U8(std::uint8_t value) {
  bytes_.push_back(value);
  return *this;
}

// Shifting puts the low byte first whatever the machine's own byte order: 0x1234 gives 34 12.
TByteWriter& TByteWriter::U16(std::uint16_t value) {
  return U8(std::uint8_t(value)).U8(std::uint8_t(value >> 8));
}

TByteWriter& TByteWriter::U32(std::uint32_t value) {
  return U16(std::uint16_t(value)).U16(std::uint16_t(value >> 16));
}

TByteWriter& TByteWriter::Append(const TBytes& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

// "one" becomes 04 00, the three letters, 00. An empty text still takes three bytes, 01 00 00. The
// count is cut to 16 bits, so it holds only for texts of up to 65534 bytes.
TByteWriter& TByteWriter::ScriptText(const std::string& text) {
  U16(std::uint16_t(text.size() + 1));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return U8(0);
}

// An empty string is the two bytes 00 00 with no NUL after them, where ScriptText would write a
// count of 1 and the NUL.
TByteWriter& TByteWriter::ProcedureText(const std::string& text) {
  if (text.empty()) return U16(0);
  return ScriptText(text);
}

// Here the count leaves the NUL out although the NUL is written: "beep" gives 04 00, four letters,
// 00, seven bytes in all.
TByteWriter& TByteWriter::SoundName(const std::string& name) {
  U16(std::uint16_t(name.size()));
  if (name.empty()) return *this;
  bytes_.insert(bytes_.end(), name.begin(), name.end());
  return U8(0);
}

TByteWriter& TByteWriter::PlainText(const std::string& text) {
  U16(std::uint16_t(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return *this;
}

namespace {

bool IsOldVersion(std::int32_t version) { return version < SCENE_VERSION3; }

// Nine 16-bit fields and the draw mode, 19 bytes. Both record forms share this run, so a change
// here moves the fields of all versions.
void WritePlacement(TByteWriter& out, const TCommonPart& common) {
  out.I16(common.XPos).I16(common.YPos).I16(common.OriginX).I16(common.OriginY);
  out.I16(common.Width).I16(common.Height).I16(common.FlipX).I16(common.FlipY);
  out.I16(common.Opacity).U8(common.DrawMode);
}

// A version 1/2 record has the placement alone, so events, names and flags set in the description
// are dropped. Later versions put events and names before the placement and the flags after it.
void WriteCommon(TByteWriter& out, const TCommonPart& common, std::int32_t version) {
  if (IsOldVersion(version)) return WritePlacement(out, common);
  out.U16(std::uint16_t(common.Events.size()));
  for (const auto& [code, text] : common.Events) out.U8(code).ScriptText(text);
  out.PlainText(common.Name).PlainText(common.Info).PlainText(common.ParentName);
  WritePlacement(out, common);
  out.U8(common.Visible).I16(common.Level).U8(common.Collision).U8(common.Active);
  out.U8(common.CanFloat).U8(common.Sensitive).U8(common.Fixed).U8(common.Container);
  out.I32(common.Tag).I16(common.CursorIndex);
}

// The first eight fields are common to all versions. The old form ends with three flags, 19 bytes
// in all; the new one puts the two enable flags between Flip and Return and adds Speed, 23 bytes.
void WriteFloatFields(TByteWriter& out, const TFloatFields& f, std::int32_t version) {
  out.I16(f.FromX).I16(f.FromY).I16(f.DX).I16(f.DY);
  out.I16(f.RegionLeft).I16(f.RegionTop).I16(f.RegionRight).I16(f.RegionBottom);
  if (IsOldVersion(version)) {
    out.U8(f.Flip).U8(f.Return).U8(f.Random);
    return;
  }
  out.U8(f.Flip).U8(f.EnableFlipX).U8(f.EnableFlipY).U8(f.Return).U8(f.Random).I16(f.Speed);
}

// Nine bytes stand before the data, so a 10-byte picture takes 19. The lazy flag only marks the
// entry: the data is stored in place either way.
void WriteEntry(TByteWriter& out, const TBytes& bytes, std::uint8_t lazy) {
  out.I32(0).I32(std::int32_t(bytes.size())).U8(lazy).Append(bytes);
}

// The code decides what follows it. Code 32 carries a script, 254 a procedure, and a code such as
// 99 stays a single byte, its Text and Procedure ignored.
void WriteSection(TByteWriter& out, const TSectionRecord& section) {
  out.U8(section.Code);
  const bool script = (section.Code >= 1 && section.Code <= 20) || (section.Code >= 30 && section.Code <= 38);
  if (script) {
    out.ScriptText(section.Text);
  } else if (section.Code == 254) {
    const TProcedureRecord& procedure = section.Procedure;
    out.ProcedureText(procedure.Name).U16(std::uint16_t(procedure.Params.size()));
    for (const auto& [name, type] : procedure.Params) out.ProcedureText(name).U8(type);
    out.U8(procedure.ResultType).ProcedureText(procedure.Body);
  }
}

// The bytes are copied while the block is locked, since the pointer is good only until the unlock.
// The length is GlobalSize, the size of the block itself. A null block gives no bytes.
TBytes BlockBytes(HGLOBAL block) {
  if (!block) return {};
  const auto* start = static_cast<const std::uint8_t*>(GlobalLock(block));
  TBytes bytes(start, start + GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

}  // namespace

// The record grows with the version: 4 bytes in versions 1 and 2, 10 in version 3, and 11 in
// version 4, which adds Filled.
TBytes BackgroundData(const TBackgroundFields& fields, std::int32_t version) {
  TByteWriter out;
  out.U32(fields.Color);
  if (IsOldVersion(version)) return out.Bytes();
  out.I16(fields.BorderWidth).U32(fields.BorderColor);
  if (version >= SCENE_VERSION4) out.U8(fields.Filled);
  return out.Bytes();
}

// Versions 1 and 2 have no fields of this class, so the result is empty and the record ends after
// its placement.
TBytes PictureData(const TPictureFields& fields, std::int32_t version) {
  TByteWriter out;
  if (!IsOldVersion(version)) out.U8(fields.UnloadOutOfView).I16(fields.Repeat);
  return out.Bytes();
}

TBytes FloatData(const TFloatFields& fields, std::int32_t version) {
  TByteWriter out;
  WriteFloatFields(out, fields, version);
  return out.Bytes();
}

TBytes FloatShadowData(const TFloatFields& fields, const TShadowFields& shadow, std::int32_t version) {
  TByteWriter out;
  WriteFloatFields(out, fields, version);
  out.I16(shadow.ShadowX).I16(shadow.ShadowY).I16(shadow.ShadowDepth);
  return out.Bytes();
}

TBytes ObjectRecordBytes(const TObjectRecord& object, std::int32_t version) {
  TByteWriter out;
  out.U16(object.DibIndex).U8(object.TypeCode);
  WriteCommon(out, object.Common, version);
  out.Append(object.ClassData);
  return out.Bytes();
}

TBytes WriteScene(const TSceneDescription& scene) {
  TByteWriter out;
  TBytes signature(kSceneSignatureSize, 0);
  // At most 40 bytes are copied into the zeroed 41-byte field, so the signature ends with a NUL
  // even when the given text is longer.
  std::memcpy(signature.data(), scene.Signature.data(),
              std::min(scene.Signature.size(), kSceneSignatureSize - 1));
  out.Append(signature).I32(scene.Version);
  out.I32(std::int32_t(scene.Pictures.size())).I32(std::int32_t(scene.Objects.size()));
  out.I32(std::int32_t(scene.Sounds.size())).I32(std::int32_t(scene.Sections.size()));
  out.I32(scene.Width).I32(scene.Height);
  if (IsOldVersion(scene.Version)) {
    for (const TPictureRecord& picture : scene.Pictures) {
      // Only version 1 puts a size before each picture; in version 2 the images follow one another
      // with nothing between them.
      if (scene.Version == SCENE_VERSION1) out.I32(std::int32_t(picture.Bytes.size()));
      out.Append(picture.Bytes);
    }
  } else {
    out.I32(scene.ViewWidth).I32(scene.ViewHeight);
    for (const TPictureRecord& picture : scene.Pictures) WriteEntry(out, picture.Bytes, picture.Lazy);
    for (const TSoundRecord& sound : scene.Sounds) {
      out.SoundName(sound.Name);
      WriteEntry(out, sound.Wave, sound.Lazy);
    }
    for (const TSectionRecord& section : scene.Sections) WriteSection(out, section);
  }
  for (const TObjectRecord& object : scene.Objects) out.Append(ObjectRecordBytes(object, scene.Version));
  return out.Bytes();
}

bool WriteSceneFile(const TSceneDescription& scene, const std::string& path) {
  const TBytes bytes = WriteScene(scene);
  return WriteFileBytes(path, bytes.data(), bytes.size());
}

TBytes DexOf(TDibBaseObj& picture) {
  const HGLOBAL alpha = picture.GetAlphaHandle();
  // The capacity only sizes the buffer; the result is then shortened to what was really written. A
  // capacity of 0 skips the call and gives an empty image.
  const DWORD capacity = GetDEXSize(picture.Handle, alpha);
  TBytes bytes(capacity);
  const DWORD written = capacity ? SaveDibExToBuffer(bytes.data(), capacity, picture.Handle, alpha) : 0;
  bytes.resize(written);
  return bytes;
}

TBytes PackedDibOf(TDibBaseObj& picture) { return BlockBytes(picture.Handle); }

// The four bytes of toggle fields come first in version 3/4, so all later fields sit four bytes
// further on than in the old form.
TBytes ButtonData(const TButtonFields& f, std::int32_t version) {
  TByteWriter out;
  if (!IsOldVersion(version)) out.U8(f.UpDownStyle).U8(f.Downed).I16(f.GroupID);
  out.I16(f.Frames).I16(f.NormalStart).I16(f.NormalEnd).I16(f.HotStart).I16(f.HotEnd);
  out.I16(f.PressedStart).I16(f.PressedEnd).I16(f.Speed).U8(f.Recycled).I16(f.Identifier);
  return out.Bytes();
}

TBytes ListData(const TListFields& f) {
  TByteWriter out;
  out.ScriptText(f.FontName).I16(f.Size).U8(f.Bold).U8(f.Italic).U32(f.FontColor).U32(f.SelectedTextColor);
  out.U32(f.LineColor)
      .U8(f.UseDibFont)
      .I16(f.TextIndent)
      .U8(f.ShowNumbers)
      .U32(f.NumberColor)
      .U8(f.ShowLines);
  out.U8(f.BarInNumberColor).U8(f.AutoHeight).I16(f.ItemHeight).ScriptText(f.ScrollBarName);
  return out.Bytes();
}

// The version 3/4 fields go in at two places: the enable flags between Flip and Return, and the
// play range, loop count and AutoDie at the end.
TBytes MovieData(const TMovieFields& f, std::int32_t version) {
  const bool newVersion = !IsOldVersion(version);
  TByteWriter out;
  out.I16(f.DX).I16(f.DY).I16(f.RegionLeft).I16(f.RegionTop).I16(f.RegionRight).I16(f.RegionBottom);
  out.U8(f.Vertical).U8(f.Flip);
  if (newVersion) out.U8(f.EnableFlipX).U8(f.EnableFlipY);
  out.U8(f.Return).I16(f.Increasement).I16(f.MaxFrames).U8(f.WithShadow).I16(f.ShadowX).I16(f.ShadowY);
  out.I16(f.FromX).I16(f.FromY).U8(f.MoveReturn).U8(f.Random).I16(f.Speed);
  if (newVersion) out.I16(f.PlayFrom).I16(f.PlayTo).I16(f.LoopCount).U8(f.AutoDie);
  return out.Bytes();
}

TBytes ExternalData(std::int16_t id) { return TByteWriter().I16(id).Bytes(); }

// The button part comes first in the form of its version. UpDownStyle therefore appears twice in
// version 3/4, once from button and once from f, and the two may differ.
TBytes MoveButtonData(const TButtonFields& button, const TMoveButtonFields& f, std::int32_t version) {
  TByteWriter out;
  out.Append(ButtonData(button, version));
  out.I16(f.FromX).I16(f.FromY).I16(f.DX).I16(f.DY);
  out.I16(f.RegionLeft).I16(f.RegionTop).I16(f.RegionRight).I16(f.RegionBottom);
  out.U8(f.Flip).U8(f.Return).U8(f.Random).U8(f.UpDownStyle);
  out.I16(f.SyncWith).I16(f.SyncNormal).I16(f.SyncHot).I16(f.SyncPressed);
  return out.Bytes();
}

// The number of entries stands before FollowFrames, but the entries, eight bytes each, come last,
// after the play fields that only version 3/4 has.
TBytes FrameMovieData(const TFrameMovieFields& f, std::int32_t version) {
  TByteWriter out;
  out.I16(f.DX).I16(f.DY).I16(f.RegionLeft).I16(f.RegionTop).I16(f.RegionRight).I16(f.RegionBottom);
  out.U8(f.Vertical).U8(f.Flip).U8(f.Return).I16(f.FromX).I16(f.FromY).U8(f.Bounce);
  out.I16(f.MaxFrames).I16(std::int16_t(f.Entries.size())).U8(f.FollowFrames);
  if (!IsOldVersion(version)) out.I16(f.PlayFrom).I16(f.PlayTo).I16(f.LoopCount).U8(f.AutoDie);
  for (const TFrameEntry& entry : f.Entries)
    out.I16(entry.Cell).I16(entry.Duration).I16(entry.X).I16(entry.Y);
  return out.Bytes();
}

TBytes MarkerData() { return TByteWriter().I16(0).Bytes(); }

}  // namespace vxscene::writer
