// TbImage.h - CTbImage: the one image type of the whole system. 32-bit pixels (bytes B, G, R, A, read as one
// little-endian ARGB value 0xAARRGGBB), rows stored bottom-up without padding; every interface counts y from
// the top. Storage is a DIB section (default) or the heap. The program, Sarnet and Tagwell each link their own
// copy of the core and pass images to each other by pointer, so this class has one layout everywhere
// (TbLayout.h checks it at start-up): never reorder or add data members without changing every module.
#pragma once
#include <cstddef>
#include "TbPlatform.h"

// ResampleMethod: how _Sample reads between pixels. Any other value samples as the nearest neighbour.
enum {
    TB_RESAMPLE_NEAREST = 0,
    TB_RESAMPLE_BILINEAR = 1,  // 8-bit fixed-point weights
    TB_RESAMPLE_BICUBIC = 2,   // 4 x 4 taps weighted by CTbImage::CubicKernel
    TB_RESAMPLE_SPLINE = 3,    // natural cubic spline through 4 samples per axis
};

// BlendMode: how a value is written into a pixel of the destination image. Any other value stores.
enum {
    TB_BLEND_STORE = 0,
    TB_BLEND_OPAQUE = 1,     // blend onto an opaque destination (the default): the result is opaque
    TB_BLEND_COMPOSITE = 2,  // composite over a destination that has its own alpha
};

// The largest pixel buffer an image may hold, in bytes. Sizes come from files and the clipboard, so they
// are checked against it in 64 bits before anything is allocated.
const unsigned long long TB_MAX_IMAGE_BYTES = 0x7FFFFFFFull;

// The colour key of an image as GetColorKey reports it.
struct stuTbColorKey
{
    DWORD low;      // lower ARGB bound, inclusive per byte
    DWORD high;     // upper ARGB bound, inclusive per byte
    DWORD opacity;  // key opacity percent in the low byte; 100 switches the key off
};

// One node of a natural cubic spline, with the coefficients of the segment that starts at it.
struct TbSplineNode
{
    double x, y;
    double work1, work2;  // right-hand side and diagonal while the coefficients are solved
    double d, c, b;       // cubic, quadratic and linear coefficient
};

class CTbImage
{
public:
    CTbImage();
    CTbImage(const CTbImage& other);
    CTbImage& operator=(const CTbImage& other);
    virtual ~CTbImage();

    // [Creation and release] BOOL results: 1 success, 0 failure. A failed creation leaves the image as it was.
    // pixels: width x height values in storage order (bottom row first), or null for the background colour.
    BOOL Create(int width, int height, double dpi, const DWORD* pixels, BOOL dib);
    BOOL CreateFilled(int width, int height, double dpi, DWORD value, BOOL dib);
    BOOL CreateEmpty(int width, int height, double dpi, BOOL dib);  // pixels left as allocated
    // As CreateEmpty, but an image that already has this size and storage mode keeps its buffer and pixels
    // (a picture rebuilt at the same size allocates nothing); the attributes are reset either way.
    BOOL CreateReusing(int width, int height, double dpi, BOOL dib);
    void Free();  // back to the default state; the storage mode stays
    BOOL IsEmpty() const { return m_pBits == nullptr; }

    // [Pixel access]
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    BYTE* GetBits() { return (BYTE*)m_pBits; }  // bottom row first; null when empty
    const BYTE* GetBits() const { return (const BYTE*)m_pBits; }
    size_t GetBitsSize() const { return (size_t)m_nWidth * (size_t)m_nHeight * 4; }
    const BITMAPINFOHEADER* GetBitmapInfo() const { return m_pBits ? &m_bih : nullptr; }
    HBITMAP GetBitmap() const { return m_hBitmap; }  // the DIB section; null for heap storage or when empty
    BOOL IsDIB() const { return m_bDIB; }
    BOOL SetDIB(BOOL dib);
    double GetResolution() const { return m_dDpi; }
    double SetResolution(double dpi);             // returns the previous resolution
    BOOL SetPixelRaw(int x, int y, DWORD value);  // no clip, no blending
    void Fill(DWORD value);                       // no blending
    void SetChannel(int channel, BYTE value);     // 0 alpha, 1 red, 2 green, 3 blue
    void Swap(CTbImage& other);

