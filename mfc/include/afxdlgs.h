// afxdlgs.h - the common dialogs: file open/save, colour and font. The colour and font dialogs are attached to
// their C++ object by the creation hook, so a derived class's message map and OnInitDialog run (after the
// system has initialised the dialog); OK and Cancel stay with the system.
#pragma once

#include "afxwin.h"

class AFX_API CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);
    ~CCommonDialog() override;
    void OnOK() override {}      // the system dialog handles OK itself
    void OnCancel() override {}  // and Cancel

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT HandleCommonInitDialog(WPARAM wParam, LPARAM lParam);
    // Runs a system dialog function with this object attached to the dialog window it creates.
    template <typename Fn> BOOL RunHooked(Fn run)
    {
        BeginHook();
        BOOL ok = run();
        EndHook();
        return ok;
    }
    void BeginHook();
    void EndHook();
    HWND GetOwnerForModal() const;
    DECLARE_MESSAGE_MAP()
};

// File open and save (GetOpenFileName/GetSaveFileName). lpszFilter uses '|' between parts ("JPEG|*.jpg||").
class AFX_API CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;
    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // Multiple selection (OFN_ALLOWMULTISELECT): walk the chosen paths.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    OPENFILENAMEA& GetOFN() { return m_ofn; }

    OPENFILENAMEA m_ofn;
    BOOL m_bOpenFileDialog;

protected:
    char m_szFileName[MAX_PATH * 4];
    char m_szFileTitle[MAX_PATH];
    CString m_strFilter;
    CString m_strDefExt;
};

class AFX_API CColorDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    ~CColorDialog() override;
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr);
    static COLORREF* PASCAL GetSavedCustomColors();

    CHOOSECOLORA m_cc;
};

class AFX_API CFontDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONTA lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    ~CFontDialog() override;
    INT_PTR DoModal() override;

    void GetCurrentFont(LPLOGFONTA lplf);
    CString GetFaceName() const { return CString(m_cf.lpLogFont->lfFaceName); }
    int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return (int)m_cf.lpLogFont->lfWeight; }
    BOOL IsBold() const { return m_cf.lpLogFont->lfWeight >= FW_SEMIBOLD; }
    BOOL IsItalic() const { return m_cf.lpLogFont->lfItalic; }
    BOOL IsUnderline() const { return m_cf.lpLogFont->lfUnderline; }
    BOOL IsStrikeOut() const { return m_cf.lpLogFont->lfStrikeOut; }

    CHOOSEFONTA m_cf;
    LOGFONTA m_lf;
};
