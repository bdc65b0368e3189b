// RawTestKit.cpp - the writers of small synthetic raw files and the decoding session used by the tests.
#include "RawTestKit.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace camraw;

namespace rawtest {

// ---------------------------------------------------------------------------------------------------------
// ByteSink
// ---------------------------------------------------------------------------------------------------------
void ByteSink::Put16(unsigned v)
{
    if (m_little) Put8(v & 0xFF), Put8(v >> 8 & 0xFF);
    else Put8(v >> 8 & 0xFF), Put8(v & 0xFF);
}

void ByteSink::Put32(uint32_t v)
{
    if (m_little) Put16(v & 0xFFFF), Put16(v >> 16);
    else Put16(v >> 16), Put16(v & 0xFFFF);
}

void ByteSink::PutBytes(const void* p, size_t n)
{
    const uint8_t* b = (const uint8_t*)p;
    m_data.insert(m_data.end(), b, b + n);
}

void ByteSink::PutText(const char* s, bool terminate)
{
    PutBytes(s, strlen(s) + (terminate ? 1 : 0));
}

void ByteSink::Patch16(size_t at, unsigned v)
{
    m_data[at + (m_little ? 0 : 1)] = (uint8_t)(v & 0xFF);
    m_data[at + (m_little ? 1 : 0)] = (uint8_t)(v >> 8);
}

void ByteSink::Patch32(size_t at, uint32_t v)
{
    Patch16(at + (m_little ? 0 : 2), v & 0xFFFF);
    Patch16(at + (m_little ? 2 : 0), v >> 16);
}

// ---------------------------------------------------------------------------------------------------------
// TiffBuilder
// ---------------------------------------------------------------------------------------------------------
static int type_size(unsigned type)
{
    switch (type) {
    case 3:
    case 8: return 2;
    case 4:
    case 9:
    case 11: return 4;
    case 5:
    case 10:
    case 12: return 8;
    default: return 1;
    }
}

int TiffBuilder::AddIfd()
{
    m_ifds.emplace_back();
    return (int)m_ifds.size() - 1;
}

int TiffBuilder::AddBlob(const Bytes& data)
{
    m_blobs.push_back(data);
    return (int)m_blobs.size() - 1;
}

void TiffBuilder::Short(int ifd, unsigned tag, std::vector<unsigned> values)
{
    ByteSink s(m_little);
    for (unsigned v : values) s.Put16(v);
    Raw(ifd, tag, 3, (uint32_t)values.size(), s.Data());
}

void TiffBuilder::Long(int ifd, unsigned tag, std::vector<uint32_t> values)
{
    ByteSink s(m_little);
    for (uint32_t v : values) s.Put32(v);
    Raw(ifd, tag, 4, (uint32_t)values.size(), s.Data());
}

void TiffBuilder::Rational(int ifd, unsigned tag, std::vector<std::pair<int32_t, int32_t>> values, bool is_signed)
{
    ByteSink s(m_little);
    for (auto& v : values) s.Put32((uint32_t)v.first), s.Put32((uint32_t)v.second);
    Raw(ifd, tag, is_signed ? 10 : 5, (uint32_t)values.size(), s.Data());
}

void TiffBuilder::Ascii(int ifd, unsigned tag, const std::string& text)
{
    Bytes b(text.begin(), text.end());
    b.push_back(0);
    Raw(ifd, tag, 2, (uint32_t)b.size(), b);
}

void TiffBuilder::Raw(int ifd, unsigned tag, unsigned type, uint32_t count, const Bytes& data)
{
    Entry e;
    e.tag = tag, e.type = type, e.count = count, e.data = data;
    m_ifds[ifd].entries[tag] = e;
}

void TiffBuilder::IfdOffsets(int ifd, unsigned tag, std::vector<int> ifds)
{
    Entry e;
    e.tag = tag, e.type = 4, e.count = (uint32_t)ifds.size(), e.ifd_refs = ifds;
    m_ifds[ifd].entries[tag] = e;
}

void TiffBuilder::BlobOffsets(int ifd, unsigned tag, std::vector<int> blobs, uint32_t add)
{
    Entry e;
    e.tag = tag, e.type = 4, e.count = (uint32_t)blobs.size(), e.blob_refs = blobs, e.add = add;
    m_ifds[ifd].entries[tag] = e;
}

void TiffBuilder::BlobValue(int ifd, unsigned tag, int blob, unsigned type, uint32_t count)
{
    Entry e;
    e.tag = tag, e.type = type, e.count = count ? count : (uint32_t)m_blobs[blob].size(), e.blob_value = blob;
    m_ifds[ifd].entries[tag] = e;
}

void TiffBuilder::_Put(Bytes& out, size_t at, uint32_t v, int size) const
{
    for (int i = 0; i < size; i++) {
        const int shift = m_little ? 8 * i : 8 * (size - 1 - i);
        out[at + i] = (uint8_t)(v >> shift);
    }
}

Bytes TiffBuilder::Build()
{
    auto value_size = [](const Entry& e) -> size_t {
        if (e.blob_value >= 0) return 0;  // the blob itself holds the value
        return (size_t)type_size(e.type) * e.count;
    };
    std::vector<uint32_t> ifd_pos(m_ifds.size());
    size_t pos = 8;
    for (size_t i = 0; i < m_ifds.size(); i++) {
        ifd_pos[i] = (uint32_t)pos;
        pos += 2 + 12 * m_ifds[i].entries.size() + 4;
        for (auto& kv : m_ifds[i].entries)
            if (value_size(kv.second) > 4) pos += (value_size(kv.second) + 1) & ~(size_t)1;
    }
    m_blobPos.assign(m_blobs.size(), 0);
    for (size_t b = 0; b < m_blobs.size(); b++) {
        m_blobPos[b] = (uint32_t)pos;
        pos += (m_blobs[b].size() + 1) & ~(size_t)1;
    }
    Bytes out(pos, 0);
    out[0] = out[1] = m_little ? 'I' : 'M';
    _Put(out, 2, m_magic, 2);
    _Put(out, 4, m_ifds.empty() ? 0 : ifd_pos[m_first], 4);
    for (size_t i = 0; i < m_ifds.size(); i++) {
        const Ifd& ifd = m_ifds[i];
        size_t at = ifd_pos[i];
        _Put(out, at, (uint32_t)ifd.entries.size(), 2);
        size_t extra = at + 2 + 12 * ifd.entries.size() + 4;
        _Put(out, extra - 4, ifd.next >= 0 ? ifd_pos[ifd.next] : 0, 4);
        at += 2;
        for (auto& kv : ifd.entries) {
            const Entry& e = kv.second;
            Bytes value = e.data;
            if (!e.ifd_refs.empty() || !e.blob_refs.empty()) {
                value.assign(4 * e.count, 0);
                for (size_t k = 0; k < e.ifd_refs.size(); k++) _Put(value, 4 * k, ifd_pos[e.ifd_refs[k]], 4);
                for (size_t k = 0; k < e.blob_refs.size(); k++)
                    _Put(value, 4 * k, m_blobPos[e.blob_refs[k]] + e.add, 4);
            }
            _Put(out, at, e.tag, 2);
            _Put(out, at + 2, e.type, 2);
            _Put(out, at + 4, e.count, 4);
            if (e.blob_value >= 0) {
                _Put(out, at + 8, m_blobPos[e.blob_value], 4);
            } else if (value.size() > 4) {
                _Put(out, at + 8, (uint32_t)extra, 4);
                memcpy(&out[extra], value.data(), value.size());
                extra += (value.size() + 1) & ~(size_t)1;
            } else if (!value.empty()) {
                memcpy(&out[at + 8], value.data(), value.size());
            }
            at += 12;
        }
    }
    for (size_t b = 0; b < m_blobs.size(); b++)
        if (!m_blobs[b].empty()) memcpy(&out[m_blobPos[b]], m_blobs[b].data(), m_blobs[b].size());
    return out;
}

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
    m_data.push_back(b);
    if (m_stuffing && b == 0xFF) m_data.push_back(0);
}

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

