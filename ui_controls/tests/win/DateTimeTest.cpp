// DateTimeTest.cpp - CUDateTime under Wine: the value round trip through the native picker, the engine font
// once its window exists, and the border: flat for a classic border, the edit box's 3-pixel frame with both
// edges, whether the picker is made with Create or subclassed from a dialog item.
#include <gtest/gtest.h>

#include "UDateTime.h"
#include "UEdit.h"
#include "UIEngine.h"
#include "UiTestWindows.h"

using namespace Tembra;

namespace {

const COLORREF kBack = RGB(0x20, 0x40, 0x60);

// Registers the date-time picker classes before the parent window exists, so every picker a test
// creates afterwards finds its window class.
struct Rig
{
    CTestParent parent{kBack};
    Rig()
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_DATE_CLASSES};
        ::InitCommonControlsEx(&icc);
        parent.CreateTop();
    }
};

}  // namespace

TEST(DateTime, TheValueMakesTheRoundTrip)
{
    Rig rig;
    CUDateTime picker;
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | DTS_SHORTDATEFORMAT, CRect(10, 10, 160, 34),
                              &rig.parent, 401));
    // A leap day in the afternoon, the last second of a year and midnight on New Year's Day; the
    // day of the week stays 0 and is never compared.
    const SYSTEMTIME cases[] = {
        {2004, 2, 0, 29, 13, 45, 7, 0}, {1999, 12, 0, 31, 23, 59, 59, 0}, {2031, 1, 0, 1, 0, 0, 0, 0}};
    for (const SYSTEMTIME& in : cases) {
        ASSERT_TRUE(picker.SetTime(&in));
        SYSTEMTIME out = {};
        // GDT_VALID means the picker holds a date rather than an empty value.
        EXPECT_EQ(picker.GetTime(&out), (DWORD)GDT_VALID);
        EXPECT_EQ(out.wYear, in.wYear);
        EXPECT_EQ(out.wMonth, in.wMonth);
        EXPECT_EQ(out.wDay, in.wDay);
        EXPECT_EQ(out.wHour, in.wHour);
        EXPECT_EQ(out.wMinute, in.wMinute);
        EXPECT_EQ(out.wSecond, in.wSecond);
    }
}

TEST(DateTime, TakesTheEngineFontAndTheLibrarysBorder)
{
    Rig rig;
    const CRect rc(10, 10, 160, 34);
    CUDateTime flat;
    ASSERT_TRUE(flat.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rc, &rig.parent, 401));
    // Create is expected to give the picker the engine's font and to trade WS_BORDER for a client
    // edge, with no skin set up.
    EXPECT_EQ(flat.GetFont()->m_hObject, GetUIEngine()->m_fontNormal12.m_hObject);
    EXPECT_FALSE(flat.m_bInitSkin);
    EXPECT_TRUE(flat.GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(flat.GetStyle() & WS_BORDER);
    // A wParam of 1 repaints the whole non-client area, so the capture below holds the freshly
    // drawn border.
    flat.SendMessage(WM_NCPAINT, 1);
    CTbImage shot = CaptureWindow(flat.m_hWnd);
    EXPECT_EQ(Px(shot, 0, 0), 0x9F9F9Fu);
    EXPECT_EQ(Px(shot, 1, 1), 0xFAFAFAu);
    flat.DestroyWindow();

    // With both edges, the edit box's sunken frame, pixel for pixel.
    CUDateTime sunken;
    CUEdit edit;
    // Both the static edge and WS_BORDER, on the picker and on an edit box of the same rectangle,
    // so their frames can be compared.
    ASSERT_TRUE(sunken.CreateEx(WS_EX_STATICEDGE, DATETIMEPICK_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_BORDER, rc,
                                &rig.parent, 402));
    ASSERT_TRUE(edit.CreateEx(WS_EX_STATICEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 60, 160, 84),
                              &rig.parent, 403));
    sunken.SendMessage(WM_NCPAINT, 1);
    edit.SendMessage(WM_NCPAINT, 1);
    const CTbImage a = CaptureWindow(sunken.m_hWnd), b = CaptureWindow(edit.m_hWnd);
    // The mirrored right-hand columns only line up when both windows are equally wide.
    ASSERT_EQ(a.GetWidth(), b.GetWidth());
    // For each of the three outer rings, i = 0 to 2, the left and right columns are checked at the
    // top, middle and bottom rows, and the top row at mid-width.
    for (int i = 0; i < 3; ++i) {
        for (int y : {i, a.GetHeight() / 2, a.GetHeight() - 1 - i}) {
            EXPECT_EQ(Px(a, i, y), Px(b, i, y)) << i << "," << y;
            EXPECT_EQ(Px(a, a.GetWidth() - 1 - i, y), Px(b, b.GetWidth() - 1 - i, y)) << i << "," << y;
        }
        EXPECT_EQ(Px(a, a.GetWidth() / 2, i), Px(b, b.GetWidth() / 2, i)) << i;
    }
}

TEST(DateTime, ADialogItemIsSetUpWhenSubclassed)
{
    Rig rig;
    CTestTemplate t("dates", 120, 40);
    t.Control(501, 0, DATETIMEPICK_CLASSA, "", WS_BORDER, 5, 5, 100, 14);
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), &rig.parent));
    CUDateTime picker;
    // The window comes from the dialog template, not from Create, so the font and edge checked
    // below come from subclassing alone.
    ASSERT_TRUE(picker.SubclassDlgItem(501, &dlg));
    EXPECT_EQ(picker.GetFont()->m_hObject, GetUIEngine()->m_fontNormal12.m_hObject);
    EXPECT_TRUE(picker.GetExStyle() & WS_EX_CLIENTEDGE);
    dlg.DestroyWindow();
}
