// MarkRender.h - a watermark or signature rendered into the processed photograph: the mark is built in a
// canvas (the text drawn white and made into the mark colour with the drawing as alpha, or a copy of the
// picture with its colour key), placed by its anchor and offsets and blended at its opacity.
#pragma once
#include "MarkSettings.h"
#include "TbPlatform.h"

namespace Tembra {
class CExif;
}

// Where a w x h mark lands on a W x H picture (top-left corner, y from the top): x = ox, (W - w) / 2 + ox or
// W - ox - w by the horizontal anchor, y likewise. Worked in 64 bits and kept within the int range.
POINT PlaceMark(long long W, long long H, long long w, long long h, int alignH, int alignV, long long ox, long long oy);

// The offsets in whole pixels at a resolution (single precision, as typed values are converted).
POINT MarkOffsetsInPixels(const MarkSettings& settings, double dpi);

// The text's canvas: the text drawn white on transparent black with the font scaled from the screen to dpi
// (truncated), sized to the text (lines broken only at its line breaks, the widest line's width, measured
// from a rectangle as wide as the destination), at 72 dpi. An empty canvas when the text measures nothing.
// FALSE when the canvas or the drawing tools cannot be made. Needs GDI fonts: the native build has no text
// painter and always gives an empty canvas.
BOOL DrawMarkText(CTbImage& canvas, const std::string& text, const MarkFont& font, double dpi, int destWidth);

#ifdef _WIN32
// The page's font (the text edit's LOGFONT) and back.
MarkFont MarkFontFromLogFont(const LOGFONTA& logFont);
LOGFONTA MarkFontToLogFont(const MarkFont& font);
#endif

// Every pixel becomes the colour (blue, green, red of the COLORREF) with alpha = the red the drawing left.
void TintMarkCanvas(CTbImage& canvas, COLORREF colour);

// Stamps the mark onto dst by its settings (nothing when unused, when the text expands to nothing or when
// there is no picture). file and exif feed the text macros (either may be null). FALSE only when a canvas
// cannot be made: dst is then unchanged.
BOOL RenderMark(CTbImage& dst, const MarkSettings& settings, const MarkFileInfo* file, Tembra::CExif* exif);
