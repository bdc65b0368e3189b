// TbGifFile.cpp - GIF files through giflib: CTbGifFile reads the first image over the logical screen filled
// with the background colour (transparent); LoadGifFrames reads every image as a frame of its own. Indices
// past the colour map give transparent pixels.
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

// What the last graphic control extension says about the images that follow it.
struct stuGifControl
{
    int transparent = -1;
    int delay = 0;  // hundredths of a second
    int disposal = 0;
};

// Every frame together may hold no more pixel bytes than one image may.
const unsigned long long kMaxFrameBytes = TB_MAX_IMAGE_BYTES;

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

// Reads records up to the next image descriptor, which it reads too: 1 an image follows, 0 the file ended,
// -1 a read error. Graphic control extensions update `control`; other extensions are skipped.
int _NextImage(GifFileType* gif, stuGifControl& control)
{
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return -1;
        if (type == TERMINATE_RECORD_TYPE) return 0;
        if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) == GIF_ERROR ? -1 : 1;
        if (type != EXTENSION_RECORD_TYPE) continue;
        int code = 0;
        GifByteType* ext = nullptr;
        if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) return -1;
        // Graphic control: size, flags, delay (2 bytes, little-endian), transparent index.
        if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
            control.transparent = (ext[1] & 1) ? ext[4] : -1;
            control.delay = ext[2] | (ext[3] << 8);
            control.disposal = (ext[1] >> 2) & 7;
        }
        while (ext)
            if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) return -1;
    }
}

// The image just described lies on the logical screen.
bool _ImageOnScreen(const GifFileType* gif)
{
    const GifImageDesc& desc = gif->Image;
    long long left = desc.Left, top = desc.Top, w = desc.Width, h = desc.Height;
    return left >= 0 && top >= 0 && w >= 0 && h >= 0 && left + w <= gif->SWidth && top + h <= gif->SHeight;
}

// Decodes the image just described into `image` at (left, top), which the caller made large enough. The rows
// use the image's colour map or the global one; interlaced images come in four passes.
BOOL _ReadImageRows(GifFileType* gif, int transparent, CTbImage& image, int left, int top)
{
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map) return FALSE;
    const int w = desc.Width, h = desc.Height, width = image.GetWidth(), height = image.GetHeight();
    std::vector<GifPixelType> line((size_t)w);
    auto readRow = [&](int y) {
        if (DGifGetLine(gif, line.data(), w) == GIF_ERROR) return false;
        DWORD* dst = (DWORD*)image.GetBits() + (size_t)(height - 1 - (top + y)) * width + left;
        for (int x = 0; x < w; x++)
            dst[x] = line[x] == transparent ? _MapColor(map, line[x], 0) : _MapColor(map, line[x], 255);
        return true;
    };
    if (desc.Interlace) {
        static const int s_start[4] = {0, 4, 2, 1}, s_step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; pass++)
            for (int y = s_start[pass]; y < h; y += s_step[pass])
                if (!readRow(y)) return FALSE;
    } else {
        for (int y = 0; y < h; y++)
            if (!readRow(y)) return FALSE;
    }
    return TRUE;
}

// The first image over the screen; a file without images is the background alone. 0 on any error. The
// image is checked before the screen is made, so a broken file costs no screen-sized buffer.
BOOL _ReadFirstImage(GifFileType* gif, CTbImage* image)
{
    stuGifControl control;
    const int next = _NextImage(gif, control);
    if (next < 0) return FALSE;
    if (next == 0) return _CreateScreen(gif, image);
    if (!_ImageOnScreen(gif) || !_CreateScreen(gif, image)) return FALSE;
    return _ReadImageRows(gif, control.transparent, *image, gif->Image.Left, gif->Image.Top);
}

// Every image as a frame of its own size. 0 on any error.
BOOL _ReadFrames(GifFileType* gif, std::vector<CTbGifFrame>& frames)
{
    stuGifControl control;
    unsigned long long bytes = 0;
    for (;;) {
        const int next = _NextImage(gif, control);
        if (next <= 0) return next == 0;
        if (!_ImageOnScreen(gif)) return FALSE;
        const GifImageDesc& desc = gif->Image;
        bytes += (unsigned long long)desc.Width * (unsigned long long)desc.Height * 4;
        if (bytes > kMaxFrameBytes) return FALSE;
        CTbGifFrame frame;
        frame.m_nLeft = desc.Left;
        frame.m_nTop = desc.Top;
        frame.m_nRight = desc.Left + desc.Width;
        frame.m_nBottom = desc.Top + desc.Height;
        frame.m_nDelay = control.delay;
        frame.m_nDisposal = control.disposal;
        // Heap storage: a frame is only ever composed into another image, and a long animation must not use
        // up the process's GDI objects.
        if (!frame.m_image.CreateFilled(desc.Width, desc.Height, 72.0, 0, FALSE)) return FALSE;
        if (!_ReadImageRows(gif, control.transparent, frame.m_image, 0, 0)) return FALSE;
        frames.push_back(frame);
    }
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

int LoadGifFrames(const char* path, int& width, int& height, std::vector<CTbGifFrame>& frames, COLORREF& background)
{
    frames.clear();
    if (!path) return 0;
    int err = 0;
    CGifCloser gif{DGifOpenFileName(path, &err)};
    if (!gif.gif || gif.gif->SWidth < 1 || gif.gif->SHeight < 1) return 0;
    width = gif.gif->SWidth;
    height = gif.gif->SHeight;
    // The screen's background as a COLORREF (red in the low byte).
    const DWORD argb = _MapColor(gif.gif->SColorMap, gif.gif->SBackGroundColor, 0);
    background = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    if (_ReadFrames(gif.gif, frames)) return (int)frames.size();
    frames.clear();
    return 0;
}
