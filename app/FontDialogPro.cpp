// FontDialogPro.cpp - CFontDialogPro: the "Other Color..." entry of the font dialog's colour list (combo box
// 1139). The dialog's window procedure is replaced to see the list's selection changes; one such dialog can
// be open at a time.
#include "FontDialogPro.h"

// Registers the class's runtime information with CFontDialog as its base.
IMPLEMENT_DYNAMIC(CFontDialogPro, CFontDialog)

namespace {

const int kColourList = 1139;  // cmb4 of the common font dialog
// Shared by every instance: the font dialog's previous window procedure, to which SubclassProc
// forwards every message, and the dialog currently open.
WNDPROC s_oldProc = nullptr;
CFontDialogPro* s_pOpen = nullptr;

}  // namespace

CFontDialogPro::CFontDialogPro(LOGFONT* initial, DWORD flags, CDC* printer, CWnd* parent)
    : CFontDialog(initial, flags, printer, parent), m_clrOther(0)
{
}

CFontDialogPro::~CFontDialogPro()
{
    // A dialog destroyed while it is still the open one clears the shared pointer, so SubclassProc
    // no longer reaches it.
    if (s_pOpen == this) s_pOpen = nullptr;
}

BOOL CFontDialogPro::OnInitDialog()
{
    CFontDialog::OnInitDialog();
    if (CComboBox* list = (CComboBox*)GetDlgItem(kColourList)) {
        // The extra entry goes last; its item data holds the custom colour, and both SetColor and
        // OnColorSel treat the last item as that entry.
        const int index = list->AddString("Other Color...");
        if (index >= 0) list->SetItemData(index, m_clrOther);
    }
    // Called after the entry exists, so a colour not found among the standard items lands on the
    // last item.
    SetColor(m_clrOther);
    s_pOpen = this;
    s_oldProc = (WNDPROC)::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)SubclassProc);
    return TRUE;
}

void CFontDialogPro::SetColor(COLORREF colour)
{
    m_clrOther = colour;
    CComboBox* list = GetSafeHwnd() ? (CComboBox*)GetDlgItem(kColourList) : nullptr;
    if (!list) return;
    const int last = list->GetCount() - 1;
    if (last < 0) return;
    // Every item but the last is searched: a colour equal to one item's data selects that item,
    // and any other colour replaces the last item's data and selects it.
    for (int i = 0; i < last; ++i) {
        if ((COLORREF)list->GetItemData(i) == colour) {
            list->SetCurSel(i);
            return;
        }
    }
    list->SetItemData(last, colour);
    list->SetCurSel(last);
}

COLORREF CFontDialogPro::GetColor()
{
    // Reads the colour from the CHOOSEFONT structure the dialog filled and keeps it for a later
    // SetColor.
    m_clrOther = m_cf.rgbColors;
    return m_clrOther;
}

int CFontDialogPro::OnColorSel()
{
    CComboBox* list = (CComboBox*)GetDlgItem(kColourList);
    if (!list) return 1;
    const int sel = list->GetCurSel();
    // Only choosing the last item opens the colour dialog; any other selection is left to the font
    // dialog.
    if (sel < 0 || sel != list->GetCount() - 1) return 1;
    CColorDialog dlg((COLORREF)list->GetItemData(sel), CC_RGBINIT | CC_FULLOPEN, this);
    // On cancel the entry keeps its previous colour and 0 is returned.
    if (dlg.DoModal() != IDOK) return 0;
    list->SetItemData(sel, dlg.GetColor());
    list->SetCurSel(sel);
    return 1;
}

LRESULT CALLBACK CFontDialogPro::SubclassProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only selection changes in the colour list of the open dialog's own window are acted on,
    // before the previous procedure sees the message.
    if (msg == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == kColourList && s_pOpen &&
        s_pOpen->m_hWnd == wnd)
        s_pOpen->OnColorSel();
    // The previous procedure is copied before WM_NCDESTROY clears the open pointer, and the
    // message is still forwarded to it.
    WNDPROC old = s_oldProc;
    if (msg == WM_NCDESTROY && s_pOpen && s_pOpen->m_hWnd == wnd) s_pOpen = nullptr;
    return ::CallWindowProc(old, wnd, msg, wParam, lParam);
}
