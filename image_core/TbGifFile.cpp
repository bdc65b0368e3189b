// TbGifFile.cpp - GIF files through giflib: CTbGifFile reads the first image over the logical screen filled
// with the background colour (transparent); LoadGifFrames reads every image as a frame of its own. Images are
// cut to the screen; indices past the colour map give transparent pixels.
#include "TbGifFile.h"
#include <algorithm>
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

// The part of the image just described that shows on the logical screen: its columns x0..x1 and rows y0..y1
// (ends excluded), which land on the screen at (left + x, top + y). Browsers show a frame that reaches past
// the screen cut at its edges, and so do we. Worked out in 64 bits, as the values come from the file.
struct stuGifClip
{
    int left = 0, top = 0;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool IsEmpty() const { return x0 >= x1 || y0 >= y1; }
    int Width() const { return IsEmpty() ? 0 : x1 - x0; }
    int Height() const { return IsEmpty() ? 0 : y1 - y0; }
};

stuGifClip _ClipToScreen(const GifFileType* gif)
{
    const GifImageDesc& desc = gif->Image;
    const long long left = desc.Left, top = desc.Top;
    const long long w = std::max<long long>(desc.Width, 0), h = std::max<long long>(desc.Height, 0);
    auto span = [](long long origin, long long size, long long screen, int& from, int& to) {
        from = (int)std::min(std::max(-origin, 0LL), size);
        to = (int)std::max(std::min(screen - origin, size), (long long)from);
    };
    stuGifClip clip;
    clip.left = desc.Left;
    clip.top = desc.Top;
    span(left, w, gif->SWidth, clip.x0, clip.x1);
    span(top, h, gif->SHeight, clip.y0, clip.y1);
    return clip;
}

// Passes over the rest of the compressed data of the image just described: all of it for an image that shows
// nothing, what follows its last shown row for one that is cut.
BOOL _SkipImageData(GifFileType* gif)
{
    GifByteType* block = nullptr;
    do
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return FALSE;
    while (block);
    return TRUE;
}

// Decodes the image just described; the pixels of its shown part go into `image` at (originX + x,
// originY + y) counted from the top, which the caller made large enough. The rows are decoded up to the last
// shown one, since each follows the one before in the compressed data. The rows use the image's colour map
// or the global one; interlaced images come in four passes. With endsEarly given, a file that ends inside the
// image's data keeps the shown rows read before its end and says so (*endsEarly true): an image stored in
// order keeps its top rows, an interlaced one, whose passes each cover the whole image, only all of them. Any
// other error, or an end before the first shown row, fails.
BOOL _ReadImageRows(GifFileType* gif, int transparent, const stuGifClip& clip, CTbImage& image, int originX,
                    int originY, bool* endsEarly = nullptr)
{
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map) return FALSE;
    const int w = desc.Width, h = desc.Height, width = image.GetWidth(), height = image.GetHeight();
    std::vector<GifPixelType> line((size_t)w);
    int rowsLeft = clip.Height();
    auto readRow = [&](int y) {
        if (DGifGetLine(gif, line.data(), w) == GIF_ERROR) return false;
        if (y < clip.y0 || y >= clip.y1) return true;
        DWORD* dst = (DWORD*)image.GetBits() + (size_t)(height - 1 - (originY + y)) * width + (originX + clip.x0);
        for (int x = clip.x0; x < clip.x1; x++, dst++)
            *dst = line[x] == transparent ? _MapColor(map, line[x], 0) : _MapColor(map, line[x], 255);
        rowsLeft--;
        return true;
    };
    auto keepWhatWasRead = [&]() {
        if (!endsEarly || gif->Error != D_GIF_ERR_READ_FAILED || rowsLeft == clip.Height() ||
            (desc.Interlace && rowsLeft > 0))
            return FALSE;
        *endsEarly = true;
        return TRUE;
    };
    static const int s_start[4] = {0, 4, 2, 1}, s_step[4] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; pass++)
        for (int y = desc.Interlace ? s_start[pass] : 0; y < h; y += desc.Interlace ? s_step[pass] : 1) {
            if (rowsLeft == 0) return _SkipImageData(gif) || keepWhatWasRead();
            if (!readRow(y)) return keepWhatWasRead();
        }
    return TRUE;
}

// The first image over the screen; a file without images, or whose first image lies off the screen, is the
// background alone. 0 on any error but a file that ends after rows that show (*endsEarly). The image is checked
// before the screen is made, so a broken file costs no screen-sized buffer.
BOOL _ReadFirstImage(GifFileType* gif, CTbImage* image, bool* endsEarly)
{
    stuGifControl control;
    const int next = _NextImage(gif, control);
    if (next < 0) return FALSE;
    if (next == 0) return _CreateScreen(gif, image);
    const stuGifClip clip = _ClipToScreen(gif);
    if (clip.IsEmpty()) return _SkipImageData(gif) && _CreateScreen(gif, image);
    if (!_CreateScreen(gif, image)) return FALSE;
    return _ReadImageRows(gif, control.transparent, clip, *image, clip.left, clip.top, endsEarly);
}

// Every image as a frame holding the part of it that shows on the screen; an image off the screen is a frame
// with an empty picture, which keeps its delay and disposal. 0 on any error.
BOOL _ReadFrames(GifFileType* gif, std::vector<CTbGifFrame>& frames)
{
    stuGifControl control;
    unsigned long long bytes = 0;
    for (;;) {
        const int next = _NextImage(gif, control);
        if (next <= 0) return next == 0;
        const stuGifClip clip = _ClipToScreen(gif);
        const int w = clip.Width(), h = clip.Height();
        bytes += (unsigned long long)w * (unsigned long long)h * 4;
        if (bytes > kMaxFrameBytes) return FALSE;
        CTbGifFrame frame;
        // The shown rectangle; an empty one sits where the image starts, kept on the screen.
        frame.m_nLeft = (int)std::min<long long>((long long)clip.left + clip.x0, gif->SWidth);
        frame.m_nTop = (int)std::min<long long>((long long)clip.top + clip.y0, gif->SHeight);
        frame.m_nRight = frame.m_nLeft + w;
        frame.m_nBottom = frame.m_nTop + h;
        frame.m_nDelay = control.delay;
        frame.m_nDisposal = control.disposal;
        if (clip.IsEmpty()) {
            if (!_SkipImageData(gif)) return FALSE;
        } else {
            // Heap storage: a frame is only ever composed into another image, and a long animation must not
            // use up the process's GDI objects.
            if (!frame.m_image.CreateFilled(w, h, 72.0, 0, FALSE)) return FALSE;
            if (!_ReadImageRows(gif, control.transparent, clip, frame.m_image, -clip.x0, -clip.y0)) return FALSE;
        }
        frames.push_back(frame);
    }
}

}  // namespace

BOOL CTbGifFile::_LoadFile(const char* path, CTbImage* image, unsigned options)
{
    image->Free();
    m_bEndsEarly = 0;
    if (!path) return FALSE;
    int err = 0;
    CGifCloser gif{DGifOpenFileName(path, &err)};
    if (!gif.gif || gif.gif->SWidth < 1 || gif.gif->SHeight < 1) return FALSE;
    bool endsEarly = false;
    if (_ReadFirstImage(gif.gif, image, &endsEarly)) {
        m_bEndsEarly = endsEarly ? 1 : 0;
        return TRUE;
    }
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
