/*
 * Shows the open and save dialogs of the file commands. The named dialogs supply filter, title and
 * extension and pass them through Open, Save or Ask, which end in a request handed to the hook. By
 * default the hook is ShowPlatformDialog, which calls the Windows common dialog. The request
 * carries the chosen name and filter index back, and the caller's name changes only when a file
 * was chosen.
 */
#include "editor/window/FileDialogs.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/dialogs/CommonDialogs.h"

namespace vxedit {

namespace {

// The file name buffer of the dialogs, its NUL included.
constexpr std::size_t kMaxPath = 260;

constexpr char kDocumentFilter[] = "Tarvelix Document Files (*.ydf)|*.ydf|All files|*.*";
constexpr char kTemplateFilter[] = "Tarvelix Document Templates (*.ytf)|*.ytf|All files|*.*";
// The filter index counts these pairs from 1: documents 1, templates 2, text files 3, all files 4.
// In the template dialog the same numbers mean other types.
constexpr char kOpenDocumentFilter[] =
    "Tarvelix Document Files (*.ydf)|*.ydf|Tarvelix Document Templates (*.ytf)|*.ytf|Text files "
    "(*.txt)|*.txt|All "
    "files|*.*";

// The platform's dialog with the flags of the file commands: an open dialog
// wants an existing file, a save dialog asks before replacing one.
bool ShowPlatformDialog(TFileDialogRequest& request) {
  std::vector<char> file(request.FileName.begin(), request.FileName.end());
  // Pads a short name with NULs up to the full buffer or cuts a long one. A name of 300 characters
  // keeps its first 259, as the last byte is made NUL next.
  file.resize(kMaxPath, '\0');
  file.back() = '\0';
  OPENFILENAMEA ofn;
  ofn.hwndOwner = request.Owner;
  // The filter holds NULs inside; the dialog reads past them up to the double NUL that
  // DialogFilter appends.
  ofn.lpstrFilter = request.Filter.c_str();
  ofn.nFilterIndex = DWORD(request.FilterIndex);
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = DWORD(file.size());
  ofn.lpstrTitle = request.Title.c_str();
  ofn.lpstrDefExt = request.DefaultExtension.empty() ? nullptr : request.DefaultExtension.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | (request.Save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const bool chosen = (request.Save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn)) != FALSE;
  // Read back on cancel too, so a filter the user switched to is not lost.
  request.FilterIndex = int(ofn.nFilterIndex);
  // Assigns up to the first NUL, which drops the padding.
  if (chosen) request.FileName = file.data();
  return chosen;
}

bool Show(TFileDialogRequest& request) {
  // Taken by reference, so the hook in force at this moment answers. An empty one counts as
  // cancelled and leaves the request as it was.
  const TFileDialogHook& hook = FileDialogHook();
  return hook && hook(request);
}

bool Open(HWND owner, std::string& fileName, const char* filter, int& filterIndex, const char* extension) {
  return ExecuteOpenDialog(owner, fileName, filter, filterIndex, "Open Document", extension);
}

// A dialog of the first filter; the name is kept when it is cancelled.
bool Ask(HWND owner, bool save, std::string& fileName, const std::string& filter, const std::string& title,
         const std::string& extension) {
  // The fields follow the order of TFileDialogRequest. The list starts at filter 1, and the index
  // the user ends with is dropped.
  TFileDialogRequest request{owner, save, DialogFilter(filter), title, extension, 1, fileName};
  if (!Show(request)) return false;
  fileName = request.FileName;
  return true;
}

bool Save(HWND owner, std::string& fileName, const char* filter, const char* extension) {
  return ExecuteSaveDialog(owner, fileName, filter, "Save Document As", extension);
}

}  // namespace

TFileDialogHook& FileDialogHook() {
  // Created at the first call. The reference returned lets a caller replace the hook for all later
  // dialogs.
  static TFileDialogHook hook = ShowPlatformDialog;
  return hook;
}

std::string DialogFilter(const std::string& parts) {
  std::string filter = parts;
  std::replace(filter.begin(), filter.end(), '|', '\0');
  // The first NUL ends the last part, the second the list: "Text|*.txt" becomes Text, NUL, *.txt,
  // NUL, NUL, 12 characters in all.
  filter += '\0';
  filter += '\0';
  return filter;
}

bool ExecuteOpenDialog(HWND owner, std::string& fileName, const std::string& filter, int& filterIndex,
                       const std::string& title, const std::string& extension) {
  TFileDialogRequest request{owner, false, DialogFilter(filter), title, extension, filterIndex, fileName};
  const bool chosen = Show(request);
  // Copied before the result is looked at, unlike the name.
  filterIndex = request.FilterIndex;
  if (chosen) fileName = request.FileName;
  return chosen;
}

bool ExecuteSaveDialog(HWND owner, std::string& fileName, const std::string& filter, const std::string& title,
                       const std::string& extension) {
  return Ask(owner, true, fileName, filter, title, extension);
}

bool OpenDocumentDialog(HWND owner, std::string& fileName, int& filterIndex) {
  return Open(owner, fileName, kOpenDocumentFilter, filterIndex, ".ydf");
}

bool SaveDocumentDialog(HWND owner, std::string& fileName) {
  return Save(owner, fileName, kDocumentFilter, ".ydf");
}

bool OpenTemplateDialog(HWND owner, std::string& fileName, int& filterIndex) {
  return Open(owner, fileName, kTemplateFilter, filterIndex, ".ytf");
}

bool SaveTemplateDialog(HWND owner, std::string& fileName) {
  return Save(owner, fileName, kTemplateFilter, ".ytf");
}

bool OpenPictureDialog(HWND owner, std::string& fileName) {
  return Ask(owner, false, fileName, "Windows Bitmaps (*.bmp)|*.bmp", "Insert Picture from File", ".bmp");
}

bool OpenJPEGDialog(HWND owner, std::string& fileName) {
  return Ask(owner, false, fileName, "JPEG Image files (*.jpg;*.jpeg)|*.jpg;*.jpeg",
             "Insert JPEG Picture from File", ".jpg");
}

bool KeyboardFileDialog(HWND owner, bool save, std::string& fileName) {
  // One filter and extension serve both directions; the flag picks the title and the kind of
  // dialog.
  return Ask(owner, save, fileName, "Editor Keyboard files|*.kbd",
             save ? "Save Customized Keys" : "Load Customized Keys", ".kbd");
}

bool OpenMetafileDialog(HWND owner, std::string& fileName) {
  return Ask(owner, false, fileName, "Metafile Image files (*.wmf;*.emf)|*.wmf;*.emf",
             "Insert Metafile from File", ".wmf");
}

bool OpenWaveDialog(HWND owner, std::string& fileName) {
  return Ask(owner, false, fileName, "Wave files (*.wav)|*.wav", "Select a wav file to insert", ".wav");
}

bool OpenTransparentPictureDialog(HWND owner, std::string& fileName) {
  return Ask(owner, false, fileName, "Targa Image files (*.tga)|*.tga|Tarvelix Images (*.dex)|*.dex",
             "Insert Transparent Image from File", ".tga");
}

}  // namespace vxedit
