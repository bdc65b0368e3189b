// TbPsdFile.cpp - CTbPsdFile: the merged image of a Photoshop file (8-bit RGB, raw or PackBits). The
// planes are decoded straight into the image; whatever a short or broken stream does not reach stays 0.
#include "TbPsdFile.h"
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Buffered big-endian reads from a file; past the end every byte reads as 0 and Eof() turns true.
class CPsdReader
{
public:
    explicit CPsdReader(FILE* f) : m_file(f), m_pos(0), m_len(0), m_eof(false) {}

    bool Eof() const { return m_eof; }
    int Byte()
    {
        if (m_pos == m_len && !_Fill()) return -1;
        return m_buf[m_pos++];
    }
    size_t Read(BYTE* dst, size_t n)
    {
        size_t done = 0;
        while (done < n) {
            if (m_pos == m_len && !_Fill()) break;
            size_t k = m_len - m_pos < n - done ? m_len - m_pos : n - done;
            memcpy(dst + done, m_buf + m_pos, k);
            m_pos += k;
            done += k;
        }
        return done;
    }
    DWORD Word()
    {
        BYTE b[2] = {};
        Read(b, 2);
        return (DWORD)(b[0] << 8 | b[1]);
    }
    DWORD Long()
    {
        BYTE b[4] = {};
        Read(b, 4);
        return (DWORD)b[0] << 24 | (DWORD)b[1] << 16 | (DWORD)b[2] << 8 | b[3];
    }
    // Skips n bytes; false when the file ends first.
    bool Skip(unsigned long long n)
    {
        size_t inBuf = m_len - m_pos;
        if (n <= inBuf) {
            m_pos += (size_t)n;
            return true;
        }
        n -= inBuf;
        m_pos = m_len = 0;
        long here = ftell(m_file);
        if (here < 0 || fseek(m_file, 0, SEEK_END) != 0) return false;
        long end = ftell(m_file);
        if (end < here || n > (unsigned long long)(end - here) || fseek(m_file, here + (long)n, SEEK_SET) != 0) {
            m_eof = true;
            return false;
        }
        return true;
    }

private:
    bool _Fill()
    {
        m_pos = 0;
        m_len = fread(m_buf, 1, sizeof(m_buf), m_file);
        m_eof = m_len == 0;
        return !m_eof;
    }

    FILE* m_file;
    BYTE m_buf[65536];
    size_t m_pos, m_len;
    bool m_eof;
};

// Where channel c of the file lands in a BGRA pixel: red, green, blue, then alpha.
const int s_channelByte[4] = {2, 1, 0, 3};

// One plane into byte `channel` of every pixel of the top-down picture, whose row y is buffer row h-1-y.
class CPlaneWriter
{
public:
    CPlaneWriter(BYTE* bits, int width, int height, int channel)
        : m_bits(bits), m_width(width), m_height(height), m_x(0), m_y(0)
    {
        m_offset = s_channelByte[channel];
        m_dst = _RowStart();
    }
    bool Done() const { return m_y >= m_height; }
    void Put(BYTE v)
    {
        *m_dst = v;
        m_dst += 4;
        if (++m_x == m_width) {
            m_x = 0;
            m_y++;
            m_dst = _RowStart();
        }
    }

private:
    BYTE* _RowStart() const
    {
        return m_y < m_height ? m_bits + (size_t)(m_height - 1 - m_y) * m_width * 4 + m_offset : nullptr;
    }

    BYTE* m_bits;
    int m_width, m_height, m_x, m_y, m_offset;
    BYTE* m_dst;
};

// The used planes: channels 0 to 2, and channel 3 as alpha when the file has one.
void _ReadPsdChannels(CPsdReader& in, int width, int height, BYTE* bits, int channels, int compression)
{
    int used = channels >= 4 ? 4 : 3;
    for (int c = 0; c < used && !in.Eof(); c++) {
        CPlaneWriter plane(bits, width, height, c);
        if (compression == 0) {
            // In pieces of a fixed size: a row can be far longer than any buffer worth allocating.
            BYTE piece[4096];
            for (size_t left = (size_t)width * height; left > 0;) {
                size_t want = left < sizeof(piece) ? left : sizeof(piece);
                size_t got = in.Read(piece, want);
                for (size_t i = 0; i < got; i++) plane.Put(piece[i]);
                if (got < want) return;
                left -= got;
            }
            continue;
        }
        // PackBits: n < 128 copies n + 1 bytes, n > 128 repeats the next byte 257 - n times, 128 is skipped.
        while (!plane.Done()) {
            int n = in.Byte();
            if (n < 0) return;
            if (n < 128) {
                for (int i = 0; i <= n && !plane.Done(); i++) {
                    int v = in.Byte();
                    if (v < 0) return;
                    plane.Put((BYTE)v);
                }
            } else if (n > 128) {
                int v = in.Byte();
                if (v < 0) return;
                for (int i = 0; i < 257 - n && !plane.Done(); i++) plane.Put((BYTE)v);
            }
        }
    }
}

}  // namespace

BOOL CTbPsdFile::_LoadFile(const char* path, CTbImage* image, unsigned options)
{
    image->Free();
    if (!path) return FALSE;
    FILE* f = fopen(path, "rb");
    if (!f) return FALSE;
    std::unique_ptr<CPsdReader> in(new (std::nothrow) CPsdReader(f));
    if (!in) {
        fclose(f);
        return FALSE;
    }
    BYTE sig[4] = {};
    in->Read(sig, 4);
    BOOL ok = memcmp(sig, "8BPS", 4) == 0 && in->Word() == 1 && in->Skip(6);
    int channels = 0, height = 0, width = 0, compression = -1;
    if (ok) {
        channels = (int)in->Word();
        height = (int)in->Long();
        width = (int)in->Long();
        int depth = (int)in->Word(), mode = (int)in->Word();
        // Fewer than three channels would leave colour planes unread: only RGB documents are taken.
        ok = channels >= 3 && channels <= 24 && depth == 8 && mode == 3 && width >= 1 && height >= 1 &&
             (unsigned long long)width * height * 4 <= TB_MAX_IMAGE_BYTES;
    }
    for (int section = 0; ok && section < 3; section++) ok = in->Skip(in->Long()) && !in->Eof();
    if (ok) {
        compression = (int)in->Word();
        ok = (compression == 0 || compression == 1) && !in->Eof();
    }
    // The row byte counts of a PackBits image come first and are not needed; a file too short to hold
    // them does not describe its size truly, so nothing is allocated for it.
    if (ok && compression == 1) ok = in->Skip((unsigned long long)channels * height * 2);
    if (ok) ok = image->CreateFilled(width, height, 72.0, channels >= 4 ? 0u : 0xFF000000u, image->IsDIB());
    if (ok) _ReadPsdChannels(*in, width, height, image->GetBits(), channels, compression);
    fclose(f);
    return ok;
}

BOOL CTbPsdFile::Load(const char* path, unsigned options)
{
    Clear();
    if (!path || !_LoadFile(path, &m_image, options)) return FALSE;
    m_bEmpty = 0;
    _KeepPath(path);
    return TRUE;
}

BOOL CTbPsdFile::_SaveFile(const char* path, const CTbImage* image, unsigned options)
{
    return FALSE;
}
