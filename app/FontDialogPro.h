// FontDialogPro.h - CFontDialogPro: the common font dialog with an "Other Color..." entry at the end of its
// colour list that opens the common colour dialog, so that any colour can be chosen.
#pragma once
#include <afxdlgs.h>

class CFontDialogPro : public CFontDialog
{
    DECLARE_DYNAMIC(CFontDialogPro)

public:
    CFontDialogPro(LOGFONT* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS, CDC* printer = nullptr,
                   CWnd* parent = nullptr);
    virtual ~CFontDialogPro();

    void SetColor(COLORREF colour);  // before or during DoModal
    COLORREF GetColor();             // after DoModal returned IDOK
    int OnColorSel();                // the colour list's selection changed; 0 when the colour dialog was cancelled

    static LRESULT CALLBACK SubclassProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

    COLORREF m_clrOther;

protected:
    virtual BOOL OnInitDialog();
};
