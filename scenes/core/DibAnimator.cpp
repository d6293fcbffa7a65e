/*
 * Builds up and tears down a running scene, keeps its back buffer and scroll offsets, finds its
 * objects, pictures and sounds, and takes the changes that scripts and the host ask for.
 * Scrolling, focus and fades change the state at once, while deletions, moves in the drawing order
 * and sounds are only queued here. Scrolling shifts the objects themselves, so their positions
 * already include the offset. All event scripts started here pass through RunEventScript, which
 * marks the scene as busy while they run.
 */
#include "scenes/core/DibAnimator.h"

#include <strings.h>
#include <algorithm>
#include <cstring>
#include <limits>

#include "graphics/dib/DibObj.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/FileNames.h"
#include "platform/files/Streams.h"
#include "platform/gdi/bitmaps/Png.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/windows/input/Input.h"

namespace vxscene {

TDibAnimator::TDibAnimator() : random_(std::random_device{}()) {
  soundManager_.OnSoundEnd = [](TAnimateObj* owner, std::int32_t tag) {
    if (!owner) return;
    // Cleared before DoSoundEnd, so that a sound the handler starts can set the flag again without
    // it being overwritten here.
    owner->Sounding = 0;
    owner->DoSoundEnd(tag);
  };
  soundManager_.OnSoundStart = [](TAnimateObj* owner, std::int32_t) {
    if (owner) owner->Sounding = 1;
  };
  // A stopped sound does not reach DoSoundEnd; a dialog is deactivated instead.
  soundManager_.OnSoundStop = [](TAnimateObj* owner, std::int32_t) {
    if (!owner) return;
    owner->Sounding = 0;
    if (owner->ObjectType() == SOT_DIALOG) owner->SetActive(false);
  };
  services_.Random = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); };
  services_.KeyState = [](int vk) { return GetKeyState(vk); };
  ResetState();
}

// The hooks run first, while every object still exists. The host is dropped before Clear so that
// it gets no Cleared call from a scene being destroyed.
TDibAnimator::~TDibAnimator() {
  CallDeleteHooks(*this);
  host_ = nullptr;
  Clear();
  if (OwnsBuffer) delete backBuffer_;
}

void TDibAnimator::CallDeleteHooks(TLinkList& list) {
  ForEachObject(list, [this](TAnimateObj& object) {
    object.RunDeleteHook();
    if (TLinkList* members = object.Members()) CallDeleteHooks(*members);
  });
}

void TDibAnimator::FreeObjects(TLinkList& list) {
  // The sound manager must let go of an object before the list frees it, since its callbacks are
  // handed the owner's pointer.
  ForEachObject(list, [this](TAnimateObj& object) { soundManager_.ForgetOwner(&object); });
  list.Clear();
}

void TDibAnimator::Clear() {
  for (TScriptPtr& script : SceneScripts) script.reset();
  procedures_.clear();
  if (Variables) Variables->Clear();
  FreeObjects(*this);
  dibs_.Clear();
  sounds_.Clear();
  DeleteQueue.clear();
  ReorderQueue.clear();
  // Requests point straight at sound entries, so they cannot outlive the entries freed above.
  SoundQueue.clear();
  if (host_) host_->Cleared(*this);
  soundManager_.StopAll();
}

// Resets the play state only: objects, pictures, sizes and scroll offsets stay. The caption text
// is not owned, so its pointer is dropped and not freed. Focus is cleared directly, without the
// FocusChanged call that SetFocusObject makes.
void TDibAnimator::ResetState() {
  caption_.Text = nullptr;
  caption_.Length = 0;
  focusObject_ = {};
  EventValue1 = EventValue2 = 0;
  EventText.clear();
  running_ = 0;
  paused_ = 0;
  for (TScriptPtr& script : SceneScripts) script.reset();
  FadeStep = 0;
  FadeLevel = 0;
  hotObject_ = {};
  pen_.X = pen_.Y = 0;
  pen_.Color = 0;
  pen_.Width = 1;
  pen_.Opacity = 100;
  scriptRunning_ = 0;
}

