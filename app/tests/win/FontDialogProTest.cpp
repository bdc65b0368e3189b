// FontDialogProTest.cpp - CFontDialogPro: the "Other Color..." entry of the font dialog's colour list, the
// colour dialog it opens (answered from a window hook), and the colour the dialog returns.
#include <gtest/gtest.h>

#include <afxdlgs.h>

#include "FontDialogPro.h"

namespace {

const int kColourList = 1139;
const int kRedEdit = 706, kGreenEdit = 707, kBlueEdit = 708;  // the full colour dialog's number fields

// How the colour dialog that "Other Color..." opens is answered: with a colour typed into its fields and
// OK, or with Cancel.
struct ColourAnswer
{
    BOOL pending = FALSE;
    BOOL ok = TRUE;
    COLORREF colour = 0;
    int seen = 0;
} g_answer;

LRESULT CALLBACK AnswerColourDialog(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && g_answer.pending) {
        HWND wnd = (HWND)wParam;
        if (::GetDlgItem(wnd, kRedEdit) && !::GetDlgItem(wnd, kColourList)) {
            g_answer.pending = FALSE;
            ++g_answer.seen;
            if (g_answer.ok) {
                ::SetDlgItemInt(wnd, kRedEdit, GetRValue(g_answer.colour), FALSE);
                ::SetDlgItemInt(wnd, kGreenEdit, GetGValue(g_answer.colour), FALSE);
                ::SetDlgItemInt(wnd, kBlueEdit, GetBValue(g_answer.colour), FALSE);
            }
            ::PostMessage(wnd, WM_COMMAND, g_answer.ok ? IDOK : IDCANCEL, 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A font dialog that, once up, records its colour list, tries SetColor with a listed and an unlisted colour
// (when asked to), chooses "Other Color..." through the list's own notification and then closes with OK.
class CDrivenFontDialog : public CFontDialogPro
{
public:
    using CFontDialogPro::CFontDialogPro;

    BOOL m_bTrySetColor = FALSE;
    int m_nCount = 0;
    CString m_strLast;
    DWORD_PTR m_lastDataAtStart = 0;
    int m_nSelListed = -1, m_nSelUnlisted = -1;
    DWORD_PTR m_listedData = 0, m_unlistedData = 0;
    DWORD_PTR m_lastDataAfterPick = 0;
    int m_nSelAfterPick = -1;

protected:
    BOOL OnInitDialog() override
    {
        CFontDialogPro::OnInitDialog();
        PostMessage(WM_APP);
        return TRUE;
    }

    afx_msg LRESULT OnDrive(WPARAM, LPARAM)
    {
        CComboBox* list = (CComboBox*)GetDlgItem(kColourList);
        m_nCount = list->GetCount();
        const int last = m_nCount - 1;
        list->GetLBText(last, m_strLast);
        m_lastDataAtStart = list->GetItemData(last);
        if (m_bTrySetColor) {
            SetColor(RGB(255, 0, 0));  // red is one of the listed colours
            m_nSelListed = list->GetCurSel();
            m_listedData = list->GetItemData(m_nSelListed);
            SetColor(RGB(1, 2, 3));
            m_nSelUnlisted = list->GetCurSel();
            m_unlistedData = list->GetItemData(last);
        }
        list->SetCurSel(last);
        g_answer.pending = TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(kColourList, CBN_SELCHANGE), (LPARAM)list->m_hWnd);
        m_lastDataAfterPick = list->GetItemData(last);
        m_nSelAfterPick = list->GetCurSel();
        PostMessage(WM_COMMAND, IDOK, 0);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDrivenFontDialog, CFontDialogPro)
    ON_MESSAGE(WM_APP, OnDrive)
END_MESSAGE_MAP()

struct HookScope
{
    HookScope() : hook(::SetWindowsHookExA(WH_CBT, AnswerColourDialog, nullptr, ::GetCurrentThreadId())) {}
    ~HookScope() { ::UnhookWindowsHookEx(hook); }
    HHOOK hook;
};

}  // namespace

TEST(FontDialogPro, OtherColourPicksAnyColour)
{
    HookScope hook;
    ASSERT_NE(hook.hook, nullptr);
    LOGFONTA lf = {};
    lf.lfHeight = -12;
    lstrcpyA(lf.lfFaceName, "Arial");

    // SetColor while the dialog is up, then "Other Color..." with a colour typed into the colour dialog.
    CFontDialogPro plain(&lf);
    EXPECT_STREQ(plain.GetRuntimeClass()->m_lpszClassName, "CFontDialogPro");
    EXPECT_EQ(plain.m_clrOther, 0u);

    CDrivenFontDialog dlg(&lf, CF_EFFECTS | CF_SCREENFONTS);
    dlg.m_bTrySetColor = TRUE;
    dlg.SetColor(RGB(0x40, 0x50, 0x60));  // before DoModal only the member is set
    EXPECT_EQ(dlg.m_clrOther, RGB(0x40, 0x50, 0x60));
    g_answer = ColourAnswer();
    g_answer.colour = RGB(0x12, 0x9A, 0xCD);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(g_answer.seen, 1);
    EXPECT_EQ(dlg.m_strLast, "Other Color...");
    EXPECT_EQ(dlg.m_lastDataAtStart, (DWORD_PTR)RGB(0x40, 0x50, 0x60));
    EXPECT_LT(dlg.m_nSelListed, dlg.m_nCount - 1);
    EXPECT_EQ(dlg.m_listedData, (DWORD_PTR)RGB(255, 0, 0));
    EXPECT_EQ(dlg.m_nSelUnlisted, dlg.m_nCount - 1);
    EXPECT_EQ(dlg.m_unlistedData, (DWORD_PTR)RGB(1, 2, 3));
    EXPECT_EQ(dlg.m_lastDataAfterPick, (DWORD_PTR)RGB(0x12, 0x9A, 0xCD));
    EXPECT_EQ(dlg.m_nSelAfterPick, dlg.m_nCount - 1);
    EXPECT_EQ(dlg.GetColor(), RGB(0x12, 0x9A, 0xCD));
    EXPECT_EQ(dlg.m_clrOther, RGB(0x12, 0x9A, 0xCD));

    // Cancelling the colour dialog leaves the entry's former colour, which the font dialog then returns.
    CDrivenFontDialog again(&lf, CF_EFFECTS | CF_SCREENFONTS);
    again.SetColor(RGB(9, 8, 7));
    g_answer = ColourAnswer();
    g_answer.ok = FALSE;
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(g_answer.seen, 1);
    EXPECT_EQ(again.m_lastDataAfterPick, (DWORD_PTR)RGB(9, 8, 7));
    EXPECT_EQ(again.GetColor(), RGB(9, 8, 7));
}
