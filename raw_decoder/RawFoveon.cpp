// RawFoveon.cpp - Foveon X3F image data (three values per pixel, coded as table indexes or Huffman codes),
// the CAMF calibration block (unscrambled as it is read, then searched for text parameters and numeric
// matrices), and the tone curves the development builds from CAMF values.
#include "RawDecoder.h"
#include <cmath>
#include <cstdio>
#include <cstring>

namespace camraw {

// ---------------------------------------------------------------------------------------------------------
// Image data
// ---------------------------------------------------------------------------------------------------------
void foveon_decode_load_raw()
{
    const u32 compressed = read_u32();
    short diff[1024];
    read_u16_run((u16*)diff, 1024);
    const bool huffman = compressed == 0;
    if (huffman) {
        RawBuffer<u32> codes = raw_calloc<u32>(1024, "foveon_decode_load_raw()");
        for (int i = 0; i < 1024; i++) codes[i] = read_u32();
        reset_decode_pool();
        build_decoder_from_codes(codes.get(), 0);
    }
    const decode_node* root = decode_pool;
    int bit = -1;
    u32 buffer = 0;
    for (int row = 0; row < raw.image_height; row++) {
        int pred[3] = {0, 0, 0};
        // A row that ended on a word boundary is followed by one word of padding.
        if (bit == 0 && huffman) read_u32();
        bit = 0;
        for (int col = 0; col < raw.image_width; col++) {
            if (!huffman) {
                const u32 w = read_u32();
                pred[2] += diff[w & 1023];
                pred[1] += diff[(w >> 10) & 1023];
                pred[0] += diff[(w >> 20) & 1023];
            } else {
                for (int c = 0; c < 3; c++) {
                    const decode_node* node = root;
                    while (node->branch[0]) {
                        bit = (bit + 31) & 31;
                        if (bit == 31) {
                            u8 b[4] = {0, 0, 0, 0};
                            in().Read(b, 4);
                            buffer = (u32)b[0] << 24 | (u32)b[1] << 16 | (u32)b[2] << 8 | b[3];
                        }
                        node = node->branch[buffer >> bit & 1];
                    }
                    pred[c] += diff[node->leaf & 1023];
                }
            }
            if (u16* pix = full_color_pixel(row, col))
                for (int c = 0; c < 3; c++) pix[c] = (u16)pred[c];
        }
    }
    foveon_camf_unscramble();
    raw.white_level = raw.clip_level = 65535;
}

// ---------------------------------------------------------------------------------------------------------
// CAMF block
// ---------------------------------------------------------------------------------------------------------
void foveon_camf_unscramble()
{
    const int size = raw.metadata_size;
    if (size <= 0 || !raw.metadata_block) return;
    seek_to(raw.foveon_camf_offset);
    u32 key = read_u32();
    u8* block = raw.metadata_block;
    memset(block, 0, (size_t)size);
    in().Read(block, (size_t)size);
    for (int i = 0; i < size; i++) {
        key = (key * 1597 + 51749) % 244944;
        const u32 t = (u32)(((uint64_t)key * 301593171) >> 24);
        block[i] ^= (u8)(((((key << 8) - t) >> 1) + t) >> 17);
    }
}

namespace {
// Reads inside the CAMF block; positions outside it give false or null.
bool camf_u32(i64 at, u32* out)
{
    if (at < 0 || at + 4 > raw.metadata_size) return false;
    *out = get_u32(raw.metadata_block + at);
    return true;
}

// A NUL-terminated text that lies wholly inside the block, or null.
const char* camf_text(i64 at)
{
    if (at < 0 || at >= raw.metadata_size) return nullptr;
    const u8* p = raw.metadata_block + at;
    return memchr(p, 0, (size_t)(raw.metadata_size - at)) ? (const char*)p : nullptr;
}

// Walks the sections from the start of the block; visit(position, type letter, name) returns true to stop.
// The walk ends at a section that is not one, has no length or runs past the block.
template <class Visit> void camf_walk(Visit visit)
{
    if (!raw.metadata_block) return;
    for (i64 pos = 0; pos + 20 <= raw.metadata_size;) {
        const u8* sec = raw.metadata_block + pos;
        if (memcmp(sec, "CMb", 3)) return;
        u32 length = 0, name_at = 0;
        camf_u32(pos + 8, &length);
        camf_u32(pos + 12, &name_at);
        if (length < 20 || pos + length > raw.metadata_size) return;
        const char* name = camf_text(pos + name_at);
        if (name && visit(pos, (char)sec[3], name)) return;
        pos += length;
    }
}
}  // namespace

const char* foveon_camf_param(const char* block, const char* name)
{
    const char* found = nullptr;
    camf_walk([&](i64 pos, char type, const char* section) {
        if (type != 'P' || strcmp(section, block)) return false;
        u32 body_at, count, base;
        if (!camf_u32(pos + 16, &body_at)) return true;
        const i64 body = pos + body_at;
        if (!camf_u32(body, &count) || !camf_u32(body + 4, &base)) return true;
        // The entries are part of the section. Read beyond it, every block of this name could scan the rest
        // of the buffer, and the lookups of a crafted buffer would take minutes.
        u32 length = 0;
        camf_u32(pos + 8, &length);
        const i64 end = pos + length;
        for (i64 i = 0; i < count && body + 16 + 8 * i <= end; i++) {
            u32 name_at, value_at;
            if (!camf_u32(body + 8 + 8 * i, &name_at) || !camf_u32(body + 12 + 8 * i, &value_at)) break;
            const char* param = camf_text(pos + base + name_at);
            if (param && !strcmp(param, name)) {
                found = camf_text(pos + base + value_at);
                break;
            }
        }
        return found != nullptr;  // another block of the same name may hold it
    });
    return found;
}

std::vector<u32> foveon_camf_matrix(int dim[3], const char* name)
{
    std::vector<u32> values;
    camf_walk([&](i64 pos, char type, const char* section) {
        if (type != 'M' || strcmp(section, name)) return false;
        u32 body_at, kind, ndim, data_at;
        if (!camf_u32(pos + 16, &body_at)) return true;
        const i64 body = pos + body_at;
        if (!camf_u32(body, &kind) || !camf_u32(body + 4, &ndim) || !camf_u32(body + 8, &data_at) || ndim > 3)
            return true;
        i64 size[3] = {1, 1, 1};
        for (u32 i = 0; i < ndim; i++) {
            u32 v;
            if (!camf_u32(body + 12 + 12 * i, &v)) return true;
            size[ndim - 1 - i] = v;
        }
        if (size[0] > raw.metadata_size || size[1] > raw.metadata_size || size[2] > raw.metadata_size) return true;
        const i64 count = size[0] * size[1] * size[2];
        if (count <= 0 || count > raw.metadata_size / 4) return true;
        const bool half = kind == 0 || kind == 6;
        const i64 data = pos + data_at;
        if (data < 0 || data + count * (half ? 2 : 4) > raw.metadata_size) return true;
        values.resize((size_t)count);
        for (i64 i = 0; i < count; i++)
            values[(size_t)i] =
                half ? get_u16(raw.metadata_block + data + 2 * i) : get_u32(raw.metadata_block + data + 4 * i);
        for (int i = 0; i < 3; i++) dim[i] = (int)size[i];
        return true;
    });
    if (values.empty()) fprintf(stderr, "%s: \"%s\" matrix not found!\n", raw.input_path, name);
    return values;
}

int foveon_camf_fixed(void* destination, int count, const char* name)
{
    int dim[3];
    const std::vector<u32> values = foveon_camf_matrix(dim, name);
    // A matrix with fewer values than asked for counts as missing: nothing is copied.
    if (values.empty() || (i64)values.size() < count) return 0;
    memcpy(destination, values.data(), sizeof(u32) * (size_t)count);
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Tone curves
// ---------------------------------------------------------------------------------------------------------
FoveonCurve foveon_make_curve(double maximum, double multiplier, double filter)
{
    if (!filter) filter = 0.8;
    const double points = maximum * 12.566370964050293 / filter;
    // Entry 0 holds the number of points in 16 bits; values from the file cannot ask for more.
    const int n = std::isfinite(points) && points > 0 ? (points < 65535 ? (int)points : 65535) : 0;
    FoveonCurve curve((size_t)n + 1);
    curve[0] = (u16)n;
    for (int i = 0; i < n; i++) {
        const double x = i * filter;
        const double v = ((cos(x / maximum * 0.25) + 1) * tanh(x / multiplier) * multiplier + 1) * 0.5;
        curve[(size_t)i + 1] = std::isfinite(v) ? (u16)(v < 0 ? 0 : v > 65535 ? 65535 : (int)v) : 0;
    }
    return curve;
}

void foveon_make_curves(FoveonCurve* curves[3], const float dq[3], const float divisor[3], float filter)
{
    double ratio[3], maximum = 0;
    for (int c = 0; c < 3; c++) {
        ratio[c] = divisor[c] ? (double)dq[c] / divisor[c] : 0;
        if (!std::isfinite(ratio[c])) ratio[c] = 0;
        if (ratio[c] > maximum) maximum = ratio[c];
    }
    for (int c = 0; c < 3; c++) *curves[c] = foveon_make_curve(maximum, ratio[c], filter);
}

int foveon_apply_curve(const FoveonCurve& curve, int i)
{
    const int n = curve.empty() ? 0 : curve[0];
    if (i >= n || i <= -n) return 0;
    return i >= 0 ? curve[(size_t)i + 1] : -curve[(size_t)-i + 1];
}

}  // namespace camraw
