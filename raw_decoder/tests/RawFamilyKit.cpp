// RawFamilyKit.cpp - the writers of the interlaced, diagonal, packed, Phase One, Kodak, Sony, SMaL and Foveon
// test files.
#include "RawFamilyKit.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

using namespace camraw;

namespace rawtest {

// ---------------------------------------------------------------------------------------------------------
// Packing
// ---------------------------------------------------------------------------------------------------------
Bytes PackMsb(const std::vector<uint16_t>& samples, int bits)
{
    BitWriter bw;
    for (uint16_t v : samples) bw.Put(v, bits);
    // Flush writes out the last partial byte, so the result is count × bits rounded up to whole
    // bytes; three 12-bit samples give 36 bits and so 5 bytes.
    bw.Flush(false);
    return bw.Data();
}

Bytes PackInWordsReversed12(const std::vector<uint16_t>& samples)
{
    Bytes b = PackMsb(samples, 12);
    // Growing to a multiple of 4 with zero bytes keeps the swap loop's b[i + 3] inside the buffer;
    // 5 bytes become 8.
    b.resize((b.size() + 3) & ~(size_t)3, 0);
    // Each group of four bytes is reversed (0 1 2 3 becomes 3 2 1 0), so a reader of little-endian
    // 32-bit words gets the MSB-first stream word by word.
    for (size_t i = 0; i < b.size(); i += 4) std::swap(b[i], b[i + 3]), std::swap(b[i + 1], b[i + 2]);
    return b;
}

Bytes Words16(const std::vector<uint16_t>& values, bool little)
{
    // The sink's byte order decides how each Put16 lays out its two bytes.
    ByteSink s(little);
    for (uint16_t v : values) s.Put16(v);
    return s.Data();
}

void PatchFile(const std::string& path, uint64_t offset, const Bytes& data)
{
    // "r+b" opens the file for update without truncating it, so the file must already exist.
    FILE* fp = fopen(path.c_str(), "r+b");
    // On failure this ASSERT returns from PatchFile only; the calling test goes on unless it
    // checks for a fatal failure.
    ASSERT_TRUE(fp) << path;
#ifdef _WIN32
    // The 64-bit seek of each platform lets offsets beyond the range of a 32-bit long reach the
    // file.
    _fseeki64(fp, (long long)offset, SEEK_SET);
#else
    fseeko(fp, (off_t)offset, SEEK_SET);
#endif
    // Bytes are overwritten in place; writing past the current end makes the file longer.
    fwrite(data.data(), 1, data.size(), fp);
    fclose(fp);
}

// ---------------------------------------------------------------------------------------------------------
// Phase One
// ---------------------------------------------------------------------------------------------------------
std::vector<uint16_t> PhaseOneScramble(const std::vector<uint16_t>& row, uint16_t a, uint16_t b, int format)
{
    // The inverse of the loader's exchange: p0 = x ^ a, p1 = y ^ b with x and y holding the masked bits.
    const uint16_t mask = format == 1 ? 0x5555 : 0x3425;
    // The output starts as a copy, so a last unpaired sample in an odd-length row passes through
    // unchanged.
    std::vector<uint16_t> out = row;
    for (size_t i = 0; i + 1 < row.size(); i += 2) {
        const uint16_t q0 = row[i], q1 = row[i + 1];
        // The pair swaps the bits outside the mask: with mask 0x5555, q0 = 0xFFFF and q1 = 0, x is
        // 0x5555 and y is 0xAAAA before the keys are applied.
        const uint16_t x = (q0 & mask) | (q1 & ~mask), y = (q1 & mask) | (q0 & ~mask);
        out[i] = x ^ a;
        out[i + 1] = y ^ b;
    }
    return out;
}

Bytes EncodePhaseOneC(const std::vector<uint16_t>& raster, int raw_width, int raw_height, bool little)
{
    static const int table[10] = {8, 7, 6, 9, 11, 10, 5, 12, 14, 13};
    // For raw_width 21, rounded is 24 and coded is 16, so columns 16..23 form a tail that is
    // written at length 14.
    const int rounded = (raw_width + 7) & ~7, coded = raw_width & ~7;
    ByteSink out(little);
    // The lengths live outside the row loop, so each row's first block is compared with the
    // lengths the previous row ended with.
    int len[2] = {14, 14};
    // Length L codes differences from 1 - 2^(L-1) to 2^(L-1), which is 0 .. 2^L - 1 after the
    // offset below; 14 always fits because those samples are stored whole.
    auto fits = [](int d, int L) { return L == 14 || (d >= 1 - (1 << (L - 1)) && d <= (1 << (L - 1))); };
    for (int row = 0; row < raw_height; row++) {
        BitWriter bw;
        // Predictors start at 0 on every row, one for even columns and one for odd columns.
        int pred[2] = {0, 0};
        // Columns past raw_width read as 0, which fills the last block of 8.
        auto value = [&](int col) { return col < raw_width ? (int)raster[(size_t)row * raw_width + col] : 0; };
        for (int col = 0; col < rounded; col++) {
            if (col >= coded) {
                len[0] = len[1] = 14;
            } else if ((col & 7) == 0) {
                for (int i = 0; i < 2; i++) {
                    // The smallest length that holds every difference of this parity in the block.
                    int best = 14, p = pred[i];
                    // Every table length is tried against the four same-parity differences of the
                    // block, chained from the current predictor; best stays 14 when none fits.
                    for (int t = 0; t < 10; t++) {
                        bool ok = true;
                        int q = p;
                        for (int k = i; k < 8; k += 2) {
                            ok = ok && fits(value(col + k) - q, table[t]);
                            q = value(col + k);
                        }
                        if (ok && table[t] < best) best = table[t];
                    }
                    // An unchanged length costs one 1 bit.
                    if (best == len[i]) {
                        bw.Put(1, 1);
                        continue;
                    }
                    int t = 0;
                    while (table[t] != best) t++;
                    // A new length is sent as its table index t: t/2 + 1 zero bits, a 1 bit only
                    // when that count is below 5, then t's low bit. For t = 3 (length 9) this
                    // gives 0 0 1 1; for t = 8 it gives five zeros and then 0.
                    const int j = t / 2 + 1;
                    bw.Put(0, j);
                    if (j < 5) bw.Put(1, 1);
                    bw.Put(t & 1, 1);
                    len[i] = best;
                }
            }
            const int L = len[col & 1], v = value(col);
            if (L == 14) {
                // At length 14 the sample itself is written in 16 bits.
                bw.Put((uint32_t)v, 16);
            } else {
                // With L = 8, predictor 100 and value 105, the code is 105 - 100 - 1 + 128 = 132.
                bw.Put((uint32_t)(v - pred[col & 1] - 1 + (1 << (L - 1))), L);
            }
            pred[col & 1] = v;
        }
        bw.Flush(false);
        Bytes& b = bw.Data();
        // Each row is padded to whole 4-byte words. Each word is then built MSB first from its
        // bytes, so every row starts on a word boundary and is read back in the chosen byte order.
        b.resize((b.size() + 3) & ~(size_t)3, 0);
        for (size_t i = 0; i < b.size(); i += 4)
            out.Put32((uint32_t)b[i] << 24 | (uint32_t)b[i + 1] << 16 | (uint32_t)b[i + 2] << 8 | b[i + 3]);
    }
    return out.Data();
}

Bytes PhaseOneFile(const PhaseOneHeader& h, const Bytes& data)
{
    // The container is always little-endian, whatever order the data inside it uses.
    const bool little = true;
    ByteSink s(little);
    s.PutBytes("IIII", 4);
    s.Put32(0x52617701);
    s.Put32(16);  // directory
    s.Put32(0);
    std::vector<std::pair<uint32_t, uint32_t>> entries = {
        {0x0108, (uint32_t)h.raw_width}, {0x0109, (uint32_t)h.raw_height},
        {0x010A, (uint32_t)h.left},      {0x010B, (uint32_t)h.top},
        {0x010C, (uint32_t)h.width},     {0x010D, (uint32_t)h.height},
        {0x010E, (uint32_t)h.format},    {0x0112, (uint32_t)h.key_a | (uint32_t)h.key_b << 16}};
    // The count includes the two offset entries that are appended once the layout is known.
    const size_t count = entries.size() + 2;
    // The model text follows the 16-byte header, an 8-byte count pair and 16 bytes per entry; with
    // 10 entries it starts at 184, and the data starts at 248.
    const uint32_t model_at = (uint32_t)(16 + 8 + 16 * count);
    const uint32_t data_at = model_at + 64;
    entries.push_back({0x010F, data_at});
    entries.push_back({0x0301, model_at});
    s.Put32((uint32_t)count);
    s.Put32(0);
    // Every entry is four 32-bit words: tag, 4, 4 and the value.
    for (auto& e : entries) {
        s.Put32(e.first);
        s.Put32(4);
        s.Put32(4);
        s.Put32(e.second);
    }
    Bytes model(64, 0);
    // At most 63 bytes are copied into 64 zeroed bytes, so the text always ends with a zero byte.
    // An empty model still gets its entry and 64 zero bytes.
    memcpy(model.data(), h.model.data(), h.model.size() < 63 ? h.model.size() : 63);
    s.PutBytes(model.data(), 64);
    s.PutBytes(data.data(), data.size());
    return s.Data();
}

// ---------------------------------------------------------------------------------------------------------
// Kodak
// ---------------------------------------------------------------------------------------------------------
KodakTreeWriter::KodakTreeWriter()
{
    // Codes in depth-first order: each next leaf takes the next code at its own length.
    const int* p = kodak_tree_pairs;
    // One code table is built for each of the 18 trees from consecutive (length, value) pairs of
    // kodak_tree_pairs.
    for (int t = 0; t < 18; t++) {
        std::vector<std::pair<int, std::pair<uint32_t, int>>> codes;
        double kraft = 0;
        uint32_t code = 0;
        int length = 0;
        // Pairs are taken until the Kraft sum reaches 1, that is, until the tree's code is
        // complete.
        while (kraft < 1) {
            const int L = p[0], value = p[1];
            // The next code is the previous code plus one, shifted left when the length grows and
            // right when it shrinks; code 0 at length 2 followed by length 3 gives (0 + 1) << 1 =
            // 010.
            if (!codes.empty()) code = L >= length ? (code + 1) << (L - length) : (code + 1) >> (length - L);
            length = L;
            codes.push_back({value, {code, L}});
            kraft += 1.0 / (1 << L);
            p += 2;
        }
        m_codes.push_back(codes);
    }
    // All 18 trees together must use exactly 130 pairs (260 ints) of the table.
    EXPECT_EQ(p, kodak_tree_pairs + 260);
}

void KodakTreeWriter::Token(int tree, int value)
{
    // The search is linear, and the first entry with the value wins.
    for (auto& c : m_codes[tree])
        if (c.first == value) {
            m_bits.Put(c.second.first, c.second.second);
            return;
        }
    // A value the tree lacks records a non-fatal failure and writes no bits.
    ADD_FAILURE() << "tree " << tree << " has no value " << value;
}

Bytes KodakTreeWriter::Finish()
{
    m_bits.Flush(false);
    Bytes b = m_bits.Data();
    // Eight zero bytes follow the flushed stream.
    b.resize(b.size() + 8, 0);
    return b;
}

namespace {
// Compression 65000 block data: nibbles, then the values as a low-end-first stream whose 32-bit pieces are
// stored with the bytes of each half swapped (after a swapped 16-bit primer when the count mod 8 is 4).
void put_c65000_block(ByteSink& out, const std::vector<int>& diffs, int n)
{
    // There is one length per slot. Slots without a difference (the YCC form rounds n up) keep
    // length 0 and add no bits.
    std::vector<int> length((size_t)n, 0);
    for (size_t i = 0; i < diffs.size(); i++) length[i] = DiffLength(diffs[i]);
    // Two lengths go in each byte, the even slot in the low nibble; an odd n leaves the last high
    // nibble at 0.
    for (int i = 0; i < n; i += 2) out.Put8((unsigned)(length[i] | (i + 1 < n ? length[i + 1] << 4 : 0)));
    std::vector<int> stream;  // bits, lowest first
    for (size_t i = 0; i < diffs.size(); i++) {
        const uint32_t bits = length[i] ? DiffBits(diffs[i], length[i]) : 0;
        for (int k = 0; k < length[i]; k++) stream.push_back(bits >> k & 1);
    }
    // Builds the byte that starts at a bit position, lowest bit first, with zero bits past the end
    // of the stream.
    auto byte_at = [&](size_t bit) {
        unsigned v = 0;
        for (int k = 0; k < 8; k++) v |= (bit + k < stream.size() ? stream[bit + k] : 0) << k;
        return (uint8_t)v;
    };
    size_t pos = 0;
    // When n mod 8 is 4, the first 16 bits go out as a byte-swapped primer and the 32-bit pieces
    // start at bit 16.
    if ((n & 7) == 4) {
        out.Put8(byte_at(8)), out.Put8(byte_at(0));
        pos = 16;
    }
    for (; pos < stream.size(); pos += 32) {
        // Stream bytes B0 B1 B2 B3 go out as B1 B0 B3 B2; a last short piece is filled with zero
        // bytes.
        out.Put8(byte_at(pos + 8)), out.Put8(byte_at(pos));
        out.Put8(byte_at(pos + 24)), out.Put8(byte_at(pos + 16));
    }
}
}  // namespace

Bytes EncodeC65000Cfa(const std::vector<uint16_t>& raster, int width, int height,
                      const std::function<bool(int, int)>& raw_block)
{
    ByteSink out(true);
    for (int row = 0; row < height; row++)
        for (int col = 0; col < width; col += 256) {
            // The last block of a row can be shorter: a width of 300 gives blocks of 256 and 44
            // columns.
            const int n = width - col < 256 ? width - col : 256;
            const uint16_t* v = &raster[(size_t)row * width + col];
            if (raw_block && raw_block(row, col / 256)) {
                // Each group of 8 samples becomes six 16-bit words. The low 12 bits hold
                // s[2]..s[7], and the top nibbles carry s[0] and s[1] four bits at a time, high,
                // middle and low. Samples missing from a last short group count as 0.
                for (int g = 0; g < n; g += 8) {
                    int s[8] = {};
                    for (int k = 0; k < 8 && g + k < n; k++) s[k] = v[g + k] & 0xFFF;
                    out.Put16((unsigned)((s[0] >> 8) << 12 | s[2])), out.Put16((unsigned)((s[1] >> 8) << 12 | s[3]));
                    out.Put16((unsigned)(((s[0] >> 4) & 15) << 12 | s[4]));
                    out.Put16((unsigned)(((s[1] >> 4) & 15) << 12 | s[5]));
                    out.Put16((unsigned)((s[0] & 15) << 12 | s[6])), out.Put16((unsigned)((s[1] & 15) << 12 | s[7]));
                }
                continue;
            }
            std::vector<int> diffs;
            // The predictors restart at 0 in each 256-column block, one for each column parity.
            int pred[2] = {0, 0};
            for (int k = 0; k < n; k++) {
                diffs.push_back(v[k] - pred[k & 1]);
                pred[k & 1] = v[k];
            }
            put_c65000_block(out, diffs, n);
        }
    return out.Data();
}

Bytes EncodeC65000Ycc(const std::vector<YccBlock>& blocks, int width, int height)
{
    ByteSink out(true);
    size_t next = 0;
    // Each pass covers two rows, because every YccBlock holds a 2 x 2 pixel square.
    for (int row = 0; row < height; row += 2) {
        int p[2] = {0, 0}, cb = 0, cr = 0;
        for (int col = 0; col < width; col += 128) {
            // The slot count is three per remaining column, rounded up to a multiple of 4 and
            // capped at 384. At column 128 of a width of 130 this gives 8 slots for 6 differences,
            // so slots 6 and 7 get length 0.
            int n = (3 * (width - col) + 3) & ~3;
            if (n > 384) n = 384;
            std::vector<int> diffs;
            // Luminance and colour predictors restart at every 128-column block.
            p[0] = p[1] = cb = cr = 0;
            for (int c = col; c < width && c < col + 128; c += 2) {
                // Blocks are taken in order across all bands, and at() throws when too few are
                // given.
                const YccBlock& b = blocks.at(next++);
                diffs.push_back(b.y[0][0] - p[0]);
                diffs.push_back(b.y[0][1] - b.y[0][0]);
                diffs.push_back(b.y[1][0] - p[1]);
                diffs.push_back(b.y[1][1] - b.y[1][0]);
                // cb and cr are sent as steps from the previous block's running values.
                diffs.push_back(b.cb - cb);
                diffs.push_back(b.cr - cr);
                p[0] = b.y[0][1], p[1] = b.y[1][1], cb = b.cb, cr = b.cr;
            }
            put_c65000_block(out, diffs, n);
        }
    }
    return out.Data();
}

Bytes EncodeJpeg(int w, int h, int components, int quality, const std::function<uint8_t(int, int)>& sample)
{
    // libjpeg's stdio destination needs a FILE, so the image is written to a temporary file and
    // read back.
    const std::string dir = MakeTempDir(), path = dir + "/in.jpg";
    FILE* fp = fopen(path.c_str(), "wb");
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // Errors inside libjpeg go to its standard handler, which ends the process.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, fp);
    cinfo.image_width = (JDIMENSION)w, cinfo.image_height = (JDIMENSION)h;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // jpeg_set_defaults reads in_color_space, so the input fields must be set before it runs.
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row((size_t)w * components);
    for (int y = 0; y < h; y++) {
        // Components are interleaved, so i is x × components + c.
        for (int i = 0; i < w * components; i++) row[(size_t)i] = (JSAMPLE)sample(i, y);
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    fclose(fp);
    fp = fopen(path.c_str(), "rb");
    Bytes data;
    for (int c; (c = fgetc(fp)) != EOF;) data.push_back((uint8_t)c);
    fclose(fp);
    // The file is removed first, so that the directory is empty when it is removed.
    remove(path.c_str());
    remove(dir.c_str());
    return data;
}

Bytes SwapPairs(Bytes b)
{
    // An odd length gets a zero byte, so the last byte has a partner; the argument is a copy, so
    // the caller's bytes stay as they are.
    if (b.size() & 1) b.push_back(0);
    for (size_t i = 0; i < b.size(); i += 2) std::swap(b[i], b[i + 1]);
    return b;
}

// ---------------------------------------------------------------------------------------------------------
// Sony
// ---------------------------------------------------------------------------------------------------------
void SonyPad::Apply(uint8_t* data, int count, bool start, uint32_t key)
{
    // With start the pad is seeded from the key. Without it, the call continues from m_p, so calls
    // in sequence produce one continuous stream.
    if (start) {
        for (int p = 0; p < 4; p++) {
            key = key * 71150987u + 1;
            m_pad[p] = key;
        }
        // Words 3..126 are derived from the seeded words; together with the four seeds this fills
        // 127 of the 128 slots.
        m_pad[3] = m_pad[3] << 1 | (m_pad[0] ^ m_pad[2]) >> 31;
        for (int p = 4; p < 127; p++)
            m_pad[p] = (m_pad[p - 4] ^ m_pad[p - 2]) << 1 | (m_pad[p - 3] ^ m_pad[p - 1]) >> 31;
        // The first output word is written into slot 127.
        m_p = 127;
    }
    for (int i = 0; i < count; i++, m_p++) {
        // Each new word is the XOR of the slots one and 65 ahead in the ring of 128, stored over
        // the current slot.
        m_pad[m_p % 128] = m_pad[(m_p + 1) % 128] ^ m_pad[(m_p + 65) % 128];
        const uint32_t k = m_pad[m_p % 128];
        // The top byte of each key word goes to the first byte of the data word; data must hold 4
        // × count bytes. Applying the same stream again restores the data.
        for (int b = 0; b < 4; b++) data[4 * i + b] ^= (uint8_t)(k >> (24 - 8 * b));
    }
}

// ---------------------------------------------------------------------------------------------------------
// SMaL
// ---------------------------------------------------------------------------------------------------------
Bytes SmalFile(int version, int width, int height, uint32_t raw_offset,
               const std::vector<std::pair<uint32_t, uint32_t>>& segments, uint32_t end_offset, int holes,
               uint32_t file_size)
{
    ByteSink s(true);
    s.Put8(0), s.Put8(0), s.Put8((unsigned)version);
    // The version 6 header holds only the size, the dimensions and the first segment's data offset
    // written as 16 bits (0 without segments); raw_offset, end_offset and holes are not written.
    if (version == 6) {
        s.Pad(5);
        s.Put32(file_size);
        s.Put16((unsigned)height), s.Put16((unsigned)width);
        s.Put16(segments.empty() ? 0 : segments[0].second);
        return s.Data();
    }
    s.Put32(file_size);
    s.Put32(raw_offset);
    s.Put16((unsigned)height), s.Put16((unsigned)width);
    // PadTo fills with zero bytes up to absolute offsets, which places the fields at 67, 71, 78
    // and 88 and the segment table at 96, where the word at 67 points.
    s.PadTo(67);
    s.Put32(96);  // segment table
    s.Put8((unsigned)segments.size());
    s.PadTo(78);
    s.Put8((unsigned)holes);
    s.PadTo(88);
    s.Put32(end_offset);
    s.PadTo(96);
    for (auto& seg : segments) s.Put32(seg.first), s.Put32(seg.second);
    return s.Data();
}

// ---------------------------------------------------------------------------------------------------------
// Foveon
// ---------------------------------------------------------------------------------------------------------
namespace {
// A CAMF section: "CMb" + type, length, name offset, body offset, the name, then the body.
void put_camf_section(Bytes& out, char type, const std::string& name, const Bytes& body_after_name)
{
    ByteSink s(true);
    s.PutBytes("CMb", 3), s.Put8((unsigned)type);
    s.Put32(2);
    // The 20-byte header is followed by the name and its zero byte; the body starts at the next
    // multiple of 4. For "Grid" this is 20 + 5 = 25, rounded up to 28.
    const size_t name_at = 20, body_at = (name_at + name.size() + 1 + 3) & ~(size_t)3;
    // The length field covers the whole section, header and name included.
    s.Put32((uint32_t)(body_at + body_after_name.size()));
    s.Put32((uint32_t)name_at);
    s.Put32((uint32_t)body_at);
    s.PutText(name.c_str());
    s.PadTo(body_at);
    s.PutBytes(body_after_name.data(), body_after_name.size());
    out.insert(out.end(), s.Data().begin(), s.Data().end());
}

size_t camf_body_at(const std::string& name)
{
    // This must give the same offset as put_camf_section, because the bodies store offsets
    // computed from it before the section is built.
    return (20 + name.size() + 1 + 3) & ~(size_t)3;
}
}  // namespace

void CamfBuilder::Params(const std::string& block, const std::vector<std::pair<std::string, std::string>>& params)
{
    // The body: count, base (the body's own offset in the section), entries, then the texts.
    const uint32_t body_at = (uint32_t)camf_body_at(block);
    ByteSink body(true);
    body.Put32((uint32_t)params.size());
    body.Put32(body_at);
    // Text offsets count from the start of the body: with two parameters the texts begin at 8 + 16
    // = 24, so "x" of {"x", "1"} is at 24 and "1" at 26.
    uint32_t text = (uint32_t)(8 + 8 * params.size());
    Bytes texts;
    for (auto& p : params) {
        // Each entry is two offsets, the name's and then the value's.
        body.Put32(text + (uint32_t)texts.size());
        texts.insert(texts.end(), p.first.begin(), p.first.end());
        texts.push_back(0);
        body.Put32(text + (uint32_t)texts.size());
        texts.insert(texts.end(), p.second.begin(), p.second.end());
        texts.push_back(0);
    }
    body.PutBytes(texts.data(), texts.size());
    body.PadTo((body.Size() + 3) & ~(size_t)3);
    put_camf_section(m_data, 'P', block, body.Data());
}

void CamfBuilder::Matrix(const std::string& name, unsigned type, const std::vector<uint32_t>& sizes,
                         const std::vector<uint32_t>& values)
{
    const uint32_t body_at = (uint32_t)camf_body_at(name);
    ByteSink body(true);
    body.Put32(type);
    body.Put32((uint32_t)sizes.size());
    // The data offset is relative to the section: body_at, then 12 bytes of type, count and
    // offset, then 12 bytes per dimension.
    body.Put32(body_at + 12 + 12 * (uint32_t)sizes.size());  // data, relative to the section
    // Each dimension takes three words: its size and two zeros.
    for (uint32_t size : sizes) body.Put32(size), body.Put32(0), body.Put32(0);
    const bool half = type == 0 || type == 6;
    // The values are written as given, however many the sizes call for.
    for (uint32_t v : values) {
        // Types 0 and 6 keep only the low 16 bits of each value.
        if (half) body.Put16(v & 0xFFFF);
        else body.Put32(v);
    }
    body.PadTo((body.Size() + 3) & ~(size_t)3);
    put_camf_section(m_data, 'M', name, body.Data());
}

void CamfBuilder::Floats(const std::string& name, const std::vector<uint32_t>& sizes, const std::vector<float>& values)
{
    std::vector<uint32_t> bits;
    for (float f : values) {
        uint32_t b;
        // The float's bit pattern is stored unchanged as a type 3 value.
        memcpy(&b, &f, 4);
        bits.push_back(b);
    }
    Matrix(name, 3, sizes, bits);
}

void CamfBuilder::Ints(const std::string& name, const std::vector<uint32_t>& sizes, const std::vector<int>& values)
{
    // Negative ints become their two's-complement 32-bit patterns.
    std::vector<uint32_t> bits(values.begin(), values.end());
    Matrix(name, 2, sizes, bits);
}

Bytes CamfScramble(const Bytes& block, uint32_t key)
{
    Bytes out = block;
    for (uint8_t& b : out) {
        // The key advances once per byte, and the same sequence XORs each byte, so scrambling
        // twice with one key returns the block.
        key = (key * 1597 + 51749) % 244944;
        // key is below 244944, so the product needs 64 bits.
        const uint32_t t = (uint32_t)((uint64_t)key * 301593171 >> 24);
        b ^= (uint8_t)(((((key << 8) - t) >> 1) + t) >> 17);
    }
    return out;
}

Bytes X3fFile(const X3fOptions& o)
{
    ByteSink s(true);
    s.PutBytes("FOVb", 4);
    // The orientation word sits at offset 36, and the sections start at 64.
    s.PadTo(36);
    s.Put32(o.orientation);
    s.PadTo(64);
    struct Section
    {
        uint32_t offset, length;
        const char* type;
    };
    std::vector<Section> sections;

    // Properties: UTF-16 texts counted in characters from the start of the text area.
    const std::vector<std::pair<std::string, std::string>> props = {
        {"CAMMANUF", o.make}, {"CAMMODEL", o.model}, {"WB_DESC", o.wb}, {"TIME", "1100000000"}};
    size_t start = s.Size();
    // The section header is tag, a zero word, the property count and 12 zero bytes; then come two
    // offsets per property and then the text.
    s.PutBytes("SECp", 4), s.Put32(0), s.Put32((uint32_t)props.size()), s.Pad(12);
    std::vector<uint16_t> text;
    for (auto& p : props) {
        // Offsets count 16-bit characters: "CAMMANUF" starts at 0 and its value at 9, after its 8
        // characters and the terminating zero.
        s.Put32((uint32_t)text.size());
        // Each byte is widened to a 16-bit character by its unsigned value.
        for (char c : p.first) text.push_back((uint8_t)c);
        text.push_back(0);
        s.Put32((uint32_t)text.size());
        for (char c : p.second) text.push_back((uint8_t)c);
        text.push_back(0);
    }
    for (uint16_t c : text) s.Put16(c);
    sections.push_back({(uint32_t)start, (uint32_t)(s.Size() - start), "PROP"});

    start = s.Size();
    // The image section is tag, 12 zero bytes, width and height, then o.image unchanged.
    s.PutBytes("SECi", 4), s.Pad(12), s.Put32((uint32_t)o.width), s.Put32((uint32_t)o.height);
    s.PutBytes(o.image.data(), o.image.size());
    sections.push_back({(uint32_t)start, (uint32_t)(s.Size() - start), "IMAG"});

    if (!o.camf.empty()) {
        start = s.Size();
        s.PutBytes("SECc", 4), s.Pad(20);
        // The key is stored in front of the block and is the same key used to scramble it.
        s.Put32(o.camf_key);
        const Bytes scrambled = CamfScramble(o.camf, o.camf_key);
        s.PutBytes(scrambled.data(), scrambled.size());
        sections.push_back({(uint32_t)start, (uint32_t)(s.Size() - start), "CAMF"});
    }

    const uint32_t directory = (uint32_t)s.Size();
    // The directory follows the last section and gives offset, length and four-character type for
    // each section.
    s.PutBytes("SECd", 4), s.Put32(0x00020000), s.Put32((uint32_t)sections.size());
    for (auto& sec : sections) s.Put32(sec.offset), s.Put32(sec.length), s.PutBytes(sec.type, 4);
    // The file's last word is the directory's offset.
    s.Put32(directory);
    return s.Data();
}

Bytes FoveonDevelopCamf(const FoveonCamfOptions& o)
{
    CamfBuilder camf;
    // The illuminant and correction parameters name the matrices written below. Tungsten has an
    // illuminant entry but no correction entry and no IllumTungsten matrix.
    camf.Params("IncludeBlocks", {{"ColorDQ", "1"}, {"DaylightRGBNeutral", "1"}});
    camf.Params("WhiteBalanceIlluminants", {{"Daylight", "IllumDaylight"}, {"Tungsten", "IllumTungsten"}});
    camf.Params("WhiteBalanceCorrections", {{"Daylight", "CorrDaylight"}});
    camf.Ints("DarkShieldColRange", {4}, o.shield_cols);
    camf.Floats("PostPolyMatrix", {3, 9}, std::vector<float>(27, 0.0f));
    camf.Ints("SaturationLevel", {3}, {o.saturation, o.saturation, o.saturation});
    camf.Ints("KeepImageArea", {4}, {0, 0, o.width, o.height});
    camf.Ints("ActiveImageArea", {4}, {1, 0, o.width, o.height + 2});
    camf.Floats("ChromaDQ", {3}, {3, 3, 3});
    camf.Floats("ColorDQ", {3}, {2, 2, 2});
    camf.Ints("DarkShieldTop", {4}, {1, 0, 9, 1});
    camf.Ints("DarkShieldBottom", {4}, {1, o.height - 2, 9, o.height - 1});
    const std::vector<float> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    camf.Floats("IllumDaylight", {3, 3}, identity);
    camf.Floats("CorrDaylight", {3, 3}, identity);
    camf.Floats("DaylightRGBNeutral", {3}, {1, 1, 1});
    // SpatialGain is written only when asked for; BadPixels only when the list is not empty, with
    // its length as the single size.
    if (o.spatial_gain) camf.Floats("SpatialGain", {3, 4, 3}, std::vector<float>(36, 1.0f));
    if (!o.bad_pixels.empty()) camf.Ints("BadPixels", {(uint32_t)o.bad_pixels.size()}, o.bad_pixels);
    return camf.Data();
}

Bytes FoveonIndexedImage(const std::vector<uint16_t>& pixels, int width, int height)
{
    ByteSink s(true);
    s.Put32(1);  // indexes, not Huffman codes
    // Index k stands for the difference k - 512, so each pixel stores its difference plus 512.
    for (int k = 0; k < 1024; k++) s.Put16((uint16_t)(int16_t)(k - 512));
    for (int row = 0; row < height; row++) {
        // The predictors restart at 0 on every row, one per channel.
        int pred[3] = {0, 0, 0};
        for (int col = 0; col < width; col++) {
            uint32_t w = 0;
            for (int c = 0; c < 3; c++) {
                const int v = pixels[((size_t)row * width + col) * 3 + c];
                const int index = v - pred[c] + 512;
                // An index out of range records a non-fatal failure; its masked value is still
                // written.
                EXPECT_TRUE(index >= 0 && index < 1024) << "step too large for the test table";
                pred[c] = v;
                // Channel 0 takes bits 20-29, channel 1 bits 10-19 and channel 2 bits 0-9;
                // differences 0, 1 and -1 give 512, 513 and 511.
                w |= (uint32_t)(index & 1023) << (c == 0 ? 20 : c == 1 ? 10 : 0);
            }
            s.Put32(w);
        }
    }
    return s.Data();
}

Bytes FoveonHuffmanImage(const std::vector<uint16_t>& pixels, int width, int height)
{
    static const int diffs[4] = {0, 1, -1, 100};
    ByteSink s(true);
    s.Put32(0);  // Huffman codes
    for (int k = 0; k < 1024; k++) s.Put16(k < 4 ? (uint16_t)(int16_t)diffs[k] : 0);
    // Entries 0-3 carry 2 from bit 27 up and k in the low bits, matching the 2-bit code k written
    // for each step below; all other entries are zero.
    for (int k = 0; k < 1024; k++) s.Put32(k < 4 ? (2u << 27) | (uint32_t)k : 0);
    for (int row = 0; row < height; row++) {
        BitWriter bw;
        int pred[3] = {0, 0, 0}, bits = 0;
        for (int col = 0; col < width; col++)
            for (int c = 0; c < 3; c++) {
                const int v = pixels[((size_t)row * width + col) * 3 + c];
                int k = 0;
                while (k < 4 && diffs[k] != v - pred[c]) k++;
                EXPECT_LT(k, 4) << "step not in the test table";
                // Masking with 3 keeps a step that is not in the table to 2 bits; it is written as
                // code 0.
                bw.Put((uint32_t)(k & 3), 2);
                bits += 2;
                pred[c] = v;
            }
        bw.Flush(false);
        Bytes b = bw.Data();
        // Each row is padded to a whole 4-byte word.
        b.resize((b.size() + 3) & ~(size_t)3, 0);
        // A row that ends on a word boundary is followed by a padding word.
        if (bits % 32 == 0 && row + 1 < height) b.resize(b.size() + 4, 0);
        s.PutBytes(b.data(), b.size());
    }
    return s.Data();
}

}  // namespace rawtest
