// DialogLayoutTest.cpp - every dialog and option page of the program at its smallest size: each control it
// shows lies whole inside its client area, a top-level window keeps a margin between its edges and its controls,
// no control overlaps a neighbour but where a group box, tab strip or page holds it, each label shows its text
// whole (every word as wide as the label's own font makes it, every line as high), each list shows its longest
// entry in its face and in its dropped list (beside the scroll bar of a list longer than it shows), the line
// under each option page's band runs whole under the controls that cross it, and a screenshot is saved
// (build/screenshots/layout-<window>-<dpi>dpi.png); the index dialog's Content box keeps its margin at the
// bottom, and the frame page's size fields show a converted size whole. ctest runs these tests at 96 dpi
// (app_tests) and again with the screen at 120 dpi (app_tests_120dpi), where the dialogs fit themselves back to
// their 96-dpi layout.
#include <gtest/gtest.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DlgAbout.h"
#include "DlgBatch.h"
#include "DlgBatchProcess.h"
#include "DlgExifEditor.h"
#include "DlgFilm.h"
#include "DlgFilmFrame.h"
#include "DlgIndex.h"
#include "DlgSize.h"
#include "Exif.h"
#include "ExifLib.h"
#include "OptionPage.h"
#include "PellucineDlg.h"
#include "Resource.h"
#include "SarnetResource.h"
#include "TbGdi.h"
#include "TbTestFiles.h"
#include "TbUnits.h"
#include "TestApp.h"
#include "TestWindows.h"
#include "UDlgSaveJpegOpt.h"
#include "UDlgSaveTiffOpt.h"
#include "UStatic.h"
#include "WindowShot.h"

