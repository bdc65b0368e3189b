// RawTestFixtures.h - small camera raw files of the layouts this decoder reads, built from known samples:
// CRW, Canon lossless-JPEG TIFF, DNG rows and tiles, NEF.
#pragma once
#include <functional>
#include "RawTestKit.h"

namespace rawtest {

// A CRW (CIFF) file of w x h samples, Huffman-coded with table set 0, with or without the two low bits.
Bytes CrwFile(const std::vector<uint16_t>& raster, int w, int h, bool lowbits, const char* model);

// A Canon TIFF whose raw data is one lossless-JPEG stream of raw width x raw height samples.
Bytes CanonLjpegTiff(int raw_width, int raw_height, const Bytes& stream, const std::string& model);

struct DngOptions
{
    int raw_w = 12, raw_h = 8;
    unsigned samples = 1;  // SamplesPerPixel; 3 with no filter pattern
    bool pair = false;     // BitsPerSample given twice
    bool linearization = false;
    int active_top = 0, active_left = 0;
    int white = 0;               // WhiteLevel, when given
    int orientation = 0;         // Orientation (TIFF value), when given
    int tile_w = 0, tile_h = 0;  // stored in tiles of this size (edge tiles padded), or as one strip (0)
};

// An uncompressed DNG: values are the rows of samples (2 per pixel for pairs, 3 for colour).
Bytes DngRows(const DngOptions& o, const std::vector<uint16_t>& values);

// A lossless-JPEG DNG of raw_w x raw_h pixels in tiles; samples 1 (mosaic, two components per tile row) or
// 3 (colour); value(row, col, sample) gives every sample.
Bytes DngTiles(unsigned samples, int raw_w, int raw_h, int tile_w, int tile_h,
               const std::function<uint16_t(int, int, int)>& value);

// A NEF: raw data in a sub-directory, the maker note's curve block (vpred, csize entries of 3 x index).
Bytes NefFile(const char* model, unsigned compression, int raw_w, int h, const Bytes& data, int csize,
              const uint16_t vpred[4]);

}  // namespace rawtest
