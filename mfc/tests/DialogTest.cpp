// DialogTest.cpp - dialogs from templates: the modal loop (owner disabled, PreTranslateMessage from the
// control up to the dialog, then IsDialogMessage), WM_NCCREATE reaching the dialog object, DDX_Control
// subclassing once, EndDialog from OnInitDialog, and modeless child pages with keyboard navigation left to the
// parent dialog.
#include <gtest/gtest.h>
#include "afxwin.h"
#include "MfcTestIds.h"
#include <vector>

namespace {

const UINT WM_FINISH = WM_APP + 20;
const UINT_PTR kSafetyTimer = 99;  // ends a dialog that a failing test would leave running

class CKeyEdit : public CEdit
{
public:
    int presubclass = 0;
    std::vector<WPARAM> keys;
    void PreSubclassWindow() override { presubclass++; }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN) return FALSE;
        keys.push_back(pMsg->wParam);
        return pMsg->wParam == 'A';  // the edit keeps 'A' for itself
    }
};

class CTestModal : public CDialog
{
public:
    explicit CTestModal(CWnd* pParent) : CDialog(IDD_TEST_MODAL, pParent) {}
    CKeyEdit m_edit;
    bool ncCreateSeen = false;
    bool ownerDisabledWhileModal = false;
    bool endInInit = false;
    int ddxCalls = 0;
    std::vector<WPARAM> dialogKeys;

    void DoDataExchange(CDataExchange* pDX) override
    {
        ddxCalls++;
        DDX_Control(pDX, IDC_EDIT, m_edit);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (endInInit) {
            EndDialog(IDCANCEL + 100);
            return TRUE;
        }
        HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
        ownerDisabledWhileModal = hOwner && !::IsWindowEnabled(hOwner);
        ::PostMessageA(m_edit.m_hWnd, WM_KEYDOWN, 'A', 0);
        ::PostMessageA(m_edit.m_hWnd, WM_KEYDOWN, 'B', 0);
        PostMessage(WM_FINISH);
        SetTimer(kSafetyTimer, 10000, nullptr);
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN) dialogKeys.push_back(pMsg->wParam);
        return CDialog::PreTranslateMessage(pMsg);
    }

protected:
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs)
    {
        ncCreateSeen = true;
        return CDialog::OnNcCreate(cs);
    }
    afx_msg LRESULT OnFinish(WPARAM, LPARAM)
    {
        OnOK();  // runs DoDataExchange again, which must leave the attached edit alone
        return 0;
    }
    afx_msg void OnTimer(UINT_PTR) { EndDialog(-2); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestModal, CDialog)
    ON_WM_NCCREATE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_FINISH, &CTestModal::OnFinish)
END_MESSAGE_MAP()

class Dialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override { owner.DestroyWindow(); }
    CWnd owner;
};

TEST_F(Dialogs, ModalLoopWalksPreTranslateMessageFromTheControlUp)
{
    CTestModal dlg(&owner);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.ncCreateSeen);
    EXPECT_TRUE(dlg.ownerDisabledWhileModal);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dlg.m_edit.keys, (std::vector<WPARAM>{'A', 'B'}));
    EXPECT_EQ(dlg.dialogKeys, (std::vector<WPARAM>{'B'}));  // 'A' stopped at the edit
    EXPECT_EQ(dlg.ddxCalls, 2);
    EXPECT_EQ(dlg.m_edit.presubclass, 1);  // DDX_Control subclassed once
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_edit.m_hWnd, nullptr);
}

TEST_F(Dialogs, EndDialogInsideOnInitDialogEndsWithoutALoop)
{
    CTestModal dlg(&owner);
    dlg.endInInit = true;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL + 100);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(Dialogs, MissingTemplateFailsDoModalAndCreate)
{
    CDialog dlg(4242, &owner);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(4242, &owner));
    EXPECT_TRUE(owner.IsWindowEnabled());
}

