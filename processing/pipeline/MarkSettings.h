// MarkSettings.h - what a mark page (watermark or signature) hands to the mark renderer: text or picture,
// anchor, offsets, opacity, the text's font and colour, the picture with its colour key, and the page's macro
// table. The page fills one on the user-interface thread; the Apply thread and the batch workers render from
// their own copy. Also the facts of the source file that the text macros may show.
#pragma once
#include "TbImage.h"
#include "TbPlatform.h"
#include "TbUnits.h"
#include <memory>
#include <string>

class CMacroTable;

// The page's mode: which of the two marks it sets up.
enum MarkMode { kMarkWatermark = 0, kMarkSignature = 1 };

// The anchor lists' items: horizontal left, centre, right; vertical top, middle, bottom.
enum MarkAlign { kAlignNear = 0, kAlignCentre = 1, kAlignFar = 2 };

// The text's font as the page's text edit has it, without the rendering choices the renderer makes itself
// (precision, quality, pitch and family). Heights are the font's own, at the screen's resolution.
struct MarkFont
{
    std::string strFace = "Arial";
    LONG lHeight = -12;  // 9 points at 96 dpi, the page's template font
    LONG lWidth = 0;
    LONG lEscapement = 0;
    LONG lOrientation = 0;
    LONG lWeight = 400;
    BYTE bItalic = 0;
    BYTE bUnderline = 0;
    BYTE bStrikeOut = 0;
    BYTE bCharSet = 1;  // DEFAULT_CHARSET
};

struct MarkSettings
{
    explicit MarkSettings(int mode = kMarkWatermark);  // a new page's values for that mode

    BOOL bUse = FALSE;
    BOOL bText = FALSE;  // the text, else the picture
    int nAlignH = kAlignNear;
    int nAlignV = kAlignNear;
    double dOffsetX = 22;  // from the anchored edge (centre: to the right, middle: down), in nUnit
    double dOffsetY = 22;
    int nUnit = TB_UNIT_PIXEL;  // LengthUnit: pixel, inch, centimetre, millimetre
    int nOpacity = 100;         // percent, 0..100
    // Text marks: lines broken only where the text breaks them; macro tags are expanded when rendering.
    std::string strText;
    MarkFont font;
    COLORREF clrText = 0x000000;
    std::shared_ptr<const CMacroTable> pMacros;  // the page's macro table; null expands every tag to nothing
    // Picture marks: laid 1:1 onto the photograph, with the picture's colour key.
    CTbImage imgMark;
};

// The source file as the text macros show it (the page fills it from its file status). An empty path means
// no file (a pasted photograph).
struct MarkFileInfo
{
    std::string strPath;
    long long tCreated = 0;  // seconds since 1970 (UTC), shown in local time
    long long tModified = 0;
    unsigned long long nSize = 0;  // bytes
};
