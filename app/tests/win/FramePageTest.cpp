// FramePageTest.cpp - the frame page: its controls after set-up (the black-on-white templet, switched off),
// the two templets, the controls driven by messages into the renderer's settings and settings written back,
// Equally while typing and when switched on, the unit lists' conversions, the opacity limit, Browse through
// the open-file dialog seam, the frame it renders, and the background it paints.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "DlgFilmFrame.h"
#include "FrameRender.h"
#include "Resource.h"
#include "TbTestFiles.h"
#include "TestApp.h"
#include "TestWindows.h"
#include "WindowShot.h"

namespace {

bool SameSettings(const FrameSettings& a, const FrameSettings& b)
{
    for (int i = 0; i < 4; i++)
        if (a.adUnderlay[i] != b.adUnderlay[i] || a.adBorder[i] != b.adBorder[i]) return false;
    return a.bUse == b.bUse && a.nUnderlayUnit == b.nUnderlayUnit && a.clrUnderlay == b.clrUnderlay &&
           a.bBackground == b.bBackground && a.strBackground == b.strBackground && a.nBorderUnit == b.nBorderUnit &&
           a.clrBorder == b.clrBorder && a.nOpacity == b.nOpacity && a.bInner == b.bInner;
}

std::string Describe(const FrameSettings& s)
{
    char text[400];
    snprintf(text, sizeof text,
             "use %d underlay %g %g %g %g unit %d colour %06lX back %d '%s' border %g %g %g %g unit %d colour %06lX "
             "opacity %d inner %d",
             s.bUse, s.adUnderlay[0], s.adUnderlay[1], s.adUnderlay[2], s.adUnderlay[3], s.nUnderlayUnit,
             (unsigned long)s.clrUnderlay, s.bBackground, s.strBackground.c_str(), s.adBorder[0], s.adBorder[1],
             s.adBorder[2], s.adBorder[3], s.nBorderUnit, (unsigned long)s.clrBorder, s.nOpacity, s.bInner);
    return text;
}

}  // namespace

class FramePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Make(460, 140));
        ASSERT_TRUE(m_page.Create(IDD_FILM_FRAME, &m_host));
        m_page.MoveWindow(0, 0, 640, 150, TRUE);  // the tab sheet's page area in a 900-pixel main window
        m_page.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        m_page.DestroyWindow();
        m_host.DestroyWindow();
    }
    // A click as a button reports it (check buttons turn their own check over).
    void Click(CWnd& button)
    {
        m_page.SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED), (LPARAM)button.m_hWnd);
    }
    void Select(Tembra::CUComboBox& list, int index) { ChooseInList(list, index); }
    // The colour palette's answer (the palette itself is the control library's): the button takes the colour,
    // which the page reads from it.
    void ChooseColour(Tembra::CUColorSelBtn& button, COLORREF colour) { button.SetCurrentColor(colour); }
    void Type(CEdit& edit, const char* text) { TypeInto(edit, text); }
    CString TextOf(CWnd& wnd) { return WindowTextOf(wnd); }

    COptionPageHost m_host;
    CDlgFilmFrame m_page;
};