void BitWriter::Flush(bool ones)
{
    while (m_count) Put(ones ? 1 : 0, 1);
}

void BitWriter::Marker(unsigned code)
{
    Flush(true);
    m_data.push_back(0xFF);
    m_data.push_back((uint8_t)code);
}

HuffEncoder::HuffEncoder(const uint8_t* table)
{
    int total = 0;
    for (int i = 0; i < 16; i++) total += table[i];
    m_table.assign(table, table + 16 + total);
    uint32_t code = 0;
    int k = 16;
    for (int length = 1; length <= 16; length++) {
        for (int n = 0; n < table[length - 1]; n++, k++) {
            if (!m_codes.count(table[k])) m_codes[table[k]] = {code, length};
            code++;
        }
        code <<= 1;
    }
}

void HuffEncoder::Put(BitWriter& bw, int value) const
{
    auto it = m_codes.find(value);
    ASSERT_TRUE(it != m_codes.end()) << "no code for value " << value;
    bw.Put(it->second.first, it->second.second);
}

int DiffLength(int d)
{
    if (d == -32768) return 16;
    int a = d < 0 ? -d : d, n = 0;
    while (a) a >>= 1, n++;
    return n;
}

uint32_t DiffBits(int d, int length)
{
    return d >= 0 ? (uint32_t)d : (uint32_t)(d + (1 << length) - 1);
}

