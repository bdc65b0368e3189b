// TbGifFile.cpp - CTbGifFile: the first image of a GIF file through giflib, over the logical screen filled
// with the background colour (transparent). Indices past the colour map give transparent pixels.
#include "TbGifFile.h"
#include <vector>
#include <gif_lib.h>

namespace {

// Closes giflib's file on every path out of the reader.
struct CGifCloser
{
    GifFileType* gif;
    ~CGifCloser()
    {
        int err = 0;
        if (gif) DGifCloseFile(gif, &err);
    }
};

DWORD _MapColor(const ColorMapObject* map, int index, DWORD alpha)
{
    if (!map || index < 0 || index >= map->ColorCount) return 0;
    const GifColorType& c = map->Colors[index];
    return (alpha << 24) | ((DWORD)c.Red << 16) | ((DWORD)c.Green << 8) | c.Blue;
}

// Creates the screen filled with the background (red, green, blue of the global map, alpha 0).
BOOL _CreateScreen(GifFileType* gif, CTbImage* image)
{
    DWORD background = _MapColor(gif->SColorMap, gif->SBackGroundColor, 0);
    return image->CreateFilled(gif->SWidth, gif->SHeight, 72.0, background, image->IsDIB());
}

// Reads records up to the first image and decodes it over the screen. 0 on any error. The frame is checked
// before the screen is made, so a broken file costs no screen-sized buffer.
BOOL _ReadFirstImage(GifFileType* gif, CTbImage* image)
{
    int transparent = -1;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return FALSE;
        if (type == TERMINATE_RECORD_TYPE) return _CreateScreen(gif, image);  // no image: the background alone
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) return FALSE;
            // Graphic control: flags, delay (2 bytes), transparent index.
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) transparent = (ext[1] & 1) ? ext[4] : -1;
            while (ext)
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) return FALSE;
            continue;
        }
        if (type == IMAGE_DESC_RECORD_TYPE) break;
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR) return FALSE;
    const GifImageDesc& desc = gif->Image;
    long long left = desc.Left, top = desc.Top, w = desc.Width, h = desc.Height;
    if (left < 0 || top < 0 || w < 0 || h < 0 || left + w > gif->SWidth || top + h > gif->SHeight) return FALSE;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !_CreateScreen(gif, image)) return FALSE;

    std::vector<GifPixelType> line((size_t)gif->SWidth);
    int width = image->GetWidth(), height = image->GetHeight();
    auto readRow = [&](int y) {
        if (DGifGetLine(gif, line.data(), (int)w) == GIF_ERROR) return false;
        DWORD* dst = (DWORD*)image->GetBits() + (size_t)(height - 1 - (top + y)) * width + left;
        for (int x = 0; x < (int)w; x++)
            dst[x] = line[x] == transparent ? _MapColor(map, line[x], 0) : _MapColor(map, line[x], 255);
        return true;
    };
    if (desc.Interlace) {
        static const int s_start[4] = {0, 4, 2, 1}, s_step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; pass++)
            for (int y = s_start[pass]; y < (int)h; y += s_step[pass])
                if (!readRow(y)) return FALSE;
    } else {
        for (int y = 0; y < (int)h; y++)
            if (!readRow(y)) return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL CTbGifFile::_LoadFile(const char* path, CTbImage* image, unsigned options)
{
    image->Free();
    if (!path) return FALSE;
    int err = 0;
    CGifCloser gif{DGifOpenFileName(path, &err)};
    if (!gif.gif || gif.gif->SWidth < 1 || gif.gif->SHeight < 1) return FALSE;
    if (_ReadFirstImage(gif.gif, image)) return TRUE;
    image->Free();
    return FALSE;
}

BOOL CTbGifFile::_SaveFile(const char* path, const CTbImage* image, unsigned options)
{
    return FALSE;
}
