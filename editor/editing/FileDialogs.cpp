/*
 * Builds the requests for the editor's file dialogs and hands them to a replaceable hook, which
 * shows them. The public functions choose title, filter and extension, and Open, Save or
 * KeyboardFileDialog copies the answer back. The caller's file name changes only when a file was
 * chosen.
 */
#include "editor/editing/FileDialogs.h"

#include <algorithm>

namespace vxedit {

namespace {

constexpr char kDocumentFilter[] = "Tarvelix Document Files (*.ydf)|*.ydf|All files|*.*";
constexpr char kTemplateFilter[] = "Tarvelix Document Templates (*.ytf)|*.ytf|All files|*.*";
constexpr char kOpenDocumentFilter[] =
    "Tarvelix Document Files (*.ydf)|*.ydf|Tarvelix Document Templates (*.ytf)|*.ytf|Text files (*.txt)|*.txt|All "
    "files|*.*";

// Without a hook installed this answers false, which callers take as a cancelled dialog.
bool Show(TFileDialogRequest& request) {
  const TFileDialogHook& hook = FileDialogHook();
  return hook && hook(request);
}

bool Open(HWND owner, std::string& fileName, const char* filter, int& filterIndex, const char* extension) {
  TFileDialogRequest request{owner, false, DialogFilter(filter), "Open Document", extension, filterIndex, fileName};
  const bool chosen = Show(request);
  // Copied back even after a cancel, unlike the name.
  filterIndex = request.FilterIndex;
  if (chosen) fileName = request.FileName;
  return chosen;
}

bool Save(HWND owner, std::string& fileName, const char* filter, const char* extension) {
  TFileDialogRequest request{owner, true, DialogFilter(filter), "Save Document As", extension, 1, fileName};
  if (!Show(request)) return false;
  fileName = request.FileName;
  return true;
}

}  // namespace

// Returned by reference so that a caller can install its own hook; the one static is shared by all
// dialogs.
TFileDialogHook& FileDialogHook() {
  static TFileDialogHook hook;
  return hook;
}

// Windows wants the parts each ended by a null and the list by one more: "A|*.a" becomes "A",
// null, "*.a", null, null. The result holds nulls inside, so it must travel as a std::string with
// its length.
std::string DialogFilter(const std::string& parts) {
  std::string filter = parts;
  std::replace(filter.begin(), filter.end(), '|', '\0');
  filter += '\0';
  filter += '\0';
  return filter;
}

bool OpenDocumentDialog(HWND owner, std::string& fileName, int& filterIndex) {
  return Open(owner, fileName, kOpenDocumentFilter, filterIndex, ".ydf");
}

bool SaveDocumentDialog(HWND owner, std::string& fileName) { return Save(owner, fileName, kDocumentFilter, ".ydf"); }

bool OpenTemplateDialog(HWND owner, std::string& fileName, int& filterIndex) {
  return Open(owner, fileName, kTemplateFilter, filterIndex, ".ytf");
}

bool SaveTemplateDialog(HWND owner, std::string& fileName) { return Save(owner, fileName, kTemplateFilter, ".ytf"); }

bool KeyboardFileDialog(HWND owner, bool save, std::string& fileName) {
  TFileDialogRequest request{owner, save, DialogFilter("Editor Keyboard files|*.kbd"),
                             save ? "Save Customized Keys" : "Load Customized Keys", ".kbd", 1, fileName};
  if (!Show(request)) return false;
  fileName = request.FileName;
  return true;
}

}  // namespace vxedit
