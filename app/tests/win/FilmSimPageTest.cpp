// FilmSimPageTest.cpp - the film page: its controls after set-up, the options each film shows, the page
// switched off, its settings as the film engine gets them (one table of control states in, engine settings
// out, and the rendered picture equal to the engine's), the progress of a copy, the band it paints and the
// background it gives its skinned controls.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "DlgFilmSim.h"
#include "Resource.h"
#include "TbTestFiles.h"
#include "TestApp.h"
#include "TestWindows.h"
#include "UProgress.h"
#include "WindowShot.h"

namespace {

// The page as a host makes it: a child of a plain window.
class CPageHost : public CTestDialog
{
public:
    BOOL Make() { return CTestDialog::Make(WS_POPUP | WS_VISIBLE, WS_EX_CONTROLPARENT, 340, 120); }
};

bool SameSettings(const FilmSettings& a, const FilmSettings& b)
{
    return a.bUse == b.bUse && a.nFilm == b.nFilm && a.nExposure == b.nExposure && a.nChroma == b.nChroma &&
           a.bPortrait == b.bPortrait && a.bLightPriority == b.bLightPriority && a.bProofBlack == b.bProofBlack &&
           a.nSharpen == b.nSharpen;
}

std::string Describe(const FilmSettings& s)
{
    char text[160];
    snprintf(text, sizeof text, "use %d film %d exposure %d chroma %d portrait %d light %d proof %d sharpen %d", s.bUse,
             s.nFilm, s.nExposure, s.nChroma, s.bPortrait, s.bLightPriority, s.bProofBlack, s.nSharpen);
    return text;
}

}  // namespace

class FilmSimPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Make());
        ASSERT_TRUE(m_page.Create(IDD_FILM_SIM, &m_host));
        m_page.MoveWindow(0, 0, 480, 175, TRUE);
        m_page.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        m_page.DestroyWindow();
        m_host.DestroyWindow();
    }
    // A click as the check box reports it: the box turns its own check over.
    void Click(Tembra::CUCheckBox& check)
    {
        m_page.SendMessage(WM_COMMAND, MAKEWPARAM(check.GetDlgCtrlID(), BN_CLICKED), (LPARAM)check.m_hWnd);
    }
    // A choice as the user makes it: the arrow keys move the list's selection, and the list reports each move.
    void SelectFilm(int index)
    {
        for (int guard = 0; guard < 8 && m_page.m_cbFilm.GetCurSel() != index; guard++) {
            const WPARAM key = m_page.m_cbFilm.GetCurSel() < index ? VK_DOWN : VK_UP;
            m_page.m_cbFilm.SendMessage(WM_KEYDOWN, key, 0);
            m_page.m_cbFilm.SendMessage(WM_KEYUP, key, 0);
        }
        ASSERT_EQ(m_page.m_cbFilm.GetCurSel(), index);
    }
    // No entry chosen, as only the program can leave the list (the list reports no change of its own then).
    void SelectNoFilm()
    {
        m_page.m_cbFilm.SetCurSel(-1);
        m_page.OnFilmTypeChange();
    }
    CRect RectOf(CWnd& control)
    {
        CRect rc;
        control.GetWindowRect(&rc);
        m_page.ScreenToClient(&rc);
        return rc;
    }

    CPageHost m_host;
    // The page with its film-list handler within the test's reach.
    struct CFilmSimProbe : CDlgFilmSim
    {
        using CDlgFilmSim::OnFilmTypeChange;
    };
    CFilmSimProbe m_page;
};

