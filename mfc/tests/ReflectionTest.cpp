// ReflectionTest.cpp - notifications reflected from a parent that is not a dialog: owner drawing reaches the
// button's DrawItem, _REFLECT_EX decides whether the parent hears a click, plain _REFLECT and OnChildNotify,
// WM_CTLCOLOR* and WM_NOTIFY reflection.
#include <gtest/gtest.h>
#include "afxcmn.h"
#include "WindowCapture.h"
#include <string>
#include <vector>

namespace {

// The button fills its rectangle (10,10)-(60,40) with this colour, so the pixel at (30,25) must
// match and the pixel at (150,80), outside the button, must not.
const COLORREF kDrawn = RGB(200, 30, 40);

// Records what reaches the parent's own message map: control IDs of the clicks it hears, in order,
// and counts of custom-draw and colour messages. The ranges 1 to 20 cover every control ID used in
// these tests (1 to 9).
class CReflectParent : public CWnd
{
public:
    std::vector<UINT> clicked;
    int customDraws = 0;
    int ctlColors = 0;

protected:
    afx_msg void OnChildClicked(UINT nID) { clicked.push_back(nID); }
    // Answers CDRF_DODEFAULT, which is the result the test expects when a child without an object
    // of its own sends NM_CUSTOMDRAW.
    afx_msg void OnChildCustomDraw(UINT, NMHDR*, LRESULT* pResult)
    {
        customDraws++;
        *pResult = CDRF_DODEFAULT;
    }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        ctlColors++;
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);  // the base reflects to the control
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectParent, CWnd)
    ON_CONTROL_RANGE(BN_CLICKED, 1, 20, &CReflectParent::OnChildClicked)
    ON_NOTIFY_RANGE(NM_CUSTOMDRAW, 1, 20, &CReflectParent::OnChildCustomDraw)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class CDrawnButton : public CButton
{
public:
    int drawn = 0;
    // Reached through the reflected WM_DRAWITEM because the button has BS_OWNERDRAW; it paints the
    // whole item rectangle in kDrawn.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        drawn++;
        CDC::FromHandle(lpDIS->hDC)->FillSolidRect(&lpDIS->rcItem, kDrawn);
    }
};

// With ON_CONTROL_REFLECT_EX the handler's result decides what happens next. TRUE keeps the click
// from the parent, and FALSE lets the parent's ON_CONTROL_RANGE entry see it too.
class CSwallowButton : public CButton
{
public:
    BOOL swallow = FALSE;
    int seen = 0;

protected:
    afx_msg BOOL OnClicked()
    {
        seen++;
        return swallow;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSwallowButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CSwallowButton::OnClicked)
END_MESSAGE_MAP()

class CKeepButton : public CButton
{
public:
    // Uses plain ON_CONTROL_REFLECT, which consumes the click. The parent never records this
    // button's ID, so parent.clicked ends up holding only 4.
    int seen = 0;

protected:
    afx_msg void OnClicked() { seen++; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeepButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CKeepButton::OnClicked)
END_MESSAGE_MAP()

// Sees the click in OnChildNotify and lets the parent hear it too (the base returns FALSE).
class CNotifyButton : public CButton
{
public:
    int seen = 0;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) seen++;
        return CButton::OnChildNotify(message, wParam, lParam, pResult);
    }
};

// Answers reflected WM_CTLCOLOR* messages itself and records which kind arrived.
class CColorStatic : public CStatic
{
public:
    HBRUSH brush = nullptr;
    // Starts at 99, which is none of the CTLCOLOR_* values (0 to 6), so a changed value shows that
    // the handler ran.
    UINT kind = 99;

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        kind = nCtlColor;
        // pDC wraps the hDC the parent received, so the test can see this change by calling
        // GetBkMode on its own DC.
        pDC->SetBkMode(TRANSPARENT);
        return brush;  // NULL: not handled
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CDrawList : public CWnd
{
public:
    // Answers the reflected NM_CUSTOMDRAW with CDRF_NOTIFYITEMDRAW. The parent's SendMessage must
    // return exactly this value, which shows that the reflected result goes back to the sender.
    int customDraws = 0;

protected:
    afx_msg void OnCustomDraw(NMHDR*, LRESULT* pResult)
    {
        customDraws++;
        *pResult = CDRF_NOTIFYITEMDRAW;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDrawList, CWnd)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CDrawList::OnCustomDraw)
END_MESSAGE_MAP()

class Reflection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A popup with no caption or border has a client area the same size as its window, which
        // is why the captured width is expected to be 200.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 20, 20, 200, 120, nullptr, nullptr));
    }
    void TearDown() override { parent.DestroyWindow(); }
    // Sends the parent the WM_COMMAND a clicked button would send, carrying the button's ID and
    // handle, without any real click, and returns the parent's result.
    LRESULT Click(CWnd& button)
    {
        return parent.SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED), (LPARAM)button.m_hWnd);
    }
    CReflectParent parent;
};