    // [Import]
    // A DIB whose header (and masks or colour table) is at info and whose rows are at bits. The caller
    // vouches that both hold what the header describes; use LoadPackedDIB for bytes from outside.
    BOOL LoadDIB(const BITMAPINFO* info, const void* bits, BOOL dib);
    // A packed DIB (header, masks or colour table, rows) of cbBlock bytes, every offset checked against the
    // block. offBits is where the rows start; 0 places them right after the header and colour table.
    BOOL LoadPackedDIB(const void* block, size_t cbBlock, BOOL dib, size_t offBits = 0);
    BOOL LoadBitmap(HBITMAP bitmap);      // Windows only
    BOOL PasteFromClipboard(HWND owner);  // Windows only; 0 when the clipboard holds no usable picture
    template <class TWnd>                 // for window classes with GetSafeHwnd (CWnd and its kind)
    BOOL PasteFromClipboard(TWnd* owner)
    {
        return PasteFromClipboard(owner ? owner->GetSafeHwnd() : HWND());
    }
    BOOL CopyToClipboard(HWND owner) const;  // Windows only; as a packed DIB (CF_DIB)

    // [Drawing onto a device context] Windows only.
    BOOL StretchDraw(HDC dc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc, int hSrc,
                     DWORD rop);
    BOOL Draw(HDC dc, int x, int y, int w, int h, int xSrc, int ySrc, DWORD rop);
    BOOL Draw(HDC dc, int x, int y, DWORD rop);

    // [Attributes read by compositing]
    BYTE SetOpacity(BYTE percent);  // returns the previous percent; above 100 stores 100
    BYTE GetOpacity() const { return m_nOpacity; }
    void SetColorKey(DWORD low, DWORD high, BYTE opacity);
    void GetColorKey(stuTbColorKey* key) const;
    BOOL SetClipRect(int x, int y, int w, int h);
    BOOL SetClipRect(const RECT& rc);
    const RECT& GetClipRect() const { return m_rcClip; }
    int SetBlendMode(int mode);  // returns the previous mode; a mode outside 0..2 stores 0
    int GetBlendMode() const { return m_nBlendMode; }
    DWORD SetBkColor(DWORD argb);  // returns the previous colour
    DWORD GetBkColor() const { return m_argbBkColor; }

    // [Compositing] Writes honour this image's clip rectangle and blend mode.
    BOOL SetPixel(int x, int y, DWORD colour);
    void FillRect(int x, int y, int w, int h, DWORD colour);
    void FillRect(const RECT& rect, DWORD colour);
    void FillRect(const RECT* rect, DWORD colour);
    void DrawFrame(int x, int y, int w, int h, DWORD outline, DWORD fill);
    void DrawLine(int x1, int y1, int x2, int y2, DWORD colour);
    void BlendImage(int x, int y, const CTbImage* src, int srcX, int srcY, int w, int h, DWORD outside, BOOL grey);
    void StretchBlendImage(int dstX, int dstY, int dstW, int dstH, const CTbImage* src, int srcX, int srcY, int srcW,
                           int srcH, int method, DWORD outside, BOOL grey);
    void StretchBlendImage(const RECT* dst, const CTbImage* src, const RECT* srcRect, int method, DWORD outside,
                           BOOL grey);
    void FlattenAlpha(DWORD colour);  // composes every non-opaque pixel over the opaque colour