void TDibAnimator::SetSceneSize(int width, int height) {
  sceneWidth_ = width;
  sceneHeight_ = height;
  // The offsets return to zero without moving the objects, so this belongs before they are placed
  // or while the scene is unscrolled.
  scrollX_ = scrollY_ = 0;
}

void TDibAnimator::SetViewSize(int width, int height) {
  viewWidth_ = width;
  viewHeight_ = height;
  // A borrowed buffer is never resized from here; only the stored view size changes.
  if (!OwnsBuffer) return;
  if (backBuffer_ && backBitmap_ && backBitmap_->Width() == width && backBitmap_->Height() == height) return;
  if (!backBitmap_) backBitmap_ = std::make_unique<TBitmap>();
  backBitmap_->SetPixelFormat(pf24bit);
  backBitmap_->SetSize(std::max(width, 0), std::max(height, 0));
  if (!backBuffer_) backBuffer_ = new TDib24Bits();
  // The handle is taken after format and size are set, because either change can give the bitmap a
  // new one.
  backBuffer_->AttachBitmap(backBitmap_->Handle());
}

// Only the pointer is copied. The other scene needs its buffer made beforehand, must be a
// different scene, and must keep the buffer for as long as this one uses it.
void TDibAnimator::ShareBackBuffer(TDibAnimator& other) {
  if (OwnsBuffer) {
    delete backBuffer_;
    backBitmap_.reset();
  }
  backBuffer_ = other.backBuffer_;
  OwnsBuffer = 0;
}

void TDibAnimator::PaintTo(HDC dc, int x, int y) {
  if (backBuffer_) backBuffer_->Draw(dc, x, y);
}

bool TDibAnimator::SaveFramePng(const std::string& path) const {
  if (!backBuffer_ || !backBuffer_->HasImage()) return false;
  Surface surface;
  surface.Resize(backBuffer_->Width, backBuffer_->Height);
  for (int y = 0; y < surface.height; ++y)
    for (int x = 0; x < surface.width; ++x) {
      const BYTE* pixel = backBuffer_->PixelAddress(x, y);  // blue, green, red
      // Packs to 0xRRGGBB: the bytes 10, 20, 30 (hex) in memory become 0x302010.
      surface.Row(y)[x] = (std::uint32_t(pixel[2]) << 16) | (std::uint32_t(pixel[1]) << 8) | pixel[0];
    }
  return SavePng(surface, path);
}

// Lookup ---------------------------------------------------------------------

TAnimateObj* TDibAnimator::GetObject(int index) const {
  return index < 0 ? nullptr : static_cast<TAnimateObj*>(GetItem(index));
}

// Asks the objects in drawing order and returns the first answer, so with duplicate names the
// lowest one wins. FindByName is virtual, so an object may answer with another than itself.
TAnimateObj* TDibAnimator::FindObject(const std::string& name) {
  for (TItemNode* node = First; node; node = node->Next)
    if (TAnimateObj* found = static_cast<TAnimateObj*>(node)->FindByName(name)) return found;
  return nullptr;
}

TAnimateObj* TDibAnimator::FindButton(std::int32_t id) {
  for (TItemNode* node = First; node; node = node->Next)
    if (TAnimateObj* found = static_cast<TAnimateObj*>(node)->FindButton(id)) return found;
  return nullptr;
}

TAnimateObj* TDibAnimator::FindExternal(std::int32_t id) {
  for (TItemNode* node = First; node; node = node->Next)
    if (TAnimateObj* found = static_cast<TAnimateObj*>(node)->FindExternal(id)) return found;
  return nullptr;
}

bool TDibAnimator::GetVisible(int index) const {
  const TAnimateObj* object = GetObject(index);
  return object && object->Visible;
}

void TDibAnimator::SetVisible(int index, bool visible) {
  if (TAnimateObj* object = GetObject(index)) object->SetVisible(visible);
}

