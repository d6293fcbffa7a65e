/*
 * Builds the Data folder by reading each source from the content folder, parsing it, and handing
 * the result to the builder for its kind of file. BuildDataFolder runs the steps one after
 * another; they share no state but the two folder paths. Failures travel as std::runtime_error:
 * builders that return false are turned into exceptions here, so the first fault ends the build.
 */
#include "tools/contentbuild/DataBuild.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/FileBytes.h"
#include "platform/files/FileCalls.h"
#include "tools/contentbuild/ContentSources.h"
#include "tools/contentbuild/MemoCells.h"
#include "tools/contentbuild/MusicBuild.h"
#include "tools/contentbuild/PictureBuild.h"
#include "tools/contentbuild/SceneBuild.h"
#include "tools/contentbuild/SpokenWords.h"
#include "tools/contentbuild/TableBuild.h"
#include "tools/contentbuild/TaskLists.h"
#include "tools/contentbuild/TitleLists.h"
#include "tools/contentbuild/WorkFolder.h"

namespace contentbuild {

namespace {

std::string ReadSource(const std::string& folder, const std::string& name) {
  std::optional<std::string> text = ReadFileText(folder + "/" + name, kMaxFileBytes);
  if (!text) throw std::runtime_error("cannot read " + folder + "/" + name);
  // *text is a member of the optional, not a local variable, so without std::move the whole text
  // would be copied.
  return std::move(*text);
}

void MakeFolders(const std::string& folder) {
  // The qualified name calls the file layer; a plain MakeFolders would call this function again.
  if (vxfile::MakeFolders(folder) != 0)
    throw std::runtime_error("cannot make " + folder + ": " + std::strerror(errno));
}

void WriteFile(const std::string& name, const std::vector<BYTE>& bytes) {
  if (!WriteFileBytes(name, bytes.data(), bytes.size())) throw std::runtime_error("cannot write " + name);
}

void BuildTables(const std::string& content, const std::string& data) {
  const TMemoCells memos(content);
  for (const TTableSource& table : ParseSchema(ReadSource(content, kSchemaSource), kSchemaSource)) {
    // Declared outside the `if` because BuildTable gets a pointer to it.
    TRows rows;
    if (!table.RowsFile.empty()) rows = ParseRows(ReadSource(content, table.RowsFile), table.RowsFile);
    // A null pointer stands for a table without a rows file, as distinct from a rows file with a
    // header and no rows.
    const TTableWriter writer =
        BuildTable(table, table.RowsFile.empty() ? nullptr : &rows, table.RowsFile, memos);
    if (!writer.SaveToFile(data + "/" + table.FileName))
      throw std::runtime_error("cannot write " + table.FileName);
  }
}

void BuildPictures(const std::string& content, const std::string& data) {
  const auto pictures = ParsePictures(ReadSource(content, kPictureSource), kPictureSource);
  // Made after the source is parsed, so a fault there comes before any work folder, and kept to
  // the end of the function, as the library is built with its path.
  const TWorkFolder work("contentbuild");
  if (!BuildPictureLibrary(pictures, data + "/" + kPictureLibrary, work.Path()))
    throw std::runtime_error(std::string("cannot write ") + kPictureLibrary);
}

void BuildMusic(const std::string& content, const std::string& data) {
  const std::string folder = data + "/" + kMusicFolder;
  MakeFolders(folder);
  for (const TPieceSource& piece : ParseMusic(ReadSource(content, kMusicSource), kMusicSource))
    WriteFile(folder + "/" + piece.Name + ".wav", SynthesizePiece(piece));
}

// Each recording in its folder of the Data folder, spoken from its words.
void BuildSounds(const std::string& content, const std::string& data) {
  const TRows rows = ParseRows(ReadSource(content, kSoundSource), kSoundSource);
  const std::size_t file = ColumnOf(rows, "FILE", kSoundSource);
  const std::size_t words = ColumnOf(rows, "WORDS", kSoundSource);
  for (std::size_t r = 0; r < rows.Rows.size(); ++r) {
    const std::string& name = rows.Rows[r][file];
    const TCellPlace place{kSoundSource, rows.Lines[r]};
    // Must come before the name is used in a path: it guarantees the "/" that the next line cuts
    // at, and a folder part that is one of the two allowed.
    if (!SoundFileNameIsPlain(name))
      throw TSourceError(kSoundSource, place.Line, "\"" + name + "\" is no Sound/ or Mark/ .wav file");
    MakeFolders(data + "/" + name.substr(0, name.find('/')));
    try {
      WriteFile(data + "/" + name, SpeakWords(rows.Rows[r][words]));
    } catch (const std::runtime_error& error) {
      // Errors from speaking or writing carry no place in the source, so they are thrown again
      // with the row's line.
      throw TSourceError(kSoundSource, place.Line, error.what());
    }
  }
}

// Writes nothing; it reads the lesson, grammar and test rows and lets the two checks throw. The
// task lists are also given the number of content rows.
void CheckLessonLists(const std::string& content) {
  const auto rows = [&content](const char* name) { return ParseRows(ReadSource(content, name), name); };
  const TTitleSources sources{rows(kLessonRows), rows(kGrammarRows), rows(kTestingRows),
                              rows(kTestingListenRows)};
  CheckTitleLists(sources, kLessonRows);
  CheckTaskLists(sources, std::int32_t(rows(kContentRows).Rows.size()));
}

// One chooser button per lesson record, numbered as the records; a record
// with a unit number is headed by it.
void BuildScenes(const std::string& content, const std::string& data) {
  const TRows rows = ParseRows(ReadSource(content, kLessonRows), kLessonRows);
  const std::size_t unit = ColumnOf(rows, "UNIT", kLessonRows);
  const std::size_t title = ColumnOf(rows, "TITLE", kLessonRows);
  std::vector<TUnitButton> units;
  for (const auto& row : rows.Rows)
    units.push_back({int(units.size() + 1), row[unit].empty() ? "" : "UNIT " + row[unit], row[title]});
  if (!BuildChooserScene(units, data + "/" + kChooserScene))
    throw std::runtime_error(std::string("cannot write ") + kChooserScene);
}

// The two word games and the help screen's thanks strip.
void BuildVocabularyScenes(const std::string& data) {
  for (const int game : {1, 2}) {
    const std::string name = "VocGame" + std::to_string(game) + ".dad";
    if (!BuildWordGameScene(game, data + "/" + name)) throw std::runtime_error("cannot write " + name);
  }
  if (!BuildThanksScene(data + "/ThankYou.dad")) throw std::runtime_error("cannot write ThankYou.dad");
}

}  // namespace

// The data folder comes first because the later steps write into it. The list checks run after the
// tables but before the pictures, music and sounds, so a bad list stops the build ahead of those.
// Nothing is undone on a throw: files written by earlier steps stay.
void BuildDataFolder(const std::string& ContentFolder, const std::string& DataFolder) {
  MakeFolders(DataFolder);
  BuildTables(ContentFolder, DataFolder);
  CheckLessonLists(ContentFolder);
  BuildPictures(ContentFolder, DataFolder);
  BuildMusic(ContentFolder, DataFolder);
  BuildScenes(ContentFolder, DataFolder);
  BuildSounds(ContentFolder, DataFolder);
  BuildVocabularyScenes(DataFolder);
}

bool SoundFileNameIsPlain(const std::string& Name) {
  const std::size_t slash = Name.find('/');
  if (slash == std::string::npos) return false;
  const std::string folder = Name.substr(0, slash);
  const std::string file = Name.substr(slash + 1);
  // More than 4 characters means something stands before ".wav", and it also lets file[0] be read.
  // "Sound/a.wav" passes; "Sound/x/a.wav" fails on the second slash, "Sound/.a.wav" on the leading
  // dot, and "Sound/a.WAV" because case counts.
  return (folder == kSoundFolder || folder == kMarkFolder) && file.size() > 4 &&
         file.find_first_of("/\\") == std::string::npos && file[0] != '.' && file.ends_with(".wav");
}

}  // namespace contentbuild