namespace {

// The skinned face of a list draws its text this much further in than the system's item rectangle.
const int kFaceInset = 4;
// Windows that share no more than this many pixels one way do not overlap: the edges of a label's or a
// slider's window are space its drawing leaves empty.
const int kSliver = 2;
// The least room between a top-level window's edges and the controls it shows: two dialog units at 96 dpi, as
// the templates keep at their top and left edges.
const int kEdgeMargin = 3;
// A skinned label drawn as a group box (CUStatic::SetGroupLine).
const int kGroupBox = 2;

int ScreenDpi()
{
    HDC ic = ::CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    const int dpi = ::GetDeviceCaps(ic, LOGPIXELSY);
    ::DeleteDC(ic);
    return dpi;
}

// How wide `text` is in the control's own font.
int TextWidth(HWND control, const char* text)
{
    HDC dc = ::GetDC(control);
    int width = 0;
    {
        CTbSelectObject font(dc, (HFONT)::SendMessage(control, WM_GETFONT, 0, 0));
        SIZE size = {};
        if (::GetTextExtentPoint32A(dc, text, (int)strlen(text), &size)) width = size.cx;
    }
    ::ReleaseDC(control, dc);
    return width;
}

std::string ClassOf(HWND wnd)
{
    char cls[64] = "";
    ::GetClassNameA(wnd, cls, sizeof cls);
    return cls;
}

// Each list's dropped list, and the face of a drop-down list (the edit part of an editable one scrolls) when
// `face` is set, are wide enough for its longest entry. A list with more entries than its dropped list shows
// has a scroll bar there, beside its entries: the rows it shows are read from the list itself, dropped.
void ExpectListFits(HWND list, const std::string& where, bool face)
{
    int longest = 0;
    std::string longestText;
    const int count = (int)::SendMessage(list, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        char text[256] = "";
        if (::SendMessage(list, CB_GETLBTEXTLEN, i, 0) >= (LRESULT)sizeof text) continue;
        ::SendMessage(list, CB_GETLBTEXT, i, (LPARAM)text);
        const int width = TextWidth(list, text);
        if (width > longest) longest = width, longestText = text;
    }
    if (!count) return;
    COMBOBOXINFO info = {sizeof info};
    ASSERT_TRUE(::GetComboBoxInfo(list, &info));
    const int id = ::GetDlgCtrlID(list);
    if (face && (::GetWindowLongA(list, GWL_STYLE) & 3) == CBS_DROPDOWNLIST) {
        EXPECT_GE(info.rcItem.right - info.rcItem.left - kFaceInset, longest)
            << where << ": the face of list " << id << " cuts \"" << longestText << "\"";
    }
    ::SendMessage(list, CB_SHOWDROPDOWN, TRUE, 0);
    CRect dropped;
    ::GetClientRect(info.hwndList, &dropped);
    ::SendMessage(list, CB_SHOWDROPDOWN, FALSE, 0);
    const int rows = dropped.Height() / std::max(1, (int)::SendMessage(list, CB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(rows, 0) << where << ": list " << id << " drops no rows";
    const int scrollBar = count > rows ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    // The dropped list's border, and the entries a few pixels in from it.
    const int entries = (int)::SendMessage(list, CB_GETDROPPEDWIDTH, 0, 0) - 2 * ::GetSystemMetrics(SM_CXEDGE);
    EXPECT_GE(entries - scrollBar, longest) << where << ": the dropped list " << id << " (" << rows << " of " << count
                                            << " entries shown) cuts \"" << longestText << "\"";
}

// A window that holds others drawn over it: a group box (the system's, or a skinned label drawn as one), a tab
// strip, a page. A label holds nothing: one that covers a field hides it.
bool HoldsOthers(HWND wnd)
{
    const std::string cls = ClassOf(wnd);
    if (lstrcmpiA(cls.c_str(), "Button") == 0) return (::GetWindowLongA(wnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    if (lstrcmpiA(cls.c_str(), "Static") == 0) {
        const auto* label = dynamic_cast<Tembra::CUStatic*>(CWnd::FromHandlePermanent(wnd));
        return label && label->m_nGroupLine == kGroupBox;
    }
    return cls == "SysTabControl32" || cls == "TembraTabSheet" || cls == "#32770";
}

// What a control draws of its window: a slider only its channel and thumb, with the space around them left to
// its neighbours' text; any other control its whole window.
CRect DrawnArea(HWND control, const CRect& window)
{
    if (ClassOf(control) != TRACKBAR_CLASSA) return window;
    CRect channel, thumb, drawn;
    ::SendMessage(control, TBM_GETCHANNELRECT, 0, (LPARAM)&channel);
    ::SendMessage(control, TBM_GETTHUMBRECT, 0, (LPARAM)&thumb);
    drawn.UnionRect(&channel, &thumb);
    drawn.OffsetRect(window.TopLeft());
    return drawn;
}

// The control's id and class, and where it lies.
std::string Named(HWND control, const CRect& rc)
{
    return "control " + std::to_string(::GetDlgCtrlID(control)) + " (" + ClassOf(control) + ") at " +
           std::to_string(rc.left) + "," + std::to_string(rc.top) + "-" + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

// The text a label draws: a skinned one keeps its own (the window's text is the template's); a skinned line or
// group box, or a label beside an icon, is no label to measure.
bool LabelText(HWND label, std::string& text)
{
    if (const auto* skinned = dynamic_cast<Tembra::CUStatic*>(CWnd::FromHandlePermanent(label))) {
        if (skinned->m_nGroupLine != 0 || !skinned->m_imgIcon.IsEmpty()) return false;
        text = (LPCSTR)skinned->m_strText;
    } else {
        char buffer[512] = "";
        ::GetWindowTextA(label, buffer, sizeof buffer);
        text = buffer;
    }
    return !text.empty();
}

// The parts of a label's text that DrawText never breaks: its words where it wraps, else its lines; with
// `prefix`, "&" marks the next character ("&&" shows one "&").
std::vector<std::string> UnbrokenParts(const std::string& text, bool wraps, bool prefix)
{
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        if (c == '\n' || c == '\r' || (wraps && (c == ' ' || c == '\t'))) {
            parts.emplace_back();
            continue;
        }
        if (prefix && c == '&' && i + 1 < text.size()) i++;  // the character it marks
        parts.back() += text[i];
    }
    return parts;
}

// A label of the system's or a skinned one shows its text whole in its own font: each word (each line, where
// it does not wrap) is no wider than the label, and the lines it takes at its width are no higher.
void ExpectLabelShowsItsText(HWND label, const std::string& where)
{
    const LONG style = ::GetWindowLongA(label, GWL_STYLE);
    const LONG kind = style & SS_TYPEMASK;
    std::string text;
    if ((kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP) ||
        !LabelText(label, text))
        return;
    const bool wraps = kind != SS_LEFTNOWORDWRAP, prefix = !(style & SS_NOPREFIX);
    CRect rc;
    ::GetClientRect(label, &rc);
    HDC dc = ::GetDC(label);
    CRect need(0, 0, rc.Width(), 0);
    int widest = 0;
    std::string widestPart;
    {
        CTbSelectObject font(dc, (HFONT)::SendMessage(label, WM_GETFONT, 0, 0));
        ::DrawTextA(dc, text.c_str(), -1, &need,
                    DT_CALCRECT | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE) | (prefix ? 0 : DT_NOPREFIX));
        for (const std::string& part : UnbrokenParts(text, wraps, prefix)) {
            SIZE size = {};
            if (::GetTextExtentPoint32A(dc, part.c_str(), (int)part.size(), &size) && size.cx > widest)
                widest = size.cx, widestPart = part;
        }
    }
    ::ReleaseDC(label, dc);
    const int id = ::GetDlgCtrlID(label);
    EXPECT_GE(rc.Width(), widest) << where << ": label " << id << " (" << rc.Width() << " wide) cuts \"" << widestPart
                                  << "\" (" << widest << ")";
    EXPECT_GE(rc.Height(), need.Height()) << where << ": label " << id << " cuts the lines of \"" << text << "\"";
}

// Under an option page's band runs its line, one row across the page's whole width, wherever no control draws
// over it: a control whose window crosses the line but leaves it undrawn (a slider's window around its channel
// and thumb) shows the line through it. `pageInShot` is the page's client area in `shot`.
void ExpectBandLineWhole(HWND page, const CTbImage& shot, const RECT& pageInShot, const std::string& where)
{
    const DWORD line = ((DWORD)GetRValue(COptionPage::kLineColour) << 16) |
                       ((DWORD)GetGValue(COptionPage::kLineColour) << 8) | GetBValue(COptionPage::kLineColour);
    std::vector<CRect> drawn;
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        CRect rc;
        ::GetWindowRect(child, &rc);
        ::MapWindowPoints(nullptr, page, (POINT*)&rc, 2);
        drawn.push_back(DrawnArea(child, rc));
    }
    int gap = 0, first = -1;
    for (int x = 0; x < pageInShot.right - pageInShot.left; x++) {
        const CPoint onLine(x, COptionPage::kBandHeight);
        if (std::any_of(drawn.begin(), drawn.end(), [&](const CRect& rc) { return rc.PtInRect(onLine) != FALSE; }))
            continue;
        if ((PixelAt(shot, pageInShot.left + x, pageInShot.top + onLine.y) & 0xFFFFFF) == line) continue;
        if (first < 0) first = x;
        gap++;
    }
    EXPECT_EQ(gap, 0) << where << ": the band's line misses " << gap << " pixels, the first at x " << first;
}

// Every control `wnd` shows lies whole inside its client area (one wholly outside it, as a label a page's
// template keeps below what its host shows, must not be shown at all), at least kEdgeMargin in from the edges of
// a top-level window, and no two of them overlap (more than by a sliver) but where one holds the other whole (a
// group box its fields). Labels show their text whole, lists their longest entries (ExpectListFits; the faces
// only with `faces`). Pages are looked into too, and an option page's band line is read in `shot`, the capture
// of the top-level window `top`.
void ExpectLaidOut(HWND wnd, const std::string& where, bool faces, HWND top, const CTbImage& shot)
{
    CRect client, margins;
    ::GetClientRect(wnd, &client);
    margins = client;
    if (!(::GetWindowLongA(wnd, GWL_STYLE) & WS_CHILD)) margins.DeflateRect(kEdgeMargin, kEdgeMargin);
    std::vector<std::pair<HWND, CRect>> shown;
    for (HWND child = ::GetWindow(wnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        CRect rc, inside;
        ::GetWindowRect(child, &rc);
        ::MapWindowPoints(nullptr, wnd, (POINT*)&rc, 2);
        inside.IntersectRect(&rc, &margins);
        EXPECT_TRUE(inside == rc) << where << ": " << Named(child, rc) << " is not whole inside the client area "
                                  << (margins == client ? "" : "and its margin");
        const CRect drawn = DrawnArea(child, rc);
        for (const auto& other : shown) {
            CRect both, whole;
            if (!both.IntersectRect(&drawn, &other.second) || both.Width() <= kSliver || both.Height() <= kSliver)
                continue;
            const bool held =
                (HoldsOthers(other.first) && whole.UnionRect(&other.second, &rc) && whole == other.second) ||
                (HoldsOthers(child) && whole.UnionRect(&other.second, &rc) && whole == rc);
            EXPECT_TRUE(held) << where << ": " << Named(child, drawn) << " overlaps "
                              << Named(other.first, other.second);
        }
        shown.emplace_back(child, drawn);
        const std::string cls = ClassOf(child);
        if (lstrcmpiA(cls.c_str(), "Static") == 0) ExpectLabelShowsItsText(child, where);
        if (lstrcmpiA(cls.c_str(), "ComboBox") == 0) ExpectListFits(child, where, faces);
        if (cls == "#32770") {
            const std::string page = where + " page " + std::to_string(::GetDlgCtrlID(child));
            if (dynamic_cast<COptionPage*>(CWnd::FromHandlePermanent(child)))
                ExpectBandLineWhole(child, shot, ClientInShot(top, child), page);
            ExpectLaidOut(child, page, faces, top, shot);
        }
    }
}

std::string ShotName(const char* window)
{
    return std::string("layout-") + window + "-" + std::to_string(ScreenDpi()) + "dpi.png";
}

// Shown and painted, looked over, and saved.
void CheckAndShoot(CWnd& top, const char* name, bool faces = true)
{
    top.ShowWindow(SW_SHOW);
    top.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    PumpMessages();
    const CTbImage shot = CaptureWindowDC(top.m_hWnd);
    ASSERT_FALSE(shot.IsEmpty()) << name;
    ExpectLaidOut(top.m_hWnd, name, faces, top.m_hWnd, shot);
    EXPECT_TRUE(SaveWindowShotAs(top.m_hWnd, ScreenshotPath(ShotName(name).c_str()).c_str())) << name;
}

// Brings each tab's page of the sheet to the front in turn.
void ForEachTab(CWnd& host, Tembra::CUTabSheet& sheet, UINT sheetId, const std::function<void(int)>& atTab)
{
    NMHDR change = {sheet.m_hWnd, sheetId, TCN_SELCHANGE};
    for (int tab = 0; tab < 4; tab++) {
        sheet.m_nActive = tab;
        host.SendMessage(WM_NOTIFY, sheetId, (LPARAM)&change);
        atTab(tab);
    }
}

const char* const kTabNames[4] = {"film", "watermark", "signature", "frame"};

// The program's dialogs made modelessly, as the program would show them; nothing ends them but the test.
template <class TDialog> class CShown : public TDialog
{
public:
    using TDialog::TDialog;
    void EndDialog(int) override {}
};

class CMainWindow : public CShown<CPellucineDlg>
{
public:
    BOOL Make() { return Create(IDD_PELLUCINE_DIALOG, nullptr); }
    CDlgFilm* Page() const { return static_cast<CDlgFilm*>(m_pPage.load()); }
};

// Sizes a top-level window to `size` (its smallest, say) where it lies.
void Resize(CWnd& wnd, CSize size)
{
    wnd.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

TEST(DialogLayout, TheMainWindowAndItsPagesAtTheSmallestSize)
{
    ASSERT_EQ(TestApp().m_pWorkerThread.load(), nullptr);
    CMainWindow main;
    ASSERT_TRUE(main.Make());
    Resize(main, CSize(CPellucineDlg::kMinTrackWidth, CPellucineDlg::kMinTrackHeight));
    CDlgFilm* page = main.Page();
    ASSERT_TRUE(page);
    ForEachTab(*page, page->m_tabSheet, IDC_FILM_TABS,
               [&](int tab) { CheckAndShoot(main, (std::string("main-") + kTabNames[tab]).c_str()); });
    main.DestroyWindow();
}

TEST(DialogLayout, TheBatchDialogAndItsPagesAtTheSmallestSize)
{
    CShown<CDlgBatch> batch(nullptr);
    ASSERT_TRUE(batch.Create(IDD_BATCH, nullptr));
    MINMAXINFO limits = {};
    batch.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&limits);
    Resize(batch, CSize(limits.ptMinTrackSize));
    ForEachTab(batch, batch.m_tabSheet, IDC_BATCH_TABS,
               [&](int tab) { CheckAndShoot(batch, (std::string("batch-") + kTabNames[tab]).c_str()); });
    batch.DestroyWindow();
}

// Dialogs of a fixed size, as they open.
TEST(DialogLayout, TheFixedSizeDialogs)
{
    static const BYTE key[16] = {PL_EXIF_DATA_KEY};
    ASSERT_EQ(Tembra::ExifInitialize(key, "en-US"), 1) << "the tag database beside the tests";
    Tembra::CExif exif;
    CTbImage image;
    image.CreateFilled(64, 48, 300.0, 0xFF808080, FALSE);
    struct Case
    {
        const char* name;
        std::function<CDialog*()> make;
        bool faces;  // the EXIF editor's lists hold values longer than their faces, shown whole when dropped
    };
    const Case cases[] = {
        {"index", [] { return new CShown<CDlgIndex>(nullptr); }, true},
        {"size", [] { return new CShown<CDlgSize>(nullptr); }, true},
        {"about", [] { return new CShown<CDlgAbout>(nullptr); }, true},
        {"batchrun", [] { return new CShown<CDlgBatchProcess>(nullptr); }, true},
        {"exif-editor", [&] { return new CShown<CDlgExifEditor>(&exif, &image, nullptr, nullptr); }, false},
        {"jpeg-options", [] { return new CShown<Tembra::CUDlgSaveJpegOpt>(nullptr); }, true},
        {"tiff-options", [] { return new CShown<Tembra::CUDlgSaveTiffOpt>(nullptr); }, true},
    };
    const UINT templates[] = {IDD_INDEX,       IDD_SIZE,           IDD_ABOUT,         IDD_BATCH_PROCESS,
                              IDD_EXIF_EDITOR, IDD_UI_SAVEJPEGOPT, IDD_UI_SAVETIFFOPT};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        std::unique_ptr<CDialog> dlg(cases[i].make());
        ASSERT_TRUE(dlg->Create(templates[i], nullptr)) << cases[i].name;
        CheckAndShoot(*dlg, cases[i].name, cases[i].faces);
        dlg->DestroyWindow();
    }
    Tembra::ExifUnInitialize();
}

// The Content box reaches down to 5 pixels above the client's bottom, as it reaches to 5 pixels left of its right
// edge, at the size the dialog opens with and at its smallest tracking size.
TEST(DialogLayout, TheIndexDialogsContentBoxEndsInsideItsClientArea)
{
    CShown<CDlgIndex> dlg(nullptr);
    ASSERT_TRUE(dlg.Create(IDD_INDEX, nullptr));
    CRect opened;
    dlg.GetWindowRect(&opened);
    for (const CSize size : {opened.Size(), CSize(CDlgIndex::kMinTrackWidth, CDlgIndex::kMinTrackHeight)}) {
        Resize(dlg, size);
        CRect client, content;
        dlg.GetClientRect(&client);
        dlg.m_editContent.GetWindowRect(&content);
        dlg.ScreenToClient(&content);
        EXPECT_EQ(content.right, client.right - 5) << size.cx << " x " << size.cy;
        EXPECT_EQ(content.bottom, client.bottom - 5) << size.cx << " x " << size.cy;
        EXPECT_GT(content.Height(), 30) << size.cx << " x " << size.cy;
    }
    dlg.DestroyWindow();
}

// A unit chosen in either group converts the group's sizes at the picture's resolution: each field then shows at
// most three decimals, and shows them whole.
TEST(DialogLayout, TheFramePagesSizeFieldsShowAConvertedSizeWhole)
{
    CMainWindow main;
    ASSERT_TRUE(main.Make());
    CDlgFilm* page = main.Page();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->m_imgSource.CreateFilled(200, 100, 300.0, 0xFF808080, TRUE));
    CDlgFilmFrame& frame = *page->m_pDlgFrame;
    ForEachTab(*page, page->m_tabSheet, IDC_FILM_TABS, [](int) {});
    struct Case
    {
        int unit;
        const char* top;  // the underlay's top: 17 pixels, converted from the unit before
    };
    const Case cases[] = {{TB_UNIT_INCH, "0.057"}, {TB_UNIT_CM, "0.145"}, {TB_UNIT_PIXEL, "17"}, {TB_UNIT_MM, "1.439"}};
    for (const Case& c : cases) {
        for (Tembra::CUComboBox* list : {&frame.m_cbUnderlayUnit, &frame.m_cbBorderUnit}) {
            int index = 0;
            while (index < list->GetCount() && (int)list->GetItemData(index) != c.unit) index++;
            ChooseInList(*list, index);
        }
        EXPECT_STREQ(WindowTextOf(frame.m_edUnderlayTop), c.top) << c.unit;
        for (Tembra::CUEdit* field :
             {&frame.m_edUnderlayTop, &frame.m_edUnderlayBottom, &frame.m_edUnderlayLeft, &frame.m_edUnderlayRight,
              &frame.m_edBorderTop, &frame.m_edBorderBottom, &frame.m_edBorderLeft, &frame.m_edBorderRight}) {
            const CString text = WindowTextOf(*field);
            const int point = text.Find('.');
            EXPECT_TRUE(point < 0 || text.GetLength() - point - 1 <= 3) << (LPCSTR)text;
            CRect shown;
            field->SendMessage(EM_GETRECT, 0, (LPARAM)&shown);
            EXPECT_GE(shown.Width(), TextWidth(field->m_hWnd, text))
                << "field " << field->GetDlgCtrlID() << " cuts " << (LPCSTR)text;
        }
    }
    CheckAndShoot(main, "main-frame-in-millimetres");
    main.DestroyWindow();
}
