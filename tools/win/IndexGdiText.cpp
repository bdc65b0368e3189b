// IndexGdiText.cpp - CIndexGdiText: fonts, measuring and drawing of the index sheet's texts with GDI.
#include "IndexGdiText.h"

namespace {

struct FontSpec
{
    int points, weight;
};
// By CIndexText::Font: caption, title, signature, content.
const FontSpec kFonts[4] = {{8, FW_NORMAL}, {10, FW_BOLD}, {8, FW_BOLD}, {8, FW_NORMAL}};

}  // namespace

CIndexGdiText::~CIndexGdiText()
{
    Detach();
}

void CIndexGdiText::Attach(CTbImage& sheet)
{
    Detach();
    if (!m_dc.CreateCompatibleDC(nullptr)) return;
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.SetTextColor(RGB(255, 255, 255));
    const int dpi = (int)sheet.GetResolution();
    for (int f = 0; f < 4; f++)
        m_fonts[f].CreateFont(-MulDiv(kFonts[f].points, dpi, 72), 0, 0, 0, kFonts[f].weight, FALSE, FALSE, FALSE,
                              DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                              VARIABLE_PITCH | FF_SWISS, "Arial");
    if (sheet.GetBitmap()) m_oldBitmap = m_dc.SelectObject(sheet.GetBitmap());
    m_oldFont = m_dc.SelectObject((HGDIOBJ)m_fonts[FONT_CAPTION].m_hObject);
}

void CIndexGdiText::Detach()
{
    if (!m_dc.m_hDC) return;
    ::GdiFlush();
    if (m_oldFont) m_dc.SelectObject(m_oldFont);
    if (m_oldBitmap) m_dc.SelectObject(m_oldBitmap);
    m_oldFont = m_oldBitmap = nullptr;
    m_dc.DeleteDC();
    for (CFont& font : m_fonts) font.DeleteObject();
}

void CIndexGdiText::_Select(Font font)
{
    if (m_fonts[font].m_hObject) m_dc.SelectObject((HGDIOBJ)m_fonts[font].m_hObject);
}

SIZE CIndexGdiText::Measure(Font font, const std::string& text)
{
    SIZE size = {0, 0};
    if (!m_dc.m_hDC) return size;
    _Select(font);
    if (text.empty()) {
        // No extent to measure: one line of the font.
        TEXTMETRICA tm;
        if (::GetTextMetricsA(m_dc, &tm)) size.cy = tm.tmHeight;
        return size;
    }
    ::GetTextExtentPoint32A(m_dc, text.c_str(), (int)text.size(), &size);
    return size;
}

void CIndexGdiText::Draw(Font font, const std::string& text, const RECT& rect, BOOL wordBreak)
{
    if (!m_dc.m_hDC || text.empty()) return;
    _Select(font);
    RECT rc = rect;
    ::DrawTextA(m_dc, text.c_str(), (int)text.size(), &rc, (wordBreak ? DT_WORDBREAK : DT_SINGLELINE) | DT_NOPREFIX);
    // The sheet's pixels are written directly next: GDI's batched output must have landed.
    ::GdiFlush();
}
