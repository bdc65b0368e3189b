// RawDevelopBench.cpp - speed of the camera-raw development on two generated 16-megapixel DNG files (4928 x
// 3264, 12-bit Bayer samples): one lossless-JPEG tile, and uncompressed rows. One core; prints the median of
// the runs for each stage and for the whole CameraRaw_Load, in seconds and megapixels per second.
//   RawDevelopBench [runs]    (default 3)
#include "CameraRaw.h"
#include "RawDecoder.h"
#include "TbImage.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace camraw;

namespace {

// 4928 x 3264 = 16,084,992 pixels, printed as 16.1 Mpx.
const int kWidth = 4928, kHeight = 3264;
typedef std::vector<uint8_t> Bytes;

// Smooth fields with grain: about 7 bits of entropy per 12-bit sample.
std::vector<uint16_t> Samples()
{
    // One 16-bit sample per pixel, row after row, shared by both DNG files.
    std::vector<uint16_t> s((size_t)kWidth * kHeight);
    unsigned seed = 5;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) {
            seed = seed * 1103515245 + 12345;
            // A diagonal ramp of 600..2999 plus 300 on alternate pixels; with the noise of -48..48
            // below, values stay within 552..3347, inside the 12-bit range.
            const int base = 600 + (x * 3 + y * 2) % 2400 + ((x ^ y) & 1) * 300;
            const int v = base + (int)((seed >> 16) % 97) - 48;
            s[(size_t)y * kWidth + x] = (uint16_t)std::min(4095, std::max(0, v));
        }
    return s;
}

