/*
 * Builds RIFF images in memory, well-formed and damaged, and checks what the wave reader and the
 * chunk walk beneath it make of them. FmtBody, Chunk and Riff nest: a body goes into a chunk,
 * chunks go into a form, and some tests then patch a size field to make it lie. Where the reason
 * for a refusal matters, the guard from LastRefusal is compared as well, right after the call,
 * because the next read clears it.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/audio/wave/WaveFile.h"
#include "platform/base/ByteOrder.h"
#include "testsupport/TempFolder.h"
#include "testsupport/platform/WaveSamples.h"

namespace {

using wavesamples::ConstantWave;

// The size field counts the body alone, while an odd body gets a zero pad byte behind it: {9, 9,
// 9} declares 3 but takes 8 + 3 + 1 = 12 bytes.
std::vector<BYTE> Chunk(const char* id, const std::vector<BYTE>& body) {
  std::vector<BYTE> chunk(8);
  chunk.reserve(8 + body.size() + 1);
  std::copy(id, id + 4, chunk.begin());
  le::Put32(&chunk[4], DWORD(body.size()));
  chunk.insert(chunk.end(), body.begin(), body.end());
  if (body.size() & 1) chunk.push_back(0);
  return chunk;
}

// The form size leaves out the id and the size field itself, hence the 8 taken off; it is filled
// in last, when the length is known. With no chunks the image is 12 bytes and declares 4.
std::vector<BYTE> Riff(const std::vector<std::vector<BYTE>>& chunks) {
  std::vector<BYTE> image = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const auto& chunk : chunks) image.insert(image.end(), chunk.begin(), chunk.end());
  le::Put32(&image[4], DWORD(image.size() - 8));
  return image;
}

// Gives the 16 bytes without the extra-byte count. Nothing is checked, so tests can ask for 0
// channels or a block align of 0.
std::vector<BYTE> FmtBody(WORD tag, WORD channels, DWORD rate, WORD blockAlign, WORD bits) {
  std::vector<BYTE> body(16);
  le::Put16(&body[0], tag);
  le::Put16(&body[2], channels);
  le::Put32(&body[4], rate);
  le::Put32(&body[8], rate * blockAlign);
  le::Put16(&body[12], blockAlign);
  le::Put16(&body[14], bits);
  return body;
}

const std::vector<BYTE> kSamples = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(WaveFile, ReadsFormatAndSamplesOfAnImage) {
  const auto image = ConstantWave(3, 2, 22050, 0x1234);
  const auto wave = ReadWaveImage(image.data(), image.size());
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->format.format.wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(wave->format.format.nChannels, 2);
  EXPECT_EQ(wave->format.format.nSamplesPerSec, 22050u);
  EXPECT_EQ(wave->format.format.nBlockAlign, 4);
  EXPECT_EQ(wave->data, wavesamples::ConstantPcm16(3, 2, 0x1234));
}

// The data chunk stands before the format here, which works because the reader goes back to the
// first chunk of the form for each of the two.
TEST(WaveFile, FindsChunksInAnyOrderAndKeepsOnlyTheDataChunk) {
  std::vector<BYTE> fact(4);
  le::Put32(fact.data(), 77);
  const auto image = Riff({Chunk("LIST", {'I', 'N', 'F', 'O'}), Chunk("data", kSamples), Chunk("fact", fact),
                           Chunk("fmt ", FmtBody(1, 1, 8000, 2, 16)), Chunk("junk", {9, 9, 9})});
  const auto wave = ReadWaveImage(image.data(), image.size());
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->data, kSamples);
  EXPECT_EQ(wave->format.format.nSamplesPerSec, 8000u);
}

TEST(WaveFile, KeepsTheCodecBytesOfTheFormat) {
  auto fmt = FmtBody(0x11, 1, 8000, 256, 4);
  fmt.insert(fmt.end(), {2, 0, 0xF9, 0x01});
  const auto image = Riff({Chunk("fmt ", fmt), Chunk("data", kSamples)});
  const auto wave = ReadWaveImage(image.data(), image.size());
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->format.format.cbSize, 2);
  EXPECT_EQ(wave->format.extra, (std::vector<BYTE>{0xF9, 0x01}));
}

TEST(WaveFile, RefusesDamagedImages) {
  const auto fmt = FmtBody(1, 1, 8000, 2, 16);
  std::vector<BYTE> hugeData = Chunk("data", kSamples);
  le::Put32(&hugeData[4], 0xFFFFFFF0);
  std::vector<BYTE> hugeFmt = Chunk("fmt ", fmt);
  le::Put32(&hugeFmt[4], 0x7FFFFFFF);
  auto dataPastForm = Riff({Chunk("fmt ", fmt), Chunk("data", kSamples)});
  // The image is 12 + 24 + 16 = 52 bytes, and its form size drops from 44 to 40, so the form ends
  // at 48 while the samples end at 52. The zeros added next keep those samples inside the file,
  // leaving the form's end as the only bound that can refuse them.
  le::Put32(&dataPastForm[4], DWORD(dataPastForm.size() - 8 - 4));
  dataPastForm.insert(dataPastForm.end(), 4, 0);
  struct Case {
    const char* what;
    std::vector<BYTE> image;
  } cases[] = {
      {"empty", {}},
      {"not RIFF", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"not WAVE", Riff({})},
      {"no fmt", Riff({Chunk("data", kSamples)})},
      {"short fmt",
       Riff({Chunk("fmt ", std::vector<BYTE>(fmt.begin(), fmt.begin() + 14)), Chunk("data", kSamples)})},
      {"block align 0", Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 0, 16)), Chunk("data", kSamples)})},
      {"no channels", Riff({Chunk("fmt ", FmtBody(1, 0, 8000, 2, 16)), Chunk("data", kSamples)})},
      {"no rate", Riff({Chunk("fmt ", FmtBody(1, 1, 0, 2, 16)), Chunk("data", kSamples)})},
      {"no data", Riff({Chunk("fmt ", fmt)})},
      {"data larger than the image", Riff({Chunk("fmt ", fmt), hugeData})},
      {"fmt of 2 GB in a few bytes", Riff({hugeFmt, Chunk("data", kSamples)})},
      {"data running past the end of its form", dataPastForm},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadWaveImage(c.image.data(), c.image.size())) << c.what;
}

TEST(WaveFile, RefusesEveryTruncationAndGarbage) {
  const auto image = ConstantWave(5, 1, 8000, 100);
  for (std::size_t n = 0; n < image.size(); ++n) EXPECT_FALSE(ReadWaveImage(image.data(), n)) << n;
  std::vector<BYTE> garbage(300);
  unsigned seed = 12345;
  for (int round = 0; round < 200; ++round) {
    // The fixed seed gives the same bytes on each run. The shift takes higher bits because the low
    // bits of such a generator repeat quickly.
    for (auto& b : garbage) b = BYTE((seed = seed * 1103515245 + 12345) >> 16);
    // Odd rounds get the real 12-byte start of a wave file, which carries the garbage past the
    // form check and into the chunk walk.
    if (round % 2) std::copy(image.begin(), image.begin() + 12, garbage.begin());
    EXPECT_FALSE(ReadWaveImage(garbage.data(), garbage.size()));
  }
}

TEST(WaveFile, ARefusedImageNamesItsCheck) {
  const auto fmt = FmtBody(1, 1, 8000, 2, 16);
  auto dataPastForm = Riff({Chunk("fmt ", fmt), Chunk("data", kSamples)});
  le::Put32(&dataPastForm[4], DWORD(dataPastForm.size() - 8 - 4));
  dataPastForm.insert(dataPastForm.end(), 4, 0);
  auto otherForm = Riff({Chunk("fmt ", fmt), Chunk("data", kSamples)});
  std::copy_n("AVI ", 4, &otherForm[8]);
  auto dataCut = ConstantWave(5, 1, 8000, 100);
  // The sizes inside still describe the whole image, so here the end of the file refuses the data,
  // not the end of the form.
  dataCut.pop_back();
  // The short format declares 15 bytes and is padded to 16; the reader must go by the declared
  // size and miss the last byte.
  const struct {
    const char* what;
    std::vector<BYTE> image;
    TWaveGuard guard;
  } cases[] = {
      {"whole", Riff({Chunk("fmt ", fmt), Chunk("data", kSamples)}), TWaveGuard::None},
      {"no RIFF", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, TWaveGuard::Form},
      {"another form", otherForm, TWaveGuard::Form},
      {"no fmt", Riff({Chunk("data", kSamples)}), TWaveGuard::Format},
      {"short fmt",
       Riff({Chunk("fmt ", std::vector<BYTE>(fmt.begin(), fmt.begin() + 15)), Chunk("data", kSamples)}),
       TWaveGuard::Format},
      {"no channels", Riff({Chunk("fmt ", FmtBody(1, 0, 8000, 2, 16)), Chunk("data", kSamples)}),
       TWaveGuard::Layout},
      {"no data", Riff({Chunk("fmt ", fmt)}), TWaveGuard::Data},
      {"data past its form", dataPastForm, TWaveGuard::Cut},
      {"data cut short", dataCut, TWaveGuard::Cut},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadWaveImage(c.image.data(), c.image.size()).has_value(), c.guard == TWaveGuard::None)
        << c.what;
    EXPECT_EQ(LastRefusal<TWaveGuard>(), c.guard) << c.what;
  }
  // A null image never becomes a handle, so the reader fails at its first seek and reports Open,
  // as it does for a file that cannot be opened.
  EXPECT_FALSE(ReadWaveImage(nullptr, 0));
  EXPECT_EQ(LastRefusal<TWaveGuard>(), TWaveGuard::Open);
  EXPECT_FALSE(ReadWaveFile("/no/such/folder/voice.wav"));
  EXPECT_EQ(LastRefusal<TWaveGuard>(), TWaveGuard::Open);
}

TEST(WaveFile, ReadsFilesByContentPathSpelling) {
  const TTempFolder folder("wave-file");
  const auto image = ConstantWave(4, 1, 11025, -5);
  std::FILE* file = std::fopen(folder.Path("Voice.WAV").c_str(), "wb");
  std::fwrite(image.data(), 1, image.size(), file);
  std::fclose(file);
  const auto wave = ReadWaveFile(folder.Path() + "\\voice.wav");
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->data, wavesamples::ConstantPcm16(4, 1, -5));
  EXPECT_FALSE(ReadWaveFile(folder.Path("missing.wav")));
}

TEST(Mmio, WalksChunksWithinTheirParent) {
  const auto image = Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 2, 16)), Chunk("data", kSamples)});
  MMIOINFO info;
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = reinterpret_cast<const char*>(image.data());
  info.cchBuffer = LONG(image.size());
  HMMIO mmio = mmioOpenA(nullptr, &info, MMIO_READ);
  ASSERT_NE(mmio, 0u);
  MMCKINFO riff;
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  ASSERT_EQ(mmioDescend(mmio, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
  MMCKINFO data;
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  ASSERT_EQ(mmioDescend(mmio, &data, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
  EXPECT_EQ(data.cksize, kSamples.size());
  char bytes[20];
  // Asks for 20 bytes and gets 8 because the file ends there; mmioRead knows nothing of chunks and
  // would run on into a following one.
  EXPECT_EQ(mmioRead(mmio, bytes, sizeof bytes), LONG(kSamples.size()));
  EXPECT_EQ(mmioAscend(mmio, &data, 0), MMSYSERR_NOERROR);
  MMCKINFO missing;
  missing.ckid = mmioFOURCC('f', 'a', 'c', 't');
  // Ascending from the last chunk left the position at the form's end, so this walk has nothing to
  // look at and does not go back to earlier chunks.
  EXPECT_EQ(mmioDescend(mmio, &missing, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
  EXPECT_EQ(mmioClose(mmio, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(mmioRead(mmio, bytes, 1), -1);
  EXPECT_EQ(mmioClose(mmio, 0), MMSYSERR_INVALHANDLE);
  info = MMIOINFO{};
  EXPECT_EQ(mmioOpenA("/no/such/file.wav", &info, MMIO_READ), 0u);
  EXPECT_EQ(info.wErrorRet, MMIOERR_FILENOTFOUND);
}

// Where a walk stops tells a cut tree from one that lacks the chunk; either
// way the descent fails and the position stays.
TEST(Mmio, ARefusedDescentNamesItsCheck) {
  auto cutHeader = Chunk("junk", {});
  cutHeader.insert(cutHeader.end(), {'d', 'a'});
  auto pastTheEnd = Chunk("junk", {1, 2, 3, 4});
  // Declares 100 bytes where 24 follow the header, so the next chunk would start at 108 in an
  // image of 32.
  le::Put32(&pastTheEnd[4], 100);
  pastTheEnd.insert(pastTheEnd.end(), 20, 0);
  // A list's type is read straight after its header, whatever size it declares, and here the bytes
  // end first.
  const std::vector<BYTE> bareList = {'L', 'I', 'S', 'T', 0, 0, 0, 0};
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
    UINT flags;
    TMmioGuard guard;
  } cases[] = {
      {"found", Chunk("data", kSamples), MMIO_FINDCHUNK, TMmioGuard::None},
      {"walked to the end", Chunk("fmt ", kSamples), MMIO_FINDCHUNK, TMmioGuard::Missing},
      {"a header cut short", cutHeader, MMIO_FINDCHUNK, TMmioGuard::Cut},
      {"a chunk past the end", pastTheEnd, MMIO_FINDCHUNK, TMmioGuard::Cut},
      {"a list without its type", bareList, MMIO_FINDLIST, TMmioGuard::Cut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MMIOINFO info;
    info.fccIOProc = FOURCC_MEM;
    info.pchBuffer = reinterpret_cast<const char*>(c.bytes.data());
    info.cchBuffer = LONG(c.bytes.size());
    const HMMIO mmio = mmioOpenA(nullptr, &info, MMIO_READ);
    ASSERT_NE(mmio, 0u);
    MMCKINFO wanted;
    // Both are filled in for every case; the flag decides which one is compared, ckid for
    // MMIO_FINDCHUNK and fccType for MMIO_FINDLIST.
    wanted.ckid = mmioFOURCC('d', 'a', 't', 'a');
    wanted.fccType = mmioFOURCC('I', 'N', 'F', 'O');
    const MMRESULT result = mmioDescend(mmio, &wanted, nullptr, c.flags);
    EXPECT_EQ(LastRefusal<TMmioGuard>(), c.guard);
    EXPECT_EQ(result, c.guard == TMmioGuard::None ? MMSYSERR_NOERROR : MMIOERR_CHUNKNOTFOUND);
    if (result != MMSYSERR_NOERROR) {
      // A seek by 0 from the current position reports it without moving; a refused descent must
      // leave it where the open put it.
      EXPECT_EQ(mmioSeek(mmio, 0, SEEK_CUR_MMIO), 0);
    }
    mmioClose(mmio, 0);
  }
}

}  // namespace
