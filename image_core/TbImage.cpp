// TbImage.cpp - CTbImage: the object itself: defaults, creation and release, storage mode, pixel access,
// resolution, exchange of contents, and the attributes that compositing reads.
#include "TbImage.h"
#include "TbPixelStore.h"
#include <cstring>
#include <utility>

namespace {

// The resolution that the constructor and Free give every image, and that the header's
// pixels-per-metre fields are derived from.
const double kDefaultDpi = 72.0;

// Pixels per metre as the header stores them: dpi x 100 x (1 / 2.54), truncated toward zero.
LONG PixelsPerMetre(double dpi)
{
    // Worked example: 72 dpi gives 72 x 100 x 0.3937... = 2834.6..., stored as 2834.
    double ppm = dpi * 100 * 0.39370078740157477;
    // Out-of-range doubles are clamped before the cast, because converting them to LONG is
    // undefined. NaN fails this test and is turned into 0 on the next line.
    if (!(ppm > -2147483648.0))  // also catches NaN
        return ppm != ppm ? 0 : (LONG)-2147483647 - 1;
    if (ppm >= 2147483647.0) return 2147483647;
    return (LONG)ppm;
}

}  // namespace

// A new image is empty and stored as a DIB section, with a clip of zero size and the opaque blend
// mode. Its colour key spans every value at opacity 100, which the compositing code treats as "no
// key".
CTbImage::CTbImage()
    : m_nWidth(0), m_nHeight(0), m_dDpi(kDefaultDpi), m_pBits(nullptr), m_hBitmap(nullptr), m_bDIB(TRUE),
      m_pScratch(nullptr), m_argbBkColor(0), m_nOpacity(100), m_argbKeyLow(0), m_argbKeyHigh(0xFFFFFFFF),
      m_nKeyOpacity(100), m_rcClip{0, 0, 0, 0}, m_nBlendMode(TB_BLEND_OPAQUE), m_bih{}
{
    m_bih.biSize = sizeof(BITMAPINFOHEADER);
    m_bih.biPlanes = 1;
    m_bih.biBitCount = 32;
    m_bih.biCompression = BI_RGB;
    m_bih.biXPelsPerMeter = m_bih.biYPelsPerMeter = PixelsPerMetre(kDefaultDpi);
}

// Delegates to the default constructor first, so a failed Create still leaves a valid empty image.
// Attributes are copied only when the pixels were.
CTbImage::CTbImage(const CTbImage& other) : CTbImage()
{
    if (!other.IsEmpty() && Create(other.m_nWidth, other.m_nHeight, other.m_dDpi, other.m_pBits, other.m_bDIB))
        _CopyAttributes(other);
}

CTbImage& CTbImage::operator=(const CTbImage& other)
{
    // Without this early return, Free would release the very buffer that Create then reads from.
    if (this == &other) return *this;
    // Freeing comes before creating, so a failed or empty copy leaves this image empty, not as it
    // was.
    Free();
    if (!other.IsEmpty() && Create(other.m_nWidth, other.m_nHeight, other.m_dDpi, other.m_pBits, other.m_bDIB))
        _CopyAttributes(other);
    return *this;
}

CTbImage::~CTbImage()
{
    Free();
}

// The attributes a copy takes over besides the pixels (never the scratch image).
void CTbImage::_CopyAttributes(const CTbImage& other)
{
    m_argbBkColor = other.m_argbBkColor;
    m_nOpacity = other.m_nOpacity;
    m_argbKeyLow = other.m_argbKeyLow;
    m_argbKeyHigh = other.m_argbKeyHigh;
    m_nKeyOpacity = other.m_nKeyOpacity;
    m_nBlendMode = other.m_nBlendMode;
    m_rcClip = other.m_rcClip;
}

