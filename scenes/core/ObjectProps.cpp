// The properties every scene object answers, and SetProp, GetProp,
// GetNumber and ListProps, which answer from the class's rows.
#include "scenes/core/AnimateObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"

namespace vxscene {
namespace {

// Floating and sensitivity change what the scene's view shows.
void SetViewFlag(TAnimateObj& object, BYTE& flag, std::int32_t number) {
  // The flag is stored before the scene is told, so a view that reads it on the notice sees the
  // new value. Any nonzero number counts as set: 256 stores 1, not its low byte 0. An object
  // without a scene just keeps the flag.
  flag = PropFlag(number);
  if (object.OwnerScene()) object.OwnerScene()->NotifyViewChanged();
}

}  // namespace

// The order of the rows is the order ListProps reports. XPOS and YPOS go through their setters, FX
// and FY write the same fields directly. Positions wrap to 16 bits: 70000 arrives at SetXPos as
// 4464.
const TPropTable& TAnimateObj::PropertyRows() const {
  using R = TPropRowsOf<TAnimateObj>;
  static const TPropRow kRows[] = {
      R::ReadOnly<&TAnimateObj::DibID>(PROP_DIBID),
      R::Field<&TAnimateObj::Level>(PROP_LEVEL),
      R::Field<&TAnimateObj::Collision>(PROP_COLLISION),
      R::Row(
          PROP_ACTIVE, [](const TAnimateObj& o) { return PropNumber(o.Active); },
          [](TAnimateObj& o, std::int32_t number) { o.SetActive(number != 0); }),
      R::Row(
          PROP_XPOS, [](const TAnimateObj& o) { return PropNumber(o.XPos); },
          [](TAnimateObj& o, std::int32_t number) { o.SetXPos(PropLow16(number)); }),
      R::Row(
          PROP_YPOS, [](const TAnimateObj& o) { return PropNumber(o.YPos); },
          [](TAnimateObj& o, std::int32_t number) { o.SetYPos(PropLow16(number)); }),
      // The position without the report of a move.
      R::Field<&TAnimateObj::XPos>(PROP_FX),
      R::Field<&TAnimateObj::YPos>(PROP_FY),
      R::Field<&TAnimateObj::Width>(PROP_WIDTH),
      R::Field<&TAnimateObj::Height>(PROP_HEIGHT),
      R::Row(
          PROP_VISIBLE, [](const TAnimateObj& o) { return PropNumber(o.Visible); },
          [](TAnimateObj& o, std::int32_t number) { o.SetVisible(number != 0); }),
      R::Field<&TAnimateObj::OriginX>(PROP_ORIGINX),
      R::Field<&TAnimateObj::OriginY>(PROP_ORIGINY),
      R::Field<&TAnimateObj::FlipX>(PROP_FLIPX),
      R::Field<&TAnimateObj::FlipY>(PROP_FLIPY),
      R::Field<&TAnimateObj::Opacity>(PROP_OPACITY),
      R::Row(
          PROP_CANFLOAT, [](const TAnimateObj& o) { return PropNumber(o.CanFloat); },
          [](TAnimateObj& o, std::int32_t number) { SetViewFlag(o, o.CanFloat, number); }),
      R::Row(
          PROP_SENSITIVE, [](const TAnimateObj& o) { return PropNumber(o.Sensitive); },
          [](TAnimateObj& o, std::int32_t number) { SetViewFlag(o, o.Sensitive, number); }),
      R::Field<&TAnimateObj::Tag>(PROP_TAG),
      R::ReadOnly<&TAnimateObj::Pressed>(PROP_MOUSEPRESSED),
      R::Field<&TAnimateObj::Container>(PROP_CONTAINER),
      R::Field<&TAnimateObj::Name>(PROP_NAME),
      R::Field<&TAnimateObj::Info>(PROP_INFO),
      R::Row(
          PROP_PARENT, [](const TAnimateObj& o) { return PropText(o.ParentName); },
          [](TAnimateObj& o, const std::string& text) { o.SetParent(text); }),
      R::Field<&TAnimateObj::Store1>(PROP_STORE1),
      R::Field<&TAnimateObj::Store2>(PROP_STORE2),
      R::Field<&TAnimateObj::EnableClickEvent>(PROP_ENABLECLICKEVENT),
      R::Field<&TAnimateObj::EnableCollideEvent>(PROP_ENABLECOLLIDEEVENT),
      R::Field<&TAnimateObj::EnableEndEvent>(PROP_ENABLEENDEVENT),
      R::ReadOnly<&TAnimateObj::Sounding>(PROP_SOUNDING),
      R::Row(PROP_ISINVIEW, [](const TAnimateObj& o) { return PropNumber(o.IsInView() ? 1 : 0); }),
  };
  // Built once, on the first call, and shared by all objects after that, so a row may hold nothing
  // that belongs to a single object.
  static const TPropTable table(kRows);
  return table;
}

// Number and text are both handed on and the row's setter picks what it needs: PROP_PARENT uses
// the text and ignores the number. An unanswered code or a read-only row changes nothing.
void TAnimateObj::SetProp(int code, std::int32_t number, const std::string& text) {
  const TPropRow* row = Rows().Find(code);
  if (row && row->Set) row->Set(*this, number, text);
}

// An unanswered code gives the number 0, which a caller can't tell from a property that really is
// 0.
TPropValue TAnimateObj::GetProp(int code) const {
  const TPropRow* row = Rows().Find(code);
  return row && row->Get ? row->Get(*this) : PropNumber(0);
}

// Agrees with GetProp on numbers, but a field row is read without making a TPropValue. A text
// property gives false and leaves number as it was; an unanswered code gives true and 0.
bool TAnimateObj::GetNumber(int code, double& number) const {
  if (const TPropNumberReader read = NumberReader(code)) return read(*this, number);
  number = 0;
  return true;
}

// The reader casts the object to its row's class without a check, so call it only on objects whose
// table answers the code with that same row.
TPropNumberReader TAnimateObj::NumberReader(int code) const {
  const TPropRow* row = Rows().Find(code);
  return row ? row->Number : nullptr;
}

// Appends to the list; entries already in it stay.
void TAnimateObj::ListProps(std::vector<TPropEntry>& list) const { Rows().List(list); }

}  // namespace vxscene
