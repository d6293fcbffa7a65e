// Rows of a colour JPEG picture whose two colour planes hold a sample for
// every 2 x 2 pixels (4:2:0, as cameras and most encoders write them),
// turned into 32-bit BGRA pixels in one pass: the colour planes smoothed up
// to full size and converted with the luma in the codec's own fixed-point
// steps, so that the pixels are the bytes the codec gives, without the
// full-size colour rows it writes and reads again between the two steps.
// The loops are AVX2's: only for a processor path that has it.
#pragma once

#include <cstddef>
#include <cstdint>

// Columns of a plane row a reader may take past its last sample, and
// samples a column-sum row holds beyond its plane row's.
constexpr std::size_t kYccRowSlack = 32;

// A colour-plane row weighted toward each of its neighbour rows: three
// times the row's sample plus the neighbour's, for `columns` samples from
// sums[1], the edge samples repeated into sums[0] and sums[columns + 1];
// `upper` toward the row above, `lower` toward the row below. Reads up to
// kYccRowSlack samples past `columns` in the rows and writes as many past
// them in the sums.
void SumChromaColumns(const std::uint8_t* row, const std::uint8_t* above, const std::uint8_t* below,
                      std::size_t columns, std::int16_t* upper, std::int16_t* lower);

// One row of `width` (at least 1) pixels: `luma` its luma samples, `cbSums`
// and `crSums` its colour planes' column sums from SumChromaColumns (each
// sample spread over two pixels, a quarter toward the nearer neighbour).
// Writes exactly `width` pixels; reads up to kYccRowSlack samples past them.
void YccRowToBgra(const std::uint8_t* luma, const std::int16_t* cbSums, const std::int16_t* crSums,
                  std::size_t width, std::uint32_t* out);
