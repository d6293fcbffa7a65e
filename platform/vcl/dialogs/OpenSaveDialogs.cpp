/*
 * Turns the component's fields into one Windows file dialog call, with Saving choosing the save or
 * open form, and copies the answer back.
 */
#include "platform/vcl/dialogs/OpenSaveDialogs.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/dialogs/CommonDialogs.h"
#include "platform/vcl/forms/Screen.h"

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

bool TOpenDialog::Execute() {
  std::string filter = Filter;
  // Windows wants NUL-separated pairs closed by an empty string: "Text|*.txt" becomes Text, NUL,
  // *.txt, NUL, NUL.
  std::replace(filter.begin(), filter.end(), '|', '\0');
  filter.append(2, '\0');
  std::vector<char> file(FileName.begin(), FileName.end());
  // The dialog writes the chosen path into this same buffer, so it needs room well beyond the
  // starting name.
  file.resize(std::max<std::size_t>(file.size() + 1, 4096), '\0');
  OPENFILENAMEA ofn;
  TForm* active = Screen->ActiveForm();
  ofn.hwndOwner = active != nullptr ? active->Handle() : 0;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = DWORD(std::max(FilterIndex, 0));
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = DWORD(file.size());
  ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
  ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
  ofn.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
  ofn.Flags = OFN_EXPLORER;
  if (Options.Contains(ofOverwritePrompt)) ofn.Flags |= OFN_OVERWRITEPROMPT;
  if (Options.Contains(ofFileMustExist)) ofn.Flags |= OFN_FILEMUSTEXIST;
  const bool chosen = (Saving() ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn)) != FALSE;
  FilterIndex = int(ofn.nFilterIndex);
  if (chosen) FileName = file.data();
  return chosen;
}