TEST_F(FramePage, StartsAsTheBlackOnWhiteTempletSwitchedOff)
{
    const CTbIniFile& ini = TestApp().m_ini;
    FrameSettings expected;
    SetFrameTemplet(expected, kTempletBlackOnWhite);
    EXPECT_TRUE(SameSettings(m_page.GetSettings(), expected)) << Describe(m_page.GetSettings());
    EXPECT_EQ(m_page.m_cbTemplet.GetCurSel(), kTempletBlackOnWhite);
    ASSERT_EQ(m_page.m_cbTemplet.GetCount(), 2);
    CString text;
    m_page.m_cbTemplet.GetLBText(0, text);
    EXPECT_STREQ(text, ini.GetString("DlgFilmFrame", "WhiteOnBlack").c_str());
    for (Tembra::CUComboBox* units : {&m_page.m_cbUnderlayUnit, &m_page.m_cbBorderUnit}) {
        ASSERT_EQ(units->GetCount(), 4);
        const char* keys[] = {"Pixel", "Inch", "CM", "MM"};
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(units->GetItemData(i), (DWORD_PTR)i);
            units->GetLBText(i, text);
            EXPECT_STREQ(text, ini.GetString("String", keys[i]).c_str());
        }
    }
    struct Label
    {
        UINT id;
        const char* key;
    };
    for (const Label& l :
         {Label{IDC_FRAME_UNDERLAYTOPLABEL, "TopBack"}, Label{IDC_FRAME_BORDERRIGHTLABEL, "RightBorder"},
          Label{IDC_FRAME_OPACITYLABEL, "Opacity"}}) {
        m_page.GetDlgItemText(l.id, text);
        EXPECT_STREQ(text, ini.GetString("DlgFilmFrame", l.key, "", 0).c_str()) << l.key;
    }
    EXPECT_STREQ(m_page.m_grpUnderlay.GetText(), ini.GetString("DlgFilmFrame", "Underlay").c_str());
    EXPECT_STREQ(m_page.m_grpBorder.GetText(), ini.GetString("DlgFilmFrame", "Border").c_str());
    EXPECT_EQ(m_page.m_btnUnderlayEqual.GetCheck(), 0);
    EXPECT_EQ(m_page.m_btnBorderEqual.GetCheck(), 0);
    EXPECT_TRUE(m_page.m_btnUnderlayEqual.GetImgList());  // image\equally.png
    // Switched off: every control but the use check is disabled; switched on, all are enabled.
    for (int on : {0, 1}) {
        for (HWND child = ::GetWindow(m_page.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            EXPECT_EQ(::IsWindowEnabled(child) != FALSE, on || child == m_page.m_chkUse.m_hWnd)
                << ::GetDlgCtrlID(child);
        Click(m_page.m_chkUse);
    }
}

TEST_F(FramePage, TempletsSetEverythingButTheSwitch)
{
    Click(m_page.m_chkUse);
    Type(m_page.m_edUnderlayTop, "5");
    Click(m_page.m_chkInner);
    for (int templet : {kTempletWhiteOnBlack, kTempletBlackOnWhite, kTempletWhiteOnBlack}) {
        Select(m_page.m_cbTemplet, templet);
        FrameSettings expected;
        SetFrameTemplet(expected, templet);
        expected.bUse = TRUE;
        EXPECT_TRUE(SameSettings(m_page.GetSettings(), expected)) << templet << ": " << Describe(m_page.GetSettings());
    }
}

TEST_F(FramePage, ControlsDriveTheSettingsAndSettingsTheControls)
{
    Click(m_page.m_chkUse);
    struct Edit
    {
        Tembra::CUEdit& edit;
        const char* text;
    };
    for (const Edit& e :
         {Edit{m_page.m_edUnderlayLeft, "3"}, Edit{m_page.m_edUnderlayTop, "4.5"}, Edit{m_page.m_edUnderlayRight, "6"},
          Edit{m_page.m_edUnderlayBottom, "7.125"}, Edit{m_page.m_edBorderLeft, "1"}, Edit{m_page.m_edBorderTop, "2"},
          Edit{m_page.m_edBorderRight, "0"}, Edit{m_page.m_edBorderBottom, "18"}, Edit{m_page.m_edOpacity, "40"},
          Edit{m_page.m_edBackFile, "c:\\under.png"}})
        Type(e.edit, e.text);
    Select(m_page.m_cbUnderlayUnit, TB_UNIT_MM);
    Select(m_page.m_cbBorderUnit, TB_UNIT_CM);
    ChooseColour(m_page.m_btnUnderlayColor, 0x123456);
    ChooseColour(m_page.m_btnBorderColor, 0xABCDEF);
    Click(m_page.m_chkBackImage);
    Click(m_page.m_chkInner);

    FrameSettings s = m_page.GetSettings();
    EXPECT_TRUE(s.bUse);
    // Switching a unit converts the values at 72 dpi (no picture): 3 px in mm is 1.058 mm.
    EXPECT_DOUBLE_EQ(s.adUnderlay[kFrameLeft], 1.058);
    EXPECT_DOUBLE_EQ(s.adUnderlay[kFrameBottom], 2.514);
    EXPECT_EQ(s.nUnderlayUnit, TB_UNIT_MM);
    EXPECT_DOUBLE_EQ(s.adBorder[kFrameBottom], 0.635);
    EXPECT_EQ(s.adBorder[kFrameRight], 0);
    EXPECT_EQ(s.nBorderUnit, TB_UNIT_CM);
    EXPECT_EQ(s.clrUnderlay, 0x123456u);
    EXPECT_EQ(s.clrBorder, 0xABCDEFu);
    EXPECT_TRUE(s.bBackground);
    EXPECT_EQ(s.strBackground, "c:\\under.png");
    EXPECT_EQ(s.nOpacity, 40);
    EXPECT_TRUE(s.bInner);

    // Settings written into the controls come back the same; the switch follows them.
    FrameSettings other;
    const double underlay[4] = {0.5, 1.25, 0, 99999.999}, border[4] = {3, 0.001, 2, 4};
    for (int i = 0; i < 4; i++) other.adUnderlay[i] = underlay[i], other.adBorder[i] = border[i];
    other.nUnderlayUnit = TB_UNIT_INCH, other.nBorderUnit = TB_UNIT_PIXEL;
    other.clrUnderlay = 0x010203, other.clrBorder = 0xFFFFFF, other.nOpacity = 0;
    other.bBackground = FALSE, other.strBackground = "d:\\x.jpg", other.bInner = FALSE, other.bUse = TRUE;
    for (BOOL use : {TRUE, FALSE}) {
        other.bUse = use;
        m_page.SetSettings(other);
        EXPECT_TRUE(SameSettings(m_page.GetSettings(), other)) << Describe(m_page.GetSettings());
        EXPECT_EQ(m_page.m_edOpacity.IsWindowEnabled() != FALSE, use != FALSE);
    }
    // An opacity outside 0..100 reaches the renderer within it.
    m_page.m_edOpacity.SetText("250");
    EXPECT_EQ(m_page.GetSettings().nOpacity, 100);
}

TEST_F(FramePage, EquallyCopiesTheTypedWidthToTheWholeGroup)
{
    Click(m_page.m_chkUse);
    // Off: typing changes only the typed field.
    Type(m_page.m_edUnderlayTop, "20");
    EXPECT_STREQ(TextOf(m_page.m_edUnderlayLeft), "17");
    // Switched on: the top value goes to the other three at once.
    Click(m_page.m_btnUnderlayEqual);
    EXPECT_EQ(m_page.m_btnUnderlayEqual.GetCheck(), 1);
    for (Tembra::CUEdit* e : {&m_page.m_edUnderlayLeft, &m_page.m_edUnderlayRight, &m_page.m_edUnderlayBottom})
        EXPECT_STREQ(TextOf(*e), "20");
    // Every keystroke in any field of the group reaches the others; the border group is left alone.
    Type(m_page.m_edUnderlayRight, "8");
    for (Tembra::CUEdit* e : {&m_page.m_edUnderlayLeft, &m_page.m_edUnderlayTop, &m_page.m_edUnderlayBottom})
        EXPECT_STREQ(TextOf(*e), "8");
    m_page.m_edUnderlayRight.SendMessage(WM_CHAR, '5', 1);
    EXPECT_STREQ(TextOf(m_page.m_edUnderlayBottom), "85");
    EXPECT_STREQ(TextOf(m_page.m_edBorderTop), "1");
    // A value written by the program (the edit has no focus) is not copied.
    m_page.m_chkUse.SetFocus();
    m_page.m_edUnderlayLeft.SetText("3");
    EXPECT_STREQ(TextOf(m_page.m_edUnderlayTop), "85");
    // Switched off again: typing stays in its field. The border group has its own switch.
    Click(m_page.m_btnUnderlayEqual);
    Type(m_page.m_edUnderlayTop, "1");
    EXPECT_STREQ(TextOf(m_page.m_edUnderlayBottom), "85");
    Type(m_page.m_edBorderLeft, "4");
    Click(m_page.m_btnBorderEqual);
    for (Tembra::CUEdit* e : {&m_page.m_edBorderLeft, &m_page.m_edBorderRight, &m_page.m_edBorderBottom})
        EXPECT_STREQ(TextOf(*e), "1");
}

TEST_F(FramePage, UnitListsConvertTheirGroupAtThePicturesResolution)
{
    CTbImage picture;
    ASSERT_TRUE(picture.CreateFilled(4, 4, 300.0, 0, TRUE));
    m_page.m_pImage = &picture;
    Click(m_page.m_chkUse);
    Select(m_page.m_cbUnderlayUnit, TB_UNIT_INCH);
    EXPECT_STREQ(TextOf(m_page.m_edUnderlayTop), "0.057");
    EXPECT_STREQ(TextOf(m_page.m_edUnderlayBottom), "0.107");
    EXPECT_STREQ(TextOf(m_page.m_edBorderTop), "1");  // the other group keeps its unit
    Select(m_page.m_cbUnderlayUnit, TB_UNIT_PIXEL);
    EXPECT_STREQ(TextOf(m_page.m_edUnderlayTop), "17");
    EXPECT_STREQ(TextOf(m_page.m_edUnderlayBottom), "32");
    Select(m_page.m_cbBorderUnit, TB_UNIT_MM);
    EXPECT_STREQ(TextOf(m_page.m_edBorderLeft), "0.085");
    // Without a picture the page converts at 72 dpi.
    m_page.m_pImage = nullptr;
    Select(m_page.m_cbUnderlayUnit, TB_UNIT_INCH);
    EXPECT_STREQ(TextOf(m_page.m_edUnderlayTop), "0.236");
}

TEST_F(FramePage, OpacityAboveAHundredBecomesAHundredWhenLeft)
{
    Click(m_page.m_chkUse);
    for (const char* typed : {"250", "100", "7"}) {
        Type(m_page.m_edOpacity, typed);
        m_page.m_chkUse.SetFocus();  // EN_KILLFOCUS
        EXPECT_STREQ(TextOf(m_page.m_edOpacity), atoi(typed) > 100 ? "100" : typed);
    }
}

TEST_F(FramePage, BrowseChoosesTheBackgroundPicture)
{
    Click(m_page.m_chkUse);
    COpenFileDialogAnswer dialog;
    Click(m_page.m_btnBrowse);  // cancelled
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.filter, TestApp().m_ini.GetString("String", "OpenFileTypeFilter"));
    EXPECT_EQ(dialog.owner, m_page.m_hWnd);
    EXPECT_EQ(dialog.flags,
              (DWORD)(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES));
    EXPECT_FALSE(m_page.GetSettings().bBackground);
    EXPECT_TRUE(m_page.GetSettings().strBackground.empty());

    dialog.answer = "c:\\pictures\\paper.jpg";
    Click(m_page.m_btnBrowse);
    EXPECT_TRUE(m_page.GetSettings().bBackground);
    EXPECT_EQ(m_page.GetSettings().strBackground, dialog.answer);
}

