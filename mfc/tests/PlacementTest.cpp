// PlacementTest.cpp - where dialogs open: a modal dialog, and the common colour and font dialogs, centred over
// their owner and kept inside the work area; an unowned one centred on the work area; a dialog without a parent
// owned by the main window; a dialog that places itself, or a modeless one beside a usable owner, left alone.
#include <gtest/gtest.h>
#include "afxdlgs.h"
#include "afxwin.h"
#include "MfcTestIds.h"
#include <algorithm>

namespace {

const UINT WM_MEASURE = WM_APP + 40;

// Where the dialog rests once its initialisation is over, and its owner; then it cancels itself.
template <class TBase> class CMeasured : public TBase
{
public:
    using TBase::TBase;
    CRect placed;
    HWND owner = nullptr;
    CPoint* placeSelfAt = nullptr;  // the dialog moves itself there in OnInitDialog

    BOOL OnInitDialog() override
    {
        TBase::OnInitDialog();
        if (placeSelfAt) this->SetWindowPos(nullptr, placeSelfAt->x, placeSelfAt->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        this->PostMessage(WM_MEASURE);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_MEASURE) return TBase::WindowProc(message, wParam, lParam);
        this->GetWindowRect(&placed);
        owner = ::GetWindow(this->m_hWnd, GW_OWNER);
        this->PostMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
};

class CModal : public CMeasured<CDialog>
{
public:
    explicit CModal(CWnd* parent) : CMeasured<CDialog>(IDD_TEST_MODAL, parent) {}
};

CRect WorkArea()
{
    CRect area;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// Centred on `over`, then moved inside `area`.
CPoint CentredTopLeft(const CRect& over, CSize size, const CRect& area)
{
    int x = (int)((over.left + over.right) / 2 - size.cx / 2), y = (int)((over.top + over.bottom) / 2 - size.cy / 2);
    x = std::max((int)area.left, std::min(x, (int)(area.right - size.cx)));
    y = std::max((int)area.top, std::min(y, (int)(area.bottom - size.cy)));
    return CPoint(x, y);
}

class Placement : public ::testing::Test
{
protected:
    void MakeOwner(const CRect& rect)
    {
        ASSERT_TRUE(
            m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, rect, nullptr, 0));
    }
    void TearDown() override
    {
        if (m_owner.m_hWnd) m_owner.DestroyWindow();
    }
    CWnd m_owner;
};

}  // namespace

TEST_F(Placement, ModalDialogsAreCentredOverTheirOwnerInsideTheWorkArea)
{
    const CRect area = WorkArea();
    struct Case
    {
        const char* where;
        CRect owner;
    };
    const Case cases[] = {
        {"away from the edges", CRect(area.left + 500, area.top + 300, area.left + 1100, area.top + 700)},
        {"over the top-left corner", CRect(area.left - 300, area.top - 200, area.left + 200, area.top + 150)},
        {"over the bottom-right corner",
         CRect(area.right - 150, area.bottom - 80, area.right + 350, area.bottom + 270)},
    };
    for (const Case& c : cases) {
        MakeOwner(c.owner);
        CModal dlg(&m_owner);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.where;
        EXPECT_EQ(dlg.owner, m_owner.m_hWnd) << c.where;
        CRect owner;
        m_owner.GetWindowRect(&owner);
        EXPECT_EQ(dlg.placed.TopLeft(), CentredTopLeft(owner, dlg.placed.Size(), area)) << c.where;
        m_owner.DestroyWindow();
    }
}

TEST_F(Placement, CommonColourAndFontDialogsAreCentredOverTheirOwner)
{
    MakeOwner(CRect(400, 250, 1000, 750));
    CRect owner;
    m_owner.GetWindowRect(&owner);

    CMeasured<CColorDialog> colour(RGB(1, 2, 3), CC_RGBINIT, &m_owner);
    EXPECT_EQ(colour.DoModal(), IDCANCEL);
    EXPECT_EQ(colour.owner, m_owner.m_hWnd);
    EXPECT_EQ(colour.placed.TopLeft(), CentredTopLeft(owner, colour.placed.Size(), WorkArea()));

    LOGFONTA lf = {};
    lf.lfHeight = -12;
    lstrcpyA(lf.lfFaceName, "Arial");
    CMeasured<CFontDialog> font(&lf, CF_TTONLY | CF_EFFECTS | CF_SCREENFONTS, nullptr, &m_owner);
    EXPECT_EQ(font.DoModal(), IDCANCEL);
    EXPECT_EQ(font.owner, m_owner.m_hWnd);
    EXPECT_EQ(font.placed.TopLeft(), CentredTopLeft(owner, font.placed.Size(), WorkArea()));
}

TEST_F(Placement, ADialogWithoutParentIsOwnedByTheMainWindowOrCentredOnTheWorkArea)
{
    MakeOwner(CRect(300, 200, 900, 600));
    CRect owner;
    m_owner.GetWindowRect(&owner);
    {
        CWinApp app;
        app.m_pMainWnd = &m_owner;
        CModal dlg(nullptr);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        app.m_pMainWnd = nullptr;
        EXPECT_EQ(dlg.owner, m_owner.m_hWnd);
        EXPECT_EQ(dlg.placed.TopLeft(), CentredTopLeft(owner, dlg.placed.Size(), WorkArea()));
    }
    ASSERT_EQ(AfxGetMainWnd(), nullptr);
    CModal alone(nullptr);
    EXPECT_EQ(alone.DoModal(), IDCANCEL);
    EXPECT_EQ(alone.owner, nullptr);
    EXPECT_EQ(alone.placed.TopLeft(), CentredTopLeft(WorkArea(), alone.placed.Size(), WorkArea()));
}

TEST_F(Placement, ADialogThatPlacesItselfOrAModelessOneIsLeftWhereItIs)
{
    MakeOwner(CRect(300, 200, 900, 600));
    CPoint spot(37, 41);
    CModal self(&m_owner);
    self.placeSelfAt = &spot;
    EXPECT_EQ(self.DoModal(), IDCANCEL);
    EXPECT_EQ(self.placed.TopLeft(), spot);

    // Modeless beside an owner the user can still use: where the system puts it, not over the owner's centre.
    CDialog modeless;
    ASSERT_TRUE(modeless.Create(IDD_TEST_MODAL, &m_owner));
    CRect rc, owner;
    modeless.GetWindowRect(&rc);
    m_owner.GetWindowRect(&owner);
    EXPECT_NE(rc.TopLeft(), CentredTopLeft(owner, rc.Size(), WorkArea()));
    modeless.DestroyWindow();
}
