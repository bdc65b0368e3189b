// AfxCommDlg.cpp - common dialogs. File dialogs are plain calls; colour and font dialogs are attached to their
// object through the creation hook, and WM_INITDIALOG lets the system initialise before OnInitDialog runs.
#include "AfxState.h"
#include "afxdlgs.h"
#include <string.h>

// --- CCommonDialog
// -----------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

BEGIN_MESSAGE_MAP(CCommonDialog, CDialog)
    ON_MESSAGE(WM_INITDIALOG, &CCommonDialog::HandleCommonInitDialog)
END_MESSAGE_MAP()

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog()
{
    // The parent is kept only to pick the owner when DoModal runs.
    m_pParentWnd = pParentWnd;
}

CCommonDialog::~CCommonDialog() = default;

// OnInitDialog runs after the system dialog has set itself up; its return value is discarded and
// the system's result is returned.
LRESULT CCommonDialog::HandleCommonInitDialog(WPARAM, LPARAM)
{
    LRESULT lResult = Default();  // the system dialog sets itself up first
    OnInitDialog();
    return lResult;
}

BOOL CCommonDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The handlers still run first for OK and Cancel; only the result is overridden afterwards.
    BOOL handled = CDialog::OnCommand(wParam, lParam);
    // OK and Cancel always reach the system dialog, which fills in the result and ends itself.
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) return FALSE;
    return handled;
}

void CCommonDialog::BeginHook()
{
    AfxHookWindowCreate(this);
}

// Called after the modal call returns, so the creation hook is removed before the object is
// checked.
void CCommonDialog::EndHook()
{
    AfxUnhookWindowCreate();
    if (m_hWnd && !::IsWindow(m_hWnd)) Detach();  // never left attached to a window that is gone
}

HWND CCommonDialog::GetOwnerForModal() const
{
    // The owner comes from the parent's window, or from GetSafeOwner_ when there is no parent.
    return GetSafeOwner_(AfxHwnd(m_pParentWnd), nullptr);
}

// --- CFileDialog
// -------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags, LPCSTR lpszFilter,
                         CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_ofn(), m_bOpenFileDialog(bOpenFileDialog)
{
    memset(m_szFileName, 0, sizeof m_szFileName);
    memset(m_szFileTitle, 0, sizeof m_szFileTitle);
    m_ofn.lStructSize = sizeof(OPENFILENAMEA);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    // OFN_EXPLORER is always added, so a multiple selection comes back as null-separated names,
    // not spaces.
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    if (lpszDefExt) {
        // The member keeps the extension alive while m_ofn points at it.
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    // lstrcpynA truncates to the buffer and always terminates it.
    if (lpszFileName) lstrcpynA(m_szFileName, lpszFileName, sizeof m_szFileName);
    if (lpszFilter) {
        // "a|b|c|d||" -> "a\0b\0c\0d\0\0"
        m_strFilter = lpszFilter;
        // The two bars appended guarantee the double null at the end even when lpszFilter has
        // none; m_ofn then points into m_strFilter, so it must not be changed afterwards.
        m_strFilter += '|';
        m_strFilter += '|';
        char* p = m_strFilter.GetBuffer(0);
        for (int i = 0; i < m_strFilter.GetLength(); i++) {
            if (p[i] == '|') p[i] = 0;
        }
        m_ofn.lpstrFilter = m_strFilter;
    }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = GetOwnerForModal();
    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    // Without multiple selection lpstrFile already holds the full path.
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT)) return CString(m_ofn.lpstrFile);
    // With several files chosen the buffer holds the folder first; one file gives a full path.
    POSITION pos = GetStartPosition();
    return pos ? GetNextPathName(pos) : CString();
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    // Only a backslash separates folder and name; a forward slash stays part of the name.
    int slash = path.ReverseFind('\\');
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    // The last dot decides: "a.tar.gz" gives extension "gz" and title "a.tar"; a name without a
    // dot gives an empty extension and the whole name as title.
    int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Mid(dot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Left(dot) : name;
}

POSITION CFileDialog::GetStartPosition() const
{
    // A POSITION is a pointer into the file buffer; an empty buffer gives null, so iteration never
    // starts.
    return m_ofn.lpstrFile && m_ofn.lpstrFile[0] ? (POSITION)m_ofn.lpstrFile : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const char* first = m_ofn.lpstrFile;
    const char* p = static_cast<const char*>(pos);
    if (!p) return CString();
    // One chosen file gives a full path. The system says so through the name's offset, which then points into
    // that path (not past a folder's end); what follows the path may be old text the dialog did not clear.
    const bool single = !(m_ofn.Flags & OFN_ALLOWMULTISELECT) ||
                        (m_ofn.nFileOffset > 0 && first[m_ofn.nFileOffset - 1] != 0) || first[strlen(first) + 1] == 0;
    if (single) {
        pos = nullptr;
        return CString(first);
    }
    // Only the first call starts at the folder and steps past it; later positions point at a name.
    // "C:\\d\0a.txt\0b.txt\0\0" yields "C:\\d\\a.txt", then "C:\\d\\b.txt", then pos is null.
    if (p == first) p += strlen(p) + 1;  // skip the folder
    CString path(first);
    // A root folder such as "C:\\" already ends in a backslash and gets no second one.
    if (path.Right(1) != "\\") path += '\\';
    path += p;
    const char* next = p + strlen(p) + 1;
    pos = *next ? (POSITION)next : nullptr;
    return path;
}

// --- CColorDialog
// ------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

COLORREF* PASCAL CColorDialog::GetSavedCustomColors()
{
    // The sixteen custom colours are shared by every colour dialog for the life of the process and
    // start out white; the dialog writes the user's changes back into this array.
    static COLORREF s_custom[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return s_custom;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd), m_cc()
{
    m_cc.lStructSize = sizeof(CHOOSECOLORA);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    m_cc.rgbResult = clrInit;
    // Only a non-zero initial colour sets CC_RGBINIT, so an initial colour of 0 is not
    // preselected.
    if (clrInit) m_cc.Flags |= CC_RGBINIT;
}

CColorDialog::~CColorDialog() = default;

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    // Takes effect only when CC_RGBINIT is among the flags; the chosen colour is read back from
    // the same field after DoModal.
    m_cc.rgbResult = clr;
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = GetOwnerForModal();
    // IDOK only when ChooseColorA reports a choice, which is then in m_cc.rgbResult.
    return RunHooked([this] { return ::ChooseColorA(&m_cc); }) ? IDOK : IDCANCEL;
}

// --- CFontDialog
// -------------------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(LPLOGFONTA lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_cf(), m_lf()
{
    m_cf.lStructSize = sizeof(CHOOSEFONTA);
    // The dialog reads the initial font from m_lf and writes the chosen one back there.
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags;
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter) {
        // The dialog lists the printer's fonts through the caller's device context.
        m_cf.hDC = pdcPrinter->m_hDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

CFontDialog::~CFontDialog() = default;

INT_PTR CFontDialog::DoModal()
{
    m_cf.hwndOwner = GetOwnerForModal();
    return RunHooked([this] { return ::ChooseFontA(&m_cf); }) ? IDOK : IDCANCEL;
}

void CFontDialog::GetCurrentFont(LPLOGFONTA lplf)
{
    // While the dialog is open the live selection is asked for; otherwise the last result is
    // copied from m_lf.
    if (m_hWnd) ::SendMessageA(m_hWnd, WM_CHOOSEFONT_GETLOGFONT, 0, (LPARAM)lplf);
    else *lplf = *m_cf.lpLogFont;
}
