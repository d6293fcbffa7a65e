// File names as content and code write them ("Data\Sound\a.wav",
// "IrrVerbs.ODF") turned into names of this file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// '\' and '/' both separate folders. Each component that does not exist as
// written but exists with other letter case (ASCII letters) takes the
// existing spelling; components that exist in no spelling stay as written,
// so the result also names files that are about to be created.
std::string LocalPath(std::string_view path);

// LocalPath for the folders, the last name as written: the same where a file
// of that spelling stands or none at all, told without reading the folder.
std::string LocalPathAsNamed(std::string_view path);

// How a name given to a writer is taken: as content and code write names (a
// file that stands under another letter case is that file: LocalPath), or
// as written (LocalPathAsNamed), for a side file the program names after a
// file it has found, whose other spellings are no files of its own: looking
// for one would read the whole folder.
enum class TNameCase { AnySpelling, AsWritten };
std::string LocalPath(std::string_view path, TNameCase naming);

bool FileExists(std::string_view path);

// The program's own folder among the user's folders of one kind: in
// $<variable> when that is an absolute path, else in ~/<underHome>; empty
// when neither is set. ("XDG_CONFIG_HOME", ".config") gives the folder of
// its settings, ("XDG_CACHE_HOME", ".cache") that of what it can lose.
std::string UserProgramFolder(const char* variable, const char* underHome);

// The folder a path names a file in, without its last '/': "." for a bare
// name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

// A name cut to at most `size` bytes where a UTF-8 sequence begins, so that
// what is left stays whole characters.
std::string CutNameToFit(const std::string& name, std::size_t size);

// The path of a file kept beside the one at `path`, named after it:
// `path` + `suffix` where that name fits in a folder entry. Where it would
// not, the name is cut to fit (CutNameToFit) and followed by "~", a digest
// of the whole name in 16 hex digits, and the suffix: the same long name
// always gives the same side name, and two long names that begin alike give
// two.
std::string SideFileName(const std::string& path, std::string_view suffix);

// Where a chain of symbolic links ends: the file a write through the link
// changes.
std::string LinkTargetOf(std::string path);

// A path named inside content, resolved below the data folder. Absolute
// paths and paths that climb out of the folder give nothing.
std::optional<std::string> ContentPath(std::string_view dataFolder, std::string_view relative);
