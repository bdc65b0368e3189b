// WindowUtilsTest.cpp - the program's small window utilities: fitting a dialog to 96-dpi pixels at other
// screen resolutions, and the skinned list header drawn from a flat-colour skin.
#include <gtest/gtest.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "FitDialogToDpi.h"
#include "HtmlHelpShim.h"
#include "SkinHeaderCtrl.h"
#include "UDialog.h"
#include "UIEngine.h"

namespace {

CRect ChildRect(CWnd& parent, CWnd& child)
{
    CRect r;
    child.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

}  // namespace

TEST(FitDialogToDpi, ScalesChildrenBackTo96Dpi)
{
    struct Case
    {
        int dpi;
        CRect before, after;
    };
    const Case cases[] = {
        {96, CRect(0, 0, 150, 30), CRect(0, 0, 150, 30)},
        {120, CRect(0, 0, 150, 30), CRect(0, 0, 120, 24)},
        {120, CRect(101, 10, 201, 40), CRect(80, 8, 160, 32)},  // 101 x 96 / 120 = 80.8, truncated
        {144, CRect(30, 60, 90, 90), CRect(20, 40, 60, 60)},
    };
    for (const Case& c : cases) {
        CWnd dialog, child;
        const CString cls = AfxRegisterWndClass(0);
        ASSERT_TRUE(
            dialog.CreateEx(0, cls, "dlg", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(50, 50, 450, 350), nullptr, 0));
        ASSERT_TRUE(child.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, c.before, &dialog, 1));
        CRect clientBefore;
        dialog.GetClientRect(&clientBefore);
        FitDialogToDpiAt(&dialog, c.dpi);
        EXPECT_EQ(ChildRect(dialog, child), c.after) << "dpi " << c.dpi;
        CRect client;
        dialog.GetClientRect(&client);
        EXPECT_EQ(client.Width(), clientBefore.Width() * 96 / c.dpi) << "dpi " << c.dpi;
        const HFONT font = (HFONT)child.SendMessage(WM_GETFONT);
        if (c.dpi == 96) {
            EXPECT_EQ(font, nullptr);  // nothing changes at 96 dpi, not even the font
        } else {
            LOGFONTA lf = {};
            ASSERT_TRUE(GetObjectA(font, sizeof(lf), &lf));
            EXPECT_EQ(lf.lfHeight, -12);
            EXPECT_STREQ(lf.lfFaceName, "Arial");
        }
        dialog.DestroyWindow();
    }
}

// A skinned dialog has its own frame widths: the fitted client area is exactly the scaled one.
TEST(FitDialogToDpi, KeepsTheSkinnedFrame)
{
    struct alignas(4)  // a dialog template starts on a DWORD
    {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } tpl = {{WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, 100, 60}, 0, 0, 0};
    Tembra::CUDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&tpl.header, nullptr));
    dlg.SetWindowPos(nullptr, 50, 50, 400 + 2, 300 + 24, SWP_NOZORDER);
    FitDialogToDpiAt(&dlg, 120);
    CRect client, window;
    dlg.GetClientRect(&client);
    dlg.GetWindowRect(&window);
    EXPECT_EQ(client.Size(), CSize(320, 240));
    EXPECT_EQ(window.Size(), CSize(320 + 2, 240 + 24));
    dlg.DestroyWindow();
}

namespace {

// A dialog template in memory: DS_SETFONT with `points` of `face`, one static child at the rectangle in
// dialog units.
std::vector<WORD> DialogTemplate(WORD points, const wchar_t* face, short x, short y, short cx, short cy)
{
    std::vector<WORD> t;
    auto put32 = [&](DWORD v) { t.push_back(LOWORD(v)), t.push_back(HIWORD(v)); };
    auto putText = [&](const wchar_t* text) {
        for (; *text; ++text) t.push_back((WORD)*text);
        t.push_back(0);
    };
    put32(WS_POPUP | WS_CAPTION | DS_SETFONT);  // DLGTEMPLATE
    put32(0);
    t.push_back(1);  // one item
    for (short v : {(short)0, (short)0, (short)200, (short)100}) t.push_back((WORD)v);
    t.insert(t.end(), {0, 0, 0});  // no menu, the standard class, no title
    t.push_back(points);
    putText(face);
    if (t.size() % 2) t.push_back(0);        // the item starts on a DWORD
    put32(WS_CHILD | WS_VISIBLE | SS_LEFT);  // DLGITEMTEMPLATE
    put32(0);
    for (short v : {x, y, cx, cy}) t.push_back((WORD)v);
    t.push_back(1);                       // id
    t.insert(t.end(), {0xFFFF, 0x0082});  // static
    t.insert(t.end(), {0, 0});            // no title, no creation data
    return t;
}

int ScreenDpi()
{
    HDC ic = ::CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    const int dpi = ::GetDeviceCaps(ic, LOGPIXELSY);
    ::DeleteDC(ic);
    return dpi;
}

}  // namespace