TDibEntry* TDibAnimator::GetDibEntry(int index) const {
  return index < 0 ? nullptr : static_cast<TDibEntry*>(dibs_.GetItem(index));
}

TSoundEntry* TDibAnimator::GetSoundEntry(int index) const {
  return index < 0 ? nullptr : static_cast<TSoundEntry*>(sounds_.GetItem(index));
}

// Goes through Load instead of reading Dib, so a picture dropped by ReleaseDib can be had again.
TDibBaseObj* TDibAnimator::GetDib(int index) {
  TDibEntry* entry = GetDibEntry(index);
  return entry ? entry->Load() : nullptr;
}

int TDibAnimator::FindSound(const std::string& name) const {
  int index = 0;
  for (TItemNode* node = sounds_.First; node; node = node->Next, ++index)
    if (strcasecmp(static_cast<TSoundEntry*>(node)->Name.c_str(), name.c_str()) == 0) return index;
  return -1;
}

// Walks backwards from the dropped object, so the nearest object beneath it in its own list is
// asked first and those drawn above it are not asked. At XPos 10 with Width 20 the rectangle runs
// from 10 to 30.
TAnimateObj* TDibAnimator::FindDropTarget(TAnimateObj& dropped) {
  const RECT rect{dropped.XPos, dropped.YPos, dropped.XPos + dropped.Width, dropped.YPos + dropped.Height};
  for (TItemNode* node = dropped.Prev; node; node = node->Prev) {
    auto* candidate = static_cast<TAnimateObj*>(node);
    if (candidate->CollideRect(dropped, rect)) return candidate;
  }
  return nullptr;
}

// Changes that objects, scripts and the player ask for -------------------------

void TDibAnimator::DeleteObject(TAnimateObj* object) {
  // The object stays in its list until the queue is worked off, but loses focus and hover at once.
  // A second request for the same object adds nothing.
  if (!object) return;
  if (focusObject_.Get() == object) SetFocusObject(nullptr);
  if (hotObject_.Get() == object) hotObject_ = {};
  if (std::find(DeleteQueue.begin(), DeleteQueue.end(), TObjRef(object)) == DeleteQueue.end())
    DeleteQueue.push_back(object);
}

TAnimateObj* TDibAnimator::CloneObject(TAnimateObj* source) {
  if (!source || source->ObjectType() == SOT_PARTICLE || ObjectsAtBound()) return nullptr;
  TAnimateObj* copy = source->CreateClone();
  copy->SetAnimator(this);
  copy->SetGroup(source->Group());
  TLinkList* list = source->ContainerList();
  // Linking the copy right after its source draws it just above the source; a source at the end of
  // its list needs Add, as there is no node to insert before.
  if (source->Next)
    list->InsertBefore(source->Next, copy);
  else
    list->Add(copy);
  lastCreated_ = copy;
  return copy;
}

bool TDibAnimator::QueueReorder(TReorder operation, TAnimateObj* object, TAnimateObj* other) {
  if (ReorderQueue.size() >= kMaxQueuedMoves) return false;
  ReorderQueue.push_back({operation, object, other});
  return true;
}

bool TDibAnimator::MoveFront(TAnimateObj* object) { return QueueReorder(kMoveFront, object, nullptr); }
bool TDibAnimator::MoveBack(TAnimateObj* object) { return QueueReorder(kMoveBack, object, nullptr); }
bool TDibAnimator::MoveAbove(TAnimateObj* object, TAnimateObj* other) {
  return QueueReorder(kMoveAbove, object, other);
}
bool TDibAnimator::MoveBelow(TAnimateObj* object, TAnimateObj* other) {
  return QueueReorder(kMoveBelow, object, other);
}

// The sign of the step is ignored: FadeIn(-5) stores 5 and starts at level 0, FadeOut(5) stores -5
// and starts at level 100.
void TDibAnimator::FadeIn(int step, COLORREF color) {
  FadeStep = std::int16_t(std::abs(step));
  FadeColor = color;
  FadeLevel = 0;
}

