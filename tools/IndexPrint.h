// IndexPrint.h - CIndexPrint: the index photo (contact sheet) as one image: a page of a fixed paper size (a
// templet) at a chosen resolution, a grid of thumbnails with a caption under each, and a grey band with a logo
// and free text above a title strip. The layout and the drawing are platform-free; the text goes through a
// CIndexText engine (GDI on Windows, see win/IndexGdiText.h), which Render supplies.
#pragma once
#include <string>
#include <vector>

#include "TbImage.h"

#ifdef _WIN32
class CString;
class CListCtrl;
namespace Tembra {
class CUProgress;
}
#endif

// IndexTemplet: the ten sheet layouts (the item index of the dialog's templet list); any other id takes the
// fallback layout.
enum { INDEX_TEMPLET_COUNT = 10 };

// What the sheet needs of a text engine: the sheet's four fonts, text measured and drawn in white.
class CIndexText
{
public:
    enum Font { FONT_CAPTION, FONT_TITLE, FONT_SIGNATURE, FONT_CONTENT };

    virtual ~CIndexText() = default;
    // Texts are drawn into this sheet, in fonts sized for its resolution, until Detach.
    virtual void Attach(CTbImage& sheet) = 0;
    virtual void Detach() = 0;
    // The extent of one line of the text; an empty text is 0 wide and one line high.
    virtual SIZE Measure(Font font, const std::string& text) = 0;
    // One line clipped to rect, or with wordBreak the text wrapped at words within rect.
    virtual void Draw(Font font, const std::string& text, const RECT& rect, BOOL wordBreak) = 0;
};

// The operations of a progress bar that the sheet moves (the skinned bar on Windows).
class CIndexProgress
{
public:
    virtual ~CIndexProgress() = default;
    virtual void SetRange32(int lower, int upper) = 0;
    virtual void SetPos(int pos) = 0;
    virtual void SetStep(int step) = 0;
    virtual void StepIt() = 0;
};

// One picture of the sheet, in sheet order.
struct IndexPicture
{
    std::string label;  // its caption
    std::string path;
};

class CIndexPrint
{
public:
    CIndexPrint();
    virtual ~CIndexPrint();

    // The page, unit, grid and resolution of a templet (dpi clamped to 1..1440, not a number gives 1) and the
    // sizes in pixels that follow from them.
    void SetLayout(int templet, float dpi);
    // The gap between cells in pixels at the current resolution.
    int GetGap() const;

    // Renders the sheet into m_imgSheet. fitMode: 3 each picture covers its cell, 0 it fits inside it.
    // startNumber above 0 numbers the captions from it; 0 or below gives the labels alone. logo and progress
    // may be null. A picture that does not load leaves its cell black and uncaptioned. 1, or 0 (with an empty
    // sheet) when no memory is left for the sheet.
    int RenderSheet(int templet, float dpi, const std::string& title, const std::string& signature,
                    const std::string& content, int fitMode, int startNumber, const CTbImage* logo,
                    const std::vector<IndexPicture>& pictures, CIndexText& text, CIndexProgress* progress);
#ifdef _WIN32
    // The same for the dialog: the pictures are the rows of a report list (column 0 the label, column 1 the
    // file name, column 2 its folder ending in a separator), the text is drawn with GDI, and the skinned bar
    // shows the progress.
    int Render(int templet, float dpi, const CString& title, const CString& signature, const CString& content,
               int fitMode, int startNumber, CTbImage* logo, CListCtrl* fileList, Tembra::CUProgress* progress);
#endif

    float m_fPageWidth;   // in the page unit
    float m_fPageHeight;  // in the page unit
    int m_nPageUnit;      // LengthUnit: inch or millimetre
    float m_fResolution;  // dots per inch, 1..1440
    int m_nRows;
    int m_nColumns;
    int m_nSheetWidth;  // pixels
    int m_nSheetHeight;
    int m_nCellWidth;
    int m_nCellHeight;
    CTbImage m_imgSheet;  // the last rendered sheet, 32-bit in a DIB section

    CIndexPrint(const CIndexPrint&) = delete;
    CIndexPrint& operator=(const CIndexPrint&) = delete;

private:
    BOOL _CreateSheet();
    void _DrawCell(int x, int y, const CTbImage& picture, int fitMode);
};
