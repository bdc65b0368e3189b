// ExifReadBench.cpp - speed of reading the metadata of a file through Tagwell's containers: what opening a
// photograph costs (segment walk, EXIF block, maker note, thumbnail decode, IPTC, sorting).
//   ExifReadBench [reads] [file...]   each file read `reads` times (default 1000); the microseconds per read
//                                     of each file, then the median over the files. Without files, a set of
//                                     camera-like JPEG files (every maker-note format, both byte orders, a
//                                     160 x 120 thumbnail) and TIFF files made by the tests' fixture writer.
#include "Exif.h"
#include "ExifFixtures.h"
#include "ExifJpeg.h"
#include "ExifLib.h"
#include "ExifTiff.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Tembra;

namespace {

std::vector<std::string> MakeSamples(const CTestDir& dir)
{
    std::vector<std::string> paths;
    Bytes picture = FxPicture(640, 480);
    Bytes thumbnail = FxPicture(160, 120);
    Bytes iptc = FxIptcSegment(FxResources({{0x0404, FxIptc({{2, 25, "bench"}, {2, 120, "a caption"}})}}));
    for (tagExifByteOrder order : {ExifOrderII, ExifOrderMM}) {
        for (const FxMaker& maker : FxMakers()) {
            FxCamera camera = FxMakerCamera(maker, order);
            camera.thumbnail = thumbnail;
            Bytes segments = FxExifSegment(FxCameraBlock(order, camera));
            segments.insert(segments.end(), iptc.begin(), iptc.end());
            std::string path = dir.Path(std::string(maker.make) + (order == ExifOrderII ? "-II.jpg" : "-MM.jpg"));
            WriteBytes(path, FxInsert(picture, FxAfterJfif(picture), segments));
            paths.push_back(path);
        }
        std::string tiff = dir.Path(order == ExifOrderII ? "scan-II.tif" : "scan-MM.tif");
        WriteBytes(tiff, FxTiffFile(order, 640, 480, 16, [order](CFxBlock& b, int ifd0) {
                       int exif = b.Ifd();
                       b.Add(ifd0, FxAscii(0x010F, "Scanner Co"));
                       b.Pointer(ifd0, 0x8769, exif);
                       b.Add(exif, FxShort(order, 0x8827, {100}));
                   }));
        paths.push_back(tiff);
    }
    return paths;
}

bool IsJpeg(const std::string& path)
{
    Bytes head = ReadBytes(path);
    return head.size() >= 2 && head[0] == 0xFF && head[1] == 0xD8;
}

}  // namespace

int main(int argc, char** argv)
{
    static const unsigned char key[16] = {PL_EXIF_DATA_KEY};
    ExifInitialize(key, "");
    int reads = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    CTestDir dir;
    std::vector<std::string> paths(argv + std::min(argc, 2), argv + argc);
    if (paths.empty()) paths = MakeSamples(dir);

    std::vector<double> perFile;
    for (const std::string& path : paths) {
        bool jpeg = IsJpeg(path);
        CExif exif;
        int result = 0;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < reads; ++i) {
            if (jpeg) result = CExifJpeg().ReadFromFile(path.c_str(), exif);
            else result = CExifTiff().ReadFromFile(path.c_str(), exif);
        }
        double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / reads;
        perFile.push_back(us);
        printf("%9.1f us  result %2d  %3u items  %s\n", us, result, (unsigned)exif.GetItemList()->size(), path.c_str());
    }
    std::vector<double> sorted = perFile;
    std::sort(sorted.begin(), sorted.end());
    if (!sorted.empty())
        printf("median %.1f us per file over %u files, %d reads each\n", sorted[sorted.size() / 2],
               (unsigned)sorted.size(), reads);
    ExifUnInitialize();
    return 0;
}
