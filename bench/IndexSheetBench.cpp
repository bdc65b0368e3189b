// IndexSheetBench.cpp - an index sheet of 100 camera-size JPEGs (12 megapixels each, made here) on templet 0
// at 300 dpi, GDI text included, beside decoding the same 100 files at full size once, in the same run.
// Templet 0 holds 40 cells, so the sheet reads the first 40 files: the full decode of those 40 is printed too.
//   IndexSheetBench [runs]    medians of runs (default 3), each piece of work measured in turn
#include <windows.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "IndexGdiText.h"
#include "IndexPrint.h"
#include "TbImageLoader.h"
#include "TbJpegFile.h"

namespace {

// Each generated file is 4000 x 3000 = 12,000,000 pixels.
const int kWidth = 4000, kHeight = 3000, kFiles = 100;

// Sorts its own copy and takes the element at size / 2, so an even count gives the upper middle
// value (of 4 times, the third smallest); runs is at least 1, so the vector is never empty.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall time of one call; a failed call prints what failed and ends the process with status 1, so a
// failed piece of work is never counted.
double Seconds(const std::function<bool()>& work, const char* what)
{
    auto t0 = std::chrono::steady_clock::now();
    if (!work()) {
        printf("%s failed\n", what);
        exit(1);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A photograph-like base picture: colour fields with soft edges and a little grain.
void MakePhoto(CTbImage& photo)
{
    photo.CreateEmpty(kWidth, kHeight, 300.0, FALSE);
    DWORD* px = (DWORD*)photo.GetBits();
    // A fixed seed makes every run of the bench produce the same picture, so the files and the
    // decode work repeat.
    unsigned seed = 7;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) {
            seed = seed * 1103515245u + 12345u;
            // Grain runs from -6 to 6: (seed >> 16) % 13 gives 0..12.
            const int grain = (int)((seed >> 16) % 13) - 6;
            const double s = std::sin(x * 0.003) * std::cos(y * 0.004);
            // Red spans 38..218 as s goes from -1 to 1, green climbs from 30 at the top to 229 at
            // the bottom, and blue lies in 80..200 plus 20 on every other 64-pixel checker square.
            const int r = std::clamp((int)(128 + 90 * s) + grain, 0, 255);
            const int g = std::clamp(y * 200 / kHeight + 30 + grain, 0, 255);
            const int b = std::clamp((int)(200 - 120 * s * s) + ((x / 64 + y / 64) & 1) * 20 + grain, 0, 255);
            *px++ = 0xFF000000u | (DWORD)r << 16 | (DWORD)g << 8 | (DWORD)b;
        }
}

// Decodes the first count paths at full size, each into a fresh image dropped at once, and returns
// false at the first file that fails; count must not exceed paths.size().
bool DecodeFull(const std::vector<std::string>& paths, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        CTbImage image;
        if (!CTbJpegFile()._LoadFile(paths[i].c_str(), &image, 0)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // No argument means 3 runs; zero, negative or non-numeric arguments become 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    const std::string dir = std::string(temp) + "pellucine-index-bench\\";
    CreateDirectoryA(dir.c_str(), nullptr);

    printf("making %d JPEG files of %d x %d...\n", kFiles, kWidth, kHeight);
    CTbImage photo;
    MakePhoto(photo);
    std::vector<std::string> paths;
    std::vector<IndexPicture> pictures;
    DWORD* px = (DWORD*)photo.GetBits();
    const size_t count = (size_t)kWidth * kHeight;
    for (int i = 0; i < kFiles; i++) {
        // Each file a little different: the colours turn from one to the next.
        for (size_t p = 0; p < count; p++) {
            const DWORD rgb = px[p] & 0xFFFFFF;
            // Rotates the channels of the picture kept in place: 0x102030 becomes 0x203010, so
            // each file differs from the one before and every third file repeats the colours.
            px[p] = 0xFF000000u | ((rgb << 8 | rgb >> 16) & 0xFFFFFF);
        }
        paths.push_back(dir + "IMG_" + std::to_string(1000 + i) + ".jpg");
        if (!SaveImageFile(paths.back().c_str(), &photo, 90, TB_FORMAT_JPEG)) {
            printf("cannot write %s\n", paths.back().c_str());
            return 1;
        }
        pictures.push_back({"IMG_" + std::to_string(1000 + i), paths.back()});
    }
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (GetFileAttributesExA(paths[0].c_str(), GetFileExInfoStandard, &fa))
        printf("%.1f MB per file\n", fa.nFileSizeLow / 1048576.0);

    CIndexPrint print;
    print.SetLayout(0, 300);
    // The number of files the sheet shows, so that the second full decode covers the same files as
    // the sheet.
    const size_t cells = (size_t)print.m_nColumns * print.m_nRows;
    std::vector<double> sheet, full, fullCells;
    // The three pieces are measured in turn in every run, each starting with whatever the previous
    // one left in the caches.
    for (int r = 0; r < runs; r++) {
        full.push_back(Seconds([&] { return DecodeFull(paths, paths.size()); }, "full decode"));
        fullCells.push_back(Seconds([&] { return DecodeFull(paths, cells); }, "full decode of the cells"));
        sheet.push_back(Seconds(
            [&] {
                CIndexGdiText text;
                // Only a return of 1 counts as success; anything else stops the bench through
                // Seconds.
                return print.RenderSheet(0, 300, "Index", "Pellucine", "A bench sheet", 3, 1, nullptr, pictures, text,
                                         nullptr) == 1;
            },
            "sheet"));
    }
    const double s = Median(sheet), f = Median(full), fc = Median(fullCells);
    printf("%d runs, medians in seconds; sheet %d x %d, %zu cells of %d x %d\n", runs, print.m_nSheetWidth,
           print.m_nSheetHeight, cells, print.m_nCellWidth, print.m_nCellHeight);
    printf("full-size decode of the %d files      %8.3f\n", kFiles, f);
    printf("full-size decode of the %zu in the cells %8.3f\n", cells, fc);
    printf("index sheet of the %d files            %8.3f   sheet / full decode = %.3f (at most 0.5)\n", kFiles, s,
           s / f);
    printf("                                           sheet / full decode of its %zu = %.3f\n", cells, s / fc);
    for (const std::string& p : paths) DeleteFileA(p.c_str());
    RemoveDirectoryA(dir.c_str());
    // Exit status 0 when the sheet takes at most half the full decode (2.0 s against 5.0 s gives
    // 0.4), 2 when slower; failures have already exited with 1.
    return s / f <= 0.5 ? 0 : 2;
}
