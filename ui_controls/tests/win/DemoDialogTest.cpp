// DemoDialogTest.cpp - a dialog that shows the skinned label, group box, switch box and progress bars drawn
// from the generated skins over a painted background, and a screenshot of it written to
// build/screenshots/sarnet-demo.png (beside the build folders).
#include <gtest/gtest.h>

#include <afxwin.h>
#include <commctrl.h>

#include "UProgress.h"
#include "UStatic.h"
#include "USwitchBox.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

// The consecutive IDs from 1001 tie each template control in the test to the matching DDX_Control
// call below.
enum { kTitle = 1001, kGroup, kSwitch, kBarLarge, kBarSmall, kNote };

// The dialog: a soft vertical gradient that it also paints for its controls when they ask.
class CDemoDialog : public CDialog
{
public:
    CUStatic m_title, m_group, m_note;
    CUSwitchBox m_switch;
    CUProgress m_barLarge, m_barSmall;

protected:
    virtual void DoDataExchange(CDataExchange* pDX)
    {
        DDX_Control(pDX, kTitle, m_title);
        DDX_Control(pDX, kGroup, m_group);
        DDX_Control(pDX, kNote, m_note);
        DDX_Control(pDX, kSwitch, m_switch);
        DDX_Control(pDX, kBarLarge, m_barLarge);
        DDX_Control(pDX, kBarSmall, m_barSmall);
    }
    virtual BOOL OnInitDialog()
    {
        // The base call runs DoDataExchange, which attaches the members to their controls, so it
        // must come before the setters below.
        CDialog::OnInitDialog();
        m_title.SetTextShadow(TRUE, RGB(255, 255, 255));
        m_title.SetTextColor(RGB(0x20, 0x30, 0x48));
        m_group.SetGroupLine(2, RGB(0x99, 0xA8, 0xAC), RGB(255, 255, 255));
        m_group.SetTextShadow(TRUE, RGB(255, 255, 255));
        for (const char* c : {"Single image", "Batch", "Index photo"}) m_switch.InsertItem(-1, c, nullptr, nullptr);
        m_switch.SetCurSel(0, FALSE);
        m_barLarge.SetPos(62);
        // With a range of 0 to 10 and a position of 3, the small bar stands at three tenths.
        m_barSmall.SetRange32(0, 10);
        m_barSmall.SetPos(3);
        return TRUE;
    }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect rc;
        GetClientRect(&rc);
        // The background is painted one pixel row at a time, each row coloured by _Back(y);
        // returning TRUE tells the system the background is already erased.
        for (int y = rc.top; y < rc.bottom; ++y) pDC->FillSolidRect(rc.left, y, rc.Width(), 1, _Back(y));
        return TRUE;
    }
    // wParam is the control's rectangle in this dialog's client coordinates, so the gradient is
    // sampled at the dialog's own rows, while req->x and req->y place those rows in the
    // destination. For example, with rc->top 90 and req->y 0, destination row 0 gets _Back(90). It
    // returns 1 only when every row was drawn; a null pointer, an empty image or a kind other than
    // 0 or 1 gives 0.
    afx_msg LRESULT OnDrawParentBkgnd(WPARAM wParam, LPARAM lParam)
    {
        const RECT* rc = (const RECT*)wParam;
        const stuUIBkgndRequest* req = (const stuUIBkgndRequest*)lParam;
        if (!rc || !req) return 0;
        const int w = rc->right - rc->left;
        for (int y = rc->top; y < rc->bottom; ++y) {
            const int dy = req->y + y - rc->top;
            if (req->kind == 0 && req->pDC) req->pDC->FillSolidRect(req->x, dy, w, 1, _Back(y));
            else if (req->kind == 1 && req->pImage && !req->pImage->IsEmpty())
                req->pImage->FillRect(req->x, dy, w, 1, 0xFF000000u | ArgbOf(_Back(y)));
            else return 0;
        }
        return 1;
    }
    DECLARE_MESSAGE_MAP()

private:
    COLORREF _Back(int y)
    {
        CRect rc;
        GetClientRect(&rc);
        // t runs from 0 at the top row to 255 at the bottom row; with a client height of 100, y 99
        // gives 255 and the bottom colour RGB(0xE3, 0xEA, 0xF3). A height of 1 or less gives 0,
        // which avoids dividing by zero.
        const int t = rc.Height() > 1 ? y * 255 / (rc.Height() - 1) : 0;
        auto mix = [t](int a, int b) { return a + (b - a) * t / 255; };
        return RGB(mix(0xF8, 0xE3), mix(0xFA, 0xEA), mix(0xFD, 0xF3));
    }
};

BEGIN_MESSAGE_MAP(CDemoDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_UI_DRAWPARENTBKGND, OnDrawParentBkgnd)
END_MESSAGE_MAP()

}  // namespace

TEST(DemoDialog, ShowsSkinnedControlsAndSavesAScreenshot)
{
    // The progress class must be registered before the template creates its PROGRESS_CLASSA
    // controls.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&icc);
    // The real skins, whatever earlier tests put into the shared skin images.
    CUProgress::sm_imgPrgL.Free();
    CUProgress::sm_imgPrgS.Free();
    CUSwitchBox::sm_sfBackImg.Free();

    CTestTemplate t("Sarnet controls", 220, 130);
    // 0x0082 and 0x0080 are the template's class atoms for static and button controls, and all
    // positions are in dialog units.
    t.Control(kTitle, 0x0082, nullptr, "Skinned controls of the Tembra engine", SS_LEFT, 10, 8, 200, 10);
    t.Control(kGroup, 0x0082, nullptr, "Mode", SS_LEFT, 8, 24, 204, 40);
    t.Control(kSwitch, 0x0080, nullptr, "", BS_PUSHBUTTON, 16, 38, 188, 14);
    t.Control(kNote, 0x0082, nullptr, "Progress", SS_LEFT | SS_SUNKEN, 10, 72, 200, 12);
    t.Control(kBarLarge, 0, PROGRESS_CLASSA, "", 0, 10, 90, 200, 12);
    t.Control(kBarSmall, 0, PROGRESS_CLASSA, "", 0, 10, 110, 200, 6);

    CDemoDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    dlg.SetWindowPos(nullptr, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dlg.ShowWindow(SW_SHOW);
    // RDW_UPDATENOW with RDW_ALLCHILDREN paints the dialog and its children at once, before the
    // checks and the screenshot.
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    PumpMessages();

    EXPECT_EQ(dlg.m_title.GetText(), "Skinned controls of the Tembra engine");
    EXPECT_FALSE(CUSwitchBox::sm_sfBackImg.IsEmpty());
    EXPECT_FALSE(CUProgress::sm_imgPrgL.IsEmpty());
    CRect bar;
    dlg.m_barLarge.GetWindowRect(&bar);
    EXPECT_EQ(bar.Height(), 20);

    EXPECT_TRUE(SaveWindowShot(dlg.m_hWnd, "sarnet-demo.png"));
    // The dialog is modeless and lives on the stack, so its window is destroyed here.
    dlg.DestroyWindow();
}
