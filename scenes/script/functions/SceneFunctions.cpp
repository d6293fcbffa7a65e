// Scene, objects, pictures, cursors, arrays and chance.
#include <cstddef>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/PictureLibrary.h"
#include "platform/gdi/regions/Region.h"
#include "scenes/core/scripting/CursorLibrary.h"
#include "scenes/core/scripting/DrawingLibrary.h"
#include "scenes/core/scripting/ObjectLibrary.h"
#include "scenes/core/scripting/ScriptedObjects.h"
#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/jpeg/JpegLibrary.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/functions/FunctionArguments.h"
#include "scenes/script/functions/FunctionEntries.h"

namespace vxscene::script {
namespace {

// 0 for none.
double HandleOf(const TContext& context, const TAnimateObj* object) {
  // The scene is read only when there is an object, so a null object needs no scene.
  return object ? double(context.Scene->HandleOf(*object)) : 0;
}

// Shared by GetDibWidth and GetDibHeight. A first argument that is not a number, a reference that
// finds no picture and a picture without an image all give 0, so a script cannot tell these cases
// apart.
TValueType PictureSize(const TToken& call, TContext& context, bool width, TValue& out) {
  const TArguments arguments(call, context);
  const TDibBaseObj* picture = arguments.Is(0, kNumber) ? arguments.Picture(0) : nullptr;
  if (!picture || !picture->HasImage()) return ReturnNumber(0, out);
  return ReturnNumber(width ? picture->Width : picture->Height, out);
}

// An array past the bound stops the chain, as a text past its bound does.
TValueType NewArray(const TToken& call, TContext& context, TArrayKind kind, TValue& out) {
  const TArguments arguments(call, context);
  // A missing, non-numeric or non-positive count becomes 0, which makes no array and returns 0
  // without stopping the chain.
  const std::int64_t count = arguments.Is(0, kNumber) && arguments.Number(0) > 0 ? arguments.Integer(0) : 0;
  const std::uint32_t array = count > 0 ? AddArrayReference(kind, count) : 0;
  // Looking the new reference up again tells whether the array was made. Its storage is then
  // charged as work at four bytes an element, so 1000 elements cost 4000.
  if (const TScriptArray* made = FindArray(array))
    ChargeWork(made->Elements.size() * sizeof(std::int32_t));
  else if (count > 0)
    StopChain();
  return ReturnNumber(array, out);
}

// Shared by Items and ItemData, which differ only in the field read at the index given by the
// second argument. An object that yields no item list gives kNone, not an empty text or 0.
TValueType ItemOf(const TToken& call, TContext& context, TObjectLibrary& objects, bool text, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(0, kNumber)) return kNone;
  const TItemObject* list = objects.ItemObject(arguments.Object(0), false);
  if (!list) return kNone;
  if (text) return ReturnText(list->ItemText(arguments.Integer32(1)), out);
  return ReturnNumber(list->ItemData(arguments.Integer32(1)), out);
}

}  // namespace

// Keeps the result in [0, 1), which Rnd and the shuffle rely on when they scale it to a range.
// Without a scene, or when the scene gives a value outside that range or NaN, the result is 0.
double ScriptRandom(const TContext& context) {
  const double r = context.Scene ? context.Scene->Random() : 0;
  return r >= 0 && r < 1 ? r : 0;
}

TValueType Collided(TObjectLibrary& objects, const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Are({kNumber, kNumber})) return kNone;
  const TAnimateObj* a = arguments.Object(0);
  const TAnimateObj* b = arguments.Object(1);
  // The overlap test reports the pixels it looks at through this callback; a false answer tells it
  // that the chain has been halted by the work charged so far.
  const auto charge = [](std::size_t pixels) {
    ChargeWork(pixels);
    return !ChainHalted();
  };
  return ReturnNumber(a && b && objects.ObjectsOverlap(*a, *b, charge) ? 1 : 0, out);
}

// Turns an object's script name into its handle. A name that finds no object gives 0, while an
// argument that is not a text gives kNone.
TValueType GetObjectOf(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(0, kString)) return kNone;
  return ReturnNumber(context.Scene ? HandleOf(context, context.Scene->ScriptObject(arguments.Text(0))) : 0,
                      out);
}

// A picture without pixels gives 0 rather than a division by its width.
TValueType ScaleDib(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  // The script receives the number of a picture reference, never the picture itself.
  return ReturnNumber(
      AddPictureReference(ScaledCopy(arguments.Picture(0), arguments.Number(1), arguments.Number(2))), out);
}

TValueType GetDibWidth(const TToken& call, TContext& context, TValue& out) {
  return PictureSize(call, context, true, out);
}
TValueType GetDibHeight(const TToken& call, TContext& context, TValue& out) {
  return PictureSize(call, context, false, out);
}

// 8- or 24-bit, as the library entry holds it.
TValueType DibFromLib(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(0, kString)) return kNone;
  // The library returns a raw pointer, so it is wrapped at once; ownership then moves on to the
  // reference table.
  std::unique_ptr<TDibBaseObj> picture(DibObjectFromLib(arguments.Text(0).c_str(), arguments.Integer32(1)));
  return ReturnNumber(AddPictureReference(std::move(picture)), out);
}

