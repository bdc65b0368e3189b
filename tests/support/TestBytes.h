// TestBytes.h - the tests' byte builders: appenders in either byte order, a byte sink that also patches
// values in place, and a TIFF builder of directories, sub-directories and data blobs whose offsets are
// resolved when it is built.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

typedef std::vector<uint8_t> Bytes;

// The parts one after the other.
Bytes Cat(std::initializer_list<Bytes> parts);

// A UTF-8 text in UTF-16 (unit 2) or UTF-32 (unit 4), in either byte order, with a byte-order mark or without.
std::string Utf8As(const std::string& utf8, int unit, bool bigEndian, bool mark);

// Little- and big-endian appenders.
void PutLe16(Bytes& b, unsigned v);
void PutLe32(Bytes& b, uint32_t v);
void PutBe16(Bytes& b, unsigned v);
void PutBe32(Bytes& b, uint32_t v);

// Appends numbers in one byte order; patches values in place.
class ByteSink
{
public:
    explicit ByteSink(bool little = true) : m_little(little) {}
    void Put8(unsigned v) { m_data.push_back((uint8_t)v); }
    void Put16(unsigned v);
    void Put32(uint32_t v);
    void PutBytes(const void* p, size_t n);
    void PutText(const char* s, bool terminate = true);
    void Pad(size_t n, uint8_t fill = 0) { m_data.insert(m_data.end(), n, fill); }
    void PadTo(size_t size, uint8_t fill = 0)
    {
        if (m_data.size() < size) Pad(size - m_data.size(), fill);
    }
    void Patch16(size_t at, unsigned v);
    void Patch32(size_t at, uint32_t v);
    size_t Size() const { return m_data.size(); }
    Bytes& Data() { return m_data; }
    bool Little() const { return m_little; }

private:
    bool m_little;
    Bytes m_data;
};

// A TIFF file built from directories, their entries and data blobs; offsets are resolved when built.
class TiffBuilder
{
public:
    explicit TiffBuilder(bool little = true, unsigned magic = 42) : m_little(little), m_magic(magic) {}
    int AddIfd();
    int AddBlob(const Bytes& data);  // raw data, maker notes...; placed after all directories

    void Short(int ifd, unsigned tag, std::vector<unsigned> values);
    void Long(int ifd, unsigned tag, std::vector<uint32_t> values);
    void Rational(int ifd, unsigned tag, std::vector<std::pair<int32_t, int32_t>> values, bool is_signed = false);
    void Ascii(int ifd, unsigned tag, const std::string& text);
    void Raw(int ifd, unsigned tag, unsigned type, uint32_t count, const Bytes& data);
    // LONG entries holding the offsets of directories (SubIFDs 330, Exif 34665) or of blobs (+ an offset).
    void IfdOffsets(int ifd, unsigned tag, std::vector<int> ifds);
    void BlobOffsets(int ifd, unsigned tag, std::vector<int> blobs, uint32_t add = 0);
    // A blob as the value of the entry: UNDEFINED bytes (maker notes) by default, or count values of type.
    void BlobValue(int ifd, unsigned tag, int blob, unsigned type = 7, uint32_t count = 0);
    void Next(int ifd, int next) { m_ifds[ifd].next = next; }
    void SetFirst(int ifd) { m_first = ifd; }

    Bytes Build();
    uint32_t BlobOffset(int blob) const { return m_blobPos.at(blob); }  // valid after Build

private:
    struct Entry
    {
        unsigned tag, type;
        uint32_t count;
        Bytes data;
        std::vector<int> ifd_refs, blob_refs;
        uint32_t add = 0;
        int blob_value = -1;
    };
    struct Ifd
    {
        std::map<unsigned, Entry> entries;
        int next = -1;
    };
    void _Put(Bytes& out, size_t at, uint32_t v, int size) const;
    bool m_little;
    unsigned m_magic;
    int m_first = 0;
    std::vector<Ifd> m_ifds;
    std::vector<Bytes> m_blobs;
    std::vector<uint32_t> m_blobPos;
};
