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
// Places in kPolledKeys of the two keys that are polled even while the focused object takes keys.
constexpr int kEnterKeyIndex = 6, kEscapeKeyIndex = 7;
// Added to a key's index for its release section: Left, index 1, runs section 1 while held and 11
// on release.
constexpr int kKeyUpOffset = 10;

constexpr int kCaretMergePercent = 60;
// With any other layout value the caption stays at the top of its rectangle.
constexpr int kLayoutCentred = 1, kLayoutBottom = 8;

}  // namespace

// Scripts and procedures are bound before any object is prepared, and the init script runs last,
// when parents are joined and order numbers, counted from 1, are set.
void TDibAnimator::Start() {
  Value1 = Value2 = Value3 = 0;
  if (scriptEngine_) {
    for (TScriptPtr& script : SceneScripts)
      if (script) scriptEngine_->Bind(*script, scripting_, nullptr);
    for (auto& procedure : procedures_) scriptEngine_->Bind(procedure->Body, scripting_, nullptr);
  }
  RelinkChildren(*this);
  int order = 0;
  ForEachObject(*this, [&order](TAnimateObj& object) {
    object.SetOrderNo(++order);
    object.Prepare();
  });
  RunSceneScript(SEV_INIT, 0, 0);
}

// Rebuilds the parent links from ParentName in two full passes, going down into member lists.
// Clearing everything first matters: in a single pass, a child listed before its parent would join
// it and then be dropped when the parent forgets its children.
void TDibAnimator::RelinkChildren(TLinkList& list) {
  std::function<void(TLinkList&)> clear = [&clear](TLinkList& objects) {
    ForEachObject(objects, [&clear](TAnimateObj& object) {
      object.ForgetChildren();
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
  // The script runs before the sounds are stopped, so a sound it starts directly is silenced too.
  RunSceneScript(SEV_SCENESTOP, EventValue1, EventValue2);
  soundManager_.StopAll();
}

void TDibAnimator::SetRunning(bool running) {
  running_ = running;
  if (!running) soundManager_.StopAll();
}

void TDibAnimator::SetPaused(bool paused) {
  paused_ = paused;
  if (paused) soundManager_.EndLoose();
}

// Step ------------------------------------------------------------------------

void TDibAnimator::Step() {
  // A step arriving while a script runs is dropped; otherwise DeleteQueued could free objects that
  // script is still using.
  if (scriptRunning_ || paused_) return;
  DeleteQueued();
  if (!backBuffer_) return;
  soundManager_.Poll();
  PollKeys();
  StepObjects(*this);
  // Moves wait until the walk is over, because StepObjects follows the Next links that they
  // change.
  RunReorderQueue();
  if (caption_.Text) DrawCaption();
  PlayQueuedSounds();
}

void TDibAnimator::DeleteQueued() {
  // The queue is taken out first, so a deletion requested by a delete hook goes into the emptied
  // queue and waits for the next step instead of disturbing this loop.
  const std::vector<TObjRef> queue = std::move(DeleteQueue);
  DeleteQueue.clear();
  for (const TObjRef& ref : queue) {
    TAnimateObj* object = ref.Get();
    if (!object) continue;
    // The hook runs while the object is still whole and in its list; the sound manager must drop
    // its owner before the memory goes.
    object->RunDeleteHook();
    soundManager_.ForgetOwner(object);
    // A request to move the object would reach it after it is freed.
    std::erase_if(ReorderQueue, [&](const TReorderRequest& request) {
      return request.Object == ref || request.Other == ref;
    });
    if (TLinkList* list = object->ContainerList()) list->Delete(object);
  }
}

// Runs the release script once, on the change from down to up, and the held script on every step
// the key is down. Without a KeyState service every key counts as up.
void TDibAnimator::PollKeys() {
  const TAnimateObj* focus = focusObject_.Get();
  const bool focusTakesKeys = focus && focus->TakesKeys();
  for (int i = 1; i <= kPolledKeyCount; ++i) {
    if (focusTakesKeys && i != kEnterKeyIndex && i != kEscapeKeyIndex) continue;
    const bool down = services_.KeyState && (services_.KeyState(kPolledKeys[i]) & 0x8000) != 0;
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
    // An inactive object still steps; it just gets no action event.
    if (object->HasEvent(SEV_ACTION) && object->Active) {
      EventValue1 = EventValue2 = 0;
      object->RunEvent(SEV_ACTION);
    }
  }
}

// Carries out the queued moves in the order they were asked for, so later ones build on the result
// of earlier ones.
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
        // Above and below have a meaning only between two different objects of the same list.
        if (!other || other == object || other->ContainerList() != list) break;
        // The object is taken out before other->Next is read, since it may itself be that
        // neighbour. In A B C, moving A above B leaves B C, then inserts before C, giving B A C.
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
  // Requests start newest first. As an owner's earlier sound stops when a new one plays, the
  // request an owner queued first is the one left sounding.
  for (auto it = queue.rbegin(); it != queue.rend(); ++it) it->Entry->Play(it->Owner.Get(), it->Tag);
}

// Draw ------------------------------------------------------------------------

void TDibAnimator::Draw() {
  if (paused_ || !backBuffer_) return;
  DrawObjects(*this);
  if (caption_.Text && caption_.Length != 0) DrawCaption();
  DrawFade();
}

void TDibAnimator::DrawObjects(TLinkList& list) {
  for (TItemNode* node = list.First; node; node = node->Next) {
    auto* object = static_cast<TAnimateObj*>(node);
    if (!object->Visible) continue;
    if (object->ObjectType() == SOT_EXTERNAL) {
      // External objects are painted by the host; without a host that takes events nothing is
      // drawn for them.
      if (TSceneHost* host = EventHost()) host->HostObjectTask(*this, 0, *object, object->Tag);
    } else {
      object->Draw();
    }
    object->RunEvent(SEV_AFTERDRAW);
    // Drawn right after its owner, so objects further on in the list can cover the caret.
    if (focusObject_.Get() == object && caret_.Owner.Get() == object) DrawCaret();
  }
}

// For a rectangle from 10 to 110 and a text 40 high, the top becomes 40 when centred and 70 at the
// bottom.
void TDibAnimator::DrawCaption() {
  if (!dibFont_ || !caption_.Text || caption_.Length == 0) return;
  const int height = dibFont_->CalcText(caption_.Rect, caption_.Text, caption_.Length);
  RECT rect = caption_.Rect;
  if (caption_.Layout == kLayoutCentred)
    rect.top += (caption_.Rect.bottom - caption_.Rect.top - height) / 2;
  else if (caption_.Layout == kLayoutBottom)
    rect.top = caption_.Rect.bottom - height;
  dibFont_->DrawText24(caption_.Text, caption_.Length, caption_.Alignment, backBuffer_, rect);
}

void TDibAnimator::DrawCaret() {
  // The countdown goes by drawn frames: with a period of 10 the caret flips on every tenth call.
  // It also runs on while the caret is disabled.
  if (--caret_.Countdown <= 0) {
    caret_.Shown = !caret_.Shown;
    caret_.Countdown = caret_.Period;
  }
  const TAnimateObj* owner = caret_.Owner.Get();
  if (!caret_.Shown || !caret_.Enabled || !owner) return;
  const int x = owner->XPos + caret_.X, y = owner->YPos + caret_.Y;
  for (int column = x; column <= x + 1; ++column)
    backBuffer_->LineMerge(column, y, column, y + caret_.Height - 1, 0, kCaretMergePercent);
}

// A positive step thins the colour over the view: from level 0 with step 40 the merge percentages
// are 100, 60 and 20, then level 100 ends the drawing. A negative step thickens it, and reaching
// level 0 runs the fade-done script.
void TDibAnimator::DrawFade() {
  if (FadeStep > 0) {
    if (FadeLevel >= 100) return;
    backBuffer_->BarMerge(0, 0, viewWidth_, viewHeight_, FadeColor, WORD(100 - FadeLevel));
    FadeLevel = WORD(std::min(100, FadeLevel + FadeStep));
  } else if (FadeStep < 0) {
    backBuffer_->BarMerge(0, 0, viewWidth_, viewHeight_, FadeColor, WORD(100 - FadeLevel));
    FadeLevel = WORD(std::max(0, FadeLevel + FadeStep));
    if (FadeLevel == 0) RunSceneScript(SEV_FADEDONE, 0, 0);
  }
}

// Input -----------------------------------------------------------------------

template <typename F>
bool TDibAnimator::WalkFromFront(F&& f) {
  // Objects are drawn from First to Last, so walking back from Last asks the topmost one first;
  // the first to accept ends the walk.
  for (TItemNode* node = Last; node; node = node->Prev) {
    auto* object = static_cast<TAnimateObj*>(node);
    if (object->Visible && f(*object)) return true;
  }
  return false;
}

bool TDibAnimator::MouseMove(int x, int y) {
  if (paused_) return false;
  const bool hit = WalkFromFront([&](TAnimateObj& object) {
    if (!object.MouseMove(x, y)) return false;
    // A group does not become the hot object itself.
    if (object.ObjectType() != SOT_GROUP) hotObject_ = &object;
    return true;
  });
  // The scene's own script hears the move whether or not an object took it.
  RunSceneScript(SEV_SCENEMOUSEMOVE, x, y);
  return hit;
}

bool TDibAnimator::MouseDown(int x, int y) {
  if (paused_) return false;
  const bool hit = WalkFromFront([&](TAnimateObj& object) { return object.MouseDown(x, y); });
  RunSceneScript(SEV_SCENEMOUSEDOWN, x, y);
  return hit;
}

void TDibAnimator::MouseUp(int x, int y) {
  if (paused_) return;
  WalkFromFront([&](TAnimateObj& object) { return object.MouseUp(x, y); });
  RunSceneScript(SEV_SCENEMOUSEUP, x, y);
}

bool TDibAnimator::MouseWheel(int delta) {
  if (paused_) return false;
  return WalkFromFront([&](TAnimateObj& object) { return object.MouseWheel(delta); });
}

bool TDibAnimator::KeyDown(WORD vk) {
  TAnimateObj* focus = focusObject_.Get();
  if (!focus || !focus->Visible) return false;
  focus->KeyDown(vk);
  // Enter and Escape reach the focused object but are reported as not taken, matching PollKeys,
  // which keeps polling them.
  return focus->TakesKeys() && vk != VK_RETURN && vk != VK_ESCAPE;
}

bool TDibAnimator::KeyPress(char key) {
  TAnimateObj* focus = focusObject_.Get();
  if (!focus || !focus->Visible) return false;
  focus->KeyPress(key);
  return focus->TakesKeys();
}

}  // namespace vxscene
