// SkinInitTest.cpp - the building blocks every skinned control shares: the init-flag protocol runs a
// control's skin set-up exactly once whether it is subclassed or created, and the fit-to-content sizing
// keeps the non-client size and the anchored edge or centre.
#include <gtest/gtest.h>

#include "UIFitSize.h"
#include "USkinInit.h"
#include "UiTestWindows.h"

using Tembra::CUSkinInit;
using Tembra::FitWindowToClient;

namespace {

// Counts the skin set-ups, and what the window looked like when each ran.
class CCountingControl : public CUSkinInit<CStatic>
{
public:
    int setUps = 0;
    int calls = 0;
    BOOL hadWindow = FALSE;

protected:
    void PreSubclassWindow() override
    {
        ++calls;
        if (m_bInitSkin) {
            ++setUps;
            hadWindow = ::IsWindow(m_hWnd);
        }
        CStatic::PreSubclassWindow();
    }
};

}  // namespace

TEST(SkinInit, SetUpRunsOnceWhetherCreatedOrSubclassed)
{
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop());

    CCountingControl created;
    ASSERT_TRUE(created.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &parent, 10));
    EXPECT_EQ(created.setUps, 1);
    EXPECT_EQ(created.calls, 2);  // the creation hook's call did no set-up
    EXPECT_TRUE(created.hadWindow);
    EXPECT_FALSE(created.m_bInitSkin);

    ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 30, 20, 20, parent.m_hWnd, (HMENU)11, nullptr, nullptr);
    CCountingControl subclassed;
    ASSERT_TRUE(subclassed.SubclassDlgItem(11, &parent));
    EXPECT_EQ(subclassed.setUps, 1);
    EXPECT_EQ(subclassed.calls, 1);
    EXPECT_TRUE(subclassed.m_bInitSkin);  // kept from construction

    // A failed creation runs no set-up.
    CCountingControl failed;
    EXPECT_FALSE(failed.CreateEx(0, "NoSuchClassAnywhere", "", WS_CHILD, CRect(0, 0, 1, 1), &parent, 12));
    EXPECT_EQ(failed.setUps, 0);
    parent.DestroyWindow();
}

TEST(SkinInit, FitKeepsTheNonClientSizeAndTheAnchor)
{
    CTestParent parent;
    ASSERT_TRUE(parent.CreateTop(400, 300));
    CWnd child;
    // A 2-pixel non-client edge (client edge) around a 60 x 30 window at (100, 50).
    ASSERT_TRUE(
        child.CreateEx(WS_EX_CLIENTEDGE, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(100, 50, 160, 80), &parent, 1));
    CRect window, client;
    child.GetWindowRect(&window);
    child.GetClientRect(&client);
    const int ncx = window.Width() - client.Width(), ncy = window.Height() - client.Height();
    ASSERT_GT(ncx, 0);

    struct Case
    {
        UINT align;
        int left, top;  // expected, in the parent's client coordinates, for a new window of 20 + ncx x 10 + ncy
    };
    const int w = 20 + ncx, h = 10 + ncy;
    const Case cases[] = {
        {0, 100, 50},
        {Tembra::UI_FIT_HCENTER, 100 + (60 - w) / 2, 50},
        {Tembra::UI_FIT_RIGHT, 160 - w, 50},
        {Tembra::UI_FIT_VCENTER, 100, 50 + (30 - h) / 2},
        {Tembra::UI_FIT_BOTTOM, 100, 80 - h},
        {Tembra::UI_FIT_RIGHT | Tembra::UI_FIT_BOTTOM, 160 - w, 80 - h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "align " << c.align);
        child.MoveWindow(100, 50, 60, 30);
        // Without moving: the rectangle on the screen, and the window stays.
        CRect onScreen = FitWindowToClient(child, CSize(20, 10), c.align, FALSE);
        parent.ScreenToClient(&onScreen);
        EXPECT_EQ(onScreen, CRect(c.left, c.top, c.left + w, c.top + h));
        CRect still;
        child.GetWindowRect(&still);
        EXPECT_EQ(still.Width(), 60);
        // Moving: the rectangle in the parent's client coordinates, where the window now is.
        const CRect moved = FitWindowToClient(child, CSize(20, 10), c.align, TRUE);
        EXPECT_EQ(moved, CRect(c.left, c.top, c.left + w, c.top + h));
        CRect now;
        child.GetClientRect(&now);
        EXPECT_EQ(now.Size(), CSize(20, 10));
    }
    CWnd none;
    EXPECT_TRUE(FitWindowToClient(none, CSize(5, 5), 0, TRUE).IsRectEmpty());
    parent.DestroyWindow();
}