TEST_F(Reflection, OwnerDrawReachesTheButtonsDrawItem)
{
    CDrawnButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 40), &parent, 1));
    CapturedImage img = CaptureClient(parent.m_hWnd);
    EXPECT_GT(button.drawn, 0);
    ASSERT_EQ(img.width, 200);
    EXPECT_EQ(img.At(30, 25), kDrawn);  // the button's own drawing is on screen
    EXPECT_NE(img.At(150, 80), kDrawn);
}

struct SwallowCase
{
    BOOL swallow;
    // The number of entries parent.clicked should hold after one click: 0 when the button swallows
    // it, 1 when it does not.
    size_t parentHears;
};

class ReflectEx : public Reflection, public ::testing::WithParamInterface<SwallowCase>
{};

TEST_P(ReflectEx, TheHandlersResultDecidesWhetherTheParentHears)
{
    CSwallowButton button;
    button.swallow = GetParam().swallow;
    ASSERT_TRUE(button.Create("b", WS_CHILD, CRect(0, 0, 10, 10), &parent, 2));
    Click(button);
    EXPECT_EQ(button.seen, 1);
    EXPECT_EQ(parent.clicked.size(), GetParam().parentHears);
}

INSTANTIATE_TEST_SUITE_P(Reflection, ReflectEx, ::testing::Values(SwallowCase{TRUE, 0}, SwallowCase{FALSE, 1}));

TEST_F(Reflection, PlainReflectKeepsTheClickAndOnChildNotifyPassesItOn)
{
    CKeepButton keep;
    CNotifyButton notify;
    ASSERT_TRUE(keep.Create("k", WS_CHILD, CRect(0, 0, 10, 10), &parent, 3));
    ASSERT_TRUE(notify.Create("n", WS_CHILD, CRect(0, 0, 10, 10), &parent, 4));
    Click(keep);
    Click(notify);
    EXPECT_EQ(keep.seen, 1);
    EXPECT_EQ(notify.seen, 1);
    EXPECT_EQ(parent.clicked, std::vector<UINT>{4});
}

TEST_F(Reflection, CtlColorIsReflectedAndANullBrushLetsTheParentAnswer)
{
    CColorStatic label;
    ASSERT_TRUE(label.Create("label", WS_CHILD, CRect(0, 0, 50, 20), &parent, 5));
    HBRUSH hNull = (HBRUSH)GetStockObject(NULL_BRUSH);
    label.brush = hNull;
    HDC hDC = GetDC(parent.m_hWnd);
    SetBkMode(hDC, OPAQUE);
    // The message passes through the parent's OnCtlColor (counted once) and is reflected to the
    // label. The label returns the stock null brush, which is not NULL, so it counts as handled
    // and comes back as the result.
    EXPECT_EQ(parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)label.m_hWnd), (LRESULT)hNull);
    EXPECT_EQ(label.kind, (UINT)CTLCOLOR_STATIC);
    EXPECT_EQ(GetBkMode(hDC), TRANSPARENT);
    EXPECT_EQ(parent.ctlColors, 1);

    label.brush = nullptr;
    // Now the label returns NULL, so the parent falls back to the default procedure's brush. kind
    // becomes CTLCOLOR_EDIT even on a static control, because it follows the message rather than
    // the control's class.
    LRESULT fallback = parent.SendMessage(WM_CTLCOLOREDIT, (WPARAM)hDC, (LPARAM)label.m_hWnd);
    EXPECT_EQ(label.kind, (UINT)CTLCOLOR_EDIT);
    EXPECT_NE(fallback, 0);  // the default procedure's brush
    EXPECT_NE(fallback, (LRESULT)hNull);
    ReleaseDC(parent.m_hWnd, hDC);
}

