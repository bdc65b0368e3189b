// imgprobe.cpp - loads one image file through CTbImageLoader and prints one line:
//   format=<id> width=<w> height=<h> dpi=<dpi> crc=<CRC-32 of the pixel buffer, hex> [top=<CRC-32 of the top rows>]
// or "error" with exit status 1. Usage: imgprobe <file> [options [format [rows]]] (options: the icon index; rows:
// how many rows at the top of the picture the second checksum covers, so that a file cut short can be compared
// with the whole one).
#include <cstdio>
#include <cstdlib>
#include "CameraRaw.h"
#include "TbImageLoader.h"

namespace {

// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320).
unsigned long Crc32(const unsigned char* p, size_t n)
{
    static unsigned long table[256];
    if (!table[1])
        for (unsigned long i = 0; i < 256; i++) {
            unsigned long c = i;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320ul ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    unsigned long crc = 0xFFFFFFFFul;
    for (size_t i = 0; i < n; i++) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFul;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 5) {
        fprintf(stderr, "usage: imgprobe <file> [options [format [rows]]]\n");
        return 2;
    }
    unsigned options = argc > 2 ? (unsigned)strtoul(argv[2], nullptr, 10) : 0;
    ImageFormat format = argc > 3 ? (ImageFormat)strtol(argv[3], nullptr, 10) : TB_FORMAT_NONE;
    const long topRows = argc > 4 ? strtol(argv[4], nullptr, 10) : 0;
    CameraRaw_Register();
    CTbImageLoader loader;
    if (!loader.Open(argv[1], options, format)) {
        printf("error\n");
        return 1;
    }
    const CTbImage* image = loader.GetImage();
    printf("format=%d width=%d height=%d dpi=%g crc=%08lx", loader.GetFormat(), loader.GetWidth(), loader.GetHeight(),
           loader.GetResolution(), Crc32(image->GetBits(), image->GetBitsSize()));
    if (topRows > 0 && topRows <= image->GetHeight()) {
        // Rows are stored bottom-up: the top ones end the buffer.
        const size_t bytes = (size_t)topRows * image->GetWidth() * 4;
        printf(" top=%08lx", Crc32(image->GetBits() + image->GetBitsSize() - bytes, bytes));
    }
    printf("\n");
    return 0;
}
