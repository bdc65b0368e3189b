// OrientationFixture.h - what the tests of upright photographs share: a small upright picture of 3 x 2 coloured
// blocks (no two alike, so that every turn and mirror shows), stored the way a camera stores it under each of
// the eight EXIF orientations, written as a JPEG with a camera's EXIF or as a TIFF with its Orientation tag; and
// the check that a picture, or an area of one, shows the blocks upright.
#pragma once
#include "CameraExifFixture.h"
#include "TbTestFiles.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

const int kOrientBlock = 8;  // block side in pixels: JPEG's own block size, so the colours stay clean
const int kOrientAcross = 3, kOrientDown = 2;
const int kUprightWidth = kOrientBlock * kOrientAcross, kUprightHeight = kOrientBlock * kOrientDown;
const DWORD kOrientColours[kOrientDown][kOrientAcross] = {{0xFFE02020, 0xFF20C020, 0xFF2040E0},
                                                          {0xFFE0E020, 0xFF20E0E0, 0xFFE020E0}};

// Where the stored pixel (x, y) of a picture stored sw x sh stands once upright, by the meaning of the EXIF
// Orientation: which side of the scene the stored row 0 and column 0 show.
inline POINT UprightPlace(int orientation, int x, int y, int sw, int sh)
{
    switch (orientation) {
    case 2: return {sw - 1 - x, y};           // row 0 top, column 0 right
    case 3: return {sw - 1 - x, sh - 1 - y};  // row 0 bottom, column 0 right
    case 4: return {x, sh - 1 - y};           // row 0 bottom, column 0 left
    case 5: return {y, x};                    // row 0 left, column 0 top
    case 6: return {sh - 1 - y, x};           // row 0 right, column 0 top
    case 7: return {sh - 1 - y, sw - 1 - x};  // row 0 right, column 0 bottom
    case 8: return {y, sw - 1 - x};           // row 0 left, column 0 bottom
    default: return {x, y};
    }
}

// The blocks as a camera stores them under that Orientation (lying on a side for 5 to 8).
inline void MakeStoredBlocks(CTbImage& stored, int orientation)
{
    const bool onSide = orientation >= 5 && orientation <= 8;
    const int sw = onSide ? kUprightHeight : kUprightWidth, sh = onSide ? kUprightWidth : kUprightHeight;
    stored.CreateFilled(sw, sh, 72.0, 0xFF000000, TRUE);
    for (int y = 0; y < sh; y++)
        for (int x = 0; x < sw; x++) {
            const POINT at = UprightPlace(orientation, x, y, sw, sh);
            stored.SetPixelRaw(x, y, kOrientColours[at.y / kOrientBlock][at.x / kOrientBlock]);
        }
}

// A JPEG of the stored blocks with a camera's EXIF saying that Orientation (and the stored size).
inline bool WriteOrientedJpeg(const std::string& path, int orientation)
{
    CTbImage stored;
    MakeStoredBlocks(stored, orientation);
    Tembra::CExif exif;
    MakeCameraExif(exif, stored.GetWidth(), stored.GetHeight());
    FixtureShort(exif, Tembra::ExifIfd0, TiffTag::Orientation, (WORD)orientation);
    return WriteCameraJpeg(path, stored, exif);
}

// An RGB TIFF of the stored blocks with that Orientation tag.
inline bool WriteOrientedTiff(const std::string& path, int orientation)
{
    CTbImage stored;
    MakeStoredBlocks(stored, orientation);
    Bytes rgb;
    for (int y = 0; y < stored.GetHeight(); y++)
        for (int x = 0; x < stored.GetWidth(); x++) {
            const DWORD p = PixelAt(stored, x, y);
            rgb.insert(rgb.end(), {(BYTE)(p >> 16), (BYTE)(p >> 8), (BYTE)p});
        }
    return MakeTiff(path, stored.GetWidth(), stored.GetHeight(), rgb, 0, 0, orientation);
}

// The area (left, top, width, height; y from the top) of the image shows the blocks upright: the colour at
// each block's centre, scaled into the area, is within tolerance per channel.
inline ::testing::AssertionResult UprightBlocksIn(const CTbImage& image, int left, int top, int width, int height,
                                                  int tolerance)
{
    for (int by = 0; by < kOrientDown; by++)
        for (int bx = 0; bx < kOrientAcross; bx++) {
            const int x = left + (2 * bx + 1) * width / (2 * kOrientAcross);
            const int y = top + (2 * by + 1) * height / (2 * kOrientDown);
            const DWORD seen = PixelAt(image, x, y), wanted = kOrientColours[by][bx];
            for (int shift : {0, 8, 16})
                if (std::abs((int)(seen >> shift & 0xFF) - (int)(wanted >> shift & 0xFF)) > tolerance)
                    return ::testing::AssertionFailure() << "block " << bx << "," << by << " at " << x << "," << y
                                                         << " is " << std::hex << seen << ", not " << wanted;
        }
    return ::testing::AssertionSuccess();
}

// The whole picture is the upright blocks, at their size.
inline ::testing::AssertionResult UprightBlocks(const CTbImage& picture, int tolerance)
{
    if (picture.GetWidth() != kUprightWidth || picture.GetHeight() != kUprightHeight)
        return ::testing::AssertionFailure() << picture.GetWidth() << " x " << picture.GetHeight() << ", not "
                                             << kUprightWidth << " x " << kUprightHeight;
    return UprightBlocksIn(picture, 0, 0, kUprightWidth, kUprightHeight, tolerance);
}
