// MarkTextGdi.cpp - the text of a text mark drawn with GDI into a DIB-section canvas (on the thread that
// renders; every GDI object is made and deleted here), and the page's LOGFONT as a MarkFont.
#include "MarkRender.h"
#include "TbImage.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// Owners of a device context and of a font, deleted at the end of the scope.
using CDcOwner = std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&::DeleteDC)>;
using CGdiOwner = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, decltype(&::DeleteObject)>;

// An object selected into a device context until the end of the scope.
class CSelection
{
public:
    CSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(::SelectObject(dc, object)) {}
    ~CSelection()
    {
        if (m_old && m_old != HGDI_ERROR) ::SelectObject(m_dc, m_old);
    }
    bool Selected() const { return m_old && m_old != HGDI_ERROR; }
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace

MarkFont MarkFontFromLogFont(const LOGFONTA& logFont)
{
    MarkFont font;
    font.strFace.assign(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
    font.lHeight = logFont.lfHeight;
    font.lWidth = logFont.lfWidth;
    font.lEscapement = logFont.lfEscapement;
    font.lOrientation = logFont.lfOrientation;
    font.lWeight = logFont.lfWeight;
    font.bItalic = logFont.lfItalic;
    font.bUnderline = logFont.lfUnderline;
    font.bStrikeOut = logFont.lfStrikeOut;
    font.bCharSet = logFont.lfCharSet;
    return font;
}

LOGFONTA MarkFontToLogFont(const MarkFont& font)
{
    LOGFONTA logFont = {};
    logFont.lfHeight = font.lHeight;
    logFont.lfWidth = font.lWidth;
    logFont.lfEscapement = font.lEscapement;
    logFont.lfOrientation = font.lOrientation;
    logFont.lfWeight = font.lWeight;
    logFont.lfItalic = font.bItalic;
    logFont.lfUnderline = font.bUnderline;
    logFont.lfStrikeOut = font.bStrikeOut;
    logFont.lfCharSet = font.bCharSet;
    memcpy(logFont.lfFaceName, font.strFace.c_str(), std::min<size_t>(font.strFace.size(), LF_FACESIZE - 1));
    return logFont;
}

BOOL DrawMarkText(CTbImage& canvas, const std::string& text, const MarkFont& font, double dpi, int destWidth)
{
    canvas.Free();
    if (text.empty()) return TRUE;
    const CDcOwner dc(::CreateCompatibleDC(nullptr), &::DeleteDC);  // compatible with the screen
    if (!dc) return FALSE;
    ::SetBkMode(dc.get(), TRANSPARENT);

    // The point size chosen on the screen becomes the same physical size at the photograph's resolution.
    LOGFONTA logFont = MarkFontToLogFont(font);
    const int resolution = (int)std::clamp((double)(float)dpi, 0.0, 1e6);
    const int height = (int)std::clamp<LONG>(logFont.lfHeight, -1000000, 1000000);
    logFont.lfHeight = -::MulDiv(-height, resolution, ::GetDeviceCaps(dc.get(), LOGPIXELSY));
    logFont.lfOutPrecision = OUT_TT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = ANTIALIASED_QUALITY;
    logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    const CGdiOwner fontHandle(::CreateFontIndirectA(&logFont), &::DeleteObject);
    if (!fontHandle) return FALSE;
    CSelection selectFont(dc.get(), fontHandle.get());

    const int length = (int)std::min<size_t>(text.size(), INT_MAX);
    RECT measured = {0, 0, std::max(destWidth, 0), 0};
    ::DrawTextA(dc.get(), text.c_str(), length, &measured, DT_CALCRECT | DT_NOPREFIX);
    const long long width = (long long)measured.right - measured.left, rows = (long long)measured.bottom - measured.top;
    if (width <= 0 || rows <= 0) return TRUE;
    if (width > INT_MAX || rows > INT_MAX || !canvas.CreateFilled((int)width, (int)rows, 72.0, 0, TRUE)) return FALSE;

    CSelection selectBitmap(dc.get(), canvas.GetBitmap());
    if (!selectBitmap.Selected()) return FALSE;
    ::SetTextColor(dc.get(), RGB(255, 255, 255));
    ::SetBkColor(dc.get(), RGB(0, 0, 0));
    RECT area = {0, 0, (LONG)width, (LONG)rows};
    ::DrawTextA(dc.get(), text.c_str(), length, &area, DT_NOPREFIX);
    ::GdiFlush();  // the canvas's pixels are read directly next
    return TRUE;
}
