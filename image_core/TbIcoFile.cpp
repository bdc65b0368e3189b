// TbIcoFile.cpp - CTbIcoFile: reading one icon of a Windows icon file. The directory, the entry's data
// and the bitmaps inside it are all checked against the file before they are read.
#include "TbIcoFile.h"
#include <cstdio>
#include <new>
#include <vector>
#include "TbBmpFile.h"

namespace {

WORD _Le16(const BYTE* p)
{
    return (WORD)(p[0] | (p[1] << 8));
}

DWORD _Le32(const BYTE* p)
{
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}

// The icon data of one entry, read whole; empty when the entry does not lie inside the file.
std::vector<BYTE> _ReadEntryData(FILE* f, const stuTbIconDirEntry& entry)
{
    std::vector<BYTE> data;
    if (fseek(f, 0, SEEK_END) != 0) return data;
    long length = ftell(f);
    if (length < 0 || entry.bytesInRes < 40 || entry.imageOffset > (unsigned long)length ||
        entry.bytesInRes > (unsigned long)length - entry.imageOffset ||
        fseek(f, (long)entry.imageOffset, SEEK_SET) != 0)
        return data;
    try {
        data.resize(entry.bytesInRes);
    } catch (const std::bad_alloc&) {  // a failed load, not an exception
        return data;
    }
    if (fread(data.data(), 1, data.size(), f) != data.size()) data.clear();
    return data;
}

}  // namespace

BOOL CTbIcoFile::_DecodeIcon(CTbImage* image, const stuTbIconDirEntry& entry, const BYTE* data, size_t size)
{
    image->Free();
    stuTbDibLayout layout;
    if (!CTbBmpFile::_ParseDib(data, size, 0, TRUE, &layout)) return FALSE;
    // The 1-bit AND mask follows the colour bitmap, rows padded to 4 bytes like it.
    size_t maskStride = CTbBmpFile::_RowStride(1, layout.width, TRUE);
    size_t maskOffset = layout.pixelOffset + layout.stride * layout.height;
    if (maskOffset > size || (size - maskOffset) / maskStride < (size_t)layout.height) return FALSE;
    if (!image->CreateEmpty(layout.width, layout.height, 72.0, image->IsDIB())) return FALSE;
    CTbBmpFile::_DecodeRows(layout, data, image);

    const BYTE* mask = data + maskOffset;
    for (int i = 0; i < layout.height; i++, mask += maskStride) {
        int row = layout.topDown ? layout.height - 1 - i : i;
        BYTE* dst = image->GetBits() + (size_t)row * layout.width * 4;
        for (int x = 0; x < layout.width; x++)
            if ((mask[x >> 3] >> (7 - (x & 7))) & 1) dst[4 * x + 3] = 0;
    }
    return TRUE;
}

BOOL CTbIcoFile::_LoadFile(const char* path, CTbImage* image, unsigned options)
{
    image->Free();
    if (!path) return FALSE;
    FILE* f = fopen(path, "rb");
    if (!f) return FALSE;
    BOOL ok = FALSE;
    BYTE dir[6];
    if (fread(dir, 1, 6, f) == 6 && _Le16(dir) == 0 && _Le16(dir + 2) == 1 && _Le16(dir + 4) != 0) {
        unsigned count = _Le16(dir + 4);
        std::vector<BYTE> entries((size_t)count * 16);
        if (fread(entries.data(), 1, entries.size(), f) == entries.size() && options < count) {
            const BYTE* e = entries.data() + (size_t)options * 16;
            stuTbIconDirEntry entry = {e[0], e[1], e[2], e[3], _Le16(e + 4), _Le16(e + 6), _Le32(e + 8), _Le32(e + 12)};
            std::vector<BYTE> data = _ReadEntryData(f, entry);
            ok = !data.empty() && _DecodeIcon(image, entry, data.data(), data.size());
        }
    }
    fclose(f);
    return ok;
}

BOOL CTbIcoFile::_SaveFile(const char* path, const CTbImage* image, unsigned options)
{
    return FALSE;
}
