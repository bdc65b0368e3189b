// ExifMemStream.h - CExifMemStream: an input stream over bytes held in memory, without copying them, so that
// the containers read a file in memory exactly as they read one from disk.
#pragma once
#include "TbPlatform.h"
#include <istream>
#include <streambuf>

namespace Tembra {

class CExifMemStreamBuf : public std::streambuf
{
public:
    CExifMemStreamBuf(const BYTE* data, size_t size)
    {
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
        setg(begin, begin, begin + size);
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override
    {
        if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
        off_type base = dir == std::ios_base::beg   ? 0
                        : dir == std::ios_base::cur ? gptr() - eback()
                                                    : egptr() - eback();
        off_type target = base + offset;
        if (target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
        setg(eback(), eback() + target, egptr());
        return pos_type(target);
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }
};

class CExifMemStream : public std::istream
{
public:
    CExifMemStream(const BYTE* data, size_t size) : std::istream(nullptr), m_buffer(data, size) { rdbuf(&m_buffer); }

private:
    CExifMemStreamBuf m_buffer;
};

}  // namespace Tembra
