// ProgramWindowTest.cpp - starts the built program beside this test (or the installed one in the folder that
// PELLUCINE_PROGRAM_DIR names), waits for its main window, checks that its frame and toolbar were drawn from the
// generated skins, saves build/screenshots/pellucine.png (or pellucine-installed.png), then closes the program
// the way a user would and expects it to end cleanly. Started with a photograph on its command line, the
// program shows it in the single-image page's before view (pellucine-photo.png).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <set>
#include <string>
#include <vector>

#include "Resource.h"
#include "RunningProgram.h"
#include "TbImage.h"
#include "TbPngFile.h"
#include "TbTestFiles.h"
#include "WindowWaits.h"

namespace {

// The folder named by PELLUCINE_PROGRAM_DIR, with a separator at its end; empty when it is not set.
std::string InstalledFolder()
{
    char dir[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("PELLUCINE_PROGRAM_DIR", dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return "";
    std::string folder(dir, n);
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

// The colours of the fully opaque pixels of one cell of a skin picture.
std::set<DWORD> OpaqueColours(const CTbImage& skin, int left, int top, int width, int height)
{
    std::set<DWORD> colours;
    for (int y = top; y < top + height && y < skin.GetHeight(); ++y)
        for (int x = left; x < left + width && x < skin.GetWidth(); ++x) {
            const DWORD p = PixelAt(skin, x, y);
            if ((p >> 24) == 0xFF) colours.insert(p & 0x00FFFFFF);
        }
    return colours;
}

DWORD RgbOf(COLORREF c)  // 0x00RRGGBB, as the probes compare pixels
{
    return ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

// One pixel of the capture that must show one of the given colours (a skin cell's, or a drawn face's).
struct SkinProbe
{
    const char* what;
    RECT control;  // the control's client area in the capture
    double fx;     // across the control, 0..1
    int row;       // from the control's top
    std::set<DWORD> colours;
};

// What the capture gets wrong, empty when every probe shows its colours and the dialog paints its own
// background rather than the system's face colour.
std::string Faults(const CTbImage& shot, HWND dlg, const std::vector<SkinProbe>& probes)
{
    if (shot.IsEmpty()) return "nothing captured";
    std::string faults;
    for (const SkinProbe& p : probes) {
        const int x = p.control.left + (int)(p.fx * (p.control.right - p.control.left));
        const int y = p.control.top + p.row;
        if (x < 0 || y < 0 || x >= shot.GetWidth() || y >= shot.GetHeight() ||
            !p.colours.count(PixelAt(shot, x, y) & 0x00FFFFFF))
            faults += std::string(p.what) + " is not drawn as it should be; ";
    }
    const RECT client = ClientInShot(dlg, dlg);
    if ((PixelAt(shot, client.left + 2, client.top + 2) & 0x00FFFFFF) == RgbOf(GetSysColor(COLOR_BTNFACE)))
        faults += "the dialog shows the plain face colour; ";
    return faults;
}

}  // namespace

TEST(ProgramWindow, ShowsTheSkinnedMainWindowAndClosesCleanly)
{
    const std::string bin = ExeFolder(), installed = InstalledFolder();
    const std::string programFolder = installed.empty() ? bin : installed;
    CTbImage frameSkin, switchSkin;
    CTbPngFile png;
    ASSERT_TRUE(png._LoadFile((programFolder + "tbuie\\wnd_skin_tb.png").c_str(), &frameSkin, 0));
    ASSERT_TRUE(png._LoadFile((programFolder + "tbuie\\switchbutton.png").c_str(), &switchSkin, 0));

    CRunningProgram program(programFolder, "Pellucine.exe");
    ASSERT_TRUE(program.Started()) << "CreateProcess failed with error " << program.Error();
    // A busy machine, or the first program that lists the fonts of a new Wine prefix, can take a while.
    WaitForInputIdle(program.Process(), 60000);
    HWND dlg = nullptr;
    ASSERT_TRUE(WaitForTopWindow("Pellucine", program.Id(), dlg, 90000)) << "the program showed no window";
    SetForegroundWindow(dlg);  // as a user sees it: active, in front
    HWND switchBox = GetDlgItem(dlg, IDC_MAIN_SWITCH);
    ASSERT_NE(switchBox, nullptr);
    for (int id : {IDC_MAIN_HELP, IDC_MAIN_ABOUT, IDC_MAIN_ONLINE}) {
        HWND button = GetDlgItem(dlg, id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, (LONG)BS_OWNERDRAW) << id;
    }

    // The frame is the "Aqua Wide" skin: its caption rows above the client area, its toolbar band in the
    // client's top 32 rows (probed right of the toolbar's controls). The switch box's items are unselected.
    const RECT client = ClientInShot(dlg, dlg), box = ClientInShot(dlg, switchBox);
    const int skinWidth = frameSkin.GetWidth();
    const RECT caption = {client.left, client.top - 23, client.right, client.top};
    const RECT band = {client.right - 60, client.top, client.right, client.top + 32};
    const std::vector<SkinProbe> probes = {
        {"the caption", caption, 0.25, 12, OpaqueColours(frameSkin, 2, 12, skinWidth - 4, 1)},  // left of the title
        {"the toolbar band", band, 0.5, 16, OpaqueColours(frameSkin, 2, 23 + 16, skinWidth - 4, 1)},
        {"an unselected switch item", box, 0.25, 3, OpaqueColours(switchSkin, 0, 22, 10, 22)},
    };

    // Painting follows the window's appearance: the probes are looked at until they show their colours.
    CTbImage shot;
    std::string faults = "not looked at";
    EXPECT_TRUE(WaitUntil(
        "the skinned frame, toolbar and switch box on screen",
        [&] {
            shot = CaptureOnScreen(dlg);
            faults = Faults(shot, dlg, probes);
            return faults.empty();
        },
        [&] { return faults; }));
    const char* shotName = installed.empty() ? "pellucine.png" : "pellucine-installed.png";
    EXPECT_TRUE(SaveShot(shot, ScreenshotPath(shotName).c_str()));

    PostMessageA(dlg, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30), 0u) << "the program did not end cleanly";
}

TEST(ProgramWindow, OpensThePhotographGivenOnItsCommandLine)
{
    const std::string bin = ExeFolder(), installed = InstalledFolder();
    const std::string programFolder = installed.empty() ? bin : installed;
    // One colour, far from the page's greys, so that the view's centre shows it whatever the zoom.
    CTestDir dir;
    const std::string photo = dir.Path("Holiday photo.jpg");
    const BYTE r = 0xE0, g = 0x80, b = 0x30;
    Bytes samples;
    for (int i = 0; i < 320 * 240; i++) samples.insert(samples.end(), {r, g, b});
    ASSERT_TRUE(MakeJpeg(photo, 320, 240, 3, samples));

    CRunningProgram program(programFolder, "Pellucine.exe", "\"" + photo + "\"");
    ASSERT_TRUE(program.Started()) << "CreateProcess failed with error " << program.Error();
    WaitForInputIdle(program.Process(), 60000);
    const std::string title = "Pellucine - [" + photo + "]";
    HWND dlg = nullptr;
    ASSERT_TRUE(WaitForTopWindow(title.c_str(), program.Id(), dlg, 90000));
    SetForegroundWindow(dlg);
    HWND before = FindDescendant(dlg, IDC_FILM_VIEWBEFORE);
    ASSERT_NE(before, nullptr) << "the page has no before view";

    // The before view shows the photograph fitted into it (it is wider than the view): the view's centre and a
    // point a quarter of its width in have the photograph's colour (JPEG keeps it closely).
    auto photoColour = [&](const CTbImage& shot, int x, int y) {
        if (x >= shot.GetWidth() || y >= shot.GetHeight()) return false;
        const DWORD p = PixelAt(shot, x, y);
        return abs((int)((p >> 16) & 0xFF) - r) <= 6 && abs((int)((p >> 8) & 0xFF) - g) <= 6 &&
               abs((int)(p & 0xFF) - b) <= 6;
    };
    CTbImage shot;
    EXPECT_TRUE(WaitUntil("the photograph in the before view", [&] {
        shot = CaptureOnScreen(dlg);
        const RECT view = ClientInShot(dlg, before);
        const int y = (view.top + view.bottom) / 2;
        return !shot.IsEmpty() && photoColour(shot, (view.left + view.right) / 2, y) &&
               photoColour(shot, view.left + (view.right - view.left) / 4, y) &&
               (PixelAt(shot, view.left - 4, view.bottom + 6) & 0xFFFFFF) == 0xEEEEEE;  // the page under the views
    }));
    EXPECT_TRUE(CaptureSettled(dlg, shot));  // the rest of the window too
    const char* shotName = installed.empty() ? "pellucine-photo.png" : "pellucine-photo-installed.png";
    EXPECT_TRUE(SaveShot(shot, ScreenshotPath(shotName).c_str()));

    PostMessageA(dlg, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30), 0u) << "the program did not end cleanly";
}
