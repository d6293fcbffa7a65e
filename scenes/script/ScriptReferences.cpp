/*
 * Keeps pictures, memory blocks and arrays behind numbers a script can hold, as records tagged
 * with their kind in one handle table. The Add functions wrap what they are given in a record, the
 * Find functions lend a pointer that stays the table's, and the Free functions and TakePicture
 * remove the record. Arrays carry extra bookkeeping: their size counts against a common limit, and
 * those made during a run are listed so that FreeArraysMadeInRun can release them. Removing one
 * also raises arraysFreed, which outdates the caches FindArrayAgain fills.
 */
#include "scenes/script/ScriptReferences.h"

#include <mutex>
#include <unordered_map>

#include "graphics/dib/DibObj.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/HandleTable.h"
#include "scenes/script/RunBounds.h"

namespace vxscene::script {
namespace {

// ObjectPicture is apart from Picture so that FreePictureReference and TakePicture, which ask for
// Picture, cannot remove an object's lasting number.
enum class TKind : std::uint8_t { Picture, Block, Array, ObjectPicture };

// Kind tells which one of the members below is filled. Block is a bare handle, so the destructor
// frees it, and a copy would free it a second time.
struct TReference {
  explicit TReference(TKind kind) : Kind(kind) {}
  TReference(const TReference&) = delete;
  TReference& operator=(const TReference&) = delete;
  TKind Kind;
  std::unique_ptr<TDibBaseObj> Picture;
  HGLOBAL Block = 0;
  TScriptArray Array;
  std::function<TDibBaseObj*()> Shown;
  ~TReference() {
    if (Block) GlobalFree(Block);
  }
};

constexpr std::uint32_t kFirstReference = 0x40000000;

HandleTable<TReference>& References() {
  // Never destroyed: scenes freed at exit may still ask.
  static auto* table = new HandleTable<TReference>(kFirstReference);
  return *table;
}

TReference* Find(std::uint32_t reference, TKind kind) {
  TReference* found = References().Find(reference);
  return found && found->Kind == kind ? found : nullptr;
}

std::uint32_t Add(std::unique_ptr<TReference> reference) { return References().Add(std::move(reference)); }

// What the elements of the live arrays take together.
std::atomic<std::int64_t> arrayBytes{0};

// A byte element is stored in 32 bits too, so 1000 elements of either kind count as 4000 bytes.
std::int64_t StoredBytes(const TScriptArray& array) {
  return std::int64_t(array.Elements.size() * sizeof(std::int32_t));
}

bool Free(std::uint32_t reference, TKind kind) {
  if (!Find(reference, kind)) return false;
  // Held until the return, so that the array can still be measured after its record has left the
  // table.
  const std::unique_ptr<TReference> freed = References().Remove(reference);
  if (kind == TKind::Array) {
    arrayBytes -= StoredBytes(freed->Array);
    ++arraysFreed;
  }
  return true;
}

// The arrays the latest top-level run made, so that a stopped run leaves
// none behind. Scripts run on the one interface thread.
struct TArraysOfRun {
  std::uint64_t Run = 0;
  std::vector<std::uint32_t> Made;
};
TArraysOfRun arraysOfRun;

void RecordArrayOfRun(std::uint32_t reference) {
  const std::uint64_t run = TopLevelRunUnderWay();
  // An array made outside a run belongs to no list and stays until it is freed by number.
  if (run == 0) return;
  // The first array of a new run replaces the list of the run before, whose surviving arrays stay
  // live but are no longer tracked.
  if (arraysOfRun.Run != run) arraysOfRun = {run, {}};
  arraysOfRun.Made.push_back(reference);
}

}  // namespace

std::uint32_t AddPictureReference(std::unique_ptr<TDibBaseObj> picture) {
  if (!picture) return 0;
  auto reference = std::make_unique<TReference>(TKind::Picture);
  reference->Picture = std::move(picture);
  return Add(std::move(reference));
}

std::uint32_t AddBlockReference(HGLOBAL block) {
  if (!block) return 0;
  auto reference = std::make_unique<TReference>(TKind::Block);
  reference->Block = block;
  return Add(std::move(reference));
}

std::uint32_t AddArrayReference(TArrayKind kind, std::int64_t count) {
  constexpr std::int64_t kElementSize = sizeof(std::int32_t);
  // Dividing the room left, instead of multiplying count, cannot overflow. With no array live,
  // 67108864 / 4 allows 16777216 elements, and one more gives 0.
  if (count <= 0 || count > (kMaxArrayBytes - arrayBytes) / kElementSize) return 0;
  auto reference = std::make_unique<TReference>(TKind::Array);
  reference->Array.Kind = std::uint8_t(kind);
  reference->Array.Elements.assign(std::size_t(count), 0);
  arrayBytes += StoredBytes(reference->Array);
  const std::uint32_t number = Add(std::move(reference));
  RecordArrayOfRun(number);
  return number;
}

void FreeArraysMadeInRun(std::uint64_t run) {
  if (arraysOfRun.Run != run) return;
  // A number the script has already freed finds nothing here, so its bytes are not subtracted
  // twice.
  for (const std::uint32_t reference : arraysOfRun.Made) Free(reference, TKind::Array);
  arraysOfRun = {};
}

std::uint32_t ObjectPictureReference(std::uint32_t object, std::function<TDibBaseObj*()> shown) {
  static std::mutex mutex;
  static auto* numbers = new std::unordered_map<std::uint32_t, std::uint32_t>();
  // Held over both the look and the add, so that two callers cannot make two numbers for one
  // object. The first caller's shown is kept and later ones are ignored.
  std::lock_guard<std::mutex> guard(mutex);
  std::uint32_t& number = (*numbers)[object];
  if (number == 0) {
    auto reference = std::make_unique<TReference>(TKind::ObjectPicture);
    reference->Shown = std::move(shown);
    number = Add(std::move(reference));
  }
  return number;
}

TDibBaseObj* FindPicture(std::uint32_t reference) {
  if (TReference* owned = Find(reference, TKind::Picture)) return owned->Picture.get();
  // Asked afresh at each look, so the pointer may differ from one call to the next.
  if (TReference* shown = Find(reference, TKind::ObjectPicture)) return shown->Shown();
  return nullptr;
}

TScriptArray* FindArray(std::uint32_t reference) {
  TReference* found = Find(reference, TKind::Array);
  return found ? &found->Array : nullptr;
}

TScriptArray* FindArrayAgain(std::uint32_t reference, TArrayCache& cache) {
  // Read first: an array freed meanwhile makes the next look search again.
  const std::uint64_t freed = arraysFreed.load(std::memory_order_relaxed);
  cache = {reference, freed, FindArray(reference)};
  return cache.Array;
}

HGLOBAL FindBlock(std::uint32_t reference) {
  TReference* found = Find(reference, TKind::Block);
  return found ? found->Block : HGLOBAL(0);
}

bool FreePictureReference(std::uint32_t reference) { return Free(reference, TKind::Picture); }
bool FreeBlockReference(std::uint32_t reference) { return Free(reference, TKind::Block); }
bool FreeArrayReference(std::uint32_t reference) { return Free(reference, TKind::Array); }

std::unique_ptr<TDibBaseObj> TakePicture(std::uint32_t reference) {
  if (!Find(reference, TKind::Picture)) return nullptr;
  // The picture is moved out before the removed record is destroyed at the end of the statement,
  // so it outlives its number.
  return std::move(References().Remove(reference)->Picture);
}

}  // namespace vxscene::script
