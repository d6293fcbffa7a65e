// Writes scene files in the exact byte layouts the scene reader takes, from
// plain descriptions. For tests, benchmarks and the content builder only:
// the system itself never writes scenes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scenes/files/SceneFile.h"

class TDibBaseObj;

namespace vxscene::writer {

using TBytes = std::vector<std::uint8_t>;

// Little-endian fields and the four text forms of scene records.
class TByteWriter final {
 public:
  TByteWriter& U8(std::uint8_t value);
  TByteWriter& U16(std::uint16_t value);
  TByteWriter& U32(std::uint32_t value);
  TByteWriter& I16(std::int16_t value) { return U16(std::uint16_t(value)); }
  TByteWriter& I32(std::int32_t value) { return U32(std::uint32_t(value)); }
  TByteWriter& Append(const TBytes& bytes);
  // u16 length counting the closing NUL, the text, the NUL (scripts).
  TByteWriter& ScriptText(const std::string& text);
  // u16 length, 0 for an empty text, else counting the closing NUL
  // (procedure strings).
  TByteWriter& ProcedureText(const std::string& text);
  // u16 n, then the n bytes and a NUL; nothing more for an empty name.
  TByteWriter& SoundName(const std::string& name);
  // u16 length, then the bytes without a NUL (object Name, Info, Parent).
  TByteWriter& PlainText(const std::string& text);
  const TBytes& Bytes() const { return bytes_; }

