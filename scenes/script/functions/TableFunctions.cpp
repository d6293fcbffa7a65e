// Table files through table-bound objects: the first argument names the
// object, the second is a key, a formula or a field name; the call stops
// at the first argument of the wrong type.
#include "graphics/dib/DibObj.h"
#include "scenes/script/ScriptObjects.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/functions/FunctionArguments.h"
#include "scenes/script/functions/FunctionEntries.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/MemoPictures.h"
#include "tabledb/files/ODFFile.h"

namespace vxscene::script {
namespace {

// The open table of the call's object and the text; null when the call
// stops or names no table.
TODFFile* TableOf(const TArguments& arguments) {
  return arguments.Ok() && arguments.Count() == 2 ? arguments.Table(0) : nullptr;
}

}  // namespace

TValueType Seek(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context, {kNumber, kString});
  TODFFile* table = TableOf(arguments);
  const double found = table ? table->Seek(arguments.Text(1).c_str()) : 0;
  ChargeUncountedWork();
  return ReturnNumber(found, out);
}

TValueType Find(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context, {kNumber, kString});
  TODFFile* table = TableOf(arguments);
  const double found = table ? table->Find(arguments.Text(1).c_str()) : 0;
  ChargeUncountedWork();
  return ReturnNumber(found, out);
}

TValueType GetMemoDibOf(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context, {kNumber, kString});
  TODFFile* table = TableOf(arguments);
  if (!table) return ReturnNumber(0, out);
  return ReturnNumber(
      AddPictureReference(std::unique_ptr<TDibBaseObj>(GetMemoDib(*table, arguments.Text(1).c_str()))), out);
}

TValueType GetMemoTextOf(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context, {kNumber, kString});
  TODFFile* table = TableOf(arguments);
  return ReturnText(table ? GetMemoText(*table, arguments.Text(1).c_str()) : std::string(), out);
}

TValueType GetMemoDataOf(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context, {kNumber, kString});
  TODFFile* table = TableOf(arguments);
  return ReturnNumber(table ? AddBlockReference(table->GetMemoData(arguments.Text(1).c_str())) : 0, out);
}

}  // namespace vxscene::script
