// The parts of a scene the command families act on, as the script tests'
// own small fakes: each writes a line in one log for each change a script
// asks of it ("MoveAbove Ball Box"; "-" names no object) and answers the
// questions scripts ask with values a test can tell.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/PropertyValue.h"
#include "scenes/core/scripting/CursorLibrary.h"
#include "scenes/core/scripting/DrawingLibrary.h"
#include "scenes/core/scripting/ObjectLibrary.h"
#include "scenes/core/scripting/SoundLibrary.h"
#include "scenes/core/scripting/ViewLibrary.h"

namespace vxscene::script {

// The lines the scene and its parts write; the scene stops (running set to
// 0) when it writes a line that starts with StopOn.
class TCallLog {
 public:
  // Keeps a reference to the running byte, not a copy, so that byte must outlive the log.
  explicit TCallLog(BYTE& running) : running_(running) {}

  std::vector<std::string> Calls;
  // Matched as a plain prefix, not word by word: "MoveAbove Ball" also stops on "MoveAbove Ballast
  // Box". Left empty, it stops nothing.
  std::string StopOn;

  // Joins the call and its words with single spaces, so Record("SetObjectX", "Ball", 5) writes
  // "SetObjectX Ball 5", and a call without words is written bare.
  template <typename... Words>
  void Record(const std::string& call, const Words&... words) {
    std::string line = call;
    ((line += ' ', line += Word(words)), ...);
    // The empty check is needed because every string starts with the empty string, which would
    // stop the scene at its first line. The line that stops the scene is still added to Calls
    // below.
    if (!StopOn.empty() && line.starts_with(StopOn)) running_ = 0;
    Calls.push_back(line);
  }
  static std::string NameOf(const TAnimateObj* object) { return object ? object->Name : "-"; }

 private:
  static std::string Word(const std::string& word) { return word; }
  static std::string Word(const char* word) { return word; }
  // Numbers are written in decimal, colours included: a COLORREF of 0x0000FF appears as 255.
  static std::string Word(int number) { return std::to_string(number); }

  BYTE& running_;
};

// The objects of the scene and the property values scripts set on them,
// which the objects' fake changes too.
struct TObjectStore {
  // Holding each object by pointer keeps its address fixed while the vector grows; the keys of
  // Properties and the pointers Add hands out depend on that.
  std::vector<std::unique_ptr<TAnimateObj>> Objects;
  // Keyed by object address and property code, so two objects of the same name keep separate
  // values.
  std::map<std::pair<const TAnimateObj*, int>, TPropValue> Properties;

  // An object of that name, its name read as its property.
  TAnimateObj* Add(const std::string& name) { return Add(std::make_unique<TAnimateObj>(), name); }
  // Takes ownership but returns the caller's own type T, so a test can add a derived object and go
  // on using its extra members.
  template <typename T>
  T* Add(std::unique_ptr<T> object, const std::string& name) {
    // Taken before the move into Objects, which leaves the unique_ptr null.
    T* added = object.get();
    added->Name = name;
    Properties[{added, PropertyCode("Name")}] = {kPropText, 0, name};
    Objects.push_back(std::move(object));
    return added;
  }
  // Replaces whatever value the property had, including its type and text.
  void SetNumber(const TAnimateObj& object, const char* property, double number) {
    Properties[{&object, PropertyCode(property)}] = {kPropNumber, number, {}};
  }
};

class TRecordingObjects final : public TObjectLibrary {
 public:
  TRecordingObjects(TCallLog& log, TObjectStore& store) : log_(log), store_(store) {}

  TAnimateObj* Focused = nullptr;
  TAnimateObj* DropTarget = nullptr;
  // The interfaces list and dialog objects show.
  std::map<const TAnimateObj*, TItemObject*> Lists, Dialogs;

