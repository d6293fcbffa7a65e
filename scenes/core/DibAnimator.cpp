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
  SoundManager.OnSoundEnd = [](TAnimateObj* owner, std::int32_t tag) {
    if (!owner) return;
    owner->Sounding = 0;
    owner->DoSoundEnd(tag);
  };
  SoundManager.OnSoundStart = [](TAnimateObj* owner, std::int32_t) {
    if (owner) owner->Sounding = 1;
  };
  SoundManager.OnSoundStop = [](TAnimateObj* owner, std::int32_t) {
    if (!owner) return;
    owner->Sounding = 0;
    if (owner->TypeCode == SOT_DIALOG) owner->SetActive(false);
  };
  Services.Random = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); };
  Services.KeyState = [](int vk) { return GetKeyState(vk); };
  ResetState();
}

TDibAnimator::~TDibAnimator() {
  CallDeleteHooks(*this);
  Host = nullptr;
  Clear();
  if (OwnsBuffer) delete BackBuffer;
}

void TDibAnimator::CallDeleteHooks(TLinkList& list) {
  ForEachObject(list, [this](TAnimateObj& object) {
    if (object.DeleteHook) object.DeleteHook(object);
    if (TLinkList* members = object.Members()) CallDeleteHooks(*members);
  });
}

void TDibAnimator::FreeObjects(TLinkList& list) {
  ForEachObject(list, [this](TAnimateObj& object) { SoundManager.ForgetOwner(&object); });
  list.Clear();
}

void TDibAnimator::Clear() {
  for (TScriptPtr& script : SceneScripts) script.reset();
  Procedures.clear();
  if (Variables) Variables->Clear();
  FreeObjects(*this);
  Dibs.Clear();
  Sounds.Clear();
  DeleteQueue.clear();
  ReorderQueue.clear();
  SoundQueue.clear();
  if (Host) Host->Cleared(*this);
  SoundManager.StopAll();
}

void TDibAnimator::ResetState() {
  CaptionText = nullptr;
  CaptionLength = 0;
  FocusObject = {};
  EventValue1 = EventValue2 = 0;
  EventText.clear();
  Running = 0;
  Paused = 0;
  for (TScriptPtr& script : SceneScripts) script.reset();
  FadeStep = 0;
  FadeLevel = 0;
  HotObject = {};
  PenX = PenY = 0;
  PenColor = 0;
  PenWidth = 1;
  PenOpacity = 100;
  ScriptRunning = 0;
}

void TDibAnimator::SetSceneSize(int width, int height) {
  SceneWidth = width;
  SceneHeight = height;
  ScrollX = ScrollY = 0;
}

void TDibAnimator::SetViewSize(int width, int height) {
  ViewWidth = width;
  ViewHeight = height;
  if (!OwnsBuffer) return;
  if (BackBuffer && BackBitmap && BackBitmap->Width() == width && BackBitmap->Height() == height) return;
  if (!BackBitmap) BackBitmap = std::make_unique<TBitmap>();
  BackBitmap->SetPixelFormat(pf24bit);
  BackBitmap->SetSize(std::max(width, 0), std::max(height, 0));
  if (!BackBuffer) BackBuffer = new TDib24Bits();
  BackBuffer->AttachBitmap(BackBitmap->Handle());
}

void TDibAnimator::ShareBackBuffer(TDibAnimator& other) {
  if (OwnsBuffer) {
    delete BackBuffer;
    BackBitmap.reset();
  }
  BackBuffer = other.BackBuffer;
  OwnsBuffer = 0;
}

void TDibAnimator::PaintTo(HDC dc, int x, int y) {
  if (BackBuffer) BackBuffer->Draw(dc, x, y);
}

bool TDibAnimator::SaveFramePng(const std::string& path) const {
  if (!BackBuffer || !BackBuffer->HasImage()) return false;
  Surface surface;
  surface.Resize(BackBuffer->Width, BackBuffer->Height);
  for (int y = 0; y < surface.height; ++y)
    for (int x = 0; x < surface.width; ++x) {
      const BYTE* pixel = BackBuffer->PixelAddress(x, y);  // blue, green, red
      surface.Row(y)[x] = (std::uint32_t(pixel[2]) << 16) | (std::uint32_t(pixel[1]) << 8) | pixel[0];
    }
  return SavePng(surface, path);
}

// Lookup ---------------------------------------------------------------------

TAnimateObj* TDibAnimator::GetObject(int index) const {
  return index < 0 ? nullptr : static_cast<TAnimateObj*>(GetItem(index));
}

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
  return index < 0 ? nullptr : static_cast<TDibEntry*>(Dibs.GetItem(index));
}

TSoundEntry* TDibAnimator::GetSoundEntry(int index) const {
  return index < 0 ? nullptr : static_cast<TSoundEntry*>(Sounds.GetItem(index));
}

TDibBaseObj* TDibAnimator::GetDib(int index) {
  TDibEntry* entry = GetDibEntry(index);
  return entry ? entry->Load() : nullptr;
}

int TDibAnimator::FindSound(const std::string& name) const {
  int index = 0;
  for (TItemNode* node = Sounds.First; node; node = node->Next, ++index)
    if (strcasecmp(static_cast<TSoundEntry*>(node)->Name.c_str(), name.c_str()) == 0) return index;
  return -1;
}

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
  if (!object) return;
  if (FocusObject.Get() == object) SetFocusObject(nullptr);
  if (HotObject.Get() == object) HotObject = {};
  if (std::find(DeleteQueue.begin(), DeleteQueue.end(), TObjRef(object)) == DeleteQueue.end())
    DeleteQueue.push_back(object);
}

