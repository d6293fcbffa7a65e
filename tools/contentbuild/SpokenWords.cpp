/*
 * Speaks words by running espeak-ng on files in a temporary folder and returns the sound as a wave
 * image in memory. SpeakWords writes the text, has RunSpeaker start the child process and wait for
 * it, reads the wave back and passes its format and samples to CanonicalWaveImage. That last step
 * writes a new header, so the result does not depend on how the speaker laid out its own. The work
 * folder is a local object, so its files are removed on return and on a throw alike.
 */
#include "tools/contentbuild/SpokenWords.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <stdexcept>

#include "platform/audio/wave/WaveFile.h"
#include "platform/base/ByteOrder.h"
#include "platform/files/FileBytes.h"
#include "tools/contentbuild/WorkFolder.h"

extern char** environ;

namespace contentbuild {

namespace {

constexpr char kSpeaker[] = "espeak-ng";

// The words go through a file, never the command line, so that no word is
// taken for an option.
void RunSpeaker(const std::string& textFile, const std::string& waveFile) {
  // argv points into these strings, so the vector must stay alive and unchanged until the spawn
  // call has returned.
  std::vector<std::string> args = {kSpeaker, "-v", "en-us", "-s", "140", "-w", waveFile, "-f", textFile};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  // The spawn call finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawnp(&child, kSpeaker, nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error(std::string("cannot run ") + kSpeaker);
  int status = 0;
  // A child ended by a signal has no exit status, so WIFEXITED is asked before WEXITSTATUS.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(std::string(kSpeaker) + " failed");
}

}  // namespace

std::vector<BYTE> SpeakWords(const std::string& Words) {
  const TWorkFolder work("contentbuild-say");
  const std::string textFile = work.File("words.txt");
  if (!WriteFileText(textFile, Words)) throw std::runtime_error("cannot write " + textFile);
  RunSpeaker(textFile, work.File("words.wav"));
  const auto wave = ReadWaveFile(work.File("words.wav"));
  if (!wave || wave->format.format.wFormatTag != WAVE_FORMAT_PCM || wave->data.empty())
    throw std::runtime_error(std::string(kSpeaker) + " gave no sound for \"" + Words + "\"");
  return CanonicalWaveImage(wave->format, wave->data);
}

std::vector<BYTE> CanonicalWaveImage(const WaveFormat& Format, const std::vector<BYTE>& Samples) {
  const WAVEFORMATEX& f = Format.format;
  std::vector<BYTE> image(44 + Samples.size());
  BYTE* head = image.data();
  std::copy_n("RIFF", 4, head);
  // The RIFF size leaves out the 8 bytes of the tag and of the size itself: 1000 bytes of samples
  // make an image of 1044 bytes and a size of 1036.
  le::Put32(head + 4, DWORD(36 + Samples.size()));
  std::copy_n("WAVEfmt ", 8, head + 8);
  le::Put32(head + 16, 16);
  le::Put16(head + 20, f.wFormatTag);
  le::Put16(head + 22, f.nChannels);
  le::Put32(head + 24, f.nSamplesPerSec);
  le::Put32(head + 28, f.nAvgBytesPerSec);
  le::Put16(head + 32, f.nBlockAlign);
  le::Put16(head + 34, f.wBitsPerSample);
  std::copy_n("data", 4, head + 36);
  le::Put32(head + 40, DWORD(Samples.size()));
  std::copy(Samples.begin(), Samples.end(), image.begin() + 44);
  return image;
}

}  // namespace contentbuild