  // A flag is on exactly while its pair is in the set, so a new object starts with every flag off.
  bool ObjectFlag(const TAnimateObj& object, TObjectFlag flag) const override {
    return flags_.contains({&object, flag});
  }
  void SetObjectFlag(TAnimateObj& object, TObjectFlag flag, bool on) override {
    // Written even when the flag already has that value, so repeated calls show up as repeated
    // lines.
    log_.Record("SetObjectFlag", TCallLog::NameOf(&object), kFlagNames[int(flag)], int(on));
    if (on)
      flags_.insert({&object, flag});
    else
      flags_.erase({&object, flag});
  }
  void SetObjectX(TAnimateObj& object, int x) override {
    log_.Record("SetObjectX", TCallLog::NameOf(&object), x);
    // Updates the stored property only; the object's own XPos, which ObjectsOverlap compares,
    // keeps its value.
    store_.SetNumber(object, "XPos", x);
  }
  void SetObjectY(TAnimateObj& object, int y) override {
    log_.Record("SetObjectY", TCallLog::NameOf(&object), y);
    store_.SetNumber(object, "YPos", y);
  }
  void SetObjectPicture(TAnimateObj& object, int index) override {
    log_.Record("SetObjectPicture", TCallLog::NameOf(&object), index);
  }
  void ReleaseObject(TAnimateObj& object) override {
    log_.Record("ReleaseObject", TCallLog::NameOf(&object));
  }
  void FloatObject(TAnimateObj& object) override { log_.Record("FloatObject", TCallLog::NameOf(&object)); }
  void PlayObjectFrames(TAnimateObj& object, std::int32_t from, std::int32_t to) override {
    log_.Record("PlayObjectFrames", TCallLog::NameOf(&object), from, to);
  }
  TItemObject* ItemObject(TAnimateObj* object, bool listOnly) override {
    // An entry in Lists wins over one in Dialogs whatever listOnly says; listOnly only rules out
    // the dialog lookup below. Using find keeps a question from adding entries to the maps.
    if (const auto list = Lists.find(object); list != Lists.end()) return list->second;
    const auto dialog = Dialogs.find(object);
    return listOnly || dialog == Dialogs.end() ? nullptr : dialog->second;
  }

  std::size_t ObjectTextSize(const TAnimateObj& object) const override { return object.Info.size(); }
  TAnimateObj* CloneObject(TAnimateObj& source) override {
    log_.Record("CloneObject", TCallLog::NameOf(&source));
    // The copy is a plain TAnimateObj that takes over nothing but the name, with "Copy" added:
    // "Ball" gives "BallCopy". Flags and other properties of the source are not carried over, and
    // cloning twice gives two objects of one name.
    return store_.Add(source.Name + "Copy");
  }
  // Only logs: the object stays in the store, so pointers to it remain valid after a script
  // deletes it.
  void DeleteObject(TAnimateObj& object) override { log_.Record("DeleteObject", TCallLog::NameOf(&object)); }
  bool MoveFront(TAnimateObj& object) override { return Moved("MoveFront", object); }
  bool MoveBack(TAnimateObj& object) override { return Moved("MoveBack", object); }
  bool MoveAbove(TAnimateObj& object, TAnimateObj* other) override {
    return Moved("MoveAbove", object, other);
  }
  bool MoveBelow(TAnimateObj& object, TAnimateObj* other) override {
    return Moved("MoveBelow", object, other);
  }
  TAnimateObj* FocusedObject() const override { return Focused; }
  // Leaves Focused as it is; the answer of FocusedObject changes only when a test sets that field.
  void SetFocusObject(TAnimateObj* object) override {
    log_.Record("SetFocusObject", TCallLog::NameOf(object));
  }
  TAnimateObj* DropTargetOf(TAnimateObj&) override { return DropTarget; }

  RECT ObjectRect(const TAnimateObj& object) const override { return object.GetRect(); }
  // Overlapping when both stand at one place; a row of one pixel is charged.
  bool ObjectsOverlap(const TAnimateObj& a, const TAnimateObj& b,
                      const std::function<bool(std::size_t pixels)>& charge) const override {
    // The charge comes first, so when it is refused the answer is false without the positions
    // being compared.
    return charge(1) && a.XPos == b.XPos && a.YPos == b.YPos;
  }

 private:
  // Takes no other object or one: MoveFront writes "MoveFront Ball", while MoveAbove with a null
  // other writes "MoveAbove Ball -". It reports success in each case.
  template <typename... Others>
  bool Moved(const char* call, const TAnimateObj& object, const Others*... other) {
    log_.Record(call, TCallLog::NameOf(&object), TCallLog::NameOf(other)...);
    return true;
  }

  // Indexed by the flag's numeric value, so the order must follow TObjectFlag, and a new flag
  // there needs a name here.
  static constexpr const char* kFlagNames[] = {"Visible",    "Active",       "CanFloat", "EndEvent",
                                               "ClickEvent", "CollideEvent", "Collision"};

  TCallLog& log_;
  TObjectStore& store_;
  std::set<std::pair<const TAnimateObj*, TObjectFlag>> flags_;
};

class TRecordingDrawing final : public TDrawingLibrary {
 public:
  explicit TRecordingDrawing(TCallLog& log) : log_(log) {}