TEST_F(Reflection, NotifyReflectAnswersAndTheParentNeverSeesIt)
{
    CDrawList list;
    ASSERT_TRUE(list.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &parent, 6));
    NMCUSTOMDRAW cd = {};
    cd.hdr.hwndFrom = list.m_hWnd;
    cd.hdr.idFrom = 6;
    cd.hdr.code = (UINT)NM_CUSTOMDRAW;
    cd.dwDrawStage = CDDS_PREPAINT;
    // The notification is handed to the list's reflect handler. Its CDRF_NOTIFYITEMDRAW is
    // returned, and the parent's own custom-draw count stays at 0.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 6, (LPARAM)&cd), CDRF_NOTIFYITEMDRAW);
    EXPECT_EQ(list.customDraws, 1);
    EXPECT_EQ(parent.customDraws, 0);

    // Without an object of its own a child's notification goes to the parent's map.
    cd.hdr.hwndFrom = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd, (HMENU)7, nullptr, nullptr);
    cd.hdr.idFrom = 7;
    // The STATIC child has no CWnd of its own, so nothing is reflected, and the parent's range
    // handler answers CDRF_DODEFAULT.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 7, (LPARAM)&cd), CDRF_DODEFAULT);
    EXPECT_EQ(parent.customDraws, 1);
}

// Counts only the CDDS_PREPAINT stage. It answers CDRF_DODEFAULT, so the list view asks for no
// per-item notifications.
class CCountingList : public CListCtrl
{
public:
    int prePaints = 0;

protected:
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) prePaints++;
        *pResult = CDRF_DODEFAULT;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingList, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CCountingList::OnCustomDraw)
END_MESSAGE_MAP()

TEST_F(Reflection, ARealListViewsCustomDrawIsReflectedToTheList)
{
    CCountingList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 180, 100), &parent, 8));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    EXPECT_EQ(list.InsertColumn(0, "Tag", LVCFMT_LEFT, 80), 0);
    EXPECT_EQ(list.InsertColumn(1, "Value", LVCFMT_LEFT, 80), 1);
    EXPECT_EQ(list.InsertItem(0, "Make"), 0);
    EXPECT_TRUE(list.SetItemText(0, 1, "Camera"));
    EXPECT_TRUE(list.SetItemData(0, 0x1234));
    EXPECT_EQ(list.GetItemText(0, 1), "Camera");
    EXPECT_EQ(list.GetItemData(0), 0x1234u);
    EXPECT_EQ(list.GetItemCount(), 1);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    POSITION pos = list.GetFirstSelectedItemPosition();
    // With one item selected, GetNextSelectedItem returns index 0 and moves pos past the last
    // selection, leaving it null.
    EXPECT_EQ(list.GetNextSelectedItem(pos), 0);
    EXPECT_EQ(pos, nullptr);

    CaptureClient(parent.m_hWnd);  // paints the list
    EXPECT_GT(list.prePaints, 0);
    EXPECT_EQ(parent.customDraws, 0);  // the list kept its custom draw
}

TEST_F(Reflection, TooltipToolsAreAddedUpdatedAndRemoved)
{
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 9));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&child, TTS_ALWAYSTIP | TTS_NOPREFIX));
    tip.SetMaxTipWidth(400);
    tip.SetDelayTime(TTDT_RESHOW, 500);
    EXPECT_EQ(tip.GetDelayTime(TTDT_RESHOW), 500);
    EXPECT_TRUE(tip.AddTool(&child, "first", CRect(0, 0, 10, 10), 1));
    EXPECT_TRUE(tip.AddTool(&child, "second", CRect(10, 0, 20, 10), 2));
    EXPECT_EQ(tip.GetToolCount(), 2);
    tip.UpdateTipText("changed", &child, 1);
    char text[32] = "";
    TOOLINFOA ti;
    ASSERT_TRUE(tip.GetToolInfo(&ti, &child, 1));
    // TTM_GETTEXTA writes the tool's text into lpszText. GetToolInfo has already filled in the
    // window and tool ID, so only the buffer needs setting, and wParam limits the copy to 32
    // chars.
    ti.lpszText = text;
    SendMessageA(tip.m_hWnd, TTM_GETTEXTA, sizeof text, (LPARAM)&ti);
    EXPECT_STREQ(text, "changed");
    tip.SetToolRect(&child, 2, CRect(20, 0, 40, 10));
    ASSERT_TRUE(tip.GetToolInfo(&ti, &child, 2));
    EXPECT_EQ(ti.rect.left, 20);
    // Only tool 2, with its moved rectangle, remains.
    tip.DelTool(&child, 1);
    EXPECT_EQ(tip.GetToolCount(), 1);
    // The fields not listed here are zero-initialised.
    MSG msg = {child.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)};
    tip.RelayEvent(&msg);  // accepted without a visible change
    tip.DestroyWindow();
}

}  // namespace