TEST_F(FilmSimPage, StartsWithTheColourFilmAndNoSharpening)
{
    const CTbIniFile& ini = TestApp().m_ini;
    EXPECT_TRUE(SameSettings(m_page.GetSettings(), FilmSettings())) << Describe(m_page.GetSettings());
    ASSERT_EQ(m_page.m_cbFilm.GetCount(), 2);
    EXPECT_EQ(m_page.m_cbFilm.GetItemData(0), (DWORD_PTR)kFilmFujiRVP);
    EXPECT_EQ(m_page.m_cbFilm.GetItemData(1), (DWORD_PTR)kFilmKodakTMax100);
    CString text;
    m_page.m_cbFilm.GetLBText(1, text);
    EXPECT_STREQ(text, ini.GetString("DlgFilmSim", "KodakTMax100").c_str());
    EXPECT_EQ(m_page.m_sliderExposure.GetRangeMin(), -8);
    EXPECT_EQ(m_page.m_sliderExposure.GetRangeMax(), 8);
    EXPECT_EQ(m_page.m_sliderChroma.GetRangeMin(), -10);
    EXPECT_EQ(m_page.m_sliderChroma.GetRangeMax(), 10);
    EXPECT_EQ(m_page.m_sliderSharpen.GetRangeMin(), 0);
    EXPECT_EQ(m_page.m_sliderSharpen.GetRangeMax(), 5);
    EXPECT_TRUE(m_page.m_chkPortrait.IsWindowVisible());
    EXPECT_FALSE(m_page.m_chkLightPriority.IsWindowVisible());
    EXPECT_FALSE(m_page.m_chkProofBlack.IsWindowVisible());
    struct Label
    {
        UINT id;
        const char* key;
        int part;
    };
    for (const Label& l : {Label{IDC_SIM_FILMLABEL, "FilmType", 0}, Label{IDC_SIM_EXPOSURELABEL, "Exposure", 0},
                           Label{IDC_SIM_CHROMALABEL, "Chroma", 0}, Label{IDC_SIM_SHARPENLABEL, "Sharpen", 0},
                           Label{IDC_SIM_EVLABEL, "EV", -1}}) {
        m_page.GetDlgItemText(l.id, text);
        EXPECT_STREQ(text, ini.GetString("DlgFilmSim", l.key, "", l.part).c_str()) << l.key;
    }
    m_page.m_chkPortrait.GetWindowText(text);
    EXPECT_STREQ(text, ini.GetString("DlgFilmSim", "Portrait", "", 0).c_str());
    EXPECT_FALSE(m_page.m_stPicture.m_imgIcon.IsEmpty());  // the film picture from image\mark.png
}

TEST_F(FilmSimPage, ShowsTheOptionsOfTheChosenFilm)
{
    const CRect portrait = RectOf(m_page.m_chkPortrait);
    Click(m_page.m_chkPortrait);  // checked; kept while hidden
    SelectFilm(1);
    EXPECT_FALSE(m_page.m_chkPortrait.IsWindowVisible());
    EXPECT_TRUE(m_page.m_chkLightPriority.IsWindowVisible());
    EXPECT_TRUE(m_page.m_chkProofBlack.IsWindowVisible());
    EXPECT_EQ(m_page.m_chkLightPriority.GetCheck(), 1);
    EXPECT_EQ(m_page.m_chkProofBlack.GetCheck(), 0);
    EXPECT_EQ(RectOf(m_page.m_chkLightPriority).TopLeft(), portrait.TopLeft());
    EXPECT_EQ(RectOf(m_page.m_chkProofBlack).TopLeft(), CPoint(portrait.left, portrait.top + 20));

    SelectFilm(0);
    EXPECT_TRUE(m_page.m_chkPortrait.IsWindowVisible());
    EXPECT_EQ(m_page.m_chkPortrait.GetCheck(), 1);
    EXPECT_FALSE(m_page.m_chkLightPriority.IsWindowVisible());

    SelectNoFilm();  // no film chosen: no options
    EXPECT_FALSE(m_page.m_chkPortrait.IsWindowVisible());
    EXPECT_FALSE(m_page.m_chkLightPriority.IsWindowVisible());
    EXPECT_FALSE(m_page.m_chkProofBlack.IsWindowVisible());
}