void TDibAnimator::FadeOut(int step, COLORREF color) {
  FadeStep = std::int16_t(-std::abs(step));
  FadeColor = color;
  FadeLevel = 100;
}

namespace {

// A scroll offset lies between -(scene - view) and 0, worked out wide so
// that no stated size or script number overflows; it stays above -INT_MAX
// so that the difference of two offsets fits an int.
int ClampScroll(std::int64_t offset, std::int32_t view, std::int32_t scene) {
  // With a view of 320 and a scene of 1000 the least offset is -680, so -900 becomes -680 and 50
  // becomes 0. A scene smaller than its view gives 0, which allows no scrolling and keeps the
  // clamp's bounds in order.
  const std::int64_t least = std::max<std::int64_t>(std::min<std::int64_t>(std::int64_t(view) - scene, 0),
                                                    -std::numeric_limits<std::int32_t>::max());
  return int(std::clamp<std::int64_t>(offset, least, 0));
}

}  // namespace

int TDibAnimator::ClampScrollX(std::int64_t x) const { return ClampScroll(x, viewWidth_, sceneWidth_); }

int TDibAnimator::ClampScrollY(std::int64_t y) const { return ClampScroll(y, viewHeight_, sceneHeight_); }

void TDibAnimator::MoveObjects(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  ForEachObject(*this, [dx, dy](TAnimateObj& object) { object.MoveBy(dx, dy); });
}

// Moves the objects by the clamped change, not the requested one. Unlike ScrollToOffset, it runs
// no scroll script and does not tell the host.
void TDibAnimator::SetScrollX(int x) {
  const int old = scrollX_;
  scrollX_ = ClampScrollX(x);
  MoveObjects(scrollX_ - old, 0);
}

void TDibAnimator::SetScrollY(int y) {
  const int old = scrollY_;
  scrollY_ = ClampScrollY(y);
  MoveObjects(0, scrollY_ - old);
}

// Positive amounts move the view right and down, so the offset falls: from -100, a dx of 30 gives
// -130 and the objects move by -30.
void TDibAnimator::ScrollBy(int dx, int dy) {
  ScrollToOffset(std::int64_t(scrollX_) - dx, std::int64_t(scrollY_) - dy);
}

// Widened before the negation, because the smallest int has no positive counterpart.
void TDibAnimator::ScrollTo(int x, int y) { ScrollToOffset(-std::int64_t(x), -std::int64_t(y)); }

void TDibAnimator::ScrollToOffset(std::int64_t x, std::int64_t y) {
  const int oldX = scrollX_, oldY = scrollY_;
  scrollX_ = ClampScrollX(x);
  scrollY_ = ClampScrollY(y);
  MoveObjects(scrollX_ - oldX, scrollY_ - oldY);
  // Scripts see the distance really moved, which is 0 at the scene's edge; the script and the
  // host's notice follow even then.
  EventValue1 = scrollX_ - oldX;
  EventValue2 = scrollY_ - oldY;
  RunEventScript(nullptr, SceneScript(SEV_SCROLL), SEV_SCROLL);
  NotifyViewChanged();
}

void TDibAnimator::NotifyViewChanged() {
  if (host_) host_->ViewChanged(*this);
}

void TDibAnimator::GraphMoveTo(int x, int y) {
  pen_.X = std::int16_t(x);
  pen_.Y = std::int16_t(y);
}

void TDibAnimator::ReleaseDib(int index, const TAnimateObj* asker) {
  TDibEntry* entry = GetDibEntry(index);
  // Only a loaded picture of a lazy entry can be released, and one object reporting that it uses
  // the picture is enough to keep it.
  if (!entry || !entry->Lazy || !entry->Dib) return;
  for (TItemNode* node = First; node; node = node->Next)
    if (static_cast<TAnimateObj*>(node)->IsUsingDib(asker, index)) return;
  entry->Dib.reset();
  // Objects hold plain pointers to the picture, so each is told at once that the index now has
  // none.
  ForEachObject(*this, [index](TAnimateObj& object) { object.DibIndexChanged(nullptr, index); });
}

