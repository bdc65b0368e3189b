// TbTestFiles.h - what the image tests share: test pictures, pixel reading and comparison, and small fixture
// files of every format made on the spot (with the byte builders and scratch folders they use).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "TbImage.h"
#include "TbImageMetadata.h"
#include "TestBytes.h"
#include "TestFolder.h"

// A width x height picture of distinct colours; with alpha, alpha varies too (else 255).
void MakePicture(CTbImage& image, int width, int height, bool alpha, double dpi = 72.0);
// The ARGB value at (x, y), y from the top; 0 outside the picture.
DWORD PixelAt(const CTbImage& image, int x, int y);
// Both pictures have the same size and the same bytes.
bool SamePixels(const CTbImage& a, const CTbImage& b);
// The largest difference of any channel of any pixel; -1 when the sizes differ.
int MaxChannelDiff(const CTbImage& a, const CTbImage& b);
// The same with the colours weighed by alpha (what is seen once composed), alpha compared as it stands.
int MaxPremultipliedDiff(const CTbImage& a, const CTbImage& b);

// A BMP file: a 40-byte header with the given fields, the colour table, then rows as given (already padded).
Bytes MakeBmp(int width, int height, int bitCount, uint32_t compression, const std::vector<uint32_t>& table,
              const Bytes& rows, uint32_t clrUsed = 0, int32_t xPelsPerMeter = 2835);

// One icon image (a DIB with its AND mask) of width x width pixels: 32-bit BGRA pixels given top row first;
// mask bits set where maskSet is true.
Bytes MakeIconImage32(int width, const std::vector<uint32_t>& pixels, const std::vector<bool>& maskSet);
// An icon file (type 1, or 2 for a cursor) holding these images.
Bytes MakeIcoFile(const std::vector<Bytes>& images, unsigned type = 1);

// A PSD file: channels planes of width x height, plane c holding planes[c] (top row first).
Bytes MakePsd(int width, int height, const std::vector<Bytes>& planes, bool rle, unsigned mode = 3, unsigned depth = 8,
              unsigned version = 1);

// A GIF file through giflib: screen size, a global map, one or more frames.
struct stuGifFrame
{
    int left, top, width, height;
    Bytes indices;         // width x height, top row first
    int transparent = -1;  // graphic control extension when >= 0, or when delay or disposal is set
    bool interlace = false;
    int delay = 0;     // hundredths of a second
    int disposal = 0;  // 0..7
};
bool MakeGif(const std::string& path, int screenW, int screenH, const std::vector<uint32_t>& rgbMap, int background,
             const std::vector<stuGifFrame>& frames);

// A PNG file through libpng: 8-bit samples (bitDepth 16 doubles each), the given colour type.
struct stuPngSpec
{
    int width = 4, height = 3;
    int colorType = 2;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlace = false;
    int trnsGray = -1;            // a tRNS grey level for colour type 0
    uint32_t ppmX = 0, ppmY = 0;  // pHYs in metres when non-zero
};
bool MakePng(const std::string& path, const stuPngSpec& spec, const Bytes& samples);

// A JPEG through libjpeg: components 1, 3 or 4 (CMYK with an Adobe marker, stored inverted).
bool MakeJpeg(const std::string& path, int width, int height, int components, const Bytes& samples, int densityUnit = 1,
              int density = 72);

// A 16 x 16 progressive grey JPEG through libjpeg, made in memory (each row a ramp from 0 to 240, the
// library's simple progression); `scans`, when given, receives its number of scans.
Bytes MakeProgressiveGreyJpeg(int* scans = nullptr);
// A 16 x 16 colour JPEG through libjpeg, made in memory (each row a grey ramp from 0 to 240), stored in order
// but in one scan for each of its three components.
Bytes MakeScanPerComponentJpeg();
// The same picture in one scan, arithmetic-coded.
Bytes MakeArithmeticJpeg();

// A copy of a JPEG file cut in the middle of its last scan, as a download or a copy broken off leaves it (the
// whole file when it has no scan).
Bytes JpegCutInItsScan(const Bytes& jpeg);

// A JPEG of 8 x 6 grey pixels at `density` dpi in its JFIF header, carrying an EXIF block (APP1 right after the
// start of image) with the IFD0 entries that `entries` adds; made in `dir` (as plain.jpg) and returned as bytes.
Bytes JpegWithExif(const CTestDir& dir, const std::function<void(TiffBuilder&, int ifd0)>& entries, int density = 96);

// A TIFF through libtiff: 8-bit RGB, optional resolution (xres <= 0 leaves the tags out) and Orientation tag
// (0 leaves it out).
bool MakeTiff(const std::string& path, int width, int height, const Bytes& rgb, float xres, int unit,
              int orientation = 0);

// An ICC profile of `size` bytes (a multiple of 4, at least 132) for data of the colour space ("RGB ", "GRAY"):
// a monitor profile whose header holds together, with an empty tag table and then a pattern in which every
// byte depends on its place, so that a byte out of order shows.
Bytes MakeIccProfile(size_t size, const char* colourSpace = "RGB ");

// The application segments and comments of a JPEG file as libjpeg's marker list gives them, in file order (none
// when the file cannot be opened).
std::vector<stuTbJpegSegment> LibjpegMarkers(const std::string& path);
