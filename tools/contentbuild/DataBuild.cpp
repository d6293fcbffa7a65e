#include "DataBuild.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ContentSources.h"
#include "MusicBuild.h"
#include "PictureBuild.h"
#include "SceneBuild.h"
#include "TableBuild.h"

namespace contentbuild {

namespace {

std::string ReadSource(const std::string& folder, const std::string& name) {
  std::ifstream file(folder + "/" + name, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + folder + "/" + name);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& name, const std::vector<BYTE>& bytes) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (file.fail()) throw std::runtime_error("cannot write " + name);
}

void BuildTables(const std::string& content, const std::string& data) {
  for (const TTableSource& table : ParseSchema(ReadSource(content, kSchemaSource), kSchemaSource)) {
    TRows rows;
    if (!table.RowsFile.empty()) rows = ParseRows(ReadSource(content, table.RowsFile), table.RowsFile);
    const TTableWriter writer = BuildTable(table, table.RowsFile.empty() ? nullptr : &rows, table.RowsFile);
    if (!writer.SaveToFile(data + "/" + table.FileName)) throw std::runtime_error("cannot write " + table.FileName);
  }
}

void BuildPictures(const std::string& content, const std::string& data) {
  const auto pictures = ParsePictures(ReadSource(content, kPictureSource), kPictureSource);
  char pattern[] = "/tmp/contentbuild-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a work folder");
  const bool built = BuildPictureLibrary(pictures, data + "/" + kPictureLibrary, pattern);
  std::filesystem::remove_all(pattern);
  if (!built) throw std::runtime_error(std::string("cannot write ") + kPictureLibrary);
}

void BuildMusic(const std::string& content, const std::string& data) {
  const std::string folder = data + "/" + kMusicFolder;
  std::filesystem::create_directories(folder);
  for (const TPieceSource& piece : ParseMusic(ReadSource(content, kMusicSource), kMusicSource))
    WriteFile(folder + "/" + piece.Name + ".wav", SynthesizePiece(piece));
}

std::size_t ColumnOf(const TRows& rows, const char* name) {
  const auto found = std::find(rows.Columns.begin(), rows.Columns.end(), name);
  if (found == rows.Columns.end()) throw TSourceError(kLessonRows, 1, std::string("no ") + name + " column");
  return std::size_t(found - rows.Columns.begin());
}

// One chooser button per lesson record, numbered as the records; a record
// with a unit number is headed by it.
void BuildScenes(const std::string& content, const std::string& data) {
  const TRows rows = ParseRows(ReadSource(content, kLessonRows), kLessonRows);
  const std::size_t unit = ColumnOf(rows, "UNIT");
  const std::size_t title = ColumnOf(rows, "TITLE");
  std::vector<TUnitButton> units;
  for (const auto& row : rows.Rows)
    units.push_back({int(units.size() + 1), row[unit].empty() ? "" : "UNIT " + row[unit], row[title]});
  if (!BuildChooserScene(units, data + "/" + kChooserScene)) throw std::runtime_error(std::string("cannot write ") + kChooserScene);
}

}  // namespace

void BuildDataFolder(const std::string& ContentFolder, const std::string& DataFolder) {
  std::error_code error;
  std::filesystem::create_directories(DataFolder, error);
  if (error) throw std::runtime_error("cannot make " + DataFolder + ": " + error.message());
  BuildTables(ContentFolder, DataFolder);
  BuildPictures(ContentFolder, DataFolder);
  BuildMusic(ContentFolder, DataFolder);
  BuildScenes(ContentFolder, DataFolder);
}

}  // namespace contentbuild