TEST_F(FramePage, FramesThePictureByItsSettings)
{
    CTbImage picture;
    MakePicture(picture, 100, 100, false, 72.0);
    const CTbImage original = picture;
    RECT margins = {1, 2, 3, 4};
    m_page.ApplyFrame(picture, &margins);  // off
    EXPECT_TRUE(SamePixels(picture, original));
    EXPECT_EQ(CRect(margins), CRect(0, 0, 0, 0));

    Click(m_page.m_chkUse);
    m_page.ApplyFrame(picture, &margins);
    ASSERT_EQ(picture.GetWidth(), 134);
    ASSERT_EQ(picture.GetHeight(), 149);
    EXPECT_EQ(CRect(margins), CRect(17, 17, 17, 32));
    EXPECT_EQ(PixelAt(picture, 16, 16), 0xFF000000u);  // the 1-pixel black line at (16, 16), 102 x 102
    EXPECT_EQ(PixelAt(picture, 117, 117), 0xFF000000u);
    EXPECT_EQ(PixelAt(picture, 15, 15), 0xFFFFFFFFu);  // the white underlay
    EXPECT_EQ(PixelAt(picture, 17, 17), PixelAt(original, 0, 0));

    // The page renders what the renderer renders from the settings chosen here (not from those read back).
    Select(m_page.m_cbTemplet, kTempletWhiteOnBlack);
    Click(m_page.m_chkInner);
    FrameSettings chosen;
    SetFrameTemplet(chosen, kTempletWhiteOnBlack);
    chosen.bUse = TRUE;
    chosen.bInner = TRUE;
    CTbImage byPage = original, byRenderer = original;
    m_page.ApplyFrame(byPage, nullptr);
    RECT rc;
    ASSERT_TRUE(RenderFrame(byRenderer, chosen, &rc));
    EXPECT_TRUE(SamePixels(byPage, byRenderer));
}

