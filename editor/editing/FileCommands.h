// New, Open and Save of the editor, which ask the host through FEN_FILENAME,
// and the file loaders and saver behind FEM_LOADFILE and FEM_SAVEFILE.
#pragma once

#include <string>

#include "editor/editing/Editing.h"

namespace vxedit {

// FEN_FILENAME events (wParam).
constexpr WPARAM kFileNewDocument = 0;
constexpr WPARAM kFileOpened = 1;
constexpr WPARAM kFileSaved = 2;
constexpr WPARAM kFileNameWanted = 3;  // lParam a buffer of 501 bytes
constexpr WPARAM kFileDiscard = 4;     // answer 1 keeps the document
constexpr std::size_t kHostFileNameSize = 501;
// The filter of the open dialog that loads text files.
constexpr int kTextFileFilter = 3;

void NewDocument(TEditing& editing);
void OpenDocument(TEditing& editing);
void SaveDocument(TEditing& editing);
// A document file; another file is offered to load as text.
bool LoadFile(TEditing& editing, const std::string& fileName);
bool LoadTextFile(TEditing& editing, const std::string& fileName);
bool SaveFile(TEditing& editing, const std::string& fileName);

}  // namespace vxedit
