// The table-bound object (type 38): gives scripts one table file. Active
// means the table is open; scripts move between records, read fields as
// `name.$Field` and write them with assignments. It draws nothing and
// ignores the mouse.
#pragma once

#include <memory>
#include <set>

#include "scenes/core/AnimateObj.h"
#include "scenes/core/scripting/ScriptedObjects.h"

class TODFFile;
class TStructItem;

namespace vxscene {

struct TTableFields {};

class TAniODFObj final : public TAnimateObj, public TTableObject, public TTableFields {
 public:
  TAniODFObj();
  ~TAniODFObj() override;

  std::string ODFPath, IndexPath, Filename, IndexFilename;
  BYTE ReadOnly = 1;
  std::unique_ptr<TODFFile> Table_;

  // A change of Active opens or frees the table; a table that cannot be
  // opened leaves the object inactive.
  void SetActive(bool active) override;
  // An object stored active opens its table as it loads.
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Draw() override {}
  bool MouseMove(int, int) override { return false; }
  bool MouseDown(int, int) override { return false; }
  bool MouseUp(int, int) override { return false; }

  TODFFile* Table() override { return Table_.get(); }
  void SetField(const std::string& name, std::int32_t number, const std::string& text) override;
  std::uint8_t ReadField(const std::string& name, double& number, std::string& text) override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TAniODFObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void Open();
  // The field of the open table; an unknown name shows "Field not found: "
  // once for this object and name.
  TStructItem* Field(const std::string& name);
  std::set<std::string> reportedFields_;
};

}  // namespace vxscene
