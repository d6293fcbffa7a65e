// A scene's frame: starting and stopping, Step and Draw, and the mouse and
// keys on their way to the objects.
#include <algorithm>

#include "graphics/dib/DibObj.h"
#include "graphics/fonts/DibFont.h"
#include "platform/windows/input/VirtualKeys.h"
#include "scenes/core/DibAnimator.h"

namespace vxscene {
namespace {

// The ten polled keys, index 1..10.
constexpr int kPolledKeys[kPolledKeyCount + 1] = {
    0, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE, VK_RETURN, VK_ESCAPE, VK_CONTROL, VK_SHIFT, VK_MENU};
constexpr int kEnterKeyIndex = 6, kEscapeKeyIndex = 7;
constexpr int kKeyUpOffset = 10;

constexpr int kCaretMergePercent = 60;
constexpr int kLayoutCentred = 1, kLayoutBottom = 8;

}  // namespace

void TDibAnimator::Start() {
  Value1 = Value2 = Value3 = 0;
  if (ScriptEngine) {
    for (TScriptPtr& script : SceneScripts)
      if (script) ScriptEngine->Bind(*script, Scripting, nullptr);
    for (auto& procedure : Procedures) ScriptEngine->Bind(procedure->Body, Scripting, nullptr);
  }
  RelinkChildren(*this);
  int order = 0;
  ForEachObject(*this, [&order](TAnimateObj& object) {
    object.OrderNo = ++order;
    object.Prepare();
  });
  RunSceneScript(SEV_INIT, 0, 0);
}

void TDibAnimator::RelinkChildren(TLinkList& list) {
  std::function<void(TLinkList&)> clear = [&clear](TLinkList& objects) {
    ForEachObject(objects, [&clear](TAnimateObj& object) {
      object.Children.clear();
      if (TLinkList* members = object.Members()) clear(*members);
    });
  };
  std::function<void(TLinkList&)> join = [this, &join](TLinkList& objects) {
    ForEachObject(objects, [this, &join](TAnimateObj& object) {
      if (!object.ParentName.empty())
        if (TAnimateObj* parent = FindObject(object.ParentName)) object.JoinParent(*parent);
      if (TLinkList* members = object.Members()) join(*members);
    });
  };
  clear(list);
  join(list);
}

void TDibAnimator::Stop() {
  RunSceneScript(SEV_SCENESTOP, EventValue1, EventValue2);
  SoundManager.StopAll();
}

void TDibAnimator::SetRunning(bool running) {
  Running = running;
  if (!running) SoundManager.StopAll();
}

void TDibAnimator::SetPaused(bool paused) {
  Paused = paused;
  if (paused) SoundManager.EndLoose();
}

// Step ------------------------------------------------------------------------

void TDibAnimator::Step() {
  if (ScriptRunning || Paused) return;
  DeleteQueued();
  if (!BackBuffer) return;
  SoundManager.Poll();
  PollKeys();
  StepObjects(*this);
  RunReorderQueue();
  if (CaptionText) DrawCaption();
  PlayQueuedSounds();
}

void TDibAnimator::DeleteQueued() {
  const std::vector<TObjRef> queue = std::move(DeleteQueue);
  DeleteQueue.clear();
  for (const TObjRef& ref : queue) {
    TAnimateObj* object = ref.Get();
    if (!object) continue;
    if (object->DeleteHook) object->DeleteHook(*object);
    SoundManager.ForgetOwner(object);
    // A request to move the object would reach it after it is freed.
    std::erase_if(ReorderQueue, [&](const TReorderRequest& request) {
      return request.Object == ref || request.Other == ref;
    });
    if (TLinkList* list = object->ContainerList()) list->Delete(object);
  }
}

void TDibAnimator::PollKeys() {
  const TAnimateObj* focus = FocusObject.Get();
  const bool focusTakesKeys = focus && focus->TakesKeys;
  for (int i = 1; i <= kPolledKeyCount; ++i) {
    if (focusTakesKeys && i != kEnterKeyIndex && i != kEscapeKeyIndex) continue;
    const bool down = Services.KeyState && (Services.KeyState(kPolledKeys[i]) & 0x8000) != 0;
    if (KeyWasDown[i] && !down) RunKeyScript(i + kKeyUpOffset);
    KeyWasDown[i] = down;
    if (down) RunKeyScript(i);
  }
}

void TDibAnimator::RunKeyScript(int code) {
  TScript* script = SceneScript(code);
  if (!script) return;
  EventValue1 = EventValue2 = 0;
  RunEventScript(nullptr, script, SEV_KEY);
}

void TDibAnimator::StepObjects(TLinkList& list) {
  for (TItemNode* node = list.First; node; node = node->Next) {
    auto* object = static_cast<TAnimateObj*>(node);
    if (!object->Visible) continue;
    object->Step();
    if (object->HasEvent(SEV_ACTION) && object->Active) {
      EventValue1 = EventValue2 = 0;
      object->RunEvent(SEV_ACTION);
    }
  }
}

void TDibAnimator::RunReorderQueue() {
  const std::vector<TReorderRequest> queue = std::move(ReorderQueue);
  ReorderQueue.clear();
  for (const TReorderRequest& request : queue) {
    TAnimateObj* object = request.Object.Get();
    if (!object) continue;
    TLinkList* list = object->ContainerList();
    TAnimateObj* other = request.Other.Get();
    if (!list) continue;
    switch (request.Operation) {
      case kMoveFront:
        list->MoveToLast(object);
        break;
      case kMoveBack:
        list->MoveToFirst(object);
        break;
      case kMoveAbove:
      case kMoveBelow:
        if (!other || other == object || other->ContainerList() != list) break;
        list->Remove(object);
        if (request.Operation == kMoveBelow)
          list->InsertBefore(other, object);
        else if (other->Next)
          list->InsertBefore(other->Next, object);
        else
          list->Add(object);
        break;
    }
  }
}

void TDibAnimator::PlayQueuedSounds() {
  const std::vector<TSoundRequest> queue = std::move(SoundQueue);
  SoundQueue.clear();
  for (auto it = queue.rbegin(); it != queue.rend(); ++it) it->Entry->Play(it->Owner.Get(), it->Tag);
}

// Draw ------------------------------------------------------------------------

void TDibAnimator::Draw() {
  if (Paused || !BackBuffer) return;
  DrawObjects(*this);
  if (CaptionText && CaptionLength != 0) DrawCaption();
  DrawFade();
}

void TDibAnimator::DrawObjects(TLinkList& list) {
  for (TItemNode* node = list.First; node; node = node->Next) {
    auto* object = static_cast<TAnimateObj*>(node);
    if (!object->Visible) continue;
    if (object->TypeCode == SOT_EXTERNAL) {
      if (TSceneHost* host = EventHost()) host->HostObjectTask(*this, 0, *object, object->Tag);
    } else {
      object->Draw();
    }
    object->RunEvent(SEV_AFTERDRAW);
    if (FocusObject.Get() == object && Caret.Owner.Get() == object) DrawCaret();
  }
}

void TDibAnimator::DrawCaption() {
  if (!DibFont || !CaptionText || CaptionLength == 0) return;
  const int height = DibFont->CalcText(CaptionRect, CaptionText, CaptionLength);
  RECT rect = CaptionRect;
  if (CaptionLayout == kLayoutCentred)
    rect.top += (CaptionRect.bottom - CaptionRect.top - height) / 2;
  else if (CaptionLayout == kLayoutBottom)
    rect.top = CaptionRect.bottom - height;
  DibFont->DrawText24(CaptionText, CaptionLength, CaptionAlignment, BackBuffer, rect);
}

void TDibAnimator::DrawCaret() {
  if (--Caret.Countdown <= 0) {
    Caret.Shown = !Caret.Shown;
    Caret.Countdown = Caret.Period;
  }
  const TAnimateObj* owner = Caret.Owner.Get();
  if (!Caret.Shown || !Caret.Enabled || !owner) return;
  const int x = owner->XPos + Caret.X, y = owner->YPos + Caret.Y;
  for (int column = x; column <= x + 1; ++column)
    BackBuffer->LineMerge(column, y, column, y + Caret.Height - 1, 0, kCaretMergePercent);
}

void TDibAnimator::DrawFade() {
  if (FadeStep > 0) {
    if (FadeLevel >= 100) return;
    BackBuffer->BarMerge(0, 0, ViewWidth, ViewHeight, FadeColor, WORD(100 - FadeLevel));
    FadeLevel = WORD(std::min(100, FadeLevel + FadeStep));
  } else if (FadeStep < 0) {
    BackBuffer->BarMerge(0, 0, ViewWidth, ViewHeight, FadeColor, WORD(100 - FadeLevel));
    FadeLevel = WORD(std::max(0, FadeLevel + FadeStep));
    if (FadeLevel == 0) RunSceneScript(SEV_FADEDONE, 0, 0);
  }
}

// Input -----------------------------------------------------------------------

template <typename F>
bool TDibAnimator::WalkFromFront(F&& f) {
  for (TItemNode* node = Last; node; node = node->Prev) {
    auto* object = static_cast<TAnimateObj*>(node);
    if (object->Visible && f(*object)) return true;
  }
  return false;
}

bool TDibAnimator::MouseMove(int x, int y) {
  if (Paused) return false;
  const bool hit = WalkFromFront([&](TAnimateObj& object) {
    if (!object.MouseMove(x, y)) return false;
    if (object.TypeCode != SOT_GROUP) HotObject = &object;
    return true;
  });
  RunSceneScript(SEV_SCENEMOUSEMOVE, x, y);
  return hit;
}

bool TDibAnimator::MouseDown(int x, int y) {
  if (Paused) return false;
  const bool hit = WalkFromFront([&](TAnimateObj& object) { return object.MouseDown(x, y); });
  RunSceneScript(SEV_SCENEMOUSEDOWN, x, y);
  return hit;
}

void TDibAnimator::MouseUp(int x, int y) {
  if (Paused) return;
  WalkFromFront([&](TAnimateObj& object) { return object.MouseUp(x, y); });
  RunSceneScript(SEV_SCENEMOUSEUP, x, y);
}

bool TDibAnimator::MouseWheel(int delta) {
  if (Paused) return false;
  return WalkFromFront([&](TAnimateObj& object) { return object.MouseWheel(delta); });
}

bool TDibAnimator::KeyDown(WORD vk) {
  TAnimateObj* focus = FocusObject.Get();
  if (!focus || !focus->Visible) return false;
  focus->KeyDown(vk);
  return focus->TakesKeys && vk != VK_RETURN && vk != VK_ESCAPE;
}

bool TDibAnimator::KeyPress(char key) {
  TAnimateObj* focus = FocusObject.Get();
  if (!focus || !focus->Visible) return false;
  focus->KeyPress(key);
  return focus->TakesKeys;
}

}  // namespace vxscene
