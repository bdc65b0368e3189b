// RawTestKit.cpp - the writers of small synthetic raw files and the decoding session used by the tests.
#include "RawTestKit.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace camraw;

namespace rawtest {

Bytes MakeModelTiff(const std::string& make, const std::string& model, bool little)
{
    TiffBuilder t(little);
    const int ifd = t.AddIfd();
    t.Ascii(ifd, 271, make);
    t.Ascii(ifd, 272, model);
    return t.Build();
}

// ---------------------------------------------------------------------------------------------------------
// Bits and Huffman codes
// ---------------------------------------------------------------------------------------------------------
void BitWriter::_Byte(uint8_t b)
{
    // With stuffing, each 0xFF data byte gets a 0x00 after it so the byte cannot be read as a
    // marker; the stuffed zero is not counted in m_count.
    m_data.push_back(b);
    if (m_stuffing && b == 0xFF) m_data.push_back(0);
}

// Writes the low count bits of bits, most significant first, into an accumulator that is emitted
// as a byte each time it fills; for example, Put(5, 3) appends 1, 0, 1.
void BitWriter::Put(uint32_t bits, int count)
{
    for (int i = count - 1; i >= 0; i--) {
        m_acc = m_acc << 1 | (bits >> i & 1);
        if (++m_count == 8) {
            _Byte((uint8_t)m_acc);
            m_acc = 0;
            m_count = 0;
        }
    }
}

// Pads with ones or zeros up to the next byte boundary; it does nothing when already aligned.
void BitWriter::Flush(bool ones)
{
    while (m_count) Put(ones ? 1 : 0, 1);
}

// Flushing first makes the marker start on a byte boundary. The two marker bytes go straight into
// m_data, so they are not stuffed.
void BitWriter::Marker(unsigned code)
{
    Flush(true);
    m_data.push_back(0xFF);
    m_data.push_back((uint8_t)code);
}

// Builds canonical codes: codes of one length are consecutive, and the counter shifts left once
// per length. For example, counts {0, 2, 1} give the two length-2 values 00 and 01, and the
// length-3 value 100.
HuffEncoder::HuffEncoder(const uint8_t* table)
{
    int total = 0;
    // total is the number of values after the 16 counts; Table() returns exactly these 16 + total
    // bytes.
    for (int i = 0; i < 16; i++) total += table[i];
    m_table.assign(table, table + 16 + total);
    uint32_t code = 0;
    int k = 16;
    for (int length = 1; length <= 16; length++) {
        for (int n = 0; n < table[length - 1]; n++, k++) {
            // A value listed twice keeps its first code, which is the shortest.
            if (!m_codes.count(table[k])) m_codes[table[k]] = {code, length};
            code++;
        }
        code <<= 1;
    }
}

void HuffEncoder::Put(BitWriter& bw, int value) const
{
    auto it = m_codes.find(value);
    // On failure ASSERT_TRUE returns from this function, so nothing is written.
    ASSERT_TRUE(it != m_codes.end()) << "no code for value " << value;
    bw.Put(it->second.first, it->second.second);
}

// The number of significant bits of |d|, so 0 gives 0 and -5 gives 3; -32768 returns 16 directly.
int DiffLength(int d)
{
    if (d == -32768) return 16;
    int a = d < 0 ? -d : d, n = 0;
    while (a) a >>= 1, n++;
    return n;
}

uint32_t DiffBits(int d, int length)
{
    // A negative d is stored as d + 2^length - 1. For example, d = -5 with length 3 gives 2
    // (binary 010). Positive values therefore start with a 1 bit and negative ones with a 0.
    return d >= 0 ? (uint32_t)d : (uint32_t)(d + (1 << length) - 1);
}

static void put_diff(BitWriter& bw, const HuffEncoder& huff, int d)
{
    const int length = DiffLength(d);
    huff.Put(bw, length);
    // A length of 0 or 16 is written as its code alone, with no difference bits.
    if (length && length < 16) bw.Put(DiffBits(d, length), length);
}

const uint8_t* DefaultJpegTable()
{
    static const uint8_t table[16 + 17] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0,  0,  0,  5,  0,  0,  0, 0,
                                           1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    return table;
}

// Writes SOI and SOF3 with one sampling factor and table per component, then DHT, an optional DRI,
// and SOS. After that come the entropy-coded rows, padded with ones, and EOI.
Bytes EncodeLosslessJpeg(const std::vector<uint16_t>& samples, int wide, int high, int clrs, const Lj92Options& o)
{
    ByteSink s(false);
    s.Put16(0xFFD8);
    s.Put16(0xFFC3);
    s.Put16(8 + 3 * clrs);
    s.Put8(o.bits), s.Put16(high), s.Put16(wide), s.Put8(clrs);
    for (int c = 0; c < clrs; c++) s.Put8(c + 1), s.Put8(0x11), s.Put8(0);
    const HuffEncoder huff(DefaultJpegTable());
    const Bytes table = huff.Table();
    const int tables = o.tables;
    s.Put16(0xFFC4);
    // The DHT length is 2 plus, for each table, one class/id byte and its 16 + n bytes.
    s.Put16((unsigned)(2 + tables * (1 + table.size()) + (o.extra_ac_table ? 1 + table.size() : 0)));
    for (int t = 0; t < tables; t++) s.Put8(t), s.PutBytes(table.data(), table.size());
    if (o.extra_ac_table) s.Put8(0x10), s.PutBytes(table.data(), table.size());
    // The restart interval counts MCUs. Here an MCU holds one sample per component, so n lines
    // means n * wide MCUs.
    if (o.restart_rows) s.Put16(0xFFDD), s.Put16(4), s.Put16(o.restart_rows * wide);
    s.Put16(0xFFDA);
    s.Put16(6 + 2 * clrs);
    s.Put8(clrs);
    // With several tables, component c selects table c in the high nibble of its selector byte.
    for (int c = 0; c < clrs; c++) s.Put8(c + 1), s.Put8(tables > 1 ? c << 4 : 0);
    // The start-of-selection value 1 chooses predictor 1, the left neighbour; the point transform
    // is 0.
    s.Put8(1), s.Put8(0), s.Put8(0);

    BitWriter bw(true);
    int vpred[4] = {0, 0, 0, 0};
    int marker = 0;
    for (int row = 0; row < high; row++) {
        // The predictors reset on row 0 and after each restart marker to 2^(bits-1), which is 2048
        // for 12 bits.
        const bool restart = o.restart_rows ? row % o.restart_rows == 0 : row == 0;
        if (restart) {
            // Restart markers cycle through D0..D7.
            if (row) bw.Marker(0xD0 + (marker++ & 7));
            for (int c = 0; c < 4; c++) vpred[c] = 1 << (o.bits - 1);
        }
        const uint16_t* line = &samples[(size_t)row * wide * clrs];
        for (int col = 0; col < wide; col++)
            for (int c = 0; c < clrs; c++) {
                const int value = line[col * clrs + c];
                // Column 0 is predicted from the previous row's first sample of the same
                // component; other columns are predicted from their left neighbour.
                const int pred = col ? line[(col - 1) * clrs + c] : vpred[c];
                if (!col) vpred[c] = value;
                // The difference wraps into 16 signed bits; for example, value 40000 with
                // prediction 0 gives -25536.
                put_diff(bw, huff, (int16_t)(uint16_t)(value - pred));
            }
    }
    bw.Flush(true);
    Bytes out = s.Data();
    out.insert(out.end(), bw.Data().begin(), bw.Data().end());
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// CIFF, CRW and Nikon data
// ---------------------------------------------------------------------------------------------------------
Bytes BuildCiffHeap(const std::vector<CiffRecord>& records, const Bytes& prefix)
{
    // A little-endian heap. Each record's data starts at an even offset. The table follows: a
    // count, then type, length and offset for each record. The heap ends with the table's own
    // offset.
    ByteSink s(true);
    s.PutBytes(prefix.data(), prefix.size());
    std::vector<uint32_t> offsets;
    for (const CiffRecord& r : records) {
        offsets.push_back((uint32_t)s.Size());
        s.PutBytes(r.data.data(), r.data.size());
        if (s.Size() & 1) s.Put8(0);
    }
    const uint32_t table = (uint32_t)s.Size();
    s.Put16((unsigned)records.size());
    for (size_t i = 0; i < records.size(); i++) {
        s.Put16(records[i].type);
        // An explicit length_field lets a test write a length that disagrees with the data.
        s.Put32(records[i].length_field != 0xFFFFFFFF ? records[i].length_field : (uint32_t)records[i].data.size());
        s.Put32(offsets[i]);
    }
    s.Put32(table);
    return s.Data();
}

// Rows are taken in bands of 8. Each band is flattened, and every 64 consecutive samples form one
// block. Rows past raw_height are padded with 0.
Bytes EncodeCrw(const std::vector<uint16_t>& raster, int raw_width, int raw_height, int table_set)
{
    const HuffEncoder first(crw_first_tables[table_set]);
    const HuffEncoder second(crw_second_tables[table_set]);
    BitWriter bw(true);
    int carry = 0, base[2] = {512, 512};
    long counter = 0;
    std::vector<int> band(8 * (size_t)raw_width);
    for (int row = 0; row < raw_height; row += 8) {
        for (int i = 0; i < 8 * raw_width; i++) {
            const int r = row + i / raw_width;
            band[i] = r < raw_height ? raster[(size_t)r * raw_width + i % raw_width] : 0;
        }
        // Each band holds 8 * raw_width samples, so raw_width / 8 blocks of 64 cover it.
        for (int block = 0; block < raw_width / 8; block++) {
            int d[64];
            for (int i = 0; i < 64; i++) {
                // counter runs across all blocks, so both predictors reset to 512 at the start of
                // every raw_width samples.
                if (counter++ % raw_width == 0) base[0] = base[1] = 512;
                const int sample = band[block * 64 + i];
                // Even and odd positions keep separate predictors.
                d[i] = sample - base[i & 1];
                base[i & 1] = sample;
            }
            // A block's first difference is coded against the previous block's first difference.
            const int dc = d[0] - carry;
            carry = d[0];
            int length = DiffLength(dc);
            first.Put(bw, length);
            if (length) bw.Put(DiffBits(dc, length), length);
            int i = 1;
            // The other 63 differences are coded as run/length symbols. For example, 18 zeros
            // before a 3 give 0xF0, then 0x22 with bits 11. A block whose remaining values are
            // zero ends with 0x00.
            while (i < 64) {
                int j = i;
                while (j < 64 && d[j] == 0) j++;
                if (j == 64) {
                    second.Put(bw, 0x00);  // end of block
                    break;
                }
                int run = j - i;
                while (run > 15) {
                    second.Put(bw, 0xF0);  // sixteen zeros
                    run -= 16;
                }
                length = DiffLength(d[j]);
                second.Put(bw, run << 4 | length);
                bw.Put(DiffBits(d[j], length), length);
                i = j + 1;
            }
        }
    }
    bw.Flush(true);
    return bw.Data();
}

Bytes EncodeNikon(const std::vector<uint16_t>& raster, int raw_width, int height, const uint16_t vpred_in[4])
{
    const HuffEncoder huff(nikon_table);
    // There is no byte stuffing, and the final padding uses zeros.
    BitWriter bw(false);
    uint16_t vpred[4], hpred[2] = {0, 0};
    memcpy(vpred, vpred_in, sizeof vpred);
    for (int row = 0; row < height; row++)
        for (int col = 0; col < raw_width; col++) {
            const uint16_t value = raster[(size_t)row * raw_width + col];
            // Columns 0 and 1 use vpred, chosen by row and column parity, which carries from row
            // to row. Later columns use hpred by column parity, which the first two values of each
            // row seed.
            uint16_t& pred = col < 2 ? vpred[(row & 1) * 2 + (col & 1)] : hpred[col & 1];
            const int d = (int16_t)(uint16_t)(value - pred);
            pred = value;
            if (col < 2) hpred[col] = value;
            put_diff(bw, huff, d);
        }
    bw.Flush(false);
    return bw.Data();
}

// ---------------------------------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------------------------------
void WriteFile(const std::string& path, const Bytes& data)
{
    FILE* fp = fopen(path.c_str(), "wb");
    ASSERT_TRUE(fp) << path;
    // Empty data leaves an empty file.
    if (!data.empty()) fwrite(data.data(), 1, data.size(), fp);
    fclose(fp);
}

Bytes Mutate(const Bytes& data, std::mt19937& rng)
{
    Bytes v = data;
    // There are 1 to 8 changes. Positions may repeat, so fewer bytes can differ. data must be
    // non-empty, because positions are taken modulo its size.
    const int flips = 1 + (int)(rng() % 8);
    for (int i = 0; i < flips; i++) {
        const size_t at = rng() % v.size();
        switch (rng() % 3) {
        case 0: v[at] ^= (uint8_t)(1u << (rng() % 8)); break;
        case 1: v[at] = 0xFF; break;
        default: v[at] = 0x00; break;
        }
    }
    return v;
}

void WriteZeroFile(const std::string& path, uint64_t size)
{
    FILE* fp = fopen(path.c_str(), "wb");
    ASSERT_TRUE(fp) << path;
    fclose(fp);
    // Creates the file empty, then extends it; resize_file fills the added length with zeros.
    fs::resize_file(path, size);
}

TempFile::TempFile(const Bytes& data, const char* extension)
{
    // Each TempFile gets a fresh directory; the destructor removes the whole directory, and errors
    // are ignored.
    m_dir = MakeTempDir();
    m_ownDir = true;
    m_path = (fs::path(m_dir) / (std::string("file") + extension)).string();
    WriteFile(m_path, data);
}

TempFile::TempFile(const std::string& name_in_dir, const Bytes& data)
{
    m_dir = MakeTempDir();
    m_ownDir = true;
    m_path = (fs::path(m_dir) / name_in_dir).string();
    WriteFile(m_path, data);
}

TempFile::~TempFile()
{
    std::error_code ec;
    if (m_ownDir) fs::remove_all(m_dir, ec);
    else fs::remove(m_path, ec);
}

void PrepareState(int raw_width, int raw_height, int width, int height, int top, int left, uint32_t cfa, int colors)
{
    // Releases the previous work buffer before the reset. Allocation happens only after every
    // size, margin and the pattern are set.
    raw.work_owner.reset();
    reset_state_for_identification();
    set_develop_settings();
    raw.sensor_width = raw_width, raw.sensor_height = raw_height;
    raw.image_width = width, raw.image_height = height;
    raw.margin_top = top, raw.margin_left = left;
    raw.cfa_pattern = cfa;
    raw.color_count = colors;
    raw.input_path = "test";
    allocate_work_image();
}

FileInput::FileInput(const Bytes& data) : file(data)
{
    // file is declared before input, so it is written before Open runs.
    input.Open(file.Path());
    raw.input_file = &input;
    raw.input_path = file.Path();
    raw.ff_stuffing = false;
}

FileInput::~FileInput()
{
    // Clears the global pointer so it never refers to this object's destroyed input.
    raw.input_file = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// RawSession
// ---------------------------------------------------------------------------------------------------------
RawSession::RawSession(const char* path) : m_path(path)
{
    set_develop_settings();
    raw.input_path = m_path.c_str();
    m_file.Open(path);
    raw.input_file = &m_file;
}

RawSession::~RawSession()
{
    // Clears every global pointer the session's decoding set, so later tests start without them.
    raw.work_owner.reset();
    raw.work_image = nullptr;
    raw.metadata_block = nullptr;
    raw.input_file = nullptr;
}

int RawSession::Identify()
{
    try {
        return identify_camera(0);
    } catch (const RawFatal& f) {
        // A RawFatal is turned into -1, with its code kept in fatal_code.
        fatal_code = f.code;
        return -1;
    }
}

bool RawSession::Load()
{
    if (Identify() != 0) return false;
    try {
        allocate_work_image();
        loader_function(raw.raw_loader)();
    } catch (const RawFatal& f) {
        fatal_code = f.code;
        return false;
    }
    return true;
}

int RawSession::Sample(int row, int col) const
{
    // work_image holds raw.work_width pixels per row. filter_color chooses which channel of the
    // pixel holds this position's sample.
    return raw.work_image[(size_t)row * raw.work_width + col][filter_color(row, col)];
}

const uint16_t* RawSession::Pixel(int row, int col) const
{
    return raw.work_image[(size_t)row * raw.work_width + col];
}

}  // namespace rawtest
