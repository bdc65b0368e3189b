// MarkPageTest.cpp - the mark page in both of its modes: a new watermark and a new signature page, the switch
// over every control (hidden ones too), text and image modes, the controls driven by messages into the
// renderer's settings and settings written back, the unit list, the opacity limit, the font and colour through
// the chooser seam, the macro table from the start and the macro menu with its insertion, the picture mark
// loaded, pasted, cleared and keyed, Enter and Esc, the mark it renders, and both pages pictured.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>

#include "DlgFilmMark.h"
#include "ExifLib.h"
#include "ExifUtil.h"
#include "MarkRender.h"
#include "Resource.h"
#include "TbImageLoader.h"
#include "TbTestFiles.h"
#include "TestApp.h"
#include "TestFolder.h"
#include "TestWindows.h"
#include "UImgView.h"
#include "WindowShot.h"

namespace {

// What the font chooser seam saw, and how it answers.
struct FontAnswer
{
    int shown = 0;
    LOGFONTA seenFont = {};
    COLORREF seenColour = 0;
    BOOL ok = FALSE;
    LOGFONTA font = {};
    COLORREF colour = 0;
} g_font;

BOOL AnswerFont(CWnd*, LOGFONTA& font, COLORREF& colour)
{
    g_font.shown++;
    g_font.seenFont = font, g_font.seenColour = colour;
    if (!g_font.ok) return FALSE;
    font = g_font.font, colour = g_font.colour;
    return TRUE;
}

// While the macro menu is up: the keys that choose in it (none: it is closed), posted to its owner once it has
// opened (the menu's loop reads every key of the thread).
std::vector<WPARAM> g_menuKeys;
HWND g_menuOwner = nullptr;

void CALLBACK DriveMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    if (g_menuKeys.empty()) {
        ::EndMenu();
        return;
    }
    for (WPARAM key : g_menuKeys) {
        ::PostMessage(g_menuOwner, WM_KEYDOWN, key, 1);
        ::PostMessage(g_menuOwner, WM_KEYUP, key, 0xC0000001);
    }
}

bool SameSettings(const MarkSettings& a, const MarkSettings& b)
{
    return a.bUse == b.bUse && a.bText == b.bText && a.nAlignH == b.nAlignH && a.nAlignV == b.nAlignV &&
           a.dOffsetX == b.dOffsetX && a.dOffsetY == b.dOffsetY && a.nUnit == b.nUnit && a.nOpacity == b.nOpacity &&
           a.strText == b.strText && a.clrText == b.clrText && a.font.strFace == b.font.strFace &&
           a.font.lHeight == b.font.lHeight && a.font.lWeight == b.font.lWeight && a.font.bItalic == b.font.bItalic &&
           SamePixels(a.imgMark, b.imgMark);
}

std::string Describe(const MarkSettings& s)
{
    char text[400];
    snprintf(text, sizeof text,
             "use %d text %d align %d %d offsets %g %g unit %d opacity %d '%s' colour %06lX font '%s' %ld %ld %d "
             "picture %dx%d",
             s.bUse, s.bText, s.nAlignH, s.nAlignV, s.dOffsetX, s.dOffsetY, s.nUnit, s.nOpacity, s.strText.c_str(),
             (unsigned long)s.clrText, s.font.strFace.c_str(), (long)s.font.lHeight, (long)s.font.lWeight,
             s.font.bItalic, s.imgMark.GetWidth(), s.imgMark.GetHeight());
    return text;
}

}  // namespace

