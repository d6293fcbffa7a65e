/*
 * Carries out New, Open and Save on the document the view holds, and keeps undo history, modified
 * mark and host in step with it. New and Open first ask the host whether the document is to be
 * kept, and the host hears of the outcome only once it has succeeded. Loading goes through
 * LoadFileTelling or LoadTextFile, which end in DocumentLoaded with an empty undo history. Saving
 * goes through SaveUnder, which asks for another place as long as a save is refused for want of a
 * safe copy.
 */
#include "editor/editing/FileCommands.h"

#include <cerrno>
#include <cstring>

#include "editor/files/DocumentImage.h"
#include "platform/base/TextEncodings.h"
#include "platform/files/SaveRefusal.h"

namespace vxedit {

namespace {

// Only the answer 1 stops New and Open; 0 or any other answer lets them replace the document.
bool HostKeepsDocument(TEditing& e) { return e.View.Notify(FEN_FILENAME, kFileDiscard, 0) == 1; }

bool IsTemplateEditor(TEditing& e) { return e.View.State().Document.Context.DocType == DOC_TEMPLATE; }

// A document a saver left half-written is never opened torn: either its
// old contents are put back, or the user is told which copy holds them.
void TellHalfSaved(TEditing& e, const TKeptCopyCheck& left) {
  if (left.Error == EBUSY) {
    e.View.ShowError(
        u"The document file is being saved by another program.\r\nOpen it again when that is done.");
    return;
  }
  e.View.ShowError(
      u"The document file was left half-saved, and is not opened.\r\nIts contents before that save are "
      u"kept in \"" +
      Utf8ToUtf16(left.Copy) + u"\", which could not be put back.");
}

// Opens the file; false when it was not opened, `told` then saying whether
// the user was told why.
bool LoadFileTelling(TEditing& e, const std::string& fileName, bool& told) {
  TKeptCopyCheck left;
  const TLoadResult result =
      LoadDocumentFile(e.View.State().Document.Context, e.View.State().Objects, fileName, &left);
  told = false;
  switch (result) {
    case TLoadResult::Loaded:
    case TLoadResult::Cut:
      // The recorded steps belong to the document just replaced, so they go before the view
      // announces the new one. A file cut short counts as loaded too, with a message after it is
      // shown.
      e.Undo.Clear();
      e.View.DocumentLoaded();
      if (result == TLoadResult::Cut)
        e.View.ShowError(u"The document file is cut short.\r\nWhat it holds is opened.");
      return true;
    case TLoadResult::HalfSaved:
      TellHalfSaved(e, left);
      // Keeps OpenDocument from adding its general error to the message just shown.
      told = true;
      return false;
    case TLoadResult::NotDocument:
      return e.View.AskYesNo(u"Invalid file format.\r\nDo you want to load it as a text file?") &&
             LoadTextFile(e, fileName);
    default:
      return false;
  }
}

// A save refused because it could not be made safe says which file and
// why, and offers to save elsewhere: the user would otherwise not know that
// the document is not saved, nor what to do.
std::u16string UnsafeSaveQuestion(const std::string& fileName, TUnsafeSave cause) {
  const std::u16string why =
      cause == TUnsafeSave::FolderTakesNoFile
          ? u"Thư mục chứa tệp này không cho tạo tệp mới, nên không có chỗ bên cạnh tệp cho bản sao giữ an "
            u"toàn nội dung cũ trong khi lưu."
          : u"Tệp này có nhiều tên (hoặc thuộc về người khác) nên phải được ghi đè tại chỗ, nhưng ổ đĩa chứa "
            u"nó không ghi được dấu cho bản sao giữ an toàn nội dung cũ trong khi lưu.";
  return u"Không lưu được tài liệu \"" + Utf8ToUtf16(fileName) + u"\".\r\n" + why +
         u" Tệp vẫn như trước khi lưu.\r\nBạn có muốn lưu tài liệu vào chỗ khác (Lưu thành file...) không?";
}

// Calls itself with the new name after a refusal, so the second place is checked and reported like
// the first. It ends with a save, a plain failure, a No or a cancelled dialog.
void SaveUnder(TEditing& e, const std::string& name) {
  if (SaveFile(e, name)) {
    e.View.Notify(FEN_FILENAME, kFileSaved, reinterpret_cast<LPARAM>(name.c_str()));
    return;
  }
  // Asked only after the save has failed; None means that safety was not the cause, so another
  // place is not offered.
  const TUnsafeSave cause = UnsafeSaveOf(name);
  if (cause == TUnsafeSave::None) return e.View.ShowError(u"Cannot save file!");
  std::string elsewhere;
  if (e.View.AskYesNo(UnsafeSaveQuestion(name, cause)) &&
      e.View.ChooseFileToSave(IsTemplateEditor(e), elsewhere))
    SaveUnder(e, elsewhere);
}

}  // namespace

void NewDocument(TEditing& e) {
  if (HostKeepsDocument(e)) return;
  e.View.Clear();
  e.View.State().Document.ResetFormats();
  e.View.LayoutAll();
  e.View.Repaint();
  e.View.State().MarkModified();
  // New cannot be undone: the steps refer to text that is gone.
  e.Undo.Clear();
  e.View.State().Document.Context.NotifyFormatChanged();
  e.View.Notify(FEN_FILENAME, kFileNewDocument, 0);
}

void OpenDocument(TEditing& e) {
  if (HostKeepsDocument(e)) return;
  std::string name;
  int filter = 1;
  if (!e.View.ChooseFileToOpen(IsTemplateEditor(e), name, filter)) return;
  // kTextFileFilter counts the entries of the document dialog's list, so it means nothing for a
  // template editor.
  if (!IsTemplateEditor(e) && filter == kTextFileFilter) {
    if (!LoadTextFile(e, name)) e.View.ShowError(u"Cannot load this text file!");
    return;
  }
  bool told = false;
  if (LoadFileTelling(e, name, told))
    e.View.Notify(FEN_FILENAME, kFileOpened, reinterpret_cast<LPARAM>(name.c_str()));
  else if (!told)
    e.View.ShowError(u"Cannot load document file!\r\nMaybe file is corrupted or incorrect format.");
}

void SaveDocument(TEditing& e) {
  char hostName[kHostFileNameSize] = {};
  std::string name;
  if (e.View.Notify(FEN_FILENAME, kFileNameWanted, reinterpret_cast<LPARAM>(hostName)) != 0) {
    // The host may fill the buffer without a terminator: at most 500 of its 501 bytes are taken.
    name.assign(hostName, strnlen(hostName, kHostFileNameSize - 1));
  } else if (!e.View.ChooseFileToSave(IsTemplateEditor(e), name)) {
    return;
  }
  SaveUnder(e, name);
}

bool LoadFile(TEditing& e, const std::string& fileName) {
  bool told = false;
  return LoadFileTelling(e, fileName, told);
}

bool LoadTextFile(TEditing& e, const std::string& fileName) {
  TDocumentModel& document = e.View.State().Document;
  // A file that fails to load returns here, before objects, links, formats and undo history are
  // touched.
  if (!document.Buffer.LoadTextFile(fileName)) return false;
  e.View.State().Objects.Clear();
  document.Links.Clear();
  document.ResetFormats();
  // The font table was just reset, so typing must not go on with an index into the old one.
  e.View.State().SetTypingFont(0);
  // Like a document just opened: nothing to undo, nothing modified.
  e.Undo.Clear();
  e.View.DocumentLoaded();
  return true;
}

bool SaveFile(TEditing& e, const std::string& fileName) {
  if (!SaveDocumentFile(e.View.State().Document.Context, e.View.State().Objects, fileName)) return false;
  // Reached only after the file is written; a failed save leaves the document modified. The undo
  // history notes the same point as its saved state.
  e.View.State().SetModified(0);
  e.Undo.MarkSaved();
  return true;
}

}  // namespace vxedit
