// rawsamples.cpp - writes the camera raw files that the scripted checks of imgprobe read, made with the tests'
// fixture writer, into the folder given:
//   e300-large.orf  an Olympus E-300 file of the large kind (16-bit samples), whole
//   e300-cut94.orf  the same cut at 94 % of its bytes: smaller than the large kind's size, larger than any whole
//                   file of the small kind
//   e300-cut33.orf  the same cut at a third of its bytes
#include "RawTestFixtures.h"
#include <cstdio>
#include <string>

using namespace rawtest;

static bool write_bytes(const std::string& path, const Bytes& data)
{
    FILE* fp = fopen(path.c_str(), "wb");
    if (!fp) return false;
    const bool written = fwrite(data.data(), 1, data.size(), fp) == data.size();
    return fclose(fp) == 0 && written;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: rawsamples <folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const Bytes large = OlympusE300File(true);
    const auto cut = [&](int percent) {
        return Bytes(large.begin(), large.begin() + (long)(large.size() * percent / 100));
    };
    if (!write_bytes(folder + "e300-large.orf", large) || !write_bytes(folder + "e300-cut94.orf", cut(94)) ||
        !write_bytes(folder + "e300-cut33.orf", cut(33))) {
        perror(argv[1]);
        return 1;
    }
    return 0;
}
