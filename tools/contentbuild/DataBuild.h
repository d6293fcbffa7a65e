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
constexpr char kContentRows[] = "Content.tsv";
constexpr char kGrammarRows[] = "Grammar.tsv";
constexpr char kTestingRows[] = "Testing.tsv";
constexpr char kTestingListenRows[] = "TestingListen.tsv";
constexpr char kChooserScene[] = "Lesson.dad";
constexpr char kSoundSource[] = "sounds.tsv";
constexpr char kSoundFolder[] = "Sound";
constexpr char kMarkFolder[] = "Mark";

// Creates the folder (and Music/ in it) and writes every table, the picture
// library, the music, the scenes and the spoken recordings; the program's
// settings files are not made, so that the program creates them. Every
// unit's grammar and test lists must show each title whole, and every list
// of exercises fit the lesson screen's task buttons. Throws
// std::runtime_error (TSourceError for a fault in a source) with a message
// naming what failed.
void BuildDataFolder(const std::string& ContentFolder, const std::string& DataFolder);

// A recording's name in the sounds source: "Sound/" or "Mark/" and a file
// name ending ".wav", nothing that leaves the folder.
bool SoundFileNameIsPlain(const std::string& Name);

}  // namespace contentbuild
