/*
 * Runs the open and save dialogs around the caller's OPENFILENAMEA record. Both entry points go
 * through RunFileDialog, which either takes a ready answer from the back end or copies the record
 * into a setup, shows the form modally and reads the result from it. The path goes back through
 * HandBack in both cases, so the size limits and offsets are the same for either source.
 */
#include "platform/vcl/dialogs/CommonDialogs.h"

#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/vcl/dialogs/FileDialogForm.h"
#include "platform/vcl/dialogs/OwnedModal.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/backend/BackEnd.h"

namespace {

// The longest filter list read: a list without its closing NULs ends here.
constexpr std::size_t kMaxFilterBytes = 64 * 1024;

// The NUL-ended text of a caller's buffer within its size.
std::string BoundedText(const char* text, DWORD size) {
  if (text == nullptr || size == 0) return {};
  const void* end = std::memchr(text, 0, size);
  // A buffer with no NUL inside its size counts as empty, so the read never runs past the end.
  return end == nullptr ? std::string() : std::string(text, static_cast<const char*>(end));
}

std::string Text(const char* text) { return text != nullptr ? text : ""; }

TFileDialogSetup SetupOf(const OPENFILENAMEA& ofn, bool save) {
  TFileDialogSetup setup;
  setup.Save = save;
  setup.Title = Text(ofn.lpstrTitle);
  setup.Filters = ParseFileFilters(ofn.lpstrFilter, kMaxFilterBytes);
  const int count = int(setup.Filters.size());
  // The record counts filters from 1, the setup from 0: 2 becomes 1, and 0 selects the first
  // entry.
  setup.FilterIndex = ofn.nFilterIndex >= 1 && int(ofn.nFilterIndex) <= count ? int(ofn.nFilterIndex) - 1 : 0;
  // A starting name with a folder part opens in that folder.
  const std::filesystem::path start(BoundedText(ofn.lpstrFile, ofn.nMaxFile));
  setup.FileName = start.filename().string();
  // An initial folder given by the caller wins over the folder part of the starting name.
  setup.Folder = ofn.lpstrInitialDir != nullptr ? ofn.lpstrInitialDir : start.parent_path().string();
  setup.DefaultExtension = Text(ofn.lpstrDefExt);
  setup.FileMustExist = !save && (ofn.Flags & OFN_FILEMUSTEXIST) != 0;
  setup.OverwritePrompt = save && (ofn.Flags & OFN_OVERWRITEPROMPT) != 0;
  return setup;
}

// Writes the chosen path and its offsets back; false when it does not fit.
bool HandBack(OPENFILENAMEA& ofn, const std::string& path) {
  // The path must be shorter than the buffer to leave room for its NUL: 259 bytes fit into 260.
  // The second limit exists because the offsets are 16-bit fields.
  if (ofn.lpstrFile == nullptr || path.size() >= ofn.nMaxFile ||
      path.size() > std::numeric_limits<WORD>::max())
    return false;
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  ofn.nFileOffset = WORD(nameStart);
  // A dot before the name belongs to a folder and does not count. "/tmp/a.wav" gives name offset 5
  // and extension offset 7; "/a.b/c" gives 5 and 0.
  ofn.nFileExtension = dot != std::string::npos && dot >= nameStart ? WORD(dot + 1) : 0;
  return true;
}

BOOL RunFileDialog(OPENFILENAMEA* ofn, bool save) {
  if (ofn == nullptr || ofn->lStructSize != sizeof(OPENFILENAMEA)) return FALSE;
  // Any answer from the back end replaces the form; an empty path in it means cancelled.
  if (const std::optional<std::string> answer =
          vxwin::CurrentBackEnd().AnswerFileDialog(ofn->hwndOwner, save, Text(ofn->lpstrTitle)))
    return !answer->empty() && HandBack(*ofn, *answer) ? TRUE : FALSE;
  TFileDialogForm form(SetupOf(*ofn, save));
  const bool chosen = ShowModalOver(form, ofn->hwndOwner) == mrOk;
  // The filter goes back even after a cancel; without filters the caller's value stays.
  if (!form.Setup().Filters.empty()) ofn->nFilterIndex = DWORD(form.FilterIndex() + 1);
  return chosen && HandBack(*ofn, form.Path()) ? TRUE : FALSE;
}

}  // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn) { return RunFileDialog(ofn, false); }

BOOL GetSaveFileNameA(OPENFILENAMEA* ofn) { return RunFileDialog(ofn, true); }
