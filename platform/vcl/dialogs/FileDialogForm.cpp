/*
 * Builds the file dialog and turns what the user picks or types into one full path. ChangeFolder
 * sets the current folder and FillLists reads it again, also when the filter changes. Both the
 * button and a double click on a file end in Accept, which works from the name edit: it either
 * enters a folder or checks the path, stores it and closes the form with mrOk. Failures while
 * reading the file system are taken as error codes, so an unreadable folder shows up as an empty
 * or shorter list.
 */
#include "platform/vcl/dialogs/FileDialogForm.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/TextEncodings.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "platform/vcl/controls/text/Label.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/windows/WinUser.h"

namespace {

namespace fs = std::filesystem;

constexpr int kClientWidth = 424;
constexpr int kClientHeight = 244;
constexpr int kListWidth = 180;
constexpr int kFolderWidth = 140;

TLabel* PlaceLabel(TWinControl* parent, const char* caption, int left, int top) {
  auto label = PlaceControl<TLabel>(parent, parent, left, top, 100, 14);
  label->SetCaption(caption);
  return label;
}

bool IsFolder(const std::string& path) {
  // With an error code the call returns false for a missing or unreadable path instead of
  // throwing.
  std::error_code error;
  return fs::is_directory(path, error);
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error) && !fs::is_directory(path, error);
}

void SortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
}

// The folder's visible subfolders and files, each list sorted.
void ReadFolder(const std::string& folder, std::vector<std::string>& folders,
                std::vector<std::string>& files) {
  std::error_code error;
  // A folder that cannot be opened leaves both lists empty; an error on the way ends the loop and
  // keeps the names read so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    // A separate code, so that one entry whose kind cannot be read does not end the loop; it is
    // listed as a file.
    std::error_code kindError;
    (it->is_directory(kindError) ? folders : files).push_back(name);
  }
  SortNames(folders);
  SortNames(files);
}

std::string ParentFolder(const std::string& folder) {
  const fs::path parent = fs::path(folder).parent_path();
  // The parent of "/" is "/" again, and a path without a parent stays as it is.
  return parent.empty() ? folder : parent.string();
}

}  // namespace

TFileDialogForm::TFileDialogForm(const TFileDialogSetup& setup) : TForm(nullptr), setup_(setup) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption(!setup_.Title.empty() ? setup_.Title : setup_.Save ? "Save As" : "Open");
  Font()->SetName("Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(kClientWidth);
  SetClientHeight(kClientHeight);
  BuildControls();
  nameEdit_->SetText(setup_.FileName);
  std::vector<std::string> descriptions;
  for (const TFileFilter& filter : setup_.Filters) descriptions.push_back(filter.Description);
  filterBox_->SetItems(descriptions);
  filterBox_->SetItemIndex(setup_.FilterIndex);
  // Attached after the first selection, because folder_ is not set yet at that point; the
  // ChangeFolder call below fills the lists once.
  filterBox_->OnChange = [this](TPersistent*) { FillLists(); };
  // An empty or missing starting folder falls back to the current directory.
  ChangeFolder(IsFolder(setup_.Folder) ? setup_.Folder : fs::current_path().string());
  SetActiveControl(nameEdit_);
}

void TFileDialogForm::BuildControls() {
  const int right = 8 + kListWidth + 12;
  PlaceLabel(this, "File name:", 8, 8);
  nameEdit_ = PlaceControl<TEdit>(this, this, 8, 24, kListWidth, 21);
  fileList_ = PlaceControl<TListBox>(this, this, 8, 50, kListWidth, 140);
  PlaceLabel(this, "Folders:", right, 8);
  // The folder's path, read-only, in an edit so that it shows its letters
  // and can be scrolled through when it is long.
  folderPath_ = PlaceControl<TEdit>(this, this, right, 28, kFolderWidth, 16);
  folderPath_->SetReadOnly(true);
  folderPath_->SetBorderStyle(bsNone);
  folderPath_->SetColor(clBtnFace);
  folderPath_->SetTabStop(false);
  folderPath_->SetTextCodec(&FileNameTextCodec());
  folderList_ = PlaceControl<TListBox>(this, this, right, 50, kFolderWidth, 140);
  PlaceLabel(this, "Files of type:", 8, 198);
  filterBox_ = PlaceControl<TDropDownList>(this, this, 8, 214, kListWidth, 21);
  // 424 - 72 = 352, and with a width of 64 the buttons end at 416, 8 short of the right edge.
  const int buttonLeft = kClientWidth - 72;
  okButton_ = PlaceControl<TButton>(this, this, buttonLeft, 24, 64, 23);
  okButton_->SetCaption(setup_.Save ? "Save" : "Open");
  okButton_->SetDefault(true);
  // This button has no modal result, since Accept may refuse the name and keep the dialog open;
  // Cancel closes it through its modal result alone.
  okButton_->OnClick = [this](TPersistent*) { Accept(); };
  cancelButton_ = PlaceControl<TButton>(this, this, buttonLeft, 52, 64, 23);
  cancelButton_->SetCaption("Cancel");
  cancelButton_->SetCancel(true);
  cancelButton_->SetModalResult(mrCancel);
  for (TWinControl* control : {static_cast<TWinControl*>(nameEdit_), static_cast<TWinControl*>(fileList_),
                               static_cast<TWinControl*>(folderList_)}) {
    control->SetTextCodec(&FileNameTextCodec());
    control->SetTabStop(true);
  }
  // Accept reads the edit and not this list, so a click has to copy the name over. With nothing
  // selected the typed text stays.
  fileList_->OnClick = [this](TPersistent*) {
    const int index = fileList_->ItemIndex();
    if (index >= 0) nameEdit_->SetText(fileList_->Items()->Strings(index));
  };
  fileList_->OnDblClick = [this](TPersistent*) { Accept(); };
  folderList_->OnDblClick = [this](TPersistent*) { OpenChosenFolder(); };
}