TValueType DibFromJpgLib(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(0, kString)) return kNone;
  return ReturnNumber(AddPictureReference(DibFromJpegLibrary(arguments.Text(0), arguments.Integer32(1))),
                      out);
}

TValueType Items(TObjectLibrary& objects, const TToken& call, TContext& context, TValue& out) {
  return ItemOf(call, context, objects, true, out);
}
TValueType ItemData(TObjectLibrary& objects, const TToken& call, TContext& context, TValue& out) {
  return ItemOf(call, context, objects, false, out);
}

TValueType DibTextWidth(TDrawingLibrary& drawing, const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(0, kString)) return kNone;
  return ReturnNumber(drawing.TextWidth(arguments.Text(0)), out);
}

TValueType GetContainer(TObjectLibrary& objects, const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(0, kNumber)) return kNone;
  TAnimateObj* object = arguments.Object(0);
  // Both an unknown object and an object without a drop target end as 0.
  return ReturnNumber(object ? HandleOf(context, objects.DropTargetOf(*object)) : 0, out);
}

TValueType GetFocusOf(TObjectLibrary& objects, const TToken&, TContext& context, TValue& out) {
  return ReturnNumber(HandleOf(context, objects.FocusedObject()), out);
}

TValueType CursorVisible(TCursorLibrary& cursors, const TToken&, TContext&, TValue& out) {
  return ReturnNumber(cursors.CursorVisible(), out);
}

TValueType CursorCount(TCursorLibrary& cursors, const TToken&, TContext&, TValue& out) {
  return ReturnNumber(cursors.CursorCount(), out);
}

// The result is what the library returns for the new cursor, or -1 when fewer than five arguments
// are given. Only their number is checked here, not their types.
TValueType AddCursor(TCursorLibrary& cursors, const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (arguments.Count() < 5) return ReturnNumber(-1, out);
  return ReturnNumber(
      cursors.AddCursorFromDib(arguments.Integer32(0), arguments.Integer32(1), arguments.Integer32(2),
                               arguments.Integer32(3), arguments.Integer32(4)),
      out);
}

TValueType ReplaceCursor(TCursorLibrary& cursors, const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (arguments.Count() < 6) return ReturnNumber(-1, out);
  cursors.ReplaceCursorFromDib(arguments.Integer32(0), arguments.Integer32(1), arguments.Integer32(2),
                               arguments.Integer32(3), arguments.Integer32(4), arguments.Integer32(5));
  // The first argument comes back as the result whatever the replacement did, so only -1, for
  // fewer than six arguments, reports a failure detected here.
  return ReturnNumber(arguments.Integer32(0), out);
}

// The name goes through NameKey before the lookup, so it is compared in the form of a key. Without
// a scene or an application list the answer is 0.
TValueType AppVarExists(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(0, kString)) return kNone;
  TVariableList* application = context.Scene ? VariablesOf(context.Scene->ApplicationVariables()) : nullptr;
  return ReturnNumber(application && application->Find(NameKey(arguments.Text(0))) ? 1 : 0, out);
}

TValueType NewByteArray(const TToken& call, TContext& context, TValue& out) {
  return NewArray(call, context, TArrayKind::Bytes, out);
}
TValueType NewIntArray(const TToken& call, TContext& context, TValue& out) {
  return NewArray(call, context, TArrayKind::Integers, out);
}

TValueType ArrayOf(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Are({kNumber, kNumber})) return kNone;
  // A number that refers to no array reads as 0. The index is passed on as it is, so its bounds
  // are left to Get.
  const TScriptArray* array = FindArray(std::uint32_t(arguments.Integer32(0)));
  return ReturnNumber(array ? array->Get(arguments.Integer(1)) : 0, out);
}

// Gives a whole number from low to high, both included. For Rnd(1, 6) a chance of 0.5 makes 2.5,
// which rounds to the even 2 and gives 3; 0.95 makes 4.75, which rounds to 5 and gives 6. Because
// of the rounding each end comes up half as often as a number between them. Bounds in reverse
// order work as well: Rnd(6, 1) at 0.5 gives 4.
TValueType Rnd(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Are({kNumber, kNumber})) return kNone;
  // The bounds become doubles before the subtraction, so a wide range cannot overflow an integer.
  const double low = double(arguments.Integer(0)), high = double(arguments.Integer(1));
  return ReturnNumber(RoundHalfEven((high - low) * ScriptRandom(context)) + low, out);
}

// Compares bounding rectangles only, where Collided asks the object library for a finer test. An
// unknown object gives kNone here but 0 there.
TValueType Intersect(TObjectLibrary& objects, const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Are({kNumber, kNumber})) return kNone;
  const TAnimateObj* a = arguments.Object(0);
  const TAnimateObj* b = arguments.Object(1);
  if (!a || !b) return kNone;
  RECT overlap;
  const RECT ra = objects.ObjectRect(*a), rb = objects.ObjectRect(*b);
  // Windows treats the right and bottom edges as outside a RECT, so rectangles that merely touch,
  // such as 0 to 10 and 10 to 20, do not intersect.
  return ReturnNumber(IntersectRect(&overlap, &ra, &rb) ? 1 : 0, out);
}

}  // namespace vxscene::script
