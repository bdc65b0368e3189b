// EngineTest.cpp - the UI engine's start with and without its language file, the background request
// answered by a parent or falling back to a colour, and regions built from bitmaps.
#include <gtest/gtest.h>

#include <cstdio>

#include "TbGdi.h"
#include "UIEngine.h"
#include "UiTestWindows.h"

#include <commctrl.h>

using Tembra::CUIEngine;
using Tembra::GetUIEngine;

namespace {

// Every test of this program runs with the engine started in English, after the common controls are
// initialised as the program's start-up does (trackbars included).
class EngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
        ASSERT_TRUE(::InitCommonControlsEx(&icc));
        ASSERT_EQ(GetUIEngine()->Initialize("en-US"), 1);
    }
};
::testing::Environment* const g_engine = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

// A language file of its own in the skin folder for the duration of a test.
struct TempLangFile
{
    TempLangFile(const char* code, const char* text) : path(GetUIEngine()->m_strResFolder + "uiengine-" + code + ".ini")
    {
        FILE* f = fopen(path, "wb");
        fputs(text, f);
        fclose(f);
    }
    ~TempLangFile() { remove(path); }
    CString path;
};

}  // namespace

TEST(Engine, StartsWithItsLanguageFile)
{
    CUIEngine* e = GetUIEngine();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_strName, "Tembra User Interface Engine");
    EXPECT_EQ(e->m_strLangCode, "en-US");
    EXPECT_EQ(e->m_nCodePage, 1252);
    EXPECT_EQ(e->m_strResFolder.Right(6), "tbuie\\");
    EXPECT_EQ(e->m_strResFolder, e->m_strModuleFolder + "tbuie\\");
    EXPECT_NE(e->m_fontNormal12.GetSafeHandle(), nullptr);
    EXPECT_NE(e->m_penGray.GetSafeHandle(), nullptr);
    EXPECT_NE(e->m_hHandCursor, nullptr);
    EXPECT_EQ(e->m_clr3DShadow, 0x99A8ACu);
    EXPECT_STREQ(e->GetName(), "Tembra User Interface Engine");
    EXPECT_STREQ(e->GetVersion(), "1.00");
    EXPECT_EQ(e->m_iniLang.GetString("DlgJpegSaveOption", "Quality"), "Quality:");
    EXPECT_EQ(Tembra::IsWin98(), 0);
}

TEST(Engine, LanguageCodesAndMissingFiles)
{
    CUIEngine* e = GetUIEngine();
    {
        // The file's own code replaces the one asked for; no CodePage leaves 0.
        TempLangFile file("t1", "[Software]\nName = Test\n[Language]\nCode = t1-XX\n");
        EXPECT_EQ(e->Initialize("t1"), 1);
        EXPECT_EQ(e->m_strLangCode, "t1-XX");
        EXPECT_EQ(e->m_nCodePage, 0);
        EXPECT_EQ(e->m_strName, "Test");
    }
    // No file: 0, although fonts, pens and cursor were made.
    EXPECT_EQ(e->Initialize("xx-XX"), 0);
    EXPECT_NE(e->m_fontBold12.GetSafeHandle(), nullptr);
    EXPECT_NE(e->m_hHandCursor, nullptr);
    // A code that is not a plain language tag never reaches a file name.
    for (const char* bad : {"..\\..\\x", "en US", "a/b", "abcdefghijklmnopq"}) EXPECT_EQ(e->Initialize(bad), 0) << bad;
    // Null and empty codes read English.
    EXPECT_EQ(e->Initialize(""), 1);
    EXPECT_EQ(e->m_strLangCode, "en-US");
    EXPECT_EQ(e->Initialize(nullptr), 1);
    EXPECT_EQ(e->m_strLangCode, "en-US");
    EXPECT_EQ(e->Initialize("en-US"), 1);
}