// Byte buffer both writers append to: u16 and u32 write little-endian for the TIFF structure, be16
// writes big-endian for the JPEG segments.
struct Sink
{
    Bytes b;
    void u8(unsigned v) { b.push_back((uint8_t)v); }
    void u16(unsigned v) { u8(v & 0xFF), u8(v >> 8); }  // little-endian TIFF
    void u32(uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
    void be16(unsigned v) { u8(v >> 8), u8(v & 0xFF); }
};

// Canonical codes of the lossless-JPEG table (lengths of the differences 0..16).
const uint8_t kTable[16 + 17] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0,  0,  0,  5,  0,  0,  0, 0,
                                 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

Bytes LosslessJpeg(const std::vector<uint16_t>& s)
{
    uint32_t code[17], length[17];
    uint32_t c = 0;
    // Builds canonical codes: for each length 1..16 the table's count of codes of that length is
    // taken in order, each gets the next consecutive value, and the value doubles on moving to the
    // next length; symbols come from the table's last 17 bytes.
    for (int len = 1, k = 16; len <= 16; len++, c <<= 1)
        for (int n = 0; n < kTable[len - 1]; n++, k++) code[kTable[k]] = c++, length[kTable[k]] = (uint32_t)len;
    Sink out;
    // The frame declares two components of half the width, so one JPEG row carries a whole sensor
    // row of 4928 interleaved samples.
    const int wide = kWidth / 2, clrs = 2;
    out.be16(0xFFD8), out.be16(0xFFC3), out.be16(8 + 3 * clrs);
    out.u8(12), out.be16(kHeight), out.be16(wide), out.u8(clrs);
    for (int i = 0; i < clrs; i++) out.u8(i + 1), out.u8(0x11), out.u8(0);
    // The segment length counts its own two bytes, the class byte and the 33 table bytes: 36.
    out.be16(0xFFC4), out.be16(2 + 1 + sizeof kTable), out.u8(0);
    for (uint8_t v : kTable) out.u8(v);
    out.be16(0xFFDA), out.be16(6 + 2 * clrs), out.u8(clrs);
    for (int i = 0; i < clrs; i++) out.u8(i + 1), out.u8(0);
    out.u8(1), out.u8(0), out.u8(0);
    uint64_t acc = 0;
    int bits = 0;
    // Appends the low n bits most significant first; whenever 8 bits are waiting the top byte goes
    // out, and a 0xFF byte gets a 0 after it so the decoder does not read it as a marker.
    auto put = [&](uint32_t v, int n) {
        acc = acc << n | (v & ((1u << n) - 1));
        bits += n;
        while (bits >= 8) {
            const uint8_t byte = (uint8_t)(acc >> (bits - 8));
            out.u8(byte);
            if (byte == 0xFF) out.u8(0);
            bits -= 8;
        }
    };
    // The first two columns of each row are predicted from the same column of the row above; row 0
    // starts from 2048, the middle of the 12-bit range.
    int pred[2] = {2048, 2048};
    for (int y = 0; y < kHeight; y++) {
        const uint16_t* row = &s[(size_t)y * kWidth];
        for (int x = 0; x < kWidth; x++) {
            // Past the first two columns the prediction is the sample two to the left, which is
            // the same component in the interleaved row.
            const int p = x < 2 ? pred[x] : row[x - 2];
            if (x < 2) pred[x] = row[x];
            const int d = row[x] - p;
            int a = d < 0 ? -d : d, n = 0;
            while (a) a >>= 1, n++;
            put(code[n], (int)length[n]);
            // n is the bit count of the difference's magnitude: d = 5 gives n = 3 and bits 101,
            // while d = -5 gives 5 - 5 + 7 - 5... that is -5 + 7 = 2, bits 010.
            if (n) put(d >= 0 ? (uint32_t)d : (uint32_t)(d + (1 << n) - 1), n);
        }
    }
    // Pads the last byte with one bits, since the low bits of 0x7F are all ones.
    if (bits) put(0x7F, 8 - bits);
    out.be16(0xFFD9);
    return out.b;
}

// A DNG: directory 0 with the version and names, the raw image in a sub-directory (RGGB, 12-bit white).
Bytes Dng(bool ljpeg, const std::vector<uint16_t>& s)
{
    Bytes data;
    if (ljpeg) {
        data = LosslessJpeg(s);
    } else {
        data.resize(s.size() * 2);
        // Uncompressed rows store each sample as two little-endian bytes.
        for (size_t i = 0; i < s.size(); i++) data[2 * i] = (uint8_t)s[i], data[2 * i + 1] = (uint8_t)(s[i] >> 8);
    }
    struct Entry
    {
        unsigned tag, type;
        uint32_t count, value;
    };
    // IFD0 starts right after the 8-byte header and takes 2 + 12 * 5 + 4 bytes, so the
    // sub-directory starts at 74; it has 11 entries with the tile fields, 10 without.
    const uint32_t ifd0 = 8, n0 = 5, sub = ifd0 + 2 + 12 * n0 + 4, n1 = ljpeg ? 11 : 10;
    // The two 8-byte strings follow the sub-directory, then the image data: 212 and 228 for the
    // lossless-JPEG file, 200 and 216 for the uncompressed one.
    const uint32_t strings = sub + 2 + 12 * n1 + 4, image = strings + 16;
    const std::vector<Entry> e0 = {{271, 2, 6, strings},
                                   {272, 2, 6, strings + 8},
                                   {330, 4, 1, sub},
                                   {50706, 1, 4, 0x00000101},
                                   {50717, 4, 1, 4095}};
    // Short values written as a 32-bit value land in the first two bytes, as little-endian TIFF
    // expects.
    std::vector<Entry> e1 = {{256, 4, 1, kWidth},          {257, 4, 1, kHeight}, {258, 3, 1, 16},
                             {259, 3, 1, ljpeg ? 7u : 1u}, {262, 3, 1, 32803},   {277, 3, 1, 1}};
    // One tile as large as the whole image, its data at the image offset.
    if (ljpeg) e1.push_back({322, 4, 1, kWidth}), e1.push_back({323, 4, 1, kHeight}), e1.push_back({324, 4, 1, image});
    else e1.push_back({273, 4, 1, image});
    e1.push_back({33422, 1, 4, 0x02010100});
    e1.push_back({50717, 4, 1, 4095});
    if (!ljpeg) e1.push_back({279, 4, 1, (uint32_t)data.size()});
    // Directory entries are sorted by tag, as TIFF readers expect them in ascending order.
    std::sort(e1.begin(), e1.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    Sink t;
    t.u8('I'), t.u8('I'), t.u16(42), t.u32(ifd0);
    // Writes the two directories back to back, each ending in a zero next-directory offset, so
    // they land at 8 and at sub as computed above.
    for (const std::vector<Entry>* list : {&e0, (const std::vector<Entry>*)&e1}) {
        t.u16((unsigned)list->size());
        for (const Entry& e : *list) t.u16(e.tag), t.u16(e.type), t.u32(e.count), t.u32(e.value);
        t.u32(0);
    }
    for (const char* s8 : {"Bench\0\0", "Raw16M\0"}) t.b.insert(t.b.end(), s8, s8 + 8);
    // The image data follows the two string slots, at the offset image.
    t.b.insert(t.b.end(), data.begin(), data.end());
    return t.b;
}

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The stages of CameraRaw_Load one by one.
std::map<std::string, double> Stages(const std::string& path)
{
    // The steps run in a fixed order on the shared raw state set up here; the digit at the start
    // of each key keeps std::map, and so the printout, in that order.
    std::map<std::string, double> t;
    RawInput file;
    file.Open(path.c_str());
    set_develop_settings();
    raw.input_file = &file;
    raw.input_path = path.c_str();
    t["1 identify"] = Seconds([] { identify_camera(0); });
    t["2 decode"] = Seconds([] {
        normalize_orientation();
        allocate_work_image();
        loader_function(raw.raw_loader)();
    });
    t["3 white balance"] = Seconds([] {
        fix_bad_pixels();
        apply_white_balance();
    });
    raw.border_trim = 1;
    t["4 demosaic"] = Seconds([] { vng_interpolate(); });
    t["5 convert"] = Seconds([] {
        fuji_rotate();
        convert_to_srgb();
    });
    // Set just before the flip so that this stage always does the same flip, whatever the file
    // says.
    raw.orientation = 6;
    t["6 flip (code 6)"] = Seconds([] { flip_image(); });
    CTbImage image;
    t["7 output"] = Seconds([&] { raw_copy_to_image(&image); });
    // Released and detached before file goes out of scope, so that raw keeps no pointer to the
    // destroyed input.
    raw.work_owner.reset();
    raw.input_file = nullptr;
    return t;
}

}  // namespace

// The cost of first touching the memory a development needs (the work buffer, 8 bytes per pixel, and the
// image, 4): fresh pages are faulted in one by one, which some machines make expensive.
double FirstTouch()
{
    // 12 bytes per pixel: 193,019,904 bytes, printed as 193 MB.
    const size_t bytes = (size_t)kWidth * kHeight * 12;
    // The volatile read keeps the page writes from being optimised away.
    volatile char sink = 0;
    return Seconds([&] {
        char* p = (char*)calloc(bytes, 1);
        // One write per 4096-byte page, which is enough to fault every page in.
        for (size_t i = 0; i < bytes; i += 4096) p[i] = 1;
        sink = sink + p[bytes / 2];
        free(p);
    });
}

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const std::vector<uint16_t> samples = Samples();
    const double mpx = (double)kWidth * kHeight / 1e6;
    printf("RawDevelopBench: %d x %d (%.1f Mpx), 12-bit RGGB, median of %d runs\n", kWidth, kHeight, mpx, runs);
    // Both files come from the same samples, the lossless-JPEG one first.
    for (bool ljpeg : {true, false}) {
        const Bytes dng = Dng(ljpeg, samples);
        const std::string path = std::string(getenv("TEMP") ? getenv("TEMP") : "/tmp") + "/RawDevelopBench.dng";
        FILE* fp = fopen(path.c_str(), "wb");
        if (!fp || fwrite(dng.data(), 1, dng.size(), fp) != dng.size()) return 1;
        fclose(fp);
        printf("\n%s DNG, %.1f MB\n", ljpeg ? "lossless-JPEG" : "uncompressed", dng.size() / 1e6);
        std::map<std::string, std::vector<double>> stages;
        std::vector<double> whole, touch;
        // Every run measures the first touch, then the stages one by one, then the whole load on
        // the same file.
        for (int r = 0; r < runs; r++) {
            touch.push_back(FirstTouch());
            for (auto& kv : Stages(path)) stages[kv.first].push_back(kv.second);
            CTbImage image;
            int ok = 0;
            whole.push_back(Seconds([&] { ok = CameraRaw_Load(path.c_str(), &image); }));
            if (!ok) {
                printf("CameraRaw_Load failed\n");
                return 1;
            }
        }
        for (auto& kv : stages) {
            const double s = Median(kv.second);
            // Speed is megapixels over the median time: 16.08 Mpx in 0.5 s is 32.2 Mpx/s.
            printf("  %-18s %7.3f s  %8.1f Mpx/s\n", kv.first.c_str(), s, mpx / s);
        }
        const double s = Median(whole), t = Median(touch);
        printf("  %-18s %7.3f s  %8.1f Mpx/s   (CameraRaw_Load, no flip)\n", "end to end", s, mpx / s);
        printf("  %-18s %7.3f s   (first touch of %.0f MB in this run; included above)\n", "memory", t,
               (double)kWidth * kHeight * 12 / 1e6);
        remove(path.c_str());
    }
    return 0;
}