    // [Geometry]
    DWORD _Sample(double x, double y, int method) const;  // ARGB at a fractional position, y from the top
    BOOL Resize(int width, int height, int method);
    BOOL Rotate(int angle);  // a multiple of 90 degrees, positive clockwise
    void FlipHorizontal();
    void FlipVertical();
    static double CubicKernel(double t);
    static void SplineCoefficients(TbSplineNode* nodes, int n);
    static double SplineValue(double x, const TbSplineNode* nodes, int segments);

    // [Drawing of the control library] Defined in Sarnet (TbImageSkin.cpp), the only module that uses them.
    // Size modes per axis: 1 keep, 2 stretch, 3 tile; other values draw nothing.
    BOOL LoadIcon(HICON icon);
    void CopyImage(int x, int y, const CTbImage* src, int srcX, int srcY, int w, int h, DWORD outside, BOOL useClip);
    void StretchCopyImage(int x, int y, int w, int h, const CTbImage* src, int srcX, int srcY, int srcW, int srcH,
                          int method, DWORD outside, BOOL useClip);
    // a, b: tile offsets of the tiled axes, sampling methods of the stretched ones.
    void DrawImage(const RECT* dst, const CTbImage* src, const RECT* srcRect, int a, int b, int hMode, int vMode);
    void DrawToDC(HDC dc, const RECT* dst, const RECT* srcRect, int a, int b, int hMode, int vMode) const;
    // Nine-part drawing: sizes = left, middle, right column widths and top, middle, bottom row heights; modes
    // = left edge (vertical), top edge, right edge (vertical), bottom edge, centre across, centre down.
    void DrawSkin(HDC dc, const RECT* dst, int srcX, int srcY, const int* sizes, const int* modes) const;
    BOOL DrawBlended(HDC dc, int x, int y, int srcX, int srcY, int w, int h, DWORD outside, BOOL grey,
                     const CTbImage* background = nullptr);

    // [24-bit pixels of the EXIF library] Defined in Tagwell (TbImageBGR24.cpp), the only module that uses
    // them. order: 0 triples B, G, R, 1 triples R, G, B; flip: the outside buffer's first row is the top row;
    // rowPadding 1 pads each outside row to a multiple of 4 bytes.
    BOOL SetBGR24(int width, int height, const BYTE* source, int order, int rowPadding, int flip, BOOL dib);
    DWORD GetBGR24(BYTE* dest, int order, int rowPadding, int flip) const;  // bytes needed for a null dest

private:
    BOOL _Allocate(int width, int height, double dpi, BOOL dib, DWORD*& bits, HBITMAP& bitmap) const;
    void _Install(int width, int height, DWORD* bits, HBITMAP bitmap);
    static void _Release(DWORD* bits, HBITMAP bitmap);
    void _CopyAttributes(const CTbImage& other);
    void _ResetClip();
    void _TileImage(const RECT* dst, const CTbImage* src, const RECT* srcRect, int a, int b, BOOL tileAcross,
                    BOOL tileDown);
    void _TileStretchImage(const RECT* dst, const CTbImage* src, const RECT* srcRect, int a, int b, int hMode,
                           int vMode);
    static void _ComposePixel(DWORD& dst, DWORD value, int blendMode);
    DWORD* _Row(int y) { return m_pBits + (size_t)(m_nHeight - 1 - y) * (size_t)m_nWidth; }
    const DWORD* _Row(int y) const { return m_pBits + (size_t)(m_nHeight - 1 - y) * (size_t)m_nWidth; }

    // The data members, in the order every module agrees on.
    int m_nWidth;
    int m_nHeight;
    double m_dDpi;
    DWORD* m_pBits;
    HBITMAP m_hBitmap;
    BOOL m_bDIB;
    CTbImage* m_pScratch;
    DWORD m_argbBkColor;
    BYTE m_nOpacity;
    DWORD m_argbKeyLow;
    DWORD m_argbKeyHigh;
    BYTE m_nKeyOpacity;
    RECT m_rcClip;
    int m_nBlendMode;
    BITMAPINFOHEADER m_bih;
};
