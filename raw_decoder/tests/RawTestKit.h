// RawTestKit.h - writers for small synthetic camera raw files (on the byte sink and TIFF builder of the test
// support): a bit writer, a canonical Huffman encoder, a lossless-JPEG encoder, a CIFF heap writer, the CRW
// and Nikon block encoders, temporary files, and a session that identifies and loads a file through the
// decoder's internal stages.
#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>
#include "RawDecoder.h"
#include "TestFolder.h"

namespace rawtest {

// A TIFF of one directory holding only the make (271) and model (272), as raw containers embed it.
Bytes MakeModelTiff(const std::string& make, const std::string& model, bool little = true);

// MSB-first bits. With stuffing, every 0xFF byte written is followed by 0x00 (JPEG entropy data).
class BitWriter
{
public:
    explicit BitWriter(bool stuffing = false) : m_stuffing(stuffing) {}
    void Put(uint32_t bits, int count);
    void Flush(bool ones = true);  // pads the last byte
    void Marker(unsigned code);    // flushes with ones, then FF code (a restart marker)
    Bytes& Data() { return m_data; }

private:
    void _Byte(uint8_t b);
    bool m_stuffing;
    uint32_t m_acc = 0;
    int m_count = 0;
    Bytes m_data;
};

// Canonical codes of a JPEG-style table (16 counts, then the values in code order).
class HuffEncoder
{
public:
    explicit HuffEncoder(const uint8_t* table);
    bool Has(int value) const { return m_codes.count(value) != 0; }
    void Put(BitWriter& bw, int value) const;  // fails the test when the value has no code
    Bytes Table() const { return m_table; }

private:
    std::map<int, std::pair<uint32_t, int>> m_codes;  // value -> (code, length)
    Bytes m_table;
};

// A difference d in the coding of the lossless JPEG, CRW and Nikon streams: its length and its bits.
int DiffLength(int d);
uint32_t DiffBits(int d, int length);

// A lossless JPEG (SOF3) of high lines of wide samples x clrs components, samples interleaved.
struct Lj92Options
{
    int bits = 12;
    int restart_rows = 0;  // a restart marker every n lines (0: none)
    bool extra_ac_table = false;
    int tables = 1;  // 1: every component uses table 0; clrs: one table per component
};
Bytes EncodeLosslessJpeg(const std::vector<uint16_t>& samples, int wide, int high, int clrs,
                         const Lj92Options& options = Lj92Options());
// The Huffman table the encoder uses (categories 0..16).
const uint8_t* DefaultJpegTable();

// A CIFF heap: records with their data, optional nested heaps. Offsets are relative to the heap start.
struct CiffRecord
{
    unsigned type;
    Bytes data;
    uint32_t length_field = 0xFFFFFFFF;  // the length to write (default: data size)
};
// prefix: bytes at the start of the heap (image data), before the record data.
Bytes BuildCiffHeap(const std::vector<CiffRecord>& records, const Bytes& prefix = Bytes());

// CRW Huffman data for a raster of raw_width x raw_height samples (table set 0..2), with FF stuffing.
Bytes EncodeCrw(const std::vector<uint16_t>& raster, int raw_width, int raw_height, int table_set);
// Nikon Huffman data (rows of raw_width curve indexes), with the initial predictors vpred[4].
Bytes EncodeNikon(const std::vector<uint16_t>& raster, int raw_width, int height, const uint16_t vpred[4]);

// A temporary file, removed when the object goes away.
class TempFile
{
public:
    explicit TempFile(const Bytes& data, const char* extension = ".raw");
    TempFile(const std::string& name_in_dir, const Bytes& data);  // a given name in a fresh folder
    ~TempFile();
    const char* Path() const { return m_path.c_str(); }
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_path, m_dir;
    bool m_ownDir = false;
};
void WriteFile(const std::string& path, const Bytes& data);
// A file of the given size whose content is zero (sparse where the file system allows).
void WriteZeroFile(const std::string& path, uint64_t size);

// A copy of data with one to eight bytes, drawn from rng, flipped in one bit, set to 0xFF or cleared.
Bytes Mutate(const Bytes& data, std::mt19937& rng);

// Resets the decoder's state and sets it as identification would for a mosaic (cfa non-zero) or a
// full-colour image, then allocates the work buffer; for unit tests of single stages.
void PrepareState(int raw_width, int raw_height, int width, int height, int top, int left, uint32_t cfa,
                  int colors = 3);
// Points the decoder's reads at a file for the life of the object.
struct FileInput
{
    TempFile file;
    RawInput input;
    explicit FileInput(const Bytes& data);
    ~FileInput();
};

// Identifies a file and, when asked, loads its raw data into the work buffer through the decoder's stages.
class RawSession
{
public:
    explicit RawSession(const char* path);
    ~RawSession();
    int Identify();  // identify_camera's result (0 = decodable)
    // Identify, allocate and run the loader; false when identification failed or the loader threw.
    bool Load();
    int Sample(int row, int col) const;  // the filter colour's channel of the work image
    const uint16_t* Pixel(int row, int col) const;
    int fatal_code = 0;

private:
    RawInput m_file;
    std::string m_path;
};

}  // namespace rawtest