// A dialog of an 8-point template on a 120-dpi screen has a 13-pixel font (8 x 120 / 72 = 13.3): fitted back, its
// layout is the one the 8-point template gives at 96 dpi, whose font is 11 pixels high (8 x 96 / 72 = 10.7), not
// the one of a font scaled from the rounded 13 pixels (10.4, so 10). On a 96-dpi screen a 10-point template
// gives that 13-pixel font.
TEST(FitDialogToDpi, TakesTheLayoutOfTheTemplatesPointSizeAt96Dpi)
{
    if (ScreenDpi() != 96) GTEST_SKIP() << "made for a 96-dpi screen";
    const std::vector<WORD> at96 = DialogTemplate(8, L"MS Sans Serif", 12, 15, 80, 8);
    const std::vector<WORD> at120 = DialogTemplate(10, L"MS Sans Serif", 12, 15, 80, 8);
    CDialog reference, fitted;
    ASSERT_TRUE(reference.CreateIndirect((LPCDLGTEMPLATE)at96.data(), nullptr));
    ASSERT_TRUE(fitted.CreateIndirect((LPCDLGTEMPLATE)at120.data(), nullptr));
    LOGFONTA lf = {};
    ASSERT_TRUE(::GetObjectA((HFONT)fitted.SendMessage(WM_GETFONT), sizeof lf, &lf));
    ASSERT_EQ(lf.lfHeight, -13);
    FitDialogToDpiAt(&fitted, 120);
    const CRect want = ChildRect(reference, *reference.GetDlgItem(1)), got = ChildRect(fitted, *fitted.GetDlgItem(1));
    EXPECT_NEAR(got.left, want.left, 1);
    EXPECT_NEAR(got.top, want.top, 1);
    EXPECT_NEAR(got.right, want.right, 1);
    EXPECT_NEAR(got.bottom, want.bottom, 1);
    reference.DestroyWindow();
    fitted.DestroyWindow();
}

// Three items narrower than the list: a separator left of every item but the first and after the last,
// the rest filled with the body column, and the bottom line under everything.
TEST(SkinHeaderCtrl, PaintsItemsSeparatorsAndTheRest)
{
    const DWORD body = 0xFF102030, sep = 0xFF405060, first = 0xFF708090, line = 0xFFA0B0C0;
    CSkinHeaderCtrl::sm_imgSkin.CreateFilled(19, 18, 72.0, body, TRUE);
    CSkinHeaderCtrl::sm_imgSkin.FillRect(17, 0, 1, 17, sep);
    CSkinHeaderCtrl::sm_imgSkin.FillRect(18, 0, 1, 17, first);
    CSkinHeaderCtrl::sm_imgSkin.FillRect(0, 17, 19, 1, line);
    // Afterwards the next header loads the skin's own picture again.
    struct CFakeSkinRelease
    {
        ~CFakeSkinRelease() { CSkinHeaderCtrl::sm_imgSkin.Free(); }
    } release;

    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    CWnd host, list;
    ASSERT_TRUE(
        host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(40, 40, 440, 240), nullptr, 0));
    ASSERT_TRUE(
        list.CreateEx(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200), &host, 1));
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNA col = {LVCF_WIDTH | LVCF_TEXT | LVCF_FMT, i == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, 60, (LPSTR) ""};
        list.SendMessage(LVM_INSERTCOLUMNA, i, (LPARAM)&col);
    }
    CSkinHeaderCtrl header;
    ASSERT_TRUE(header.SubclassWindow((HWND)list.SendMessage(LVM_GETHEADER)));
    header.Invalidate();
    header.UpdateWindow();

    CRect rc;
    header.GetClientRect(&rc);
    CClientDC dc(&header);
    auto at = [&](int x, int y) { return (DWORD)dc.GetPixel(x, y); };
    auto ref = [](DWORD argb) { return (DWORD)RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); };
    EXPECT_EQ(at(10, 2), ref(first));
    EXPECT_EQ(at(60, 2), ref(sep));
    EXPECT_EQ(at(70, 2), ref(body));
    EXPECT_EQ(at(180, 2), ref(sep));  // after the last item
    EXPECT_EQ(at(300, 2), ref(body));
    EXPECT_EQ(at(300, rc.bottom - 1), ref(line));
    EXPECT_EQ(at(10, rc.bottom - 1), ref(line));
    header.UnsubclassWindow();
    host.DestroyWindow();
}

// Help goes through the system's HTML Help control, loaded on first use and found by its ordinal.
TEST(HtmlHelpShim, LoadsTheHtmlHelpControl)
{
    const UINT kCloseAll = 0x12;  // HH_CLOSE_ALL: harmless without open help windows
    HtmlHelpShim(nullptr, nullptr, kCloseAll, 0);
    EXPECT_NE(GetModuleHandleA("hhctrl.ocx"), nullptr);
    HtmlHelpShim(nullptr, nullptr, kCloseAll, 0);  // the second call reuses the module
}