class MarkPage : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_host.Make(460, 200)); }
    void TearDown() override
    {
        if (m_page) m_page->DestroyWindow();
        m_host.DestroyWindow();
        CDlgFilmMark::SetFontChooser(nullptr);
    }
    CDlgFilmMark& Make(int mode)
    {
        if (m_page) m_page->DestroyWindow();
        m_page = std::make_unique<CDlgFilmMark>();
        m_page->m_nMode = mode;
        EXPECT_TRUE(m_page->Create(IDD_FILM_MARK, &m_host));
        m_page->MoveWindow(0, 0, 640, 190, TRUE);
        m_page->ShowWindow(SW_SHOW);
        return *m_page;
    }
    // A click as a button reports it (check and radio buttons check themselves).
    void Click(CWnd& button)
    {
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED), (LPARAM)button.m_hWnd);
    }
    // The colour palette's answer (the palette itself is the control library's): the button takes the colour
    // and passes the click on to the page.
    void ChooseColourKey(COLORREF colour)
    {
        m_page->m_btnColorKey.SetCurrentColor(colour);
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MARK_COLORKEY, BN_CLICKED), 0);
    }
    void Select(Tembra::CUComboBox& list, int index) { ChooseInList(list, index); }
    void Type(CEdit& edit, const char* text) { TypeInto(edit, text); }
    CString TextOf(CWnd& wnd) { return WindowTextOf(wnd); }
    std::string SavePicture(const char* name, const CTbImage& picture)
    {
        const std::string path = m_dir.Path(name);
        EXPECT_TRUE(SaveImageFile(path.c_str(), &picture, 0, (ImageFormat)0));
        return path;
    }

    COptionPageHost m_host;
    std::unique_ptr<CDlgFilmMark> m_page;
    CTestDir m_dir;
};

