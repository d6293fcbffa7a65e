/*
 * Reads a scene file into a TDibAnimator. LoadSceneFile takes the whole file into memory and
 * ReadSceneImage checks the signature, reads the header, empties the scene and picks the old or
 * the new body reader by version. Pictures come before objects in both layouts, since an object
 * record refers to its picture by index. Damage found on the way is thrown as ESceneFormat and
 * caught in ReadSceneImage, which empties the scene again and records the guard that refused it.
 * Counts are checked against the bytes left before their records are read.
 */
#include "scenes/files/SceneFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileNames.h"
#include "platform/files/Streams.h"
#include "platform/vcl/core/SysUtils.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/ObjectClasses.h"
#include "scenes/core/SceneStream.h"

namespace vxscene {

// \xA9 is a single byte in the file, not UTF-8, and the space after it ends the escape. The texts
// are compared byte for byte, so they must not be edited.
const char* const kSceneSignatures[3] = {
    "QRDA Copyright \xA9 Quorvelant Company",
    "RLAD Copyright Hollivar Computer Center",
    "WPNSOFT Animation",
};

namespace {

// The numbers that follow the signature, in file order. Counts are kept as read and may be
// negative until Count is applied.
struct THeader {
  std::int32_t Version;
  std::int32_t PictureCount;
  std::int32_t ObjectCount;
  std::int32_t SoundCount;
  std::uint16_t SectionCount;
};

}  // namespace

bool IsSceneImage(const std::uint8_t* bytes, std::size_t size) {
  if (size < kSceneHeaderSize) return false;
  // The search stays inside the signature field, so a field without a NUL is refused and not read
  // past. Bytes after the NUL are not compared.
  const void* nul = std::memchr(bytes, 0, kSceneSignatureSize);
  if (!nul) return false;
  const std::size_t length = std::size_t(static_cast<const std::uint8_t*>(nul) - bytes);
  for (const char* signature : kSceneSignatures)
    if (std::strlen(signature) == length && std::memcmp(signature, bytes, length) == 0) return true;
  return false;
}

namespace {

// A negative count means no records; the checks and loops after it rely on that.
std::int32_t Count(std::int32_t value) { return value < 0 ? 0 : value; }

// The back buffer is made at the view size: a size beyond what any screen
// shows is a damaged file, not a reason to reserve gigabytes.
bool ViewSizeFits(const TDibAnimator& scene) {
  return scene.ViewWidth() >= 0 && scene.ViewWidth() <= kMaxViewSide && scene.ViewHeight() >= 0 &&
         scene.ViewHeight() <= kMaxViewSide;
}

void CheckViewSize(const TDibAnimator& scene) {
  if (!ViewSizeFits(scene))
    throw ESceneFormat("view size beyond " + std::to_string(kMaxViewSide), TSceneGuard::ViewSize);
}

// A count of records that each take at least minimum bytes cannot exceed
// what is left of the file.
void CheckCount(const TSceneStream& stream, std::int32_t count, std::size_t minimum, const char* what) {
  // Dividing what is left avoids an overflow that multiplying the count could cause: with 100
  // bytes left and a minimum of 11, a count of 9 passes and 10 is refused.
  if (std::size_t(count) > stream.Left() / minimum)
    throw ESceneFormat(std::string(what) + " count " + std::to_string(count) + " exceeds the file",
                       TSceneGuard::Count);
}

// Null for an index without an entry, and also for a lazy entry whose picture has not been loaded.
TDibBaseObj* PictureAt(TDibAnimator& scene, int index) {
  TDibEntry* entry = scene.GetDibEntry(index);
  return entry ? entry->Dib.get() : nullptr;
}

void AddPicture(TDibAnimator& scene, std::unique_ptr<TDibBaseObj> dib) {
  auto* entry = new TDibEntry(&scene);
  entry->Dib = std::move(dib);
  scene.AddDibEntry(entry);
}

// Version 1: byte count, then a packed 8-bit DIB.
void ReadVersion1Picture(TDibAnimator& scene, TSceneStream& stream) {
  const std::int32_t size = stream.I32();
  // Must come before the cast to size_t, which would turn -1 into an enormous length.
  if (size < 0) throw ESceneFormat("negative picture size", TSceneGuard::NegativeSize);
  const std::uint8_t* bytes = stream.Bytes(std::size_t(size));
  auto dib = std::make_unique<TDib8Bits>();
  // An empty picture or a failed allocation still adds an entry without pixels, so the pictures
  // after it keep the index that object records use.
  if (const HGLOBAL block = size > 0 ? GlobalAlloc(GMEM_FIXED, SIZE_T(size)) : 0) {
    std::memcpy(GlobalLock(block), bytes, std::size_t(size));
    GlobalUnlock(block);
    dib->SetHandle(block);
  }
  AddPicture(scene, std::move(dib));
}

// Version 2: a DEX image stream, whose length only its own header tells.
void ReadVersion2Picture(TDibAnimator& scene, TSceneStream& stream) {
  // Asking for zero bytes gives the current address without moving the stream.
  const std::uint8_t* start = stream.Bytes(0);
  const std::uint8_t* pointer = start;
  SIZE_T length = stream.Left();
  HGLOBAL color = 0, alpha = 0;
  // The loader moves pointer past what it has read; the distance from start is then the image's
  // length, which the stream skips to reach the next picture.
  const DWORD bitCount = LoadDibExFromBuffer(pointer, length, color, alpha);
  if (bitCount == 0) throw ESceneFormat("picture is no DEX image", TSceneGuard::Picture);
  stream.Skip(std::size_t(pointer - start));
  AddPicture(scene, std::unique_ptr<TDibBaseObj>(MakeDibObject(bitCount, color, alpha)));
}

std::string RecordName(std::int32_t number) {
  char text[16];
  // 7 becomes "007" and 1000 stays "1000"; 16 bytes hold the longest 32-bit number with its NUL.
  std::snprintf(text, sizeof text, "%03d", number);
  return text;
}

// An object record's head: picture index u16, type code u8.
struct TRecordHead {
  std::uint16_t DibIndex;
  BYTE TypeCode;
  const TObjectClass& Class;
};

TRecordHead ReadRecordHead(TSceneStream& stream) {
  const std::uint16_t dibIndex = stream.U16();
  const BYTE typeCode = stream.U8();
  const TObjectClass* objectClass = FindObjectClass(typeCode);
  // The head carries no record length, so a record of unknown type cannot be skipped and the whole
  // file is refused.
  if (!objectClass)
    throw ESceneFormat("object type " + std::to_string(typeCode) + " names no class",
                       TSceneGuard::ObjectType);
  return {dibIndex, typeCode, *objectClass};
}

void AppendObject(TDibAnimator& scene, TAnimateObj* object, std::int16_t dibId) {
  if (!object) return;
  object->DibID = dibId;
  object->SetAnimator(&scene);
  scene.Add(object);
}

void ReadOldBody(TDibAnimator& scene, TSceneStream& stream, const THeader& header) {
  const std::int32_t pictures = Count(header.PictureCount);
  CheckCount(stream, pictures, 4, "picture");
  for (std::int32_t i = 0; i < pictures; ++i) {
    if (header.Version == SCENE_VERSION1)
      ReadVersion1Picture(scene, stream);
    else
      ReadVersion2Picture(scene, stream);
  }
  const std::int32_t objects = Count(header.ObjectCount);
  // Three bytes is the head alone: a 16-bit picture index and a type byte.
  CheckCount(stream, objects, 3, "object");
  for (std::int32_t i = 0; i < objects; ++i) {
    const TRecordHead head = ReadRecordHead(stream);
    if (!head.Class.ReadOld)
      throw ESceneFormat("object type " + std::to_string(head.TypeCode) + " is not in old versions",
                         TSceneGuard::ObjectType);
    TAnimateObj* object = head.Class.ReadOld(scene, stream, header.Version, PictureAt(scene, head.DibIndex));
    // Old records carry no name, so the object is named after its place in the file. A record that
    // gives no object still uses up its number: if the second gives none, the names run 001, 003.
    if (object) object->Name = RecordName(i + 1);
    AppendObject(scene, object, std::int16_t(head.DibIndex));
  }
}

void Progress(TDibAnimator& scene, int total, int done) {
  if (scene.Host()) scene.Host()->Progress(scene, total, done);
}

// An entry head: file position (ignored: the reader records its own), byte
// count, lazy flag; then the bytes.
struct TEntryHead {
  std::int32_t Position;
  std::int32_t Size;
  BYTE Lazy;
  const std::uint8_t* Bytes;
};

// Two 32-bit numbers and the lazy flag: 4 + 4 + 1 bytes.
constexpr std::size_t kPictureEntryHead = 9;

TEntryHead ReadEntryHead(TSceneStream& stream) {
  // The stored position is not used but must be read, or the size after it would be taken from the
  // wrong place.
  stream.I32();
  TEntryHead head{};
  head.Size = stream.I32();
  head.Lazy = stream.U8();
  if (head.Size < 0) throw ESceneFormat("negative entry size", TSceneGuard::NegativeSize);
  // Taken after the head, so it marks the first data byte, where a lazy entry's data can be found
  // later.
  head.Position = std::int32_t(stream.Position());
  head.Bytes = stream.Bytes(std::size_t(head.Size));
  return head;
}

void ReadPictures(TDibAnimator& scene, TSceneStream& stream, std::int32_t count, int total) {
  for (std::int32_t i = 0; i < count; ++i) {
    const TEntryHead head = ReadEntryHead(stream);
    auto* entry = new TDibEntry(&scene);
    entry->FilePosition = head.Position;
    entry->Size = head.Size;
    entry->Lazy = head.Lazy;
    // A lazy picture keeps only its position and size; ReadEntryHead has already moved past its
    // bytes, so the next entry lines up either way.
    if (!head.Lazy) entry->Dib.reset(DibObjectFromBuffer(head.Bytes, SIZE_T(head.Size)));
    scene.AddDibEntry(entry);
    Progress(scene, total, i + 1);
  }
}

void ReadSounds(TDibAnimator& scene, TSceneStream& stream, std::int32_t count) {
  // Nine of the 11 bytes are the entry head, which leaves at least 2 for the name.
  CheckCount(stream, count, 11, "sound");
  for (std::int32_t i = 0; i < count; ++i) {
    auto entry = std::make_unique<TSoundEntry>(&scene);
    stream.SoundName(entry->Name);
    const TEntryHead head = ReadEntryHead(stream);
    entry->FilePosition = head.Position;
    entry->Size = head.Size;
    entry->Lazy = head.Lazy;
    if (!head.Lazy && head.Size > 0) {
      entry->Data = GlobalAlloc(GMEM_MOVEABLE, SIZE_T(head.Size));
      // If the allocation fails, the entry is still added without data, so later sounds keep their
      // index.
      if (entry->Data) {
        std::memcpy(GlobalLock(entry->Data), head.Bytes, std::size_t(head.Size));
        GlobalUnlock(entry->Data);
      }
    }
    scene.AddSoundEntry(entry.release());
  }
}

std::unique_ptr<TProcedureInfo> ReadProcedure(TSceneStream& stream) {
  auto procedure = std::make_unique<TProcedureInfo>();
  // The whole name is read before it is cut, so an overlong name does not throw off the fields
  // after it.
  procedure->Name = stream.NulText().substr(0, kMaxNameLength);
  const std::uint16_t count = stream.U16();
  CheckCount(stream, count, 3, "parameter");
  for (std::uint16_t i = 0; i < count; ++i) {
    TProcedureParam param;
    param.Name = stream.NulText().substr(0, kMaxNameLength);
    param.ValueType = stream.U8();
    procedure->Params.push_back(std::move(param));
  }
  procedure->ResultType = stream.U8();
  procedure->Body.Text = stream.NulText();
  return procedure;
}

bool IsScriptCode(int code) {
  // Two separate ranges hold script text: codes from 1 to twice the polled key count, and those
  // from SEV_MAINPROC to the last scene script code.
  return (code >= 1 && code <= 2 * kPolledKeyCount) || (code >= SEV_MAINPROC && code <= kLastSceneScriptCode);
}

void ReadSections(TDibAnimator& scene, TSceneStream& stream, std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i) {
    const BYTE code = stream.U8();
    if (IsScriptCode(code)) {
      auto script = std::make_unique<TScript>();
      script->Text = stream.NulText();
      scene.SetSceneScript(code, std::move(script));  // a later section replaces an earlier one
    } else if (code == SCENE_PROCEDURE) {
      scene.AddProcedure(ReadProcedure(stream));
    }
  }
}

void ReadNewBody(TDibAnimator& scene, TSceneStream& stream, const THeader& header) {
  // Replaces the view size that ReadSceneImage set from the scene size; it is checked before
  // pictures are read.
  scene.SetViewWidth(stream.I32());
  scene.SetViewHeight(stream.I32());
  CheckViewSize(scene);
  const std::int32_t pictures = Count(header.PictureCount);
  CheckCount(stream, pictures, kPictureEntryHead, "picture");
  // The two extra steps stand for the sounds and for the sections with the objects. With 3
  // pictures the total is 5: 0 at the start, 1 to 3 for the pictures, 4 after the sounds and 5 at
  // the end.
  const int total = pictures + 2;
  Progress(scene, total, 0);
  ReadPictures(scene, stream, pictures, total);
  ReadSounds(scene, stream, Count(header.SoundCount));
  Progress(scene, total, pictures + 1);
  ReadSections(scene, stream, header.SectionCount);
  const std::int32_t objects = Count(header.ObjectCount);
  CheckCount(stream, objects, 3, "object");
  for (std::int32_t i = 0; i < objects; ++i) {
    TAnimateObj* object = ReadObjectRecord(scene, stream, header.Version);
    // ReadObjectRecord has already set DibID, so passing it back in keeps it unchanged.
    if (object) AppendObject(scene, object, object->DibID);
  }
  Progress(scene, total, pictures + 2);
}

}  // namespace