// Allocates a buffer for a width x height image in the given storage mode, without touching this image.
// Sizes are checked in 64 bits against the cap first, so no later product can overflow.
BOOL CTbImage::_Allocate(int width, int height, double dpi, BOOL dib, DWORD*& bits, HBITMAP& bitmap) const
{
    // Both outputs are cleared first, so every failure path hands back null.
    bits = nullptr;
    bitmap = nullptr;
    if (width < 1 || height < 1) return FALSE;
    // Worked example: 65536 x 8192 x 4 = 2^31, one more than the cap, so it is refused. Two int
    // factors times 4 always fit in 64 bits.
    if ((unsigned long long)width * (unsigned long long)height * 4 > TB_MAX_IMAGE_BYTES) return FALSE;
    // A local copy keeps the member header untouched (the method is const). It also carries the
    // bit count and compression into the allocation.
    BITMAPINFOHEADER header = m_bih;
    header.biWidth = width;
    header.biHeight = height;
    header.biXPelsPerMeter = header.biYPelsPerMeter = PixelsPerMetre(dpi);
    bits = TbAllocPixels(header, dib, &bitmap);
    return bits != nullptr;
}

void CTbImage::_Release(DWORD* bits, HBITMAP bitmap)
{
    if (bits || bitmap) TbFreePixels(bits, bitmap);
}

// Puts a new buffer in place of the old one (which is released) and reshapes the image around it.
void CTbImage::_Install(int width, int height, DWORD* bits, HBITMAP bitmap)
{
    // Whatever buffer is still installed is released here. A caller that wants to keep the old
    // buffer must detach it first, as CreateReusing does.
    _Release(m_pBits, m_hBitmap);
    m_pBits = bits;
    m_hBitmap = bitmap;
    m_nWidth = width;
    m_nHeight = height;
    m_bih.biWidth = width;
    m_bih.biHeight = height;
    // Any clip set earlier is replaced by the whole new image.
    _ResetClip();
}

void CTbImage::_ResetClip()
{
    m_rcClip = RECT{0, 0, m_nWidth, m_nHeight};
}

void CTbImage::Free()
{
    _Release(m_pBits, m_hBitmap);
    // The scratch image is owned by this object and goes with the pixels.
    delete m_pScratch;
    BOOL dib = m_bDIB;
    m_nWidth = m_nHeight = 0;
    m_dDpi = kDefaultDpi;
    m_pBits = nullptr;
    m_hBitmap = nullptr;
    m_pScratch = nullptr;
    m_argbBkColor = 0;
    m_nOpacity = 100;
    m_argbKeyLow = 0;
    m_argbKeyHigh = 0xFFFFFFFF;
    m_nKeyOpacity = 100;
    m_rcClip = RECT{0, 0, 0, 0};
    m_nBlendMode = TB_BLEND_OPAQUE;
    m_bih.biWidth = m_bih.biHeight = 0;
    m_bih.biXPelsPerMeter = m_bih.biYPelsPerMeter = PixelsPerMetre(kDefaultDpi);
    m_bDIB = dib;
}

BOOL CTbImage::CreateEmpty(int width, int height, double dpi, BOOL dib)
{
    // Rejects zero, negative and NaN resolutions. The allocation comes before Free, so a failure
    // of either step leaves the image unchanged.
    if (!(dpi > 0)) return FALSE;
    // Any nonzero value is normalised to TRUE, so the equality tests in SetDIB and CreateReusing
    // hold.
    dib = dib ? TRUE : FALSE;
    DWORD* bits;
    HBITMAP bitmap;
    if (!_Allocate(width, height, dpi, dib, bits, bitmap)) return FALSE;
    Free();
    m_bDIB = dib;
    // The resolution is set after Free, because Free resets it to 72.
    SetResolution(dpi);
    _Install(width, height, bits, bitmap);
    return TRUE;
}

