/*
 * Loads the equation library on first request and hands out its functions as one table of typed
 * pointers, complete or not at all.
 */
#include "ui/eqobjects/EquationLibrary.h"

#include <optional>

#include "platform/modules/Modules.h"

namespace vxeqobjects {

namespace {

class TBinder final {
 public:
  explicit TBinder(HMODULE module) : module_(module) {}
  template <class F>
  void operator()(F& entry, const char* name) {
    // GetProcAddress returns null for a name the module does not export. One such miss makes
    // complete_ false for good, while the remaining names are still looked up.
    entry = reinterpret_cast<F>(GetProcAddress(module_, name));
    complete_ = complete_ && entry != nullptr;
  }
  bool Complete() const { return complete_; }

 private:
  HMODULE module_;
  bool complete_ = true;
};

// The names must match the library's exports to the letter, and each is cast to the type of the
// member it fills, with no check of the signature at run time. An export added to the table needs
// its line here, or its pointer stays null while Complete still reports true.
std::optional<TEquationExports> BindEquationLibrary() {
  const HMODULE module = LoadLibraryA(ProgramFolderPath(kEquationLibraryFile).c_str());
  if (module == 0) return std::nullopt;
  TEquationExports exports{};
  TBinder bind(module);
  bind(exports.CreateEquation, "eqCreateEquation");
  bind(exports.FreeEquation, "eqFreeEquation");
  bind(exports.LoadFromBufferSized, "eqLoadFromBufferSized");
  bind(exports.SaveToBuffer, "eqSaveToBuffer");
  bind(exports.SetFontName, "eqSetFontName");
  bind(exports.SetFontSize, "eqSetFontSize");
  bind(exports.SetColor, "eqSetColor");
  bind(exports.SetCanvas, "eqSetCanvas");
  bind(exports.Invalidate, "eqInvalidate");
  bind(exports.GetWidth, "eqGetWidth");
  bind(exports.GetAboveHeight, "eqGetAboveHeight");
  bind(exports.GetBelowHeight, "eqGetBelowHeight");
  bind(exports.GetBaseline, "eqGetBaseline");
  bind(exports.GetDataSize, "eqGetDataSize");
  bind(exports.SetBasePoint, "eqSetBasePoint");
  bind(exports.Draw, "eqDraw");
  bind(exports.SetFormColors, "eqSetFormColors");
  bind(exports.CreateForEditor, "eqCreateForEditor");
  bind(exports.ModifyFromEditor, "eqModifyFromEditor");
  bind(exports.GetEquationCode, "GetEquationCode");
  bind(exports.DrawSpecTextDC, "DrawSpecTextDC");
  // One missing export gives up the whole table, so callers test a single pointer and not each
  // function.
  if (!bind.Complete()) return std::nullopt;
  return exports;
}

}  // namespace

const TEquationExports* EquationExports() {
  // Binding runs once, and a failure is kept as well: later calls return nil without trying to
  // load again. The pointer returned stays valid until the program ends its statics.
  static const std::optional<TEquationExports> exports = BindEquationLibrary();
  return exports ? &*exports : nullptr;
}

}  // namespace vxeqobjects
