// PellucineMain.cpp - the program's application object for now: checks that the three modules agree on the
// image core's layout, then shows a small demo dialog (an owner-drawn button subclassed into its C++ object,
// drawn through the layer's reflection) until the real main dialog takes its place.
#include "afxwin.h"
#include "Sarnet.h"
#include "Tagwell.h"
#include "TbLayout.h"

namespace {

const UINT IDC_DEMO_BUTTON = 1000;

// Draws itself: the parent's WM_DRAWITEM comes back to DrawItem.
class CDemoButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        CDC* pDC = CDC::FromHandle(lpDIS->hDC);
        CRect rc(lpDIS->rcItem);
        bool pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
        pDC->FillSolidRect(&rc, pressed ? RGB(0x2E, 0x5C, 0x8A) : RGB(0x4A, 0x86, 0xC8));
        pDC->Draw3dRect(&rc, RGB(0xC8, 0xDC, 0xF0), RGB(0x1E, 0x3C, 0x5A));
        CString text;
        GetWindowText(text);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
};

class CDemoDlg : public CDialog {
public:
    CDemoDlg() { InitModalIndirect(&s_template.dlg); }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CRect rc;
        GetClientRect(&rc);
        CRect button(rc.Width() / 2 - 80, rc.Height() / 2 - 20, rc.Width() / 2 + 80, rc.Height() / 2 + 20);
        ::CreateWindowExA(0, "BUTTON", "Pellucine", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, button.left, button.top,
                          button.Width(), button.Height(), m_hWnd, (HMENU)(UINT_PTR)IDC_DEMO_BUTTON,
                          AfxGetInstanceHandle(), nullptr);
        m_button.SubclassDlgItem(IDC_DEMO_BUTTON, this);
        return TRUE;
    }

private:
    // An in-memory template: a captioned dialog with no controls (the button is added above).
    struct Template {
        DLGTEMPLATE dlg;
        WORD menu, windowClass;
        WCHAR title[10];
    };
    static const Template s_template;
    CDemoButton m_button;
};

const CDemoDlg::Template CDemoDlg::s_template = {
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 0, 240, 120}, 0, 0, L"Pellucine"};

class CDemoApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (!TbCheckLayout(Tembra::SarnetCoreLayout()) || !TbCheckLayout(Tembra::TagwellCoreLayout())) {
            AfxMessageBox("The program's modules do not match. Please reinstall Pellucine.", MB_ICONERROR);
            return FALSE;
        }
        CDemoDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        return FALSE; // a dialog-based program ends when its dialog closes
    }
};

CDemoApp theApp;

} // namespace
