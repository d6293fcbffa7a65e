// The registry of content kinds the exercise holder can build: a kind number
// and the maker that builds its control on the holder and loads the block
// into it. Kinds 0 to 11 are registered from the start; a later kind joins
// with RegisterExerciseKind.
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

class TControl;
class TExerControl;
class TExerciseHolder;

struct TExerciseContent {
  TControl* Control = nullptr;
  // The same control when it is an exercise, else nil.
  TExerControl* Exercise = nullptr;
};

// The block belongs to the maker from the call on: it frees it or hands it
// to a control that does.
using TExerciseMaker = std::function<TExerciseContent(TExerciseHolder& holder, HGLOBAL block, DWORD option)>;

void RegisterExerciseKind(BYTE kind, TExerciseMaker maker);
// Nil for a kind not registered.
const TExerciseMaker* FindExerciseKind(BYTE kind);