class CTestPage : public CDialog
{
public:
    CTestPage() : CDialog(IDD_TEST_PAGE) {}
    CKeyEdit m_edit;
    bool initSeen = false;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_EDIT, m_edit); }
    BOOL OnInitDialog() override
    {
        initSeen = true;
        return CDialog::OnInitDialog();
    }
};

TEST_F(Dialogs, ModelessChildPageLivesInsideItsParent)
{
    CTestPage page;
    ASSERT_TRUE(page.Create(IDD_TEST_PAGE, &owner));
    EXPECT_TRUE(page.initSeen);
    EXPECT_TRUE(page.GetStyle() & WS_CHILD);
    EXPECT_EQ(page.GetParent(), &owner);
    EXPECT_EQ(page.m_edit.presubclass, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(page.m_edit.m_hWnd), &page.m_edit);

    owner.DestroyWindow();  // takes the page and its controls with it
    EXPECT_EQ(page.m_hWnd, nullptr);
    EXPECT_EQ(page.m_edit.m_hWnd, nullptr);
}

class CHostDialog : public CDialog
{
public:
    CHostDialog() : CDialog(IDD_TEST_MODAL) {}
};

TEST_F(Dialogs, PageInsideADialogLeavesTabNavigationToTheHost)
{
    CHostDialog host;
    ASSERT_TRUE(host.Create(IDD_TEST_MODAL, &owner));
    host.ShowWindow(SW_SHOW);
    CTestPage page;
    ASSERT_TRUE(page.Create(IDD_TEST_PAGE, &host));
    page.ShowWindow(SW_SHOW);
    EXPECT_TRUE(page.GetExStyle() & WS_EX_CONTROLPARENT);

    MSG tab = {page.m_edit.m_hWnd, WM_KEYDOWN, VK_TAB, 0};
    EXPECT_FALSE(page.PreTranslateMessage(&tab));  // the page does not navigate on its own
    MSG other = {owner.m_hWnd, WM_KEYDOWN, VK_TAB, 0};
    EXPECT_FALSE(host.PreTranslateMessage(&other));  // nor does the host for windows outside it

    // The walk from the page's edit reaches the host, whose IsDialogMessage moves the focus on.
    host.SetForegroundWindow();
    page.m_edit.SetFocus();
    ASSERT_EQ(::GetFocus(), page.m_edit.m_hWnd);
    EXPECT_TRUE(AfxPreTranslateMessage(&tab));
    EXPECT_NE(::GetFocus(), page.m_edit.m_hWnd);
    EXPECT_TRUE(::IsChild(host.m_hWnd, ::GetFocus()));
    EXPECT_EQ(page.m_edit.keys, (std::vector<WPARAM>{VK_TAB}));  // the edit saw it on the way up

    page.DestroyWindow();
    host.DestroyWindow();
    EXPECT_EQ(host.m_hWnd, nullptr);
}

// --- Temporary objects across modal loops ------------------------------------------------------------------------
const UINT WM_STEP = WM_APP + 21;
const UINT WM_WAKE = WM_APP + 22;
const UINT WM_OPEN_PROBE = WM_APP + 23;
const UINT kMarked = 0x4000;  // a flag of the test's own on a temporary object: still the same object?

bool IsMarked(HWND hWnd)
{
    return (CWnd::FromHandle(hWnd)->m_nFlags & kMarked) != 0;
}

// Marks a temporary object from a handler its loop runs, then looks at it again after the loop went idle.
class CTempProbeDlg : public CDialog
{
public:
    CTempProbeDlg(CWnd* pParent, HWND hMadeInLoop) : CDialog(IDD_TEST_MODAL, pParent), m_hMadeInLoop(hMadeInLoop) {}
    bool madeInLoopSurvivedIdle = true;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(WM_STEP);
        SetTimer(kSafetyTimer, 10000, nullptr);
        return TRUE;
    }

protected:
    afx_msg LRESULT OnStep(WPARAM, LPARAM)
    {
        CWnd::FromHandle(m_hMadeInLoop)->m_nFlags |= kMarked;
        return 0;
    }
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        if (++m_kicks == 1) {
            PostMessage(WM_WAKE);  // the clean-up follows this first idle message; come back for a second one
            return 0;
        }
        madeInLoopSurvivedIdle = IsMarked(m_hMadeInLoop);
        EndDialog(IDOK);
        return 0;
    }
    afx_msg void OnTimer(UINT_PTR) { EndDialog(-2); }
    DECLARE_MESSAGE_MAP()

