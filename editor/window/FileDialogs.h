// The open and save dialogs of the editor's file commands. A dialog is
// shown through one hook, the platform's open and save dialogs until a
// test answers it with a name, a filter index or a cancel.
#pragma once

#include <functional>
#include <string>

#include "platform/base/WinTypes.h"

namespace vxedit {

struct TFileDialogRequest {
  HWND Owner = 0;
  bool Save = false;
  // Parts separated by NUL, the list ended by a second NUL.
  std::string Filter;
  std::string Title;
  std::string DefaultExtension;
  int FilterIndex = 1;   // 1-based; handed back
  std::string FileName;  // in, and out when chosen
};

// True when a file was chosen. An emptied hook shows nothing: cancelled.
using TFileDialogHook = std::function<bool(TFileDialogRequest&)>;
TFileDialogHook& FileDialogHook();

// The filter list as the dialog takes it: every '|' a NUL, and a NUL more.
std::string DialogFilter(const std::string& parts);

// The open dialog with its parts given: true when a file was chosen; the
// filter index always comes back, the name only then.
bool ExecuteOpenDialog(HWND owner, std::string& fileName, const std::string& filter, int& filterIndex,
                       const std::string& title, const std::string& extension);
// The save dialog with its parts given, asking before a file is replaced:
// true when a name was chosen, and only then is the name handed back.
bool ExecuteSaveDialog(HWND owner, std::string& fileName, const std::string& filter, const std::string& title,
                       const std::string& extension);

bool OpenDocumentDialog(HWND owner, std::string& fileName, int& filterIndex);
bool SaveDocumentDialog(HWND owner, std::string& fileName);
bool OpenTemplateDialog(HWND owner, std::string& fileName, int& filterIndex);
bool SaveTemplateDialog(HWND owner, std::string& fileName);
// A picture to insert: a BMP file, or a JPEG file.
bool OpenPictureDialog(HWND owner, std::string& fileName);
bool OpenJPEGDialog(HWND owner, std::string& fileName);
// A keyboard file (".kbd") to save the keyboard map to or load it from.
bool KeyboardFileDialog(HWND owner, bool save, std::string& fileName);
// The files the media object dialogs insert.
bool OpenMetafileDialog(HWND owner, std::string& fileName);
bool OpenWaveDialog(HWND owner, std::string& fileName);
// A TGA or DEX picture for a transparent-picture object.
bool OpenTransparentPictureDialog(HWND owner, std::string& fileName);

}  // namespace vxedit
