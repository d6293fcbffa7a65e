// The window of the open and save dialogs. Typed names are joined to the
// shown folder as they are typed: nothing in them is expanded.
#pragma once

#include <string>
#include <vector>

#include "platform/vcl/controls/buttons/Button.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "platform/vcl/controls/text/Edit.h"
#include "platform/vcl/dialogs/DropDownList.h"
#include "platform/vcl/dialogs/FileFilters.h"

struct TFileDialogSetup {
  bool Save = false;
  std::string Title;
  std::vector<TFileFilter> Filters;
  int FilterIndex = 0;  // 0-based
  std::string Folder;
  std::string FileName;  // the name shown in the edit at the start
  std::string DefaultExtension;
  bool FileMustExist = false;
  bool OverwritePrompt = false;
};

class TFileDialogForm final : public TForm {
 public:
  explicit TFileDialogForm(const TFileDialogSetup& setup);

  // After an OK: the chosen file's path and the filter in use (0-based).
  const std::string& Path() const { return path_; }
  int FilterIndex() const { return filterBox_->ItemIndex(); }
  const std::string& Folder() const { return folder_; }
  const TFileDialogSetup& Setup() const { return setup_; }

  TEdit* NameEdit() const { return nameEdit_; }
  TListBox* FileList() const { return fileList_; }
  TListBox* FolderList() const { return folderList_; }
  TDropDownList* FilterBox() const { return filterBox_; }
  TButton* OkButton() const { return okButton_; }
  TButton* CancelButton() const { return cancelButton_; }

 private:
  void BuildControls();
  void ChangeFolder(const std::string& folder);
  void FillLists();
  void OpenChosenFolder();
  // OK: opens a typed or chosen folder, or takes the file once it passes
  // the existence and overwrite checks.
  void Accept();
  bool Confirmed(const std::string& path);

  TFileDialogSetup setup_;
  std::string folder_;
  std::string path_;
  TEdit* nameEdit_ = nullptr;
  TListBox* fileList_ = nullptr;
  TEdit* folderPath_ = nullptr;
  TListBox* folderList_ = nullptr;
  TDropDownList* filterBox_ = nullptr;
  TButton* okButton_ = nullptr;
  TButton* cancelButton_ = nullptr;
};
