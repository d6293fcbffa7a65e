// The whole Data folder from the content folder.
#pragma once

#include <string>

namespace contentbuild {

// The file names the builder gives the data it makes.
constexpr char kSchemaSource[] = "schema.txt";
constexpr char kPictureSource[] = "pictures.txt";
constexpr char kMusicSource[] = "music.txt";
constexpr char kPictureLibrary[] = "Velmorax9.dil";
constexpr char kMusicFolder[] = "Music";
constexpr char kLessonRows[] = "Lesson.tsv";
constexpr char kChooserScene[] = "Lesson.dad";

// Creates the folder (and Music/ in it) and writes every table, the picture
// library, the music and the scenes; the program's settings files are not made, so
// that the program creates them. Throws std::runtime_error (TSourceError for
// a fault in a source) with a message naming what failed.
void BuildDataFolder(const std::string& ContentFolder, const std::string& DataFolder);

}  // namespace contentbuild
