// IndexGdiText.h - CIndexGdiText: the index sheet's text on Windows. GDI draws into the sheet's DIB section
// through a memory device context, in four Arial fonts sized for the sheet's resolution.
#pragma once
#include <afxwin.h>

#include "IndexPrint.h"

class CIndexGdiText : public CIndexText
{
public:
    CIndexGdiText() = default;
    ~CIndexGdiText() override;

    void Attach(CTbImage& sheet) override;
    void Detach() override;
    SIZE Measure(Font font, const std::string& text) override;
    void Draw(Font font, const std::string& text, const RECT& rect, BOOL wordBreak) override;

private:
    void _Select(Font font);

    CDC m_dc;
    CFont m_fonts[4];  // by Font
    HGDIOBJ m_oldBitmap = nullptr;
    HGDIOBJ m_oldFont = nullptr;
};
