// PellucineDlg.h - CPellucineDlg: the program's main window, a skinned dialog run modally by the application
// object. A 32-pixel toolbar band (mode switch for the batch and index photo dialogs; Help, About and Online
// buttons) lies above the single-image page, which the dialog creates, hands to the worker thread and gets
// back from it (UM_SETMAINPAGE). Dropped files go to the page; the window does not close while the page is
// disabled by a running Apply.
#pragma once
#include <afxwin.h>

#include <atomic>

#include "UButton.h"
#include "UDialog.h"
#include "USwitchBox.h"

class CPellucineApp;

class CPellucineDlg : public Tembra::CUDialog
{
public:
    explicit CPellucineDlg(CWnd* parent = nullptr);
    ~CPellucineDlg() override;

    // The worker thread's hand-over of the single-image page; the first page handed over stays. Virtual, so that a
    // test sees which thread handed it over.
    virtual void TakePage(CDialog* page);

    Tembra::CUButton m_btnAbout;
    Tembra::CUSwitchBox m_swMode;
    Tembra::CUButton m_btnOnline;
    Tembra::CUButton m_btnHelp;
    HICON m_hIcon;
    std::atomic<CDialog*> m_pPage;  // the single-image page, owned; NULL until the hand-over
    CPellucineApp* m_pApp;

    static constexpr int kToolbarHeight = 32;
    static constexpr int kMinTrackWidth = 794;
    static constexpr int kMinTrackHeight = 556;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter and Esc never end the program
    void OnCancel() override {}
    // Creates the single-image page as a child at `rect` (client coordinates) and returns it; NULL when it
    // cannot be made. The dialog then runs without a page.
    virtual CDialog* _CreatePage(const CRect& rect);

    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnHelp();
    afx_msg void OnOnline();
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSwitchMode();
    afx_msg void OnAbout();
    DECLARE_MESSAGE_MAP()

private:
    void _SetupToolbar();
    void _SetupButton(Tembra::CUButton& button, const char* image, const char* key);
    // Posts the page to the worker and waits, a bounded time, for it to come back.
    void _HandOverPage(CDialog* page);
    CString _ModulePath(const char* relative) const;
    // "Message"/key, then the document or address that the shell could not open.
    void _ShowOpenFailure(const char* key, const CString& target);
};
