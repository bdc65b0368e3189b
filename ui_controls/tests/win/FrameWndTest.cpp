// FrameWndTest.cpp - CUFrameWnd under Wine: made through its runtime class, its own two skins, the skinned
// frame and region, sizing zones whatever its style, activation that repaints the children, the pane laid
// out first, and the object deleting itself with its window.
#include <gtest/gtest.h>

#include "UFrameWnd.h"
#include "UDialog.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

class CTestFrame : public CUFrameWnd
{
public:
    using CUWndFrame::m_pWndData;
    using CUWndFrame::m_rgnWnd;
    static int s_alive;
    CTestFrame() { ++s_alive; }
    ~CTestFrame() override { --s_alive; }
};
int CTestFrame::s_alive = 0;

// A child that counts its paints.
class CPaintCounter : public CWnd
{
public:
    int paints = 0;

protected:
    afx_msg void OnPaint()
    {
        ++paints;
        CPaintDC dc(this);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintCounter, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;  // no sizing frame

}  // namespace

TEST(FrameWnd, RuntimeClassMakesFrames)
{
    CRuntimeClass* rc = RUNTIME_CLASS(CUFrameWnd);
    EXPECT_STREQ(rc->m_lpszClassName, "CUFrameWnd");
    EXPECT_EQ(rc->m_wSchema, 0xFFFFu);
    EXPECT_EQ(rc->m_pfnGetBaseClass(), RUNTIME_CLASS(CFrameWnd));
    CObject* made = rc->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CUFrameWnd)));
    CUFrameWnd* frame = static_cast<CUFrameWnd*>(made);
    ASSERT_TRUE(frame->Create(nullptr, "Made", kStyle, CRect(50, 50, 250, 180)));
    frame->DestroyWindow();  // deletes the object
}

TEST(FrameWnd, SkinnedFrameOfItsOwn)
{
    CTestFrame* frame = new CTestFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Frame", kStyle, CRect(60, 60, 360, 260)));
    frame->ShowWindow(SW_SHOW);
    // Its own records, filled from the dialog's pictures, without a toolbar band.
    EXPECT_EQ(frame->m_pWndData, &CUFrameWnd::sm_DefSkin);
    frame->SetDefWndSkin(1, TRUE);
    EXPECT_EQ(frame->m_pWndData, &CUFrameWnd::sm_DefSkinTb);
    EXPECT_EQ(CUFrameWnd::sm_DefSkinTb.strName, "Aqua Wide");
    EXPECT_TRUE(::IsRectEmpty(&CUFrameWnd::sm_DefSkinTb.rcToolbar));
    frame->SetDefWndSkin(2, TRUE);  // no "Aqua Wide Large" here
    EXPECT_EQ(frame->m_pWndData, &CUFrameWnd::sm_DefSkin);
    EXPECT_EQ(CUFrameWnd::sm_DefSkin.strName, "Aqua");
    EXPECT_EQ(CUFrameWnd::sm_DefSkinTb.strName, "Aqua Wide");
    EXPECT_NE(&CUFrameWnd::sm_DefSkin, &CUDialog::sm_DefSkin);

    frame->SendMessage(WM_NCACTIVATE, TRUE);
    const CTbImage shot = CaptureWindow(frame->m_hWnd);
    const CTbImage& skin = CUFrameWnd::sm_DefSkin.imgActive;
    EXPECT_EQ(Px(shot, 3, 12), Px(skin, 3, 12));
    EXPECT_EQ(Px(shot, shot.GetWidth() - 3, 12), Px(skin, 29, 12));
    EXPECT_EQ(Px(shot, 0, 100), Px(skin, 0, 30));
    EXPECT_EQ(Px(shot, 150, 100), Px(skin, 5, 23 + (100 - 23) % 16));

    // Sizing zones without a sizing frame; the region is the system's.
    CRect w;
    frame->GetWindowRect(&w);
    EXPECT_EQ(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(w.left + 2, w.top + 100)), HTLEFT);
    EXPECT_EQ(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(w.right - 2, w.bottom - 2)), HTBOTTOMRIGHT);
    EXPECT_EQ(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(w.right - 16, w.top + 13)), HTCLOSE);
    EXPECT_EQ(frame->m_rgnWnd.GetSafeHandle(), nullptr);
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(frame->GetWindowRgn(region), ERROR);
    EXPECT_FALSE(region.PtInRegion(0, 0));
    EXPECT_TRUE(region.PtInRegion(150, 0));
    CRect rc(0, 0, 100, 50);
    frame->CalcWindowRect(&rc);
    EXPECT_EQ(rc, CRect(-1, -23, 101, 51));

    EXPECT_EQ(CTestFrame::s_alive, 1);
    frame->DestroyWindow();
    EXPECT_EQ(CTestFrame::s_alive, 0);  // deleted with its window
}

TEST(FrameWnd, ActivationRepaintsTheChildrenAndThePaneFillsTheClientArea)
{
    CTestFrame* frame = new CTestFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Frame", kStyle | WS_VISIBLE, CRect(60, 60, 360, 260)));
    CPaintCounter pane;
    ASSERT_TRUE(pane.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));
    frame->SetWindowPos(nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER);
    CRect client, paneRect;
    frame->GetClientRect(&client);
    pane.GetClientRect(&paneRect);
    EXPECT_EQ(paneRect.Size(), client.Size());
    EXPECT_EQ(client.Size(), CSize(318, 196));

    PumpMessages();
    const int before = pane.paints;
    frame->SendMessage(WM_NCACTIVATE, FALSE);
    EXPECT_FALSE(frame->IsActivate());
    EXPECT_GT(pane.paints, before);  // at once, not later
    const int after = pane.paints;
    frame->SendMessage(WM_NCACTIVATE, TRUE);
    EXPECT_TRUE(frame->IsActivate());
    EXPECT_GT(pane.paints, after);
    pane.DestroyWindow();
    frame->DestroyWindow();
}
