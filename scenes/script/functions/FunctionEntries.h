// The entries of the built-in functions, by group; the table in
// FunctionTable.cpp lists them in function-number order.
#pragma once

#include "scenes/core/scripting/CursorLibrary.h"
#include "scenes/core/scripting/DrawingLibrary.h"
#include "scenes/core/scripting/ObjectLibrary.h"
#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/Evaluator.h"
#include "scenes/script/LibraryEntries.h"
#include "scenes/script/functions/FunctionTable.h"

namespace vxscene::script {

#define VX_FUNCTION(name) TValueType name(const TToken& call, TContext& context, TValue& out)
// A function of a family that reads a part of the scene, which its row
// hands it (LibraryEntries.h).
#define VX_FUNCTION_ON(Library, name) \
  TValueType name(Library& library, const TToken& call, TContext& context, TValue& out)

// Mathematics.
enum class TMathFunction {
  Int,
  Round,
  Sin,
  Cos,
  Tan,
  Cotan,
  Abs,
  Pi,
  ArcTan,
  ArcSin,
  ArcCos,
  Sqr,
  Sqrt,
  Ln,
  Radian
};
template <TMathFunction kFunction>
VX_FUNCTION(Math);

// Strings.
VX_FUNCTION(Left);
VX_FUNCTION(Right);
VX_FUNCTION(Iif);
VX_FUNCTION(Len);
VX_FUNCTION(Space);
VX_FUNCTION(Replicate);
VX_FUNCTION(Upper);
VX_FUNCTION(Lower);
VX_FUNCTION(Hex);
VX_FUNCTION(Bin);
VX_FUNCTION(At);
VX_FUNCTION(RAt);
VX_FUNCTION(SubStr);
VX_FUNCTION(Replace);
VX_FUNCTION(Str);
VX_FUNCTION(Val);
VX_FUNCTION(LTrim);
VX_FUNCTION(RTrim);
VX_FUNCTION(Trim);
VX_FUNCTION(VUpper);
VX_FUNCTION(VLower);
VX_FUNCTION(LeadStr);
VX_FUNCTION(Chr);
VX_FUNCTION(Ord);
VX_FUNCTION(Strings);
VX_FUNCTION(ShuffleStr);

// Dates, colours and logic.
VX_FUNCTION(Today);
VX_FUNCTION(DateStr);
VX_FUNCTION(StrDate);
VX_FUNCTION(Day);
VX_FUNCTION(Month);
VX_FUNCTION(Year);
VX_FUNCTION(Dow);
VX_FUNCTION(Rgb);
VX_FUNCTION(Hls);
VX_FUNCTION(Not);

// Table files.
VX_FUNCTION(Seek);
VX_FUNCTION(Find);
VX_FUNCTION(GetMemoDibOf);
VX_FUNCTION(GetMemoTextOf);
VX_FUNCTION(GetMemoDataOf);

// Objects.
VX_FUNCTION_ON(TObjectLibrary, Collided);
VX_FUNCTION_ON(TObjectLibrary, Intersect);
VX_FUNCTION_ON(TObjectLibrary, Items);
VX_FUNCTION_ON(TObjectLibrary, ItemData);
VX_FUNCTION_ON(TObjectLibrary, GetContainer);
VX_FUNCTION_ON(TObjectLibrary, GetFocusOf);

// Pictures and drawing.
VX_FUNCTION(ScaleDib);
VX_FUNCTION(GetDibWidth);
VX_FUNCTION(GetDibHeight);
VX_FUNCTION(DibFromLib);
VX_FUNCTION(DibFromJpgLib);
VX_FUNCTION_ON(TDrawingLibrary, DibTextWidth);

// Cursors.
VX_FUNCTION_ON(TCursorLibrary, CursorVisible);
VX_FUNCTION_ON(TCursorLibrary, CursorCount);
VX_FUNCTION_ON(TCursorLibrary, AddCursor);
VX_FUNCTION_ON(TCursorLibrary, ReplaceCursor);

// Objects by name, variables, arrays and chance.
VX_FUNCTION(GetObjectOf);
VX_FUNCTION(AppVarExists);
VX_FUNCTION(NewByteArray);
VX_FUNCTION(NewIntArray);
VX_FUNCTION(ArrayOf);
VX_FUNCTION(Rnd);

#undef VX_FUNCTION_ON
#undef VX_FUNCTION

// A uniform real in [0, 1) from the scene's source of chance.
double ScriptRandom(const TContext& context);

}  // namespace vxscene::script