BOOL CTbImage::CreateReusing(int width, int height, double dpi, BOOL dib)
{
    dib = dib ? TRUE : FALSE;
    // Any mismatch, including an invalid dpi that CreateEmpty then refuses, goes the allocating
    // way.
    if (IsEmpty() || width != m_nWidth || height != m_nHeight || dib != m_bDIB || !(dpi > 0))
        return CreateEmpty(width, height, dpi, dib);
    // Free resets every attribute; the buffer is taken out first so that it survives.
    DWORD* bits = m_pBits;
    HBITMAP bitmap = m_hBitmap;
    m_pBits = nullptr;
    m_hBitmap = nullptr;
    // The pointers are null at this point, so Free and the later _Install release nothing.
    Free();
    SetResolution(dpi);
    _Install(width, height, bits, bitmap);
    return TRUE;
}

BOOL CTbImage::Create(int width, int height, double dpi, const DWORD* pixels, BOOL dib)
{
    // The source may be this image's own buffer: keep it alive until it has been copied.
    if (pixels && m_pBits && pixels >= m_pBits && pixels < m_pBits + (size_t)m_nWidth * (size_t)m_nHeight) {
        CTbImage fresh;
        if (!fresh.Create(width, height, dpi, pixels, dib)) return FALSE;
        Swap(fresh);
        return TRUE;
    }
    if (!CreateEmpty(width, height, dpi, dib)) return FALSE;
    // The copy takes GetBitsSize of the new size, so pixels must hold width x height values.
    if (pixels) memcpy(m_pBits, pixels, GetBitsSize());
    else Fill(m_argbBkColor);
    return TRUE;
}

BOOL CTbImage::CreateFilled(int width, int height, double dpi, DWORD value, BOOL dib)
{
    if (!CreateEmpty(width, height, dpi, dib)) return FALSE;
    Fill(value);
    return TRUE;
}

BOOL CTbImage::SetDIB(BOOL dib)
{
    dib = dib ? TRUE : FALSE;
    // With no buffer, only the flag changes, and the next creation uses it.
    if (dib == m_bDIB) return TRUE;
    if (IsEmpty()) {
        m_bDIB = dib;
        return TRUE;
    }
    DWORD* bits;
    HBITMAP bitmap;
    // The new buffer is allocated and filled before the old one is released, so a failed
    // allocation leaves the image intact.
    if (!_Allocate(m_nWidth, m_nHeight, m_dDpi, dib, bits, bitmap)) return FALSE;
    memcpy(bits, m_pBits, GetBitsSize());
    _Release(m_pBits, m_hBitmap);
    m_pBits = bits;
    m_hBitmap = bitmap;
    m_bDIB = dib;
    return TRUE;
}

double CTbImage::SetResolution(double dpi)
{
    double old = m_dDpi;
    m_dDpi = dpi;
    // There is no range check here; PixelsPerMetre clamps whatever value is given.
    m_bih.biXPelsPerMeter = m_bih.biYPelsPerMeter = PixelsPerMetre(dpi);
    return old;
}