void TFileDialogForm::ChangeFolder(const std::string& folder) {
  std::error_code error;
  // Makes the path absolute and removes "." and ".." by text alone, without following links:
  // "/a/b/../c" becomes "/a/c".
  const fs::path absolute = fs::absolute(folder, error).lexically_normal();
  folder_ = absolute.string();
  // A trailing slash would make the parent of "/a/b/" come out as "/a/b", and "[..]" would not go
  // up. The root keeps its only slash.
  if (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
  folderPath_->SetText(folder_);
  folderPath_->SetSelStart(int(folder_.size()));
  FillLists();
}

void TFileDialogForm::FillLists() {
  std::vector<std::string> folders, files;
  ReadFolder(folder_, folders, files);
  folderList_->Items()->Clear();
  if (folder_ != "/") folderList_->Items()->Add("[..]");
  for (const std::string& name : folders) folderList_->Items()->Add("[" + name + "]");
  fileList_->Items()->Clear();
  const int filter = filterBox_->ItemIndex();
  for (const std::string& name : files) {
    // The filter list was filled in the order of setup_.Filters, so its index fits both. Without
    // filters it is -1 and all files are shown.
    if (filter < 0 || MatchesFileFilter(name, setup_.Filters[filter])) fileList_->Items()->Add(name);
  }
}

void TFileDialogForm::OpenChosenFolder() {
  const int index = folderList_->ItemIndex();
  if (index < 0) return;
  const std::string item = folderList_->Items()->Strings(index);
  // Strips the brackets FillLists added: "[src]" gives "src". A result of ".." can only be the
  // parent entry, since ReadFolder skips names that start with a dot.
  const std::string name = item.substr(1, item.size() - 2);
  ChangeFolder(name == ".." ? ParentFolder(folder_) : ResolveTypedName(folder_, name));
}

void TFileDialogForm::Accept() {
  // Pressing Enter in the folder list triggers the default button, and there it should open the
  // selected folder rather than accept the name.
  if (ActiveControl() == folderList_) {
    OpenChosenFolder();
    return;
  }
  const std::string typed = nameEdit_->Text();
  if (typed.empty()) return;
  std::string path = ResolveTypedName(folder_, typed);
  // A typed folder is entered instead of returned, and the edit is cleared for a name inside it.
  if (IsFolder(path)) {
    ChangeFolder(path);
    nameEdit_->Clear();
    return;
  }
  // When opening, a file that exists exactly as typed is taken without trying the default
  // extension.
  if (setup_.Save || !IsFile(path)) path = WithDefaultExtension(path, setup_.DefaultExtension);
  // A refusal returns with no modal result set, so the dialog stays open with the typed name.
  if (!Confirmed(path)) return;
  path_ = path;
  SetModalResult(mrOk);
}

bool TFileDialogForm::Confirmed(const std::string& path) {
  // The caption is widened with the form's own codec, while the messages hold a UTF-8 path and are
  // converted as UTF-8.
  const std::u16string caption = TextCodec().Widen(Caption());
  if (setup_.FileMustExist && !IsFile(path)) {
    const std::u16string text = Utf8ToUtf16(path + "\nFile not found.\nCheck the file name and try again.");
    MessageBoxW(Handle(), text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
    return false;
  }
  if (setup_.OverwritePrompt && IsFile(path)) {
    const std::u16string text = Utf8ToUtf16(path + " already exists.\nDo you want to replace it?");
    // Any answer other than Yes keeps the existing file and returns to the dialog.
    return MessageBoxW(Handle(), text.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES;
  }
  return true;
}