 private:
  TBytes bytes_;
};

// The common part of an object record. Events are written in version 3/4
// records only.
struct TCommonPart {
  std::vector<std::pair<std::uint8_t, std::string>> Events;
  std::string Name = "Noname", Info, ParentName;
  std::int16_t XPos = 0, YPos = 0, OriginX = 0, OriginY = 0, Width = 0, Height = 0;
  std::int16_t FlipX = 1, FlipY = 1, Opacity = 100;
  std::uint8_t DrawMode = 1;
  std::uint8_t Visible = 1;
  std::int16_t Level = 0;
  std::uint8_t Collision = 0, Active = 1, CanFloat = 0, Sensitive = 0, Fixed = 0, Container = 0;
  std::int32_t Tag = 0;
  std::int16_t CursorIndex = 1;
};

struct TObjectRecord {
  std::uint16_t DibIndex = 0xFFFF;
  std::uint8_t TypeCode = 0;
  TCommonPart Common;
  TBytes ClassData;  // the class's own fields, after the common part
};

// Class fields of the picture objects, by file version.
struct TBackgroundFields {
  std::uint32_t Color = 0;
  std::int16_t BorderWidth = 0;
  std::uint32_t BorderColor = 0xFFFFFF;
  std::uint8_t Filled = 1;
};
struct TPictureFields {
  std::uint8_t UnloadOutOfView = 0;
  std::int16_t Repeat = 1;
};
struct TFloatFields {
  std::int16_t FromX = 0, FromY = 0, DX = 1, DY = 1;
  std::int16_t RegionLeft = 0, RegionTop = 0, RegionRight = 0, RegionBottom = 0;
  std::uint8_t Flip = 0, EnableFlipX = 1, EnableFlipY = 1, Return = 1, Random = 0;
  std::int16_t Speed = 1;
};
struct TShadowFields {
  std::int16_t ShadowX = 5, ShadowY = 5, ShadowDepth = 50;
};
TBytes BackgroundData(const TBackgroundFields& fields, std::int32_t version);
TBytes PictureData(const TPictureFields& fields, std::int32_t version);
TBytes FloatData(const TFloatFields& fields, std::int32_t version);
TBytes FloatShadowData(const TFloatFields& fields, const TShadowFields& shadow, std::int32_t version);

// Class fields of the buttons (version 3/4 adds the toggle fields in front),
// the movies, the frame-list movies and the host-drawn objects.
struct TButtonFields {
  std::uint8_t UpDownStyle = 0, Downed = 0;
  std::int16_t GroupID = 0, Frames = 4;
  std::int16_t NormalStart = 1, NormalEnd = 1, HotStart = 2, HotEnd = 2, PressedStart = 3, PressedEnd = 3,
               Speed = 1;
  std::uint8_t Recycled = 0;
  std::int16_t Identifier = 0;
};
struct TMoveButtonFields {
  std::int16_t FromX = 0, FromY = 0, DX = 0, DY = 0;
  std::int16_t RegionLeft = 0, RegionTop = 0, RegionRight = 0, RegionBottom = 0;
  std::uint8_t Flip = 0, Return = 1, Random = 0, UpDownStyle = 0;
  std::int16_t SyncWith = -1, SyncNormal = 0, SyncHot = 0, SyncPressed = 0;
};
struct TMovieFields {
  std::int16_t DX = 0, DY = 0, RegionLeft = 0, RegionTop = 0, RegionRight = 320, RegionBottom = 200;
  std::uint8_t Vertical = 0, Flip = 0, EnableFlipX = 1, EnableFlipY = 1, Return = 0;
  std::int16_t Increasement = 1, MaxFrames = 4;
  std::uint8_t WithShadow = 0;
  std::int16_t ShadowX = 5, ShadowY = 5, FromX = 0, FromY = 0;
  std::uint8_t MoveReturn = 1, Random = 0;
  std::int16_t Speed = 1, PlayFrom = 1, PlayTo = 4, LoopCount = 0;
  std::uint8_t AutoDie = 0;
};
struct TFrameEntry {
  std::int16_t Cell = 1, Duration = 1, X = 0, Y = 0;
};
struct TFrameMovieFields {
  std::int16_t DX = 0, DY = 0, RegionLeft = 0, RegionTop = 0, RegionRight = 320, RegionBottom = 200;
  std::uint8_t Vertical = 0, Flip = 0, Return = 1;
  std::int16_t FromX = 0, FromY = 0;
  std::uint8_t Bounce = 1;
  std::int16_t MaxFrames = 1;
  std::uint8_t FollowFrames = 1;
  std::int16_t PlayFrom = 1, PlayTo = 1, LoopCount = 0;
  std::uint8_t AutoDie = 0;
  std::vector<TFrameEntry> Entries;
};
TBytes ButtonData(const TButtonFields& fields, std::int32_t version);
TBytes MoveButtonData(const TButtonFields& button, const TMoveButtonFields& fields, std::int32_t version);
TBytes MovieData(const TMovieFields& fields, std::int32_t version);
TBytes FrameMovieData(const TFrameMovieFields& fields, std::int32_t version);
// Both versions: the id. A marker (version 3/4 only): one reserved i16.
TBytes ExternalData(std::int16_t id);
TBytes MarkerData();

// Class fields of a scene list (version 3/4 files); the two names are
// stored with a length that counts their closing NUL.
struct TListFields {
  std::string FontName = "Times New Roman";
  std::int16_t Size = 14;
  std::uint8_t Bold = 1, Italic = 0;
  std::uint32_t FontColor = 0, SelectedTextColor = 0xFFFFFF, LineColor = 0xC00000;
  std::uint8_t UseDibFont = 0;
  std::int16_t TextIndent = 30;
  std::uint8_t ShowNumbers = 1;
  std::uint32_t NumberColor = 0x000080;
  std::uint8_t ShowLines = 1, BarInNumberColor = 0, AutoHeight = 1;
  std::int16_t ItemHeight = 20;
  std::string ScrollBarName;
};
TBytes ListData(const TListFields& fields);

// A picture: a DEX image (versions 2 to 4) or a packed 8-bit DIB (version 1).
struct TPictureRecord {
  TBytes Bytes;
  std::uint8_t Lazy = 0;
};
struct TSoundRecord {
  std::string Name;  // empty: none stored
  TBytes Wave;       // a whole wave file image
  std::uint8_t Lazy = 0;
};
struct TProcedureRecord {
  std::string Name;
  std::vector<std::pair<std::string, std::uint8_t>> Params;
  std::uint8_t ResultType = 0;
  std::string Body;
};
// A script section (codes 1..20, 30..38), a procedure (code 254) or any
// other code, which carries nothing.
struct TSectionRecord {
  std::uint8_t Code = 0;
  std::string Text;
  TProcedureRecord Procedure;
};

struct TSceneDescription {
  std::string Signature = kSceneSignatures[0];
  std::int32_t Version = SCENE_VERSION4;
  std::int32_t Width = 320, Height = 240;
  std::int32_t ViewWidth = 320, ViewHeight = 240;
  std::vector<TPictureRecord> Pictures;
  std::vector<TSoundRecord> Sounds;
  std::vector<TSectionRecord> Sections;
  std::vector<TObjectRecord> Objects;
};

TBytes WriteScene(const TSceneDescription& scene);
// One object record as a scene file (or a group's member list) holds it.
TBytes ObjectRecordBytes(const TObjectRecord& object, std::int32_t version);
bool WriteSceneFile(const TSceneDescription& scene, const std::string& path);

// The DEX image of a picture (with its alpha plane); empty for an empty one.
TBytes DexOf(TDibBaseObj& picture);
// The packed DIB of an 8-bit picture, as version 1 stores it.
TBytes PackedDibOf(TDibBaseObj& picture);

}  // namespace vxscene::writer
