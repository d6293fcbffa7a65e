// The document image: one byte layout for document files (".ydf"),
// templates (".ytf"), the blocks handed to the host and undo snapshots.
// The writer makes generation 5; the reader takes all five generations.
//
// The 23-byte header (DocumentHeader.h) counts text bytes with the
// terminator, UTF-16 in generation 5 and ANSI before; attribute-run bytes
// are 0 in templates. Then, unless the tag uses a template, both format tables; unless it is a
// template, the text and its terminator, the objects (header and data
// each), the attribute runs and, in generations 4 and 5 when flagged, the
// link table. One spare zero byte ends every image written here.
//
// Tags by generation (normal, use template, template), with the character
// format, paragraph format and object header records:
//   1: FE00 FE02 FEFF, 58, 568, 9      2: FF00 FF02 FFFF, 58, 568, 9
//   3: FF01 FF03 FF05, 72, 580, 147    4: 0401 0402 0403, 84, 722, 200
//   5: 0501 0502 0503, 84, 722, 200
#pragma once

#include <cstddef>
#include <string>

#include "editor/model/EditorContext.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/ReadRefusal.h"

namespace vxedit {

class TEditorObjects;

bool IsDocumentTag(WORD tag);
// Tags whose images carry the format tables.
bool IsStyleSourceTag(WORD tag);
// 1..5; a tag outside the table counts as 5.
int TagGeneration(WORD tag);

std::size_t ImageSize(const TEditorContext& editor, const TEditorObjects& objects);
// A moveable block of ImageSize bytes; 0 when it cannot be had.
HGLOBAL SaveImage(const TEditorContext& editor, const TEditorObjects& objects);
// The checks of LoadImage in the order they run; the one that refused an
// image is LastRefusal<TDocumentGuard>().
enum class TDocumentGuard {
  None,
  Header,      // no image, or fewer bytes than the header
  Tag,         // a tag outside the table
  Tables,      // the format tables do not fit or do not read
  Text,        // the text past the end
  Objects,     // the objects do not fit or do not read
  Attributes,  // the attribute runs past the end
  Links,       // the link table does not fit or does not read
  Capacity,    // no room for the text
};

// Replaces the document by the image. False, and the document as it was,
// for a tag outside the table or an image whose sections do not fit in
// `size` bytes or do not read.
bool LoadImage(TEditorContext& editor, TEditorObjects& objects, const BYTE* image, std::size_t size);
// The same from a global block, bounded by its size.
bool LoadImageBlock(TEditorContext& editor, TEditorObjects& objects, HGLOBAL block);
// Only the two format tables of a document or template file; false, and
// the tables as they were, for a file that cannot be read, is too short
// or carries no tables.
bool LoadStyles(TEditorContext& editor, const std::string& fileName);

// The image written to a new file; false when it cannot be written.
bool SaveDocumentFile(const TEditorContext& editor, const TEditorObjects& objects,
                      const std::string& fileName);
enum class TLoadResult { Loaded, Cut, NotDocument, Failed, HalfSaved };
// A file longer than 23 bytes with a document tag; NotDocument for another
// tag (the editor offers it as text), Failed when it cannot be read, holds
// no more than a header, or its image does not load. Cut when it loaded but
// ends before the spare byte that ends a generation-5 image: what it holds
// is open, though the file was cut short. A document that a saver killed
// while writing it in place left torn opens as it was before that save
// (its kept copy is put back); HalfSaved, nothing read, while another saver
// still writes it or when the copy cannot be put back, which `left` then
// names.
TLoadResult LoadDocumentFile(TEditorContext& editor, TEditorObjects& objects, const std::string& fileName,
                             TKeptCopyCheck* left = nullptr);

}  // namespace vxedit
