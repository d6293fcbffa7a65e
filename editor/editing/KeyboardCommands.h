// The 86 editor commands that the keyboard map binds, and the keys of the
// editor window: caret keys, the editing keys, undo, the Vietnamese typing
// switch and the shortcuts of the map.
#pragma once

#include <string>

#include "editor/editing/Editing.h"

namespace vxedit {

// Commands marked for editing do nothing while editing is not allowed;
// unknown numbers do nothing.
void ExecuteCommand(TEditing& editing, int command);
// True when the map bound the shortcut (and its command ran).
bool HandleShortcut(TEditing& editing, WORD shortcut);

// WM_KEYDOWN and WM_SYSKEYDOWN; false when the default window procedure
// should have the key.
bool KeyDown(TEditing& editing, WORD key, BYTE keys);
bool SysKeyDown(TEditing& editing, WORD key, BYTE keys);

// The keyboard map to and from a keyboard file. A file that cannot be
// opened gives false; one that is no keyboard file gives false and the
// message "File format is invalid!", the map unchanged.
bool SaveKeyboardFile(const TEditing& editing, const std::string& fileName);
bool LoadKeyboardFile(TEditing& editing, const std::string& fileName);

// The link at the caret, or the selection, as a hyperlink through its dialog.
void EditHyperLink(TEditing& editing);

}  // namespace vxedit
