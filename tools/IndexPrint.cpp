// IndexPrint.cpp - CIndexPrint: the templet table, the layout in pixels, and the sheet drawn cell by cell:
// pictures read at the size of their cell, captions, the band with logo and content, the title strip.
#include "IndexPrint.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "PhotoOpen.h"
#include "TbImageFormat.h"
#include "TbImageLoader.h"
#include "TbJpegFile.h"
#include "TbUnits.h"
#include "TbUtil.h"

namespace {

const DWORD kBlack = 0xFF000000, kGrey = 0xFF808080;

// The text whose height stands for a line of text where there is none: capitals, descenders and a
// double-byte character.
const char kProbe[] = "Afg\xB9\xFA";

struct Templet
{
    float width, height;  // the first dimension is always the width
    int unit;
    int columns, rows;
};

// Ids 0..9, then the fallback layout for every other id.
const Templet kTemplets[INDEX_TEMPLET_COUNT + 1] = {
    {6, 4, TB_UNIT_INCH, 8, 5},    {6, 4, TB_UNIT_INCH, 6, 4},    {6, 4, TB_UNIT_INCH, 4, 3},
    {5, 3.5f, TB_UNIT_INCH, 8, 5}, {5, 3.5f, TB_UNIT_INCH, 6, 4}, {5, 3.5f, TB_UNIT_INCH, 4, 3},
    {105, 148, TB_UNIT_MM, 5, 7},  {105, 148, TB_UNIT_MM, 4, 6},  {210, 297, TB_UNIT_MM, 8, 12},
    {210, 297, TB_UNIT_MM, 6, 10}, {6, 4, TB_UNIT_INCH, 12, 5},
};

// A length in whole pixels at the resolution, as the page and gap sizes are rounded.
int ToPixels(double value, int unit, float dpi)
{
    return (int)ConvertUnit(TB_UNIT_PIXEL, unit, value, 0, dpi);
}

// A sheet picture read at the size its cell needs, upright by its EXIF Orientation: a JPEG decodes at the
// smallest DCT scale not below the cell (a fraction of the work of a full decode), every other format as the
// loader reads it. Null when the file does not load.
std::unique_ptr<CTbImageFile> ReadCellPicture(const std::string& path, int cellWidth, int cellHeight)
{
    ImageFormat format = GetImageFileFormat(path.c_str(), TRUE, TRUE);
    std::unique_ptr<CTbImageFile> file = CreateImageFile(format);
    if (!file) return nullptr;
    const int orientation = ReadFileOrientation(path.c_str(), format);
    if (format == TB_FORMAT_JPEG) {
        // A picture stored lying on its side fills the cell with its stored height across.
        const bool onSide = orientation >= 5;
        static_cast<CTbJpegFile&>(*file).SetMinimumSize(onSide ? cellHeight : cellWidth,
                                                        onSide ? cellWidth : cellHeight);
    }
    if (!file->Load(path.c_str(), 0) || !file->GetImage() || !TurnUpright(*file->GetImage(), format, orientation))
        return nullptr;
    return file;
}

void Step(CIndexProgress* progress)
{
    if (progress) progress->StepIt();
}

}  // namespace

CIndexPrint::CIndexPrint()
{
    SetLayout(0, 96.0f);
}

CIndexPrint::~CIndexPrint() = default;

void CIndexPrint::SetLayout(int templet, float dpi)
{
    const Templet& t = kTemplets[templet >= 0 && templet < INDEX_TEMPLET_COUNT ? templet : INDEX_TEMPLET_COUNT];
    m_fPageWidth = t.width;
    m_fPageHeight = t.height;
    m_nPageUnit = t.unit;
    m_nColumns = t.columns;
    m_nRows = t.rows;
    m_fResolution = std::isnan(dpi) || dpi < 1.0f ? 1.0f : dpi > 1440.0f ? 1440.0f : dpi;

    const int g = GetGap();
    m_nSheetWidth = ToPixels(m_fPageWidth, m_nPageUnit, m_fResolution);
    m_nSheetHeight = ToPixels(m_fPageHeight, m_nPageUnit, m_fResolution);
    m_nCellWidth = (m_nSheetWidth - (m_nColumns + 1) * 2 * g) / m_nColumns;
    m_nCellHeight = (int)(m_nCellWidth * 0.6666666666666666 + 0.5);
}

int CIndexPrint::GetGap() const
{
    return ToPixels(0.015, TB_UNIT_INCH, m_fResolution);
}

BOOL CIndexPrint::_CreateSheet()
{
    // The new sheet is made before the old one goes; when memory is short the old one is given up first.
    if (m_imgSheet.CreateFilled(m_nSheetWidth, m_nSheetHeight, m_fResolution, kBlack, TRUE)) return TRUE;
    m_imgSheet.Free();
    return m_imgSheet.CreateFilled(m_nSheetWidth, m_nSheetHeight, m_fResolution, kBlack, TRUE);
}