void TDibAnimator::QueueSound(TAnimateObj* owner, int index, std::int32_t tag) {
  if (TSoundEntry* entry = GetSoundEntry(index)) SoundQueue.push_back({owner, tag, entry});
}

void TDibAnimator::SetFocusObject(TAnimateObj* object) {
  if (focusObject_.Get() == object) return;
  focusObject_ = object;
  if (host_) host_->FocusChanged(*this);
}

// The script answers by changing EventValue2, which starts as the given value. With no such script
// the event values stay untouched and the earlier EventValue2 is returned.
std::int32_t TDibAnimator::ApplicationEvent(std::int32_t id, std::int32_t value) {
  RunSceneScript(SEV_APPLICATION, id, value);
  return EventValue2;
}

void TDibAnimator::FontChanged() {
  // A std::function, so that the walk can call itself for the members of groups at any depth.
  std::function<void(TLinkList&)> walk = [&walk](TLinkList& list) {
    ForEachObject(list, [&walk](TAnimateObj& object) {
      if (object.ObjectType() != SOT_DIBFONT) object.FontChanged();
      if (TLinkList* members = object.Members()) walk(*members);
    });
  };
  walk(*this);
}

// The text is not copied, so the caller must keep it alive while it is the caption. A null text
// forces the length to 0.
void TDibAnimator::SetCaption(const char* text, WORD length) {
  caption_.Text = text;
  caption_.Length = text ? length : 0;
}

void TDibAnimator::ShowCaret(TAnimateObj& owner, int height) {
  caret_.Owner = &owner;
  caret_.Height = height;
  caret_.Enabled = 1;
}

void TDibAnimator::PlaceCaret(const TAnimateObj& owner, int x, int y) {
  // An object has to take the caret with ShowCaret first; until then its placements are ignored.
  if (caret_.Owner.Get() != &owner) return;
  caret_.X = x;
  caret_.Y = y;
}

// Scripts ---------------------------------------------------------------------

void TDibAnimator::SetSceneScript(int code, TScriptPtr script) {
  if (code >= 1 && code <= kLastSceneScriptCode) SceneScripts[std::size_t(code)] = std::move(script);
}

TScript* TDibAnimator::SceneScript(int code) const {
  return code >= 1 && code <= kLastSceneScriptCode ? SceneScripts[code].get() : nullptr;
}

void TDibAnimator::RunEventScript(TAnimateObj* self, TScript* script, int runnerCode) {
  if (!script || !scriptEngine_) return;
  // The earlier value is restored, not cleared, because runs can nest: a click script that scrolls
  // starts the scroll script, and the scene must still count as busy when that one returns.
  const BYTE wasRunning = scriptRunning_;
  scriptRunning_ = 1;
  scriptEngine_->Run(scripting_, self, *script, runnerCode);
  scriptRunning_ = wasRunning;
}

void TDibAnimator::RunSceneScript(int code, std::int32_t value1, std::int32_t value2) {
  TScript* script = SceneScript(code);
  if (!script) return;
  EventValue1 = value1;
  EventValue2 = value2;
  RunEventScript(nullptr, script, code);
}

double TDibAnimator::Random() { return services_.Random ? services_.Random() : 0.0; }

// For n = 3, a draw of 0.99 gives 3.96 and so 3. Adding 1.0 as a real avoids overflow at the
// largest int, and the minimum holds the result at n if a replaced source returns 1.0.
int TDibAnimator::RandomUpTo(int n) { return n <= 0 ? 0 : std::min(int(Random() * (n + 1.0)), n); }

int TDibAnimator::RandomBelow(int n) { return n <= 0 ? 0 : std::min(int(Random() * n), n - 1); }

}  // namespace vxscene