TEST_F(MarkPage, NewPagesAreTheWatermarkPictureAndTheSignatureText)
{
    const CTbIniFile& ini = TestApp().m_ini;
    for (int mode : {kMarkWatermark, kMarkSignature}) {
        SCOPED_TRACE(mode);
        CDlgFilmMark& page = Make(mode);
        const MarkSettings s = page.GetSettings();
        EXPECT_FALSE(s.bUse);
        EXPECT_EQ(s.bText, mode == kMarkSignature);
        EXPECT_EQ(s.nAlignH, mode == kMarkSignature ? kAlignFar : kAlignNear);
        EXPECT_EQ(s.nAlignV, mode == kMarkSignature ? kAlignFar : kAlignNear);
        EXPECT_STREQ(TextOf(page.m_edOffsetX), mode == kMarkSignature ? "17" : "22");
        EXPECT_STREQ(TextOf(page.m_edOffsetY), mode == kMarkSignature ? "10" : "22");
        EXPECT_STREQ(TextOf(page.m_edOpacity), "100");
        EXPECT_EQ(s.nUnit, TB_UNIT_PIXEL);
        EXPECT_EQ(s.clrText, 0x000000u);
        EXPECT_TRUE(s.strText.empty());
        EXPECT_TRUE(s.imgMark.IsEmpty());
        EXPECT_EQ(page.m_rdoText.GetCheck(), mode == kMarkSignature ? 1 : 0);
        EXPECT_EQ(page.m_rdoImage.GetCheck(), mode == kMarkSignature ? 0 : 1);
        EXPECT_STREQ(TextOf(page.m_chkUse),
                     ini.GetString("DlgFilmMark", mode == kMarkSignature ? "UseSignature" : "UseWaterMark").c_str());
        // The font is the text edit's own.
        LOGFONTA edit = {};
        page.m_edText.GetFont()->GetLogFont(&edit);
        EXPECT_EQ(s.font.strFace, edit.lfFaceName);
        EXPECT_EQ(s.font.lHeight, edit.lfHeight);
        // Text mode shows the text, Font and Macro; image mode the preview, Load, Clear and the colour key, each
        // pair of buttons in the same place.
        const bool text = mode == kMarkSignature;
        EXPECT_EQ(page.m_edText.IsWindowVisible() != FALSE, text);
        EXPECT_EQ(page.m_btnFont.IsWindowVisible() != FALSE, text);
        EXPECT_EQ(page.m_btnMacro.IsWindowVisible() != FALSE, text);
        EXPECT_EQ(page.m_pView->IsWindowVisible() != FALSE, !text);
        EXPECT_EQ(page.m_btnLoad.IsWindowVisible() != FALSE, !text);
        EXPECT_EQ(page.m_btnClear.IsWindowVisible() != FALSE, !text);
        EXPECT_EQ(page.m_btnColorKey.IsWindowVisible() != FALSE, !text);
        CRect a, b;
        page.m_btnLoad.GetWindowRect(&a);
        page.m_btnFont.GetWindowRect(&b);
        EXPECT_EQ(a, b);
        page.m_pView->GetWindowRect(&a);
        page.m_edText.GetWindowRect(&b);
        EXPECT_EQ(a, b);
        EXPECT_TRUE(page.m_pView->GetExStyle() & WS_EX_STATICEDGE);
        EXPECT_EQ(page.m_pView->GetDlgCtrlID(), 118);
        CString item;
        page.m_cbAlignV.GetLBText(2, item);
        EXPECT_STREQ(item, ini.GetString("DlgFilmMark", "AlignBottom").c_str());
        EXPECT_STREQ(page.m_grpLocation.GetText(), ini.GetString("DlgFilmMark", "Location", "", 0).c_str());
        // Switched off: all but the check are disabled, the hidden ones too; switched on, all are enabled.
        for (int on : {0, 1}) {
            for (HWND child = ::GetWindow(page.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
                EXPECT_EQ(::IsWindowEnabled(child) != FALSE, on || child == page.m_chkUse.m_hWnd)
                    << ::GetDlgCtrlID(child);
            Click(page.m_chkUse);
        }
    }
}

TEST_F(MarkPage, ControlsDriveTheSettingsAndSettingsTheControls)
{
    CDlgFilmMark& page = Make(kMarkWatermark);
    Click(page.m_chkUse);
    Click(page.m_rdoText);
    EXPECT_EQ(page.m_rdoImage.GetCheck(), 0);
    EXPECT_TRUE(page.m_edText.IsWindowVisible());
    EXPECT_FALSE(page.m_pView->IsWindowVisible());
    Select(page.m_cbAlignH, kAlignCentre);
    Select(page.m_cbAlignV, kAlignFar);
    Type(page.m_edOffsetX, "-4.5");
    Type(page.m_edOffsetY, "0.25");
    Type(page.m_edOpacity, "60");
    Type(page.m_edText, "Line one\rLine two");  // Enter starts a new line

    MarkSettings s = page.GetSettings();
    EXPECT_TRUE(s.bUse);
    EXPECT_TRUE(s.bText);
    EXPECT_EQ(s.nAlignH, kAlignCentre);
    EXPECT_EQ(s.nAlignV, kAlignFar);
    EXPECT_EQ(s.dOffsetX, -4.5);
    EXPECT_EQ(s.dOffsetY, 0.25);
    EXPECT_EQ(s.nOpacity, 60);
    EXPECT_EQ(s.strText, "Line one\r\nLine two");
    ASSERT_TRUE(s.pMacros);
    EXPECT_EQ(s.pMacros.get(), &page.GetMacroTable());

    Click(page.m_rdoImage);
    EXPECT_FALSE(page.GetSettings().bText);
    EXPECT_TRUE(page.m_pView->IsWindowVisible());

    // Settings written into the controls come back the same, in either mode of the page.
    MarkSettings other(kMarkSignature);
    other.bUse = TRUE, other.nAlignH = kAlignNear, other.nAlignV = kAlignCentre;
    other.dOffsetX = 1.5, other.dOffsetY = -2, other.nUnit = TB_UNIT_CM, other.nOpacity = 0;
    other.strText = "<Date/> by <Artist/>";
    other.clrText = 0x3366CC;
    other.font.strFace = "Courier New", other.font.lHeight = -20, other.font.lWeight = 700, other.font.bItalic = 1;
    MakePicture(other.imgMark, 5, 3, true);
    for (BOOL text : {TRUE, FALSE}) {
        other.bText = text;
        page.SetSettings(other);
        EXPECT_TRUE(SameSettings(page.GetSettings(), other)) << Describe(page.GetSettings());
        EXPECT_EQ(page.m_edText.IsWindowVisible() != FALSE, text != FALSE);
        EXPECT_EQ(page.m_pView->GetImage(), &page.m_imgMark);
    }
    other.bUse = FALSE;
    page.SetSettings(other);
    EXPECT_FALSE(page.m_edOffsetX.IsWindowEnabled());
    // Values outside the lists and 0..100 reach the renderer within them.
    page.m_cbAlignH.SetCurSel(-1);
    page.m_edOpacity.SetText("250");
    EXPECT_EQ(page.GetSettings().nAlignH, kAlignNear);
    EXPECT_EQ(page.GetSettings().nOpacity, 100);
}

TEST_F(MarkPage, OffsetsFollowTheUnitAndOpacityStopsAtAHundred)
{
    CDlgFilmMark& page = Make(kMarkWatermark);
    Click(page.m_chkUse);
    Select(page.m_cbUnit, TB_UNIT_INCH);  // 22 pixels at 72 dpi (no picture)
    EXPECT_STREQ(TextOf(page.m_edOffsetX), "0.306");
    EXPECT_STREQ(TextOf(page.m_edOffsetY), "0.306");
    Select(page.m_cbUnit, TB_UNIT_PIXEL);
    EXPECT_STREQ(TextOf(page.m_edOffsetX), "22");
    CTbImage picture;
    ASSERT_TRUE(picture.CreateFilled(2, 2, 300.0, 0, TRUE));
    page.m_pImage = &picture;
    Select(page.m_cbUnit, TB_UNIT_MM);
    EXPECT_STREQ(TextOf(page.m_edOffsetY), "1.863");

    for (const char* typed : {"250", "100", "0"}) {
        Type(page.m_edOpacity, typed);
        page.m_chkUse.SetFocus();  // EN_KILLFOCUS
        EXPECT_STREQ(TextOf(page.m_edOpacity), atoi(typed) > 100 ? "100" : typed);
    }
}

TEST_F(MarkPage, FontAndColourComeFromTheFontDialog)
{
    CDlgFilmMark& page = Make(kMarkSignature);
    Click(page.m_chkUse);
    CDlgFilmMark::SetFontChooser(&AnswerFont);
    g_font = FontAnswer();
    const MarkSettings before = page.GetSettings();

    Click(page.m_btnFont);  // cancelled: nothing changes
    EXPECT_EQ(g_font.shown, 1);
    EXPECT_EQ(g_font.seenFont.lfHeight, before.font.lHeight);
    EXPECT_STREQ(g_font.seenFont.lfFaceName, before.font.strFace.c_str());
    EXPECT_EQ(g_font.seenColour, 0x000000u);
    EXPECT_TRUE(SameSettings(page.GetSettings(), before));

    struct Case
    {
        COLORREF colour;
        COLORREF background;  // the edit's, so that the text stays readable
    };
    for (const Case& c : {Case{0xFFFFFF, 0x000000}, Case{0x0000FF, 0xFFFFFF}, Case{0xFEFFFF, 0xFFFFFF}}) {
        g_font.ok = TRUE;
        g_font.font = {};
        g_font.font.lfHeight = -27;
        g_font.font.lfWeight = 700;
        strcpy(g_font.font.lfFaceName, "Courier New");
        g_font.colour = c.colour;
        Click(page.m_btnFont);
        const MarkSettings s = page.GetSettings();
        EXPECT_EQ(s.clrText, c.colour);
        EXPECT_EQ(s.font.lHeight, -27);
        EXPECT_EQ(s.font.lWeight, 700);
        EXPECT_EQ(s.font.strFace, "Courier New");
        EXPECT_EQ(page.m_edText.GetTextColor(), c.colour);
        EXPECT_EQ(page.m_edText.GetBkColor(), c.background) << std::hex << c.colour;
        // The edit shows the chosen font.
        LOGFONTA shown = {};
        page.m_edText.GetFont()->GetLogFont(&shown);
        EXPECT_EQ(shown.lfHeight, -27);
    }
    EXPECT_EQ(g_font.seenColour, 0x0000FFu);  // the last dialog opened with the colour chosen before
}

TEST_F(MarkPage, MacrosAreThereFromTheStartAndTheMenuInsertsThem)
{
    CExifLibraryScope library;
    ASSERT_TRUE(Tembra::ExifGetApp());
    CDlgFilmMark& page = Make(kMarkSignature);
    Click(page.m_chkUse);
    // Before the menu was ever opened, the table names the 23 fixed macros: a typed tag expands.
    const CMacroTable& table = page.GetMacroTable();
    ASSERT_GT(table.GetItems().size(), 23u);  // the fixed macros, then the database's tags
    EXPECT_EQ(table.FindId("FileName"), (DWORD)kMacroFileName);
    EXPECT_EQ(page.GetMacroMenu(), nullptr);
    Type(page.m_edText, "<FileName/> <ImageSize/>");
    MarkFileInfo file;
    file.strPath = "c:\\photos\\beach.jpg";
    CTbImage picture;
    ASSERT_TRUE(picture.CreateFilled(64, 48, 72.0, 0xFF808080, TRUE));
    const MarkSettings s = page.GetSettings();
    EXPECT_EQ(ExpandMacros(s.strText, s.pMacros.get(), &picture, &file, nullptr), "beach.jpg 64 x 48");

    // The macro button: the menu is built from the table and closed again without a choice.
    g_menuKeys.clear();
    g_menuOwner = page.m_hWnd;
    ::SetTimer(nullptr, 0, 100, DriveMenu);
    Click(page.m_btnMacro);
    EXPECT_STREQ(TextOf(page.m_edText), "<FileName/> <ImageSize/>");
    HMENU popup = page.GetMacroMenu();
    ASSERT_TRUE(popup);
    // The three fixed lists, each closed by a separator, then the four IFD submenus.
    const std::vector<stuMacroItem>& items = table.GetItems();
    int fixed = 0;
    for (const stuMacroItem& item : items) fixed += item.nGroup <= kMacroPhotography;
    ASSERT_EQ(GetMenuItemCount(popup), fixed + 3 + 4);
    int position = 0;
    for (int k = 0; k < fixed; k++, position++) {
        if (k > 0 && items[k].nGroup != items[k - 1].nGroup) {
            EXPECT_EQ(GetMenuState(popup, position, MF_BYPOSITION) & MF_SEPARATOR, (UINT)MF_SEPARATOR) << position;
            position++;
        }
        EXPECT_EQ(GetMenuItemID(popup, position), (UINT)(k + 1));
        char text[200] = {};
        GetMenuStringA(popup, position, text, sizeof text, MF_BYPOSITION);
        EXPECT_EQ(items[k].strName, text);
    }
    const WORD ifds[4] = {0x0101, 0x0102, 0x0103, 0x0104};
    for (int i = 0; i < 4; i++) {
        const int at = fixed + 3 + i;
        char text[200] = {};
        GetMenuStringA(popup, at, text, sizeof text, MF_BYPOSITION);
        EXPECT_EQ(Tembra::CExifUtil::GetIFDTitle(ifds[i]), text);
        HMENU sub = GetSubMenu(popup, at);
        ASSERT_TRUE(sub);
        EXPECT_GT(GetMenuItemCount(sub), 0) << text;
        // Every tag item of the submenu is the table's entry of its command.
        for (int j = 0; j < GetMenuItemCount(sub); j++) {
            const UINT command = GetMenuItemID(sub, j);
            ASSERT_GE(command, 1u);
            ASSERT_LE(command, items.size());
            EXPECT_EQ(items[command - 1].nGroup, ifds[i]);
        }
    }

    // Chosen from the menu: the first item's tag goes in at the caret, replacing the selection.
    page.m_edText.SetSel(0, 11);
    g_menuKeys = {VK_DOWN, VK_RETURN};
    ::SetTimer(nullptr, 0, 100, DriveMenu);
    Click(page.m_btnMacro);
    EXPECT_STREQ(TextOf(page.m_edText), ("<" + items[0].strName + "/> <ImageSize/>").c_str());
    EXPECT_EQ(::GetFocus(), page.m_edText.m_hWnd);
    // Insertion by command, and commands outside the table.
    const int end = page.m_edText.GetWindowTextLength();
    page.m_edText.SetSel(end, end);
    EXPECT_TRUE(page.InsertMacro((UINT)items.size()));
    EXPECT_FALSE(page.InsertMacro(0));
    EXPECT_FALSE(page.InsertMacro((UINT)items.size() + 1));
    const std::string text = (const char*)TextOf(page.m_edText), last = "<" + items.back().strName + "/>";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(MarkPage, EnterAndEscNeitherCloseThePageNorInsertAMacro)
{
    CDlgFilmMark& page = Make(kMarkSignature);
    Click(page.m_chkUse);
    Type(page.m_edText, "x");
    // As the dialog manager sends them for Enter and Esc in a page without OK and Cancel buttons.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_STREQ(TextOf(page.m_edText), "x");
}

TEST_F(MarkPage, ThePictureIsLoadedPastedClearedAndKeyed)
{
    CDlgFilmMark& page = Make(kMarkWatermark);
    Click(page.m_chkUse);
    CTbImage first, second;
    MakePicture(first, 6, 4, false);
    MakePicture(second, 3, 5, false);
    COpenFileDialogAnswer dialog;

    Click(page.m_btnLoad);  // cancelled
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.owner, page.m_hWnd);
    EXPECT_EQ(dialog.filter, TestApp().m_ini.GetString("String", "OpenFileTypeFilter"));
    EXPECT_TRUE(page.m_imgMark.IsEmpty());

    dialog.answer = SavePicture("first.png", first);
    Click(page.m_btnLoad);
    EXPECT_TRUE(SamePixels(page.m_imgMark, first));
    EXPECT_EQ(page.m_pView->GetImage(), &page.m_imgMark);

    // A file that cannot be read keeps the picture.
    dialog.answer = m_dir.Path("missing.png");
    Click(page.m_btnLoad);
    EXPECT_TRUE(SamePixels(page.m_imgMark, first));

    // The colour key: exactly the chosen colour is left out; no colour keeps every pixel.
    const DWORD keyed = PixelAt(first, 1, 1);
    const COLORREF colour = RGB((keyed >> 16) & 0xFF, (keyed >> 8) & 0xFF, keyed & 0xFF);
    ChooseColourKey(colour);
    stuTbColorKey key;
    page.m_imgMark.GetColorKey(&key);
    EXPECT_EQ(key.low, keyed & 0xFFFFFF);
    EXPECT_EQ(key.high, keyed | 0xFF000000);
    EXPECT_EQ(key.opacity & 0xFF, 0u);
    EXPECT_EQ(page.GetSettings().imgMark.IsEmpty(), false);
    page.GetSettings().imgMark.GetColorKey(&key);
    EXPECT_EQ(key.low, keyed & 0xFFFFFF);  // the settings carry the key with the picture
    ChooseColourKey(0xFFFFFFFF);
    page.m_imgMark.GetColorKey(&key);
    EXPECT_EQ(key.low, 0xFF000000u);
    EXPECT_EQ(key.high, 0xFFFFFFFFu);
    EXPECT_EQ(key.opacity & 0xFF, 100u);
    ChooseColourKey(colour);

    // The preview's Paste: a new picture without the key; nothing usable on the clipboard changes nothing.
    ASSERT_TRUE(PutPictureOnClipboard(page.m_hWnd, second));
    page.SendMessage(WM_COMMAND, ID_EDIT_PASTE, (LPARAM)page.m_pView->m_hWnd);
    EXPECT_TRUE(SamePixels(page.m_imgMark, second));
    page.m_imgMark.GetColorKey(&key);
    EXPECT_EQ(key.opacity & 0xFF, 100u);
    ASSERT_TRUE(OpenClipboard(page.m_hWnd));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(page.PasteMarkImage());
    EXPECT_TRUE(SamePixels(page.m_imgMark, second));

    Click(page.m_btnClear);
    EXPECT_TRUE(page.m_imgMark.IsEmpty());
    EXPECT_EQ(page.m_pView->GetImage(), nullptr);
    ChooseColourKey(colour);  // no picture: nothing happens
    EXPECT_TRUE(page.m_imgMark.IsEmpty());
}

TEST_F(MarkPage, StampsItsMarkAsTheRendererDoes)
{
    CDlgFilmMark& page = Make(kMarkWatermark);
    CTbImage photo;
    MakePicture(photo, 40, 30, false);
    const CTbImage original = photo;
    CTbImage mark;  // the test's own copy of the mark picture the page is given
    MakePicture(mark, 5, 4, false);
    page.m_imgMark = mark;
    page.ApplyMark(photo, nullptr, nullptr);  // switched off
    EXPECT_TRUE(SamePixels(photo, original));

    Click(page.m_chkUse);
    Select(page.m_cbAlignH, kAlignFar);
    Type(page.m_edOpacity, "50");
    // The renderer given the settings and the picture chosen here (nothing read back from the page).
    MarkSettings chosen(kMarkWatermark);
    chosen.bUse = TRUE;
    chosen.nAlignH = kAlignFar;
    chosen.nOpacity = 50;
    chosen.imgMark = mark;
    CTbImage byRenderer = original;
    ASSERT_TRUE(RenderMark(byRenderer, chosen, nullptr, nullptr));
    page.ApplyMark(photo, nullptr, nullptr);
    EXPECT_TRUE(SamePixels(photo, byRenderer));
    EXPECT_FALSE(SamePixels(photo, original));
    EXPECT_EQ(PixelAt(photo, 40 - 22 - 6, 22), PixelAt(original, 40 - 22 - 6, 22));  // left of the mark
}

TEST_F(MarkPage, BothPagesArePictured)
{
    for (int mode : {kMarkWatermark, kMarkSignature}) {
        CDlgFilmMark& page = Make(mode);
        Click(page.m_chkUse);
        if (mode == kMarkSignature) {
            Type(page.m_edText, "<Date/> <Artist/>");
        } else {
            MakePicture(page.m_imgMark, 48, 32, false);
            page.m_pView->SetImage(&page.m_imgMark);
        }
        page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessages();
        const CTbImage shot = CaptureWindowDC(page.m_hWnd);
        ASSERT_FALSE(shot.IsEmpty());
        const int x = shot.GetWidth() - 2;
        EXPECT_EQ(PixelAt(shot, x, 10) & 0xFFFFFF, 0xE6EDFAu);
        EXPECT_EQ(PixelAt(shot, x, 23) & 0xFFFFFF, 0x5193C3u);
        EXPECT_EQ(PixelAt(shot, x, shot.GetHeight() - 1) & 0xFFFFFF, 0xF0F0F0u);
        EXPECT_TRUE(SaveShot(
            shot, ScreenshotPath(mode == kMarkSignature ? "signature-page.png" : "watermark-page.png").c_str()));
    }
}