// The cell turns grey and the picture is stretched into it, cropped to the cell.
void CIndexPrint::_DrawCell(int x, int y, const CTbImage& picture, int fitMode)
{
    m_imgSheet.DrawFrame(x, y, m_nCellWidth, m_nCellHeight, kGrey, kGrey);
    if (!m_imgSheet.SetClipRect(x, y, m_nCellWidth, m_nCellHeight)) return;
    const RECT cell = {x, y, x + m_nCellWidth, y + m_nCellHeight};
    const RECT whole = {0, 0, picture.GetWidth(), picture.GetHeight()};
    const RECT dst = FitRect(cell, whole, fitMode);
    m_imgSheet.StretchBlendImage(&dst, &picture, &whole, TB_RESAMPLE_BILINEAR, kGrey, FALSE);
    m_imgSheet.SetClipRect(0, 0, m_nSheetWidth, m_nSheetHeight);
}

int CIndexPrint::RenderSheet(int templet, float dpi, const std::string& title, const std::string& signature,
                             const std::string& content, int fitMode, int startNumber, const CTbImage* logo,
                             const std::vector<IndexPicture>& pictures, CIndexText& text, CIndexProgress* progress)
{
    SetLayout(templet, dpi);
    const int g = GetGap(), W = m_nSheetWidth, H = m_nSheetHeight, cw = m_nCellWidth, ch = m_nCellHeight;
    const int n = (int)std::min(pictures.size(), (size_t)INT_MAX - 5);
    if (progress) {
        progress->SetRange32(0, n + 5);
        progress->SetPos(0);
        progress->SetStep(1);
    }
    if (!_CreateSheet()) return 0;
    Step(progress);
    text.Attach(m_imgSheet);
    int th = text.Measure(CIndexText::FONT_CAPTION, kProbe).cy;

    // The grid, row by row. The columns share out the pixels that the cell width left over, one each from
    // the left, so that both margins are 2g.
    int i = 0, y = 2 * g;
    for (int row = 0; row < m_nRows; row++) {
        int x = 2 * g, extra = W - m_nColumns * (cw + 2 * g) - 2 * g;
        for (int column = 0; column < m_nColumns && i < n; column++, i++) {
            // Only one picture is held at a time: the last one goes before the next is read.
            std::unique_ptr<CTbImageFile> picture = ReadCellPicture(pictures[(size_t)i].path, cw, ch);
            if (picture && cw > 0 && ch > 0) {
                _DrawCell(x, y, *picture->GetImage(), fitMode);
                picture.reset();
                const std::string& label = pictures[(size_t)i].label;
                std::string caption = label;
                if (startNumber > 0) FormatString(caption, "%lld. %s", (long long)startNumber + i, label.c_str());
                th = text.Measure(CIndexText::FONT_CAPTION, caption).cy;
                text.Draw(CIndexText::FONT_CAPTION, caption, RECT{x, y + ch + g, x + cw - g, y + ch + g + th}, FALSE);
            }
            x += cw + 2 * g + (extra > 0 ? 1 : 0);
            extra--;
            Step(progress);
        }
        y += ch + th + 2 * g;
    }

    // The band sits under the full grid, whatever the number of pictures, and leaves room for the title.
    const int gb = 2 * g + m_nRows * (ch + th + 2 * g);
    const int tth = text.Measure(CIndexText::FONT_TITLE, title.empty() ? kProbe : title).cy;
    const int bh = H - tth - gb - 2 * g;
    m_imgSheet.DrawFrame(2 * g, gb, W - 4 * g, bh, kGrey, kGrey);

    // The logo at its own size, or scaled down to the band's inner height.
    int dw = 0;
    if (logo && !logo->IsEmpty()) {
        const int lw = logo->GetWidth(), lh = logo->GetHeight();
        int dh = lh;
        dw = lw;
        if (lh > bh - 4 * g) {
            dh = bh - 4 * g;
            dw = dh > 0 ? (int)((long long)lw * dh / lh) : 0;
        }
        if (dw > 0 && dh > 0)
            m_imgSheet.StretchBlendImage(4 * g, gb + 2 * g, dw, dh, logo, 0, 0, lw, lh, TB_RESAMPLE_BILINEAR, 0, FALSE);
    }
    Step(progress);

    text.Draw(CIndexText::FONT_CONTENT, content, RECT{dw + 10 * g, gb + 2 * g, W - 6 * g, gb + bh - 2 * g}, TRUE);
    Step(progress);

    m_imgSheet.DrawFrame(2 * g, gb + bh, W - 4 * g, tth + 2 * g, kBlack, kBlack);
    const SIZE t = text.Measure(CIndexText::FONT_TITLE, title);
    text.Draw(CIndexText::FONT_TITLE, title, RECT{2 * g, H - t.cy - g, 2 * g + t.cx, H - g}, FALSE);
    Step(progress);

    const SIZE s = text.Measure(CIndexText::FONT_SIGNATURE, signature);
    text.Draw(CIndexText::FONT_SIGNATURE, signature, RECT{W - s.cx - 2 * g, H - s.cy - g, W - 2 * g, H - g}, FALSE);
    if (progress) progress->SetPos(n + 5);

    // GDI text leaves alpha 0 in the pixels it touches.
    text.Detach();
    m_imgSheet.SetChannel(0, 255);
    return 1;
}