static void put_diff(BitWriter& bw, const HuffEncoder& huff, int d)
{
    const int length = DiffLength(d);
    huff.Put(bw, length);
    if (length && length < 16) bw.Put(DiffBits(d, length), length);
}

const uint8_t* DefaultJpegTable()
{
    static const uint8_t table[16 + 17] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0,  0,  0,  5,  0,  0,  0, 0,
                                           1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    return table;
}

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
    s.Put16((unsigned)(2 + tables * (1 + table.size()) + (o.extra_ac_table ? 1 + table.size() : 0)));
    for (int t = 0; t < tables; t++) s.Put8(t), s.PutBytes(table.data(), table.size());
    if (o.extra_ac_table) s.Put8(0x10), s.PutBytes(table.data(), table.size());
    if (o.restart_rows) s.Put16(0xFFDD), s.Put16(4), s.Put16(o.restart_rows * wide);
    s.Put16(0xFFDA);
    s.Put16(6 + 2 * clrs);
    s.Put8(clrs);
    for (int c = 0; c < clrs; c++) s.Put8(c + 1), s.Put8(tables > 1 ? c << 4 : 0);
    s.Put8(1), s.Put8(0), s.Put8(0);

    BitWriter bw(true);
    int vpred[4] = {0, 0, 0, 0};
    int marker = 0;
    for (int row = 0; row < high; row++) {
        const bool restart = o.restart_rows ? row % o.restart_rows == 0 : row == 0;
        if (restart) {
            if (row) bw.Marker(0xD0 + (marker++ & 7));
            for (int c = 0; c < 4; c++) vpred[c] = 1 << (o.bits - 1);
        }
        const uint16_t* line = &samples[(size_t)row * wide * clrs];
        for (int col = 0; col < wide; col++)
            for (int c = 0; c < clrs; c++) {
                const int value = line[col * clrs + c];
                const int pred = col ? line[(col - 1) * clrs + c] : vpred[c];
                if (!col) vpred[c] = value;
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
        s.Put32(records[i].length_field != 0xFFFFFFFF ? records[i].length_field : (uint32_t)records[i].data.size());
        s.Put32(offsets[i]);
    }
    s.Put32(table);
    return s.Data();
}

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
        for (int block = 0; block < raw_width / 8; block++) {
            int d[64];
            for (int i = 0; i < 64; i++) {
                if (counter++ % raw_width == 0) base[0] = base[1] = 512;
                const int sample = band[block * 64 + i];
                d[i] = sample - base[i & 1];
                base[i & 1] = sample;
            }
            const int dc = d[0] - carry;
            carry = d[0];
            int length = DiffLength(dc);
            first.Put(bw, length);
            if (length) bw.Put(DiffBits(dc, length), length);
            int i = 1;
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
    BitWriter bw(false);
    uint16_t vpred[4], hpred[2] = {0, 0};
    memcpy(vpred, vpred_in, sizeof vpred);
    for (int row = 0; row < height; row++)
        for (int col = 0; col < raw_width; col++) {
            const uint16_t value = raster[(size_t)row * raw_width + col];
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
std::string MakeTempDir()
{
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device()();
    for (;;) {
        const fs::path dir =
            fs::temp_directory_path() / ("rawtest-" + std::to_string(seed) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (fs::create_directory(dir, ec)) return dir.string();
    }
}

void WriteFile(const std::string& path, const Bytes& data)
{
    FILE* fp = fopen(path.c_str(), "wb");
    ASSERT_TRUE(fp) << path;
    if (!data.empty()) fwrite(data.data(), 1, data.size(), fp);
    fclose(fp);
}

Bytes Mutate(const Bytes& data, std::mt19937& rng)
{
    Bytes v = data;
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
    fs::resize_file(path, size);
}

TempFile::TempFile(const Bytes& data, const char* extension)
{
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
    input.Open(file.Path());
    raw.input_file = &input;
    raw.input_path = file.Path();
    raw.ff_stuffing = false;
}

FileInput::~FileInput()
{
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
    return raw.work_image[(size_t)row * raw.work_width + col][filter_color(row, col)];
}

const uint16_t* RawSession::Pixel(int row, int col) const
{
    return raw.work_image[(size_t)row * raw.work_width + col];
}

}  // namespace rawtest