TAnimateObj* ReadObjectRecord(TDibAnimator& scene, TSceneStream& stream, std::int32_t version) {
  const TRecordHead head = ReadRecordHead(stream);
  // Classes that take no picture get null, yet the index is still stored in DibID below; as a
  // signed 16-bit value, 65535 becomes -1.
  TDibBaseObj* picture = head.Class.TakesPicture ? PictureAt(scene, head.DibIndex) : nullptr;
  TAnimateObj* object = head.Class.Read(scene, stream, version, picture);
  if (object) object->DibID = std::int16_t(head.DibIndex);
  return object;
}

bool ReadSceneImage(TDibAnimator& scene, const std::uint8_t* bytes, std::size_t size) {
  // Drops the refusal of an earlier load, so that it is not mistaken for the result of this one.
  TRefusal<TSceneGuard>::Clear();
  if (!IsSceneImage(bytes, size)) return Refuse(TSceneGuard::Signature);
  TSceneStream stream(bytes, size);
  stream.Skip(kSceneSignatureSize);
  THeader header{};
  header.Version = stream.I32();
  header.PictureCount = stream.I32();
  header.ObjectCount = stream.I32();
  header.SoundCount = stream.I32();
  // Read as 32 bits to keep the stream in step, but only the low 16 count: 65537 gives 1.
  header.SectionCount = std::uint16_t(stream.U32());
  // The old scene is gone from here on, even if the load fails; a wrong signature returns before
  // this point and leaves it alone.
  scene.Clear();
  scene.ResetState();
  bool read = false;
  try {
    const std::int32_t width = stream.I32();
    const std::int32_t height = stream.I32();
    scene.SetSceneSize(width, height);
    // The view starts as the whole scene. Versions 1 and 2 keep that; the new body reads its own
    // view size.
    scene.SetViewWidth(width);
    scene.SetViewHeight(height);
    if (header.Version == SCENE_VERSION1 || header.Version == SCENE_VERSION2) {
      CheckViewSize(scene);  // the view is the whole scene
      ReadOldBody(scene, stream, header);
      read = true;
    } else if (header.Version == SCENE_VERSION3 || header.Version == SCENE_VERSION4) {
      ReadNewBody(scene, stream, header);
      read = true;
    } else {
      Refuse(TSceneGuard::Version);
    }
  } catch (const ESceneFormat& refused) {
    // Drops the pictures and objects added before the damage was found, so no half-read scene
    // remains.
    scene.Clear();
    read = Refuse(refused.Guard);
  }
  // Runs after failures too: an oversized view may still be set then, and the clamp keeps what
  // reaches SetViewSize between 0 and kMaxViewSide.
  if (!ViewSizeFits(scene)) read = false;
  scene.SetViewSize(std::clamp(scene.ViewWidth(), 0, kMaxViewSide),
                    std::clamp(scene.ViewHeight(), 0, kMaxViewSide));
  return read;
}

bool LoadSceneFile(TDibAnimator& scene, const std::string& path) {
  const std::optional<std::vector<BYTE>> bytes = ReadFileBytes(path, kMaxFileBytes);
  if (!bytes) return Refuse(TSceneGuard::Open);
  // Checked here as well as in ReadSceneImage, so that a file of another kind does not change the
  // scene's file name and path.
  if (!IsSceneImage(bytes->data(), bytes->size())) return Refuse(TSceneGuard::Signature);
  scene.SetFileName(path);
  scene.ScenePath = ExtractFilePath(path);
  // The bytes live only until this call returns, so entries must copy or decode what they keep and
  // not point into them.
  return ReadSceneImage(scene, bytes->data(), bytes->size());
}

}  // namespace vxscene