private:
    HWND m_hMadeInLoop;
    int m_kicks = 0;
};

BEGIN_MESSAGE_MAP(CTempProbeDlg, CDialog)
    ON_MESSAGE(WM_STEP, &CTempProbeDlg::OnStep)
    ON_MESSAGE(WM_KICKIDLE, &CTempProbeDlg::OnKickIdle)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Opens the probe from inside a handler, holding a temporary object of its own across the nested loop.
class CProbeOpener : public CWnd
{
public:
    HWND hMadeInLoop = nullptr, hHeld = nullptr;
    bool heldSurvived = false, madeInLoopSurvived = true;
    INT_PTR result = 0;

protected:
    afx_msg LRESULT OnOpenProbe(WPARAM, LPARAM)
    {
        CWnd* pHeld = CWnd::FromHandle(hHeld);
        pHeld->m_nFlags |= kMarked;
        CTempProbeDlg dlg(this, hMadeInLoop);
        result = dlg.DoModal();
        madeInLoopSurvived = dlg.madeInLoopSurvivedIdle;
        heldSurvived = CWnd::FromHandle(hHeld) == pHeld && IsMarked(hHeld);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeOpener, CWnd)
    ON_MESSAGE(WM_OPEN_PROBE, &CProbeOpener::OnOpenProbe)
END_MESSAGE_MAP()

class TempObjects : public Dialogs
{
protected:
    void SetUp() override
    {
        Dialogs::SetUp();
        for (HWND& h : probes)
            h = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        for (HWND h : probes) DestroyWindow(h);
        AfxDeleteTempMaps();
        Dialogs::TearDown();
    }
    HWND probes[2] = {};
};

TEST_F(TempObjects, ANestedModalLoopFreesWhatItsHandlersMadeButNotWhatItsOpenerHolds)
{
    CProbeOpener opener;
    ASSERT_TRUE(opener.CreateEx(0, nullptr, "opener", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    opener.hMadeInLoop = probes[0];
    opener.hHeld = probes[1];
    opener.SendMessage(WM_OPEN_PROBE);
    EXPECT_EQ(opener.result, IDOK);
    EXPECT_FALSE(opener.madeInLoopSurvived);  // freed when the nested loop went idle
    EXPECT_TRUE(opener.heldSurvived);         // still the handler's object after the nested loop
    opener.DestroyWindow();
}

TEST_F(TempObjects, AnOutermostModalLoopLeavesItsCallersObjectsAlone)
{
    CWnd* pHeld = CWnd::FromHandle(probes[1]);
    pHeld->m_nFlags |= kMarked;
    CTempProbeDlg dlg(&owner, probes[0]);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.madeInLoopSurvivedIdle);
    EXPECT_EQ(CWnd::FromHandle(probes[1]), pHeld);
    EXPECT_TRUE(IsMarked(probes[1]));
}

// --- Data exchange failures ---------------------------------------------------------------------------------------
class CMissingControlDlg : public CDialog
{
public:
    CMissingControlDlg() : CDialog(IDD_TEST_PAGE) {}
    CEdit m_missing;
    BOOL exchanged = TRUE;
    bool initFinished = false;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_MISSING, m_missing); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        exchanged = UpdateData(FALSE);
        initFinished = true;  // the dialog's own set-up goes on after a failed exchange
        return TRUE;
    }
};

TEST_F(Dialogs, AFailedExchangeIsReportedAndTheDialogGoesOn)
{
    CMissingControlDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_PAGE, &owner));
    EXPECT_TRUE(dlg.initFinished);
    EXPECT_FALSE(dlg.exchanged);
    EXPECT_EQ(dlg.m_missing.m_hWnd, nullptr);
    dlg.DestroyWindow();
}

}  // namespace