BOOL CTbImage::SetPixelRaw(int x, int y, DWORD value)
{
    if (IsEmpty() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return FALSE;
    // _Row maps y from the top onto bottom-up storage, so y = 0 addresses the last stored row.
    _Row(y)[x] = value;
    return TRUE;
}

void CTbImage::Fill(DWORD value)
{
    if (IsEmpty()) return;
    DWORD* p = m_pBits;
    DWORD* end = p + (size_t)m_nWidth * (size_t)m_nHeight;
    while (p != end) *p++ = value;
}

void CTbImage::SetChannel(int channel, BYTE value)
{
    if (IsEmpty() || channel < 0 || channel > 3) return;
    // Channel 0 is alpha (byte 3 of a pixel), 1 red (byte 2), 2 green (byte 1), 3 blue (byte 0).
    int shift = (3 - channel) * 8;
    DWORD mask = ~((DWORD)0xFF << shift);
    DWORD bits = (DWORD)value << shift;
    DWORD* p = m_pBits;
    DWORD* end = p + (size_t)m_nWidth * (size_t)m_nHeight;
    for (; p != end; ++p) *p = (*p & mask) | bits;
}

void CTbImage::Swap(CTbImage& other)
{
    if (this == &other) return;
    // Every data member is exchanged, including the scratch image and the header, and nothing is
    // allocated. This lets Create swap in its temporary without any risk of failure.
    std::swap(m_nWidth, other.m_nWidth);
    std::swap(m_nHeight, other.m_nHeight);
    std::swap(m_dDpi, other.m_dDpi);
    std::swap(m_pBits, other.m_pBits);
    std::swap(m_hBitmap, other.m_hBitmap);
    std::swap(m_bDIB, other.m_bDIB);
    std::swap(m_pScratch, other.m_pScratch);
    std::swap(m_argbBkColor, other.m_argbBkColor);
    std::swap(m_nOpacity, other.m_nOpacity);
    std::swap(m_argbKeyLow, other.m_argbKeyLow);
    std::swap(m_argbKeyHigh, other.m_argbKeyHigh);
    std::swap(m_nKeyOpacity, other.m_nKeyOpacity);
    std::swap(m_rcClip, other.m_rcClip);
    std::swap(m_nBlendMode, other.m_nBlendMode);
    std::swap(m_bih, other.m_bih);
}

// [Attributes]

BYTE CTbImage::SetOpacity(BYTE percent)
{
    BYTE old = m_nOpacity;
    // Worked example: 150 is stored as 100, and the previous value is returned either way.
    m_nOpacity = percent > 100 ? 100 : percent;
    return old;
}

void CTbImage::SetColorKey(DWORD low, DWORD high, BYTE opacity)
{
    m_argbKeyLow = low;
    m_argbKeyHigh = high;
    // No checks are made. Compositing applies the key only while the opacity is below 100, and an
    // opacity of 0 drops keyed pixels entirely.
    m_nKeyOpacity = opacity;
}

void CTbImage::GetColorKey(stuTbColorKey* key) const
{
    if (!key) return;
    key->low = m_argbKeyLow;
    key->high = m_argbKeyHigh;
    key->opacity = m_nKeyOpacity;
}

BOOL CTbImage::SetClipRect(int x, int y, int w, int h)
{
    // In 64 bits: callers may pass a huge w or h to mean "to the edge".
    long long left = x < 0 ? 0 : x, top = y < 0 ? 0 : y;
    // Worked example: x = -5 and w = 20 on a width of 10 gives left 0 and right 15, then 10. An
    // empty result returns FALSE and keeps the old clip.
    long long right = (long long)x + w, bottom = (long long)y + h;
    if (right > m_nWidth) right = m_nWidth;
    if (bottom > m_nHeight) bottom = m_nHeight;
    if (left >= right || top >= bottom) return FALSE;
    m_rcClip = RECT{(LONG)left, (LONG)top, (LONG)right, (LONG)bottom};
    return TRUE;
}

BOOL CTbImage::SetClipRect(const RECT& rc)
{
    // Each edge is only clamped to the image. A rectangle that is inverted or lies wholly outside
    // the image is refused, and the old clip stays.
    RECT clip{rc.left < 0 ? 0 : rc.left, rc.top < 0 ? 0 : rc.top, rc.right > m_nWidth ? m_nWidth : rc.right,
              rc.bottom > m_nHeight ? m_nHeight : rc.bottom};
    if (clip.left >= clip.right || clip.top >= clip.bottom) return FALSE;
    m_rcClip = clip;
    return TRUE;
}

int CTbImage::SetBlendMode(int mode)
{
    int old = m_nBlendMode;
    // Any mode outside 0..2 becomes TB_BLEND_STORE, that is 0.
    m_nBlendMode = (mode < 0 || mode > 2) ? TB_BLEND_STORE : mode;
    return old;
}

DWORD CTbImage::SetBkColor(DWORD argb)
{
    DWORD old = m_argbBkColor;
    m_argbBkColor = argb;
    return old;
}