TEST(Background, ParentAnswersOrFallbackColourShows)
{
    CTestParent parent(RGB(10, 20, 30));
    ASSERT_TRUE(parent.CreateTop());
    CWnd child;
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(10, 20, 60, 50), &parent, 1));

    // Image form, with a rectangle that does not start at (0, 0): the image has its size and is filled whole.
    CTbImage img;
    CRect part(2, 3, 12, 8);
    Tembra::CopyParentWndClient(img, child, RGB(200, 0, 0), &part);
    EXPECT_EQ(img.GetWidth(), 10);
    EXPECT_EQ(img.GetHeight(), 5);
    EXPECT_EQ(PixelAt(img, 0, 0), 0xFF0A141Eu);
    EXPECT_EQ(PixelAt(img, 9, 4), 0xFF0A141Eu);
    EXPECT_EQ(parent.m_lastFrom, child.m_hWnd);
    EXPECT_EQ(parent.m_lastRect.left, 12);
    EXPECT_EQ(parent.m_lastRect.top, 23);
    EXPECT_EQ(parent.m_lastRect.right, 22);
    EXPECT_EQ(parent.m_lastKind, 1);

    // Unanswered: the fallback colour, opaque.
    parent.m_answer = FALSE;
    Tembra::CopyParentWndClient(img, child, RGB(200, 0, 0));
    EXPECT_EQ(img.GetWidth(), 50);
    EXPECT_EQ(PixelAt(img, 25, 15), 0xFFC80000u);

    // Device-context form: the background lands where the rectangle lies.
    CTbImage canvas = FlatImage(50, 30, 0xFFFFFFFF);
    {
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        CTbSelectObject bitmap(mem, canvas.GetBitmap());
        parent.m_answer = TRUE;
        Tembra::CopyParentWndClient(mem, child, RGB(200, 0, 0), &part);
        parent.m_answer = FALSE;
        CRect other(20, 10, 25, 15);
        Tembra::CopyParentWndClient(mem, child, RGB(200, 0, 0), &other);
        ::GdiFlush();
    }
    EXPECT_EQ(Rgb(PixelAt(canvas, 2, 3)), 0x0A141Eu);
    EXPECT_EQ(Rgb(PixelAt(canvas, 1, 3)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(PixelAt(canvas, 20, 10)), 0xC80000u);
    EXPECT_EQ(Rgb(PixelAt(canvas, 19, 10)), 0xFFFFFFu);

    // The window asked about itself (no asking window), and a window without a parent changes nothing.
    parent.m_answer = TRUE;
    CTbImage own;
    Tembra::CopyWndClient(own, parent, CRect(0, 0, 4, 4), RGB(200, 0, 0));
    EXPECT_EQ(parent.m_lastFrom, nullptr);
    EXPECT_EQ(PixelAt(own, 3, 3), 0xFF0A141Eu);
    CTbImage untouched = FlatImage(3, 3, 0xFF123456);
    Tembra::CopyParentWndClient(untouched, parent, RGB(200, 0, 0));
    EXPECT_EQ(untouched.GetWidth(), 3);
    EXPECT_EQ(PixelAt(untouched, 1, 1), 0xFF123456u);
    parent.DestroyWindow();
}

TEST(Background, BuildRgnKeepsOtherColours)
{
    // 6 x 3: the key colour everywhere but a run at (1..3, 1) and the pixel (5, 2).
    CTbImage img = FlatImage(6, 3, 0xFFFF00FF);
    img.FillRect(1, 1, 3, 1, 0xFF000000);
    img.SetPixelRaw(5, 2, 0xFF00FF00);
    HRGN rgn = Tembra::BuildRgn(img.GetBitmap(), RGB(255, 0, 255));
    ASSERT_NE(rgn, nullptr);
    const POINT inside[] = {{1, 1}, {3, 1}, {5, 2}}, outside[] = {{0, 0}, {4, 1}, {0, 2}, {4, 2}};
    for (POINT p : inside) EXPECT_TRUE(PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
    for (POINT p : outside) EXPECT_FALSE(PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
    DeleteObject(rgn);

    RECT box;
    rgn = Tembra::BuildRgn(FlatImage(4, 4, 0xFFFF00FF).GetBitmap(), RGB(255, 0, 255));
    EXPECT_EQ(GetRgnBox(rgn, &box), NULLREGION);
    DeleteObject(rgn);
    const CTbImage plain = FlatImage(4, 5, 0xFF000000);
    rgn = Tembra::BuildRgn(plain.GetBitmap(), RGB(255, 0, 255));
    EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 4);
    EXPECT_EQ(box.bottom, 5);
    DeleteObject(rgn);
}