  // Each character of a text is this wide.
  static constexpr int kCharWidth = 7;
  // The picture entries the scene has.
  std::set<int> DibEntries;

  void GraphMoveTo(int x, int y) override { log_.Record("GraphMoveTo", x, y); }
  void GraphLineTo(int x, int y) override { log_.Record("GraphLineTo", x, y); }
  void GraphBarTo(int x, int y) override { log_.Record("GraphBarTo", x, y); }
  void GraphSmoothLineTo(int x, int y) override { log_.Record("GraphSmoothLineTo", x, y); }
  void SetGraph(COLORREF color, int width) override { log_.Record("SetGraph", int(color), width); }
  void SetGraphOpacity(int percent) override { log_.Record("SetGraphOpacity", percent); }
  void DrawPicture(TDibBaseObj&, int x, int y) override { log_.Record("DrawPicture", x, y); }
  void DrawDib(int index) override { log_.Record("DrawDib", index); }
  // Lets a test work out widths by hand: "Ball" is 4 * 7 = 28 wide, and an empty text 0.
  int TextWidth(const std::string& text) const override { return int(text.size()) * kCharWidth; }

  bool HasDibEntry(int index) const override { return DibEntries.contains(index); }
  // The picture passed in is not kept, and DibEntries stays unchanged, so HasDibEntry answers as
  // before.
  void ReplaceDib(int index, std::unique_ptr<TDibBaseObj>) override { log_.Record("ReplaceDib", index); }

 private:
  TCallLog& log_;
};

class TRecordingView final : public TViewLibrary {
 public:
  explicit TRecordingView(TCallLog& log) : log_(log) {}

  void ScrollBy(int dx, int dy) override { log_.Record("ScrollBy", dx, dy); }
  void ScrollTo(int x, int y) override { log_.Record("ScrollTo", x, y); }
  void FadeIn(int step, COLORREF color) override { log_.Record("FadeIn", step, int(color)); }
  void FadeOut(int step, COLORREF color) override { log_.Record("FadeOut", step, int(color)); }

 private:
  TCallLog& log_;
};

class TRecordingCursors final : public TCursorLibrary {
 public:
  explicit TRecordingCursors(TCallLog& log) : log_(log) {}

  static constexpr int kCursorCount = 3;

  void SetCursorVisible(bool visible) override { log_.Record("SetCursorVisible", int(visible)); }
  // Stays true even after SetCursorVisible(false), which is only logged.
  bool CursorVisible() override { return true; }
  int CursorCount() override { return kCursorCount; }
  int AddCursorFromDib(int index, int frames, int delay, int hotX, int hotY) override {
    log_.Record("AddCursorFromDib", index, frames, delay, hotX, hotY);
    // The index just past the existing cursors 0 to 2. The count does not grow, so each further
    // add returns 3 again.
    return kCursorCount;
  }
  void ReplaceCursorFromDib(int cursor, int index, int frames, int delay, int hotX, int hotY) override {
    log_.Record("ReplaceCursorFromDib", cursor, index, frames, delay, hotX, hotY);
  }

 private:
  TCallLog& log_;
};

class TRecordingSounds final : public TSoundLibrary {
 public:
  explicit TRecordingSounds(TCallLog& log) : log_(log) {}

  // The one sound found by name, "bell".
  static constexpr int kBellSound = 4;

  // The match is exact, so "Bell" gives -1 as any unknown name does.
  int FindSound(const std::string& name) const override { return name == "bell" ? kBellSound : -1; }
  void QueueSound(TAnimateObj* owner, int index, std::int32_t tag) override {
    log_.Record("QueueSound", TCallLog::NameOf(owner), index, tag);
  }
  void PlaySoundEntry(int index, bool loop) override { log_.Record("PlaySoundEntry", index, int(loop)); }
  // The sound data is neither read nor released here, and the line shows only its owner and tag.
  void PlaySoundData(HGLOBAL, TAnimateObj* owner, std::int32_t tag) override {
    log_.Record("PlaySoundData", TCallLog::NameOf(owner), tag);
  }
  void StopSounds(TAnimateObj* owner) override { log_.Record("StopSounds", TCallLog::NameOf(owner)); }
  void StopLooseSounds() override { log_.Record("StopLooseSounds"); }
  void PlayWaveFile(const std::string& path, bool loop) override {
    log_.Record("PlayWaveFile", path, int(loop));
  }

 private:
  TCallLog& log_;
};

}  // namespace vxscene::script
