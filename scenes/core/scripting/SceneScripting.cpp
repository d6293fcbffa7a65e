/*
 * Carries out what scripts ask of one scene, mostly by handing the call to the scene, one of its
 * objects, its host or its sound manager. The constructor enters the object in the library table
 * once per command family, and commands reach it through those interfaces. The drawing calls share
 * the scene's pen: SetGraph and SetGraphOpacity style it, GraphMoveTo and GraphLineTo move it, and
 * bars, smooth lines and DrawDib start from it without moving it. Drawing needs a back buffer or
 * back bitmap and cursor calls need a host; where one is lacking, nothing is drawn or changed and
 * queries give a fixed answer.
 */
#include "scenes/core/scripting/SceneScripting.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "graphics/dib/DibObj.h"
#include "graphics/fonts/DibFont.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/Streams.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/ObjectHandles.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneValues.h"
#include "scenes/core/scripting/ScriptedObjects.h"
#include "ui/smoothline/SmoothLine.h"

namespace vxscene {

// Binding and running --------------------------------------------------------

TAnimateObj* TSceneScripting::ScriptObject(const std::string& name) { return scene_.FindObject(name); }

// Looked up without the scene, so a name gives the same code whichever scene's script asks.
int TSceneScripting::ScriptPropertyCode(const std::string& name) const { return PropertyCode(name); }

const std::vector<std::unique_ptr<TProcedureInfo>>& TSceneScripting::ScriptProcedures() const {
  return scene_.Procedures();
}

// The base is built before scene_ is set, so its arguments come from the parameter and not from
// the member.
TSceneScripting::TSceneScripting(TDibAnimator& scene)
    : TScriptedScene(scene.running_, DroppedHandleCount()), scene_(scene) {
  TScriptLibraries& libraries = Libraries();
  // The interface is named explicitly because it is the key in the table. Left to deduction, the
  // key would be TSceneScripting and Of<TObjectLibrary>() would find nothing. It also converts
  // this to the right base before the table stores it as void*, which matters because the bases
  // lie at different addresses inside the object.
  libraries.Fill<TObjectLibrary>(this);
  libraries.Fill<TDrawingLibrary>(this);
  libraries.Fill<TViewLibrary>(this);
  libraries.Fill<TCursorLibrary>(this);
  libraries.Fill<TSoundLibrary>(this);
}

TScriptEngine* TSceneScripting::Engine() const { return scene_.ScriptEngine(); }

TScript* TSceneScripting::SceneScript(int code) const { return scene_.SceneScript(code); }

void TSceneScripting::RunEventScript(TAnimateObj* self, TScript* script, int runnerCode) {
  scene_.RunEventScript(self, script, runnerCode);
}

TScriptVariables* TSceneScripting::SceneVariables() const { return scene_.Variables.get(); }

TScriptVariables* TSceneScripting::ApplicationVariables() const { return scene_.AppVariables.get(); }

void TSceneScripting::KeepSceneVariables(std::unique_ptr<TScriptVariables> variables) {
  scene_.Variables = std::move(variables);
}

void TSceneScripting::KeepApplicationVariables(std::shared_ptr<TScriptVariables> variables) {
  scene_.AppVariables = std::move(variables);
}

TScript* TSceneScripting::ObjectEventScript(const TAnimateObj& object, int code) const {
  return object.EventScript(code);
}

HWND TSceneScripting::ScriptOwnerWindow() const { return scene_.OwnerWindow(); }

void TSceneScripting::RaiseUserEvent(const TAnimateObj* object, std::int32_t value1, std::int32_t value2) {
  // Without an event host the event is dropped. A null object is reported as handle 0.
  if (TSceneHost* host = scene_.EventHost())
    host->UserEvent(scene_, object ? std::int32_t(object->Handle()) : 0, value1, value2);
}

// Values and handles ---------------------------------------------------------

TPropValue TSceneScripting::SceneValue(int code) const { return GetSceneValue(scene_, code); }

// The free function of the same name does the work. The vxscene:: is needed because inside the
// class the plain name finds this member, which takes no scene.
bool TSceneScripting::SetSceneValue(int code, std::int32_t number, const std::string& text) {
  return vxscene::SetSceneValue(scene_, code, number, text);
}

TPropValue TSceneScripting::ObjectProperty(const TAnimateObj& object, int code) const {
  return object.GetProp(code);
}

bool TSceneScripting::ObjectNumber(const TAnimateObj& object, int code, double& number) const {
  return object.GetNumber(code, number);
}

TPropNumberReader TSceneScripting::ObjectNumberReader(const TAnimateObj& object, int code) const {
  return object.NumberReader(code);
}

void TSceneScripting::SetObjectProperty(TAnimateObj& object, int code, std::int32_t number,
                                        const std::string& text) {
  object.SetProp(code, number, text);
}

TTableObject* TSceneScripting::TableObject(TAnimateObj* object) { return TableObjectOf(object); }

// Index 1 picks the first number and every other index the second, so 0 or 3 reads EventValue2
// just as 2 does. SetEventNumber chooses the same way, which keeps a value written under an index
// readable under it.
std::int32_t TSceneScripting::EventNumber(int index) const {
  return index == 1 ? scene_.EventValue1 : scene_.EventValue2;
}

void TSceneScripting::SetEventNumber(int index, std::int32_t value) {
  (index == 1 ? scene_.EventValue1 : scene_.EventValue2) = value;
}

const std::string& TSceneScripting::EventString() const { return scene_.EventText; }

double TSceneScripting::Random() { return scene_.Random(); }

// The lookup takes the handle alone and is not told which scene is asking.
TAnimateObj* TSceneScripting::ObjectByHandle(std::uint32_t handle) const {
  return FindObjectByHandle(handle);
}

std::uint32_t TSceneScripting::HandleOf(const TAnimateObj& object) const { return object.Handle(); }

TAnimateObj* TSceneScripting::CurrentObject() const { return scene_.LastCreated(); }

// Writes the scene's field directly, null included, so nothing but the pointer changes.
void TSceneScripting::SetCurrentObject(TAnimateObj* object) { scene_.lastCreated_ = object; }

// Objects --------------------------------------------------------------------

TAnimateObj* TSceneScripting::CloneObject(TAnimateObj& source) { return scene_.CloneObject(&source); }

void TSceneScripting::DeleteObject(TAnimateObj& object) { scene_.DeleteObject(&object); }

bool TSceneScripting::MoveFront(TAnimateObj& object) { return scene_.MoveFront(&object); }

bool TSceneScripting::MoveBack(TAnimateObj& object) { return scene_.MoveBack(&object); }

bool TSceneScripting::MoveAbove(TAnimateObj& object, TAnimateObj* other) {
  return scene_.MoveAbove(&object, other);
}

bool TSceneScripting::MoveBelow(TAnimateObj& object, TAnimateObj* other) {
  return scene_.MoveBelow(&object, other);
}

TAnimateObj* TSceneScripting::FocusedObject() const { return scene_.FocusObject(); }

// An object takes the focus in its own scene.
void TSceneScripting::SetFocusObject(TAnimateObj* object) {
  // Only the null case goes through this scene; an object is asked to take the focus itself, and
  // scene_ is left out of it.
  if (object)
    object->Focus();
  else
    scene_.SetFocusObject(nullptr);
}

TAnimateObj* TSceneScripting::DropTargetOf(TAnimateObj& dropped) { return scene_.FindDropTarget(dropped); }

namespace {

// In the order of TObjectFlag.
constexpr BYTE TAnimateObj::*kFlagFields[] = {
    &TAnimateObj::Visible,        &TAnimateObj::Active,           &TAnimateObj::CanFloat,
    &TAnimateObj::EnableEndEvent, &TAnimateObj::EnableClickEvent, &TAnimateObj::EnableCollideEvent,
    &TAnimateObj::Collision};

// The flag's value is the index into the table: Visible is 0 and gives the first field, Collision
// is 6 and gives the seventh. A flag added to TObjectFlag needs its field at the same place here,
// or the lookup reads a wrong entry or runs past the end.
BYTE TAnimateObj::*FlagField(TObjectFlag flag) { return kFlagFields[std::size_t(flag)]; }

}  // namespace

bool TSceneScripting::ObjectFlag(const TAnimateObj& object, TObjectFlag flag) const {
  // Any nonzero byte counts as on, not just the 1 that SetObjectFlag stores.
  return object.*FlagField(flag) != 0;
}

// Showing and activating go through the object, which runs what they start.
void TSceneScripting::SetObjectFlag(TAnimateObj& object, TObjectFlag flag, bool on) {
  // Visible and Active have entries in the field table too, but those serve reading; writing the
  // bytes directly would skip what SetVisible and SetActive do. The other flags are plain bytes,
  // set to 1 or 0.
  if (flag == TObjectFlag::Visible)
    object.SetVisible(on);
  else if (flag == TObjectFlag::Active)
    object.SetActive(on);
  else
    object.*FlagField(flag) = on;
}

void TSceneScripting::SetObjectX(TAnimateObj& object, int x) { object.SetXPos(x); }

void TSceneScripting::SetObjectY(TAnimateObj& object, int y) { object.SetYPos(y); }

void TSceneScripting::SetObjectPicture(TAnimateObj& object, int index) {
  // The object gets the index along with the picture, even when the scene has no picture under it.
  object.SetDib(index, scene_.GetDib(index));
}

void TSceneScripting::ReleaseObject(TAnimateObj& object) { object.HideAndRelease(); }

void TSceneScripting::FloatObject(TAnimateObj& object) { object.StartFloat(); }

// Counts Info alone; no other text of the object enters the size.
std::size_t TSceneScripting::ObjectTextSize(const TAnimateObj& object) const { return object.Info.size(); }

RECT TSceneScripting::ObjectRect(const TAnimateObj& object) const { return object.GetRect(); }

bool TSceneScripting::ObjectsOverlap(const TAnimateObj& a, const TAnimateObj& b,
                                     const std::function<bool(std::size_t pixels)>& charge) const {
  return PixelsOverlap(a, b, charge);
}

TItemObject* TSceneScripting::ItemObject(TAnimateObj* object, bool listOnly) {
  return ItemObjectOf(object, listOnly);
}

void TSceneScripting::PlayObjectFrames(TAnimateObj& object, std::int32_t from, std::int32_t to) {
  // A frame player is tried first. ItemObjectOf with false accepts list objects as well as
  // dialogs, so the type check is what keeps a list from being told to play lines.
  if (TFramePlayer* movie = FramePlayerOf(&object))
    movie->PlayFrames(from, to);
  else if (TItemObject* dialog = ItemObjectOf(&object, false); dialog && object.ObjectType() == kDialogType)
    dialog->PlayLines(from, to);
}

// The view and drawing -------------------------------------------------------

void TSceneScripting::ScrollBy(int dx, int dy) { scene_.ScrollBy(dx, dy); }

void TSceneScripting::ScrollTo(int x, int y) { scene_.ScrollTo(x, y); }

void TSceneScripting::FadeIn(int step, COLORREF color) { scene_.FadeIn(step, color); }

void TSceneScripting::FadeOut(int step, COLORREF color) { scene_.FadeOut(step, color); }

void TSceneScripting::GraphMoveTo(int x, int y) { scene_.GraphMoveTo(x, y); }

void TSceneScripting::GraphLineTo(int x, int y) {
  // Without a back buffer no line is drawn, yet the pen still moves below, so a chain of lines
  // keeps its positions.
  if (TDib24Bits* buffer = scene_.BackBuffer()) {
    // Exactly 100 percent takes the opaque call; any other opacity merges, and that call is given
    // no width, so the pen's width counts for opaque lines only.
    if (scene_.Pen().Opacity != 100)
      buffer->LineMerge(scene_.Pen().X, scene_.Pen().Y, x, y, scene_.Pen().Color, WORD(scene_.Pen().Opacity));
    else
      buffer->LineEx(scene_.Pen().X, scene_.Pen().Y, x, y, scene_.Pen().Width, scene_.Pen().Color);
  }
  // The end becomes the next start: with the pen at (10, 10), a line to (50, 10) leaves it at (50,
  // 10), and a bar to (80, 40) then spans those two points.
  scene_.GraphMoveTo(x, y);
}

void TSceneScripting::GraphBarTo(int x, int y) {
  TDib24Bits* buffer = scene_.BackBuffer();
  if (!buffer) return;
  // Opacity chooses the call as it does for lines, but the pen stays where it was, so several bars
  // can be drawn from one corner.
  if (scene_.Pen().Opacity != 100)
    buffer->BarMerge(scene_.Pen().X, scene_.Pen().Y, x, y, scene_.Pen().Color, WORD(scene_.Pen().Opacity));
  else
    buffer->Bar(scene_.Pen().X, scene_.Pen().Y, x, y, scene_.Pen().Color);
}

// Drawn on the back bitmap's canvas from the pen position, which stays.
void TSceneScripting::GraphSmoothLineTo(int x, int y) {
  if (!scene_.BackBitmap()) return;
  const HDC dc = scene_.BackBitmap()->Canvas()->Handle();
  POINT previous;
  // SmoothLineTo is given only the end point, so the start has to be set as the device context's
  // current position. The position it had is kept in previous.
  MoveToEx(dc, scene_.Pen().X, scene_.Pen().Y, &previous);
  SmoothLineTo(dc, x, y, scene_.Pen().Color, scene_.Pen().Width);
  // Puts back the context's own position, so later drawing on this canvas does not start from the
  // scene's pen.
  MoveToEx(dc, previous.x, previous.y, nullptr);
}

void TSceneScripting::SetGraph(COLORREF color, int width) {
  scene_.pen_.Color = color;
  // A width below 1 becomes 1: both 0 and -5 are stored as 1.
  scene_.pen_.Width = std::int16_t(std::max(width, 1));
}

void TSceneScripting::SetGraphOpacity(int percent) { scene_.pen_.Opacity = std::int16_t(percent); }

// Keyed on the alpha plane when the picture has one, else opaque.
void TSceneScripting::DrawPicture(TDibBaseObj& picture, int x, int y) {
  TDib24Bits* buffer = scene_.BackBuffer();
  if (!buffer) return;
  // The alpha plane alone decides; the pen's opacity plays no part in drawing pictures.
  if (picture.AlphaDib)
    buffer->DrawTransparent(x, y, &picture, 1, 1);
  else
    buffer->DrawArea(x, y, &picture, 0, 0, picture.Width, picture.Height, 1, 1);
}

void TSceneScripting::DrawDib(int index) {
  // An index without a picture draws nothing. The pen gives the place and does not move.
  if (TDibBaseObj* picture = scene_.GetDib(index)) DrawPicture(*picture, scene_.Pen().X, scene_.Pen().Y);
}

int TSceneScripting::TextWidth(const std::string& text) const {
  return scene_.DibFont() ? scene_.DibFont()->TextWidth(text.c_str(), LONG(text.size())) : 0;
}

// Pictures and cursors -------------------------------------------------------

bool TSceneScripting::HasDibEntry(int index) const { return scene_.GetDibEntry(index) != nullptr; }

// The objects that show pictures take the new one at once.
void TSceneScripting::ReplaceDib(int index, std::unique_ptr<TDibBaseObj> picture) {
  TDibEntry* entry = scene_.GetDibEntry(index);
  // With no such entry, the picture handed over is destroyed on return, as this function owns it.
  if (!entry) return;
  // Stored before the objects are told, so the pointer they receive is the one the entry now owns.
  // Assigning also frees the picture the entry held.
  entry->Dib = std::move(picture);
  // Object types that are not told of the new picture. Every type not listed is told, so 22 is
  // passed over while 23 gets the call; a new type that cannot take a picture has to be added
  // here.
  static constexpr BYTE kNoPicture[] = {0, 22, 24, 28, 29, 30, 31, 32, 34, 35, 37, 38, 39, 40, 255};
  ForEachObject(scene_, [&](TAnimateObj& object) {
    // Objects are not filtered by the picture they show; each gets the index along with the
    // pointer.
    if (std::find(std::begin(kNoPicture), std::end(kNoPicture), object.ObjectType()) == std::end(kNoPicture))
      object.DibAssigned(entry->Dib.get(), index);
  });
}

void TSceneScripting::SetCursorVisible(bool visible) {
  if (scene_.Host()) scene_.Host()->SetCursorVisible(scene_, visible);
}

bool TSceneScripting::CursorVisible() {
  // With no host to ask, the cursor counts as visible.
  return scene_.Host() ? scene_.Host()->GetCursorVisible(scene_) : true;
}

int TSceneScripting::CursorCount() {
  return scene_.Host() ? scene_.Host()->GetCursorCount(scene_) : kHostlessCursors;
}

int TSceneScripting::AddCursorFromDib(int index, int frames, int delay, int hotX, int hotY) {
  TDibBaseObj* dib = scene_.GetDib(index);
  // The answer is -1 when either the picture or the host is missing; otherwise it is whatever the
  // host returns.
  return dib && scene_.Host() ? scene_.Host()->AddCursorFromDib(scene_, dib, frames, delay, hotX, hotY) : -1;
}

void TSceneScripting::ReplaceCursorFromDib(int cursor, int index, int frames, int delay, int hotX, int hotY) {
  TDibBaseObj* dib = scene_.GetDib(index);
  if (dib && scene_.Host())
    scene_.Host()->ReplaceCursorFromDib(scene_, cursor, frames, delay, hotX, hotY, dib);
}

// Sounds ---------------------------------------------------------------------

int TSceneScripting::FindSound(const std::string& name) const { return scene_.FindSound(name); }

void TSceneScripting::QueueSound(TAnimateObj* owner, int index, std::int32_t tag) {
  scene_.QueueSound(owner, index, tag);
}

void TSceneScripting::PlaySoundEntry(int index, bool loop) {
  // Played with no owner and tag 0; an index without an entry plays nothing.
  if (TSoundEntry* entry = scene_.GetSoundEntry(index)) entry->Play(nullptr, 0, loop);
}

void TSceneScripting::PlaySoundData(HGLOBAL wave, TAnimateObj* owner, std::int32_t tag) {
  // Never looped. The wave block is not freed here, unlike the one PlayWaveFile allocates for
  // itself.
  scene_.SoundManager().Play(wave, owner, false, tag);
}

void TSceneScripting::StopSounds(TAnimateObj* owner) {
  // A null owner stops everything, not just sounds without an owner; StopLooseSounds is the
  // separate call for the loose ones.
  if (owner)
    scene_.SoundManager().StopOwner(owner);
  else
    scene_.SoundManager().StopAll();
}

void TSceneScripting::StopLooseSounds() { scene_.SoundManager().StopLoose(); }

void TSceneScripting::PlayWaveFile(const std::string& path, bool loop) {
  // The path is tried as given, then its bare file name in the data folder: C:\media\ding.wav
  // falls back to DataPath followed by ding.wav. The two are joined as they are, so DataPath has
  // to bring its own trailing separator.
  for (const std::string& candidate : {path, scene_.DataPath + ExtractFileName(path)}) {
    // The try sits inside the loop so that a failed load moves on to the next candidate. When both
    // fail, the function ends without a sound and without an exception.
    try {
      TMemoryStream bytes;
      bytes.LoadFromFile(candidate);
      // A movable block is known by a handle, so it must be locked to get an address to copy to,
      // and unlocked again afterwards.
      const HGLOBAL wave = GlobalAlloc(GMEM_MOVEABLE, SIZE_T(bytes.Size()));
      if (!wave) return;
      std::memcpy(GlobalLock(wave), bytes.Memory(), std::size_t(bytes.Size()));
      GlobalUnlock(wave);
      scene_.SoundManager().Play(wave, nullptr, loop, 0);
      // The block was allocated here and is freed here once Play has returned.
      GlobalFree(wave);
      // Ends the search, so a file found under its given path is not played a second time from the
      // data folder.
      return;
    } catch (const EStreamError&) {
    }
  }
}

}  // namespace vxscene
