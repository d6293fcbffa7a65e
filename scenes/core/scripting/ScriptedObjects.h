// What scripts ask of the object classes that hold items, a table or frames
// beyond the common properties. A class implements the interface of its
// kind; the scene's script side finds it by type code and interface, so
// any other object is treated as none.
#pragma once

#include <cstdint>
#include <string>

class TODFFile;

namespace vxscene {

class TAnimateObj;

enum : std::uint8_t {
  kMovieType = 12,
  kFrameListMovieType = 26,
  kDialogType = 35,
  SOT_ODF = 38,
  kListType = 39
};

// Dialog objects (type 35) and list objects (type 39).
class TItemObject {
 public:
  virtual ~TItemObject() = default;
  virtual std::string ItemText(std::int32_t index) const = 0;
  virtual std::int32_t ItemData(std::int32_t index) const = 0;
  // List objects only.
  virtual void ClearItems() {}
  virtual void DeleteItem(std::int32_t) {}
  virtual void AddItem(const std::string&, std::int32_t) {}
  // Dialog objects only: plays lines from..to as given.
  virtual void PlayLines(std::int32_t, std::int32_t) {}
};

// Table-bound objects (type 38).
class TTableObject {
 public:
  virtual ~TTableObject() = default;
  // The open table, or null.
  virtual TODFFile* Table() = 0;
  // Field `name` of the current record.
  virtual void SetField(const std::string& name, std::int32_t number, const std::string& text) = 0;
  // Field `name` of the current record into number or text; the value type
  // (0, none, when there is no value).
  virtual std::uint8_t ReadField(const std::string&, double&, std::string&) { return 0; }
};

// Movie objects (types 12 and 26).
class TFramePlayer {
 public:
  virtual ~TFramePlayer() = default;
  // Plays from (the frame shown now when not positive) to (the first frame
  // when not positive), each kept to the frames there are.
  virtual void PlayFrames(int from, int to) = 0;
};

// The interface of an object of the right type code, or null.
TItemObject* ItemObjectOf(TAnimateObj* object, bool listOnly);
TTableObject* TableObjectOf(TAnimateObj* object);
TFramePlayer* FramePlayerOf(TAnimateObj* object);

}  // namespace vxscene