TEST_F(FramePage, PaintsItsBandOverTheGroupsAndIsPictured)
{
    Click(m_page.m_chkUse);
    m_page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    const CTbImage shot = CaptureWindowDC(m_page.m_hWnd);
    ASSERT_FALSE(shot.IsEmpty());
    const int x = shot.GetWidth() - 2;
    for (int y : {0, 22}) EXPECT_EQ(PixelAt(shot, x, y) & 0xFFFFFF, 0xE6EDFAu) << y;
    EXPECT_EQ(PixelAt(shot, x, 23) & 0xFFFFFF, 0x5193C3u);
    EXPECT_EQ(PixelAt(shot, x, shot.GetHeight() - 1) & 0xFFFFFF, 0xF0F0F0u);
    // Inside a group box, where no control lies, the page colour shows: the group is painted over.
    CRect group;
    m_page.m_grpUnderlay.GetWindowRect(&group);
    m_page.ScreenToClient(&group);
    CRect line;
    m_page.m_stUnderlayLine.GetWindowRect(&line);
    m_page.ScreenToClient(&line);
    EXPECT_EQ(PixelAt(shot, group.left + 4, line.top - 2) & 0xFFFFFF, 0xF0F0F0u);
    EXPECT_TRUE(SaveShot(shot, ScreenshotPath("frame-page.png").c_str()));
}