TEST_F(FilmSimPage, SwitchedOffDisablesAllButItsCheck)
{
    Click(m_page.m_chkUse);
    for (HWND child = ::GetWindow(m_page.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        EXPECT_EQ(::IsWindowEnabled(child) != FALSE, child == m_page.m_chkUse.m_hWnd) << ::GetDlgCtrlID(child);
    Click(m_page.m_chkUse);
    for (HWND child = ::GetWindow(m_page.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        EXPECT_TRUE(::IsWindowEnabled(child)) << ::GetDlgCtrlID(child);
}

TEST_F(FilmSimPage, GivesTheEngineItsSettings)
{
    // Control states in, engine settings out; each state rendered by the page as the engine renders it.
    struct Case
    {
        int use;             // the use check's state (2: indeterminate, which is not "checked")
        int film;            // the list's selection, -1 for none
        DWORD_PTR itemData;  // given to the selected entry first, when not 0
        int exposure, chroma, sharpen;
        int portrait, light, proof;
        FilmSettings expected;
    };
    auto settings = [](BOOL use, int film, int exposure, int chroma, BOOL portrait, BOOL light, BOOL proof,
                       int sharpen) {
        FilmSettings s;
        s.bUse = use, s.nFilm = film, s.nExposure = exposure, s.nChroma = chroma, s.bPortrait = portrait;
        s.bLightPriority = light, s.bProofBlack = proof, s.nSharpen = sharpen;
        return s;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 5, 0, 1, 0, settings(TRUE, kFilmFujiRVP, 0, 0, FALSE, TRUE, FALSE, 5)},
        {1, 0, 0, -8, 10, 0, 1, 1, 0, settings(TRUE, kFilmFujiRVP, -8, 10, TRUE, TRUE, FALSE, 0)},
        {1, 1, 0, 8, -10, 4, 0, 0, 1, settings(TRUE, kFilmKodakTMax100, 8, -10, FALSE, FALSE, TRUE, 4)},
        {1, 1, 0, 3, 2, 2, 0, 1, 1, settings(TRUE, kFilmKodakTMax100, 3, 2, FALSE, TRUE, TRUE, 2)},
        {0, 1, 0, 3, 2, 0, 0, 1, 1, settings(FALSE, kFilmKodakTMax100, 3, 2, FALSE, TRUE, TRUE, 0)},
        {2, 0, 0, 0, 0, 5, 2, 2, 2, settings(FALSE, kFilmFujiRVP, 0, 0, FALSE, FALSE, FALSE, 5)},
        {1, -1, 0, 1, 1, 1, 0, 1, 0, settings(TRUE, kFilmNone, 1, 1, FALSE, TRUE, FALSE, 1)},  // no film chosen
        {1, 0, 7, 0, 0, 5, 0, 1, 0, settings(TRUE, kFilmNone, 0, 0, FALSE, TRUE, FALSE, 5)},   // an unknown id
    };
    // Colours over a range wide enough that every setting of each case shows in the render (on a small patch of
    // dark colours, exposure -8 gave the same pixels whatever the film, chroma or sharpening).
    CTbImage source;
    MakePicture(source, 37, 27, false);
    for (const Case& c : cases) {
        m_page.m_chkUse.SetCheck(c.use);
        m_page.m_cbFilm.SetCurSel(c.film);
        if (c.itemData) m_page.m_cbFilm.SetItemData(c.film, c.itemData);
        m_page.m_sliderExposure.SetPos(c.exposure);
        m_page.m_sliderChroma.SetPos(c.chroma);
        m_page.m_sliderSharpen.SetPos(c.sharpen);
        m_page.m_chkPortrait.SetCheck(c.portrait);
        m_page.m_chkLightPriority.SetCheck(c.light);
        m_page.m_chkProofBlack.SetCheck(c.proof);
        const FilmSettings got = m_page.GetSettings();
        SCOPED_TRACE(Describe(c.expected));
        EXPECT_TRUE(SameSettings(got, c.expected)) << Describe(got);

        // The page's render against the engine's render of the settings this case set (not of those read back).
        CTbImage byPage, byEngine;
        ASSERT_TRUE(m_page.ApplyFilm(byPage, source, nullptr, 92));
        ASSERT_TRUE(RenderFilm(byEngine, source, c.expected, nullptr, 92));
        EXPECT_TRUE(SamePixels(byPage, byEngine));
        if (c.expected.nFilm == kFilmNone && c.expected.nSharpen == 5) {
            EXPECT_TRUE(SamePixels(byPage, source));
        }
        if (c.itemData) m_page.m_cbFilm.SetItemData(c.film, kFilmFujiRVP);
    }
}

TEST_F(FilmSimPage, ACopyMovesTheBarByItsShareAndSharpensNothing)
{
    Tembra::CUProgress bar;  // a bar without a window keeps its position too
    bar.SetRange32(0, 100);
    bar.SetPos(3);
    m_page.m_chkUse.SetCheck(0);
    m_page.m_sliderSharpen.SetPos(0);  // the strongest, but a copy is never sharpened
    CTbImage source, result;
    MakePicture(source, 6, 5, false, 300.0);
    ASSERT_TRUE(m_page.ApplyFilm(result, source, &bar, 92));
    EXPECT_EQ(bar.GetPos(), 95);
    EXPECT_TRUE(SamePixels(result, source));
    EXPECT_EQ(result.GetResolution(), 300.0);

    // With the film on, the engine moves the bar to start + share as well.
    m_page.m_chkUse.SetCheck(1);
    bar.SetPos(0);
    ASSERT_TRUE(m_page.ApplyFilm(result, source, &bar, 92));
    EXPECT_EQ(bar.GetPos(), 92);
    // The source itself cannot be the destination.
    EXPECT_FALSE(m_page.ApplyFilm(source, source, nullptr, 92));
}

TEST_F(FilmSimPage, PaintsItsBandAndAnswersBackgroundRequests)
{
    // Asked for an image, a control in the band gets the band colour, one below it the page colour.
    struct Case
    {
        CWnd& control;
        DWORD expected;
    };
    CTbImage target;
    ASSERT_TRUE(target.CreateFilled(4, 4, 72.0, 0, TRUE));
    for (const Case& c : {Case{m_page.m_chkUse, 0xFFE6EDFAu}, Case{m_page.m_chkPortrait, 0xFFF0F0F0u}}) {
        CRect rc = RectOf(c.control);
        Tembra::stuUIBkgndRequest request = {1, nullptr, &target, c.control.m_hWnd, 0, 0};
        target.Fill(0);
        EXPECT_EQ(m_page.SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&rc, (LPARAM)&request), 1);
        EXPECT_EQ(PixelAt(target, 0, 0), c.expected);
        EXPECT_EQ(PixelAt(target, 3, 3), c.expected);
    }
    Tembra::stuUIBkgndRequest request = {1, nullptr, &target, nullptr, 0, 0};
    EXPECT_EQ(m_page.SendMessage(WM_UI_DRAWPARENTBKGND, 0, (LPARAM)&request), 0);

    // A rectangle across the band's bottom (as the sharpening bar's window may lie) gets what the page paints
    // there row by row: the band, its line and the page colour.
    CTbImage across;
    ASSERT_TRUE(across.CreateFilled(4, 8, 72.0, 0, TRUE));
    RECT crossing = {100, 20, 104, 27};
    request = {1, nullptr, &across, m_page.m_sliderSharpen.m_hWnd, 0, 1};
    EXPECT_EQ(m_page.SendMessage(WM_UI_DRAWPARENTBKGND, (WPARAM)&crossing, (LPARAM)&request), 1);
    const DWORD band = 0xFFE6EDFAu, line = 0xFF5193C3u, page = 0xFFF0F0F0u;
    const DWORD rows[8] = {0, band, band, band, line, page, page, page};  // the first row lies above the request
    for (int y = 0; y < 8; y++) EXPECT_EQ(PixelAt(across, 3, y), rows[y]) << y;

    // The page itself: the band, its line and the page colour, read where no control lies (its right edge).
    m_page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    const CTbImage shot = CaptureWindowDC(m_page.m_hWnd);
    ASSERT_FALSE(shot.IsEmpty());
    const int x = shot.GetWidth() - 2;
    for (int y : {0, 11, 22}) EXPECT_EQ(PixelAt(shot, x, y) & 0xFFFFFF, 0xE6EDFAu) << y;
    EXPECT_EQ(PixelAt(shot, x, 23) & 0xFFFFFF, 0x5193C3u);
    for (int y : {24, 100, shot.GetHeight() - 1}) EXPECT_EQ(PixelAt(shot, x, y) & 0xFFFFFF, 0xF0F0F0u) << y;
    EXPECT_TRUE(SaveShot(shot, ScreenshotPath("film-page.png").c_str()));
}