TAnimateObj* TDibAnimator::CloneObject(TAnimateObj* source) {
  if (!source || source->TypeCode == SOT_PARTICLE || ObjectsAtBound()) return nullptr;
  TAnimateObj* copy = source->CreateClone();
  copy->SetAnimator(this);
  copy->Group = source->Group;
  TLinkList* list = source->ContainerList();
  if (source->Next)
    list->InsertBefore(source->Next, copy);
  else
    list->Add(copy);
  LastCreated = copy;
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
  const std::int64_t least = std::max<std::int64_t>(std::min<std::int64_t>(std::int64_t(view) - scene, 0),
                                                    -std::numeric_limits<std::int32_t>::max());
  return int(std::clamp<std::int64_t>(offset, least, 0));
}

}  // namespace

int TDibAnimator::ClampScrollX(std::int64_t x) const { return ClampScroll(x, ViewWidth, SceneWidth); }

int TDibAnimator::ClampScrollY(std::int64_t y) const { return ClampScroll(y, ViewHeight, SceneHeight); }

void TDibAnimator::MoveObjects(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  ForEachObject(*this, [dx, dy](TAnimateObj& object) { object.MoveBy(dx, dy); });
}

void TDibAnimator::SetScrollX(int x) {
  const int old = ScrollX;
  ScrollX = ClampScrollX(x);
  MoveObjects(ScrollX - old, 0);
}

void TDibAnimator::SetScrollY(int y) {
  const int old = ScrollY;
  ScrollY = ClampScrollY(y);
  MoveObjects(0, ScrollY - old);
}

void TDibAnimator::ScrollBy(int dx, int dy) {
  ScrollToOffset(std::int64_t(ScrollX) - dx, std::int64_t(ScrollY) - dy);
}

void TDibAnimator::ScrollTo(int x, int y) { ScrollToOffset(-std::int64_t(x), -std::int64_t(y)); }

void TDibAnimator::ScrollToOffset(std::int64_t x, std::int64_t y) {
  const int oldX = ScrollX, oldY = ScrollY;
  ScrollX = ClampScrollX(x);
  ScrollY = ClampScrollY(y);
  MoveObjects(ScrollX - oldX, ScrollY - oldY);
  EventValue1 = ScrollX - oldX;
  EventValue2 = ScrollY - oldY;
  RunEventScript(nullptr, SceneScript(SEV_SCROLL), SEV_SCROLL);
  NotifyViewChanged();
}

void TDibAnimator::NotifyViewChanged() {
  if (Host) Host->ViewChanged(*this);
}

void TDibAnimator::GraphMoveTo(int x, int y) {
  PenX = std::int16_t(x);
  PenY = std::int16_t(y);
}

void TDibAnimator::ReleaseDib(int index, const TAnimateObj* asker) {
  TDibEntry* entry = GetDibEntry(index);
  if (!entry || !entry->Lazy || !entry->Dib) return;
  for (TItemNode* node = First; node; node = node->Next)
    if (static_cast<TAnimateObj*>(node)->IsUsingDib(asker, index)) return;
  entry->Dib.reset();
  ForEachObject(*this, [index](TAnimateObj& object) { object.DibIndexChanged(nullptr, index); });
}

void TDibAnimator::QueueSound(TAnimateObj* owner, int index, std::int32_t tag) {
  if (TSoundEntry* entry = GetSoundEntry(index)) SoundQueue.push_back({owner, tag, entry});
}

void TDibAnimator::SetFocusObject(TAnimateObj* object) {
  if (FocusObject.Get() == object) return;
  FocusObject = object;
  if (Host) Host->FocusChanged(*this);
}

std::int32_t TDibAnimator::ApplicationEvent(std::int32_t id, std::int32_t value) {
  RunSceneScript(SEV_APPLICATION, id, value);
  return EventValue2;
}

void TDibAnimator::FontChanged() {
  std::function<void(TLinkList&)> walk = [&walk](TLinkList& list) {
    ForEachObject(list, [&walk](TAnimateObj& object) {
      if (object.TypeCode != SOT_DIBFONT) object.FontChanged();
      if (TLinkList* members = object.Members()) walk(*members);
    });
  };
  walk(*this);
}

void TDibAnimator::SetCaption(const char* text, WORD length) {
  CaptionText = text;
  CaptionLength = text ? length : 0;
}

// Scripts ---------------------------------------------------------------------

TScript* TDibAnimator::SceneScript(int code) const {
  return code >= 1 && code <= kLastSceneScriptCode ? SceneScripts[code].get() : nullptr;
}

void TDibAnimator::RunEventScript(TAnimateObj* self, TScript* script, int runnerCode) {
  if (!script || !ScriptEngine) return;
  const BYTE wasRunning = ScriptRunning;
  ScriptRunning = 1;
  ScriptEngine->Run(Scripting, self, *script, runnerCode);
  ScriptRunning = wasRunning;
}

void TDibAnimator::RunSceneScript(int code, std::int32_t value1, std::int32_t value2) {
  TScript* script = SceneScript(code);
  if (!script) return;
  EventValue1 = value1;
  EventValue2 = value2;
  RunEventScript(nullptr, script, code);
}

double TDibAnimator::Random() { return Services.Random ? Services.Random() : 0.0; }

int TDibAnimator::RandomUpTo(int n) { return n <= 0 ? 0 : std::min(int(Random() * (n + 1.0)), n); }

int TDibAnimator::RandomBelow(int n) { return n <= 0 ? 0 : std::min(int(Random() * n), n - 1); }

}  // namespace vxscene
