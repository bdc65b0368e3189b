// MarkRender.cpp - placement, the picture mark's canvas, the text canvas's colour and the blend onto the
// photograph. The text itself is drawn by the platform's text painter (win/MarkTextGdi.cpp).
#include "MarkRender.h"
#include "MarkMacros.h"
#include "TbImage.h"
#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// One axis of PlaceMark.
long long PlaceOnAxis(long long extent, long long size, int align, long long offset)
{
    // The near anchor takes the offset from the start edge, the centre anchor from the centred
    // position, and any other value from the far edge. For extent 100, size 30 and offset 10, that
    // gives 10, 45 and 60.
    switch (align) {
    case kAlignNear: return offset;
    // For a mark wider than the picture, extent 30 and size 35 give -5 / 2 = -2.
    case kAlignCentre: return (extent - size) / 2 + offset;  // the halving truncates toward zero
    default: return extent - offset - size;
    }
}

LONG ToCoordinate(long long v)
{
    // Clamping before narrowing keeps a huge extent or offset from wrapping around when it becomes
    // a LONG.
    return (LONG)std::clamp<long long>(v, INT_MIN, INT_MAX);
}

}  // namespace

POINT PlaceMark(long long W, long long H, long long w, long long h, int alignH, int alignV, long long ox, long long oy)
{
    return POINT{ToCoordinate(PlaceOnAxis(W, w, alignH, ox)), ToCoordinate(PlaceOnAxis(H, h, alignV, oy))};
}

POINT MarkOffsetsInPixels(const MarkSettings& settings, double dpi)
{
    // Rounding the resolution to float first makes the offsets match values converted at single
    // precision.
    const double single = (float)dpi;
    return POINT{UnitToPixels(settings.dOffsetX, settings.nUnit, single),
                 UnitToPixels(settings.dOffsetY, settings.nUnit, single)};
}

void TintMarkCanvas(CTbImage& canvas, COLORREF colour)
{
    // A COLORREF keeps red in its low byte, so red 255 alone (0x0000FF) becomes 0xFF0000 in the
    // canvas's pixel layout.
    const DWORD rgb = ((DWORD)GetRValue(colour) << 16) | ((DWORD)GetGValue(colour) << 8) | GetBValue(colour);
    DWORD* p = (DWORD*)canvas.GetBits();
    if (!p) return;
    for (DWORD* end = p + (size_t)canvas.GetWidth() * (size_t)canvas.GetHeight(); p != end; ++p)
        *p = ((*p << 8) & 0xFF000000) | rgb;  // the red byte moves up into alpha
}

#ifndef _WIN32
BOOL DrawMarkText(CTbImage& canvas, const std::string&, const MarkFont&, double, int)
{
    canvas.Free();  // no fonts without GDI: nothing to stamp
    return TRUE;
}
#endif

BOOL RenderMark(CTbImage& dst, const MarkSettings& settings, const MarkFileInfo* file, Tembra::CExif* exif)
{
    // An unused mark or an empty destination counts as success with nothing stamped.
    if (!settings.bUse || dst.IsEmpty()) return TRUE;
    const POINT offset = MarkOffsetsInPixels(settings, dst.GetResolution());

    CTbImage canvas;
    if (settings.bText) {
        if (settings.strText.empty()) return TRUE;
        const std::string text = ExpandMacros(settings.strText, settings.pMacros.get(), &dst, file, exif);
        if (!DrawMarkText(canvas, text, settings.font, dst.GetResolution(), dst.GetWidth())) return FALSE;
        // Text that measures nothing is not a failure.
        if (canvas.IsEmpty()) return TRUE;
        TintMarkCanvas(canvas, settings.clrText);
    } else {
        const CTbImage& picture = settings.imgMark;
        if (picture.IsEmpty()) return TRUE;
        // Copying into a canvas lets the colour key and opacity set below change the copy, never
        // settings.imgMark.
        if (!canvas.Create(picture.GetWidth(), picture.GetHeight(), picture.GetResolution(),
                           (const DWORD*)picture.GetBits(), TRUE))
            return FALSE;
        stuTbColorKey key;
        picture.GetColorKey(&key);
        canvas.SetColorKey(key.low, key.high, (BYTE)key.opacity);
    }

    const POINT at = PlaceMark(dst.GetWidth(), dst.GetHeight(), canvas.GetWidth(), canvas.GetHeight(), settings.nAlignH,
                               settings.nAlignV, offset.x, offset.y);
    // Clamping before the BYTE cast turns 300 into 100 instead of letting it wrap to 44.
    canvas.SetOpacity((BYTE)std::clamp(settings.nOpacity, 0, 100));
    dst.BlendImage(at.x, at.y, &canvas, 0, 0, canvas.GetWidth(), canvas.GetHeight(), 0, FALSE);
    return TRUE;
}
