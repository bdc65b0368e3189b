// ProgramWindowTest.cpp - starts the built program beside this test (or the installed one in the folder that
// PELLUCINE_PROGRAM_DIR names), waits for its window, checks that its skinned controls were drawn from the
// generated skins, saves build/screenshots/pellucine.png (or pellucine-installed.png), then closes the program
// the way a user would and expects it to end cleanly.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <set>
#include <string>
#include <vector>

#include "TbImage.h"
#include "TbPngFile.h"
#include "TbTestFiles.h"
#include "WindowShot.h"

namespace {

std::string BinFolder()
{
    char exe[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder(exe, n);
    return folder.substr(0, folder.rfind('\\') + 1);
}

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

// The started program, ended by force if a test leaves it running.
class CRunningProgram
{
public:
    explicit CRunningProgram(const std::string& folder)
    {
        std::string commandLine = "\"" + folder + "Pellucine.exe\"";
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                            &m_pi)) {
            m_pi = {};
            m_error = GetLastError();
        }
    }
    ~CRunningProgram()
    {
        if (!m_pi.hProcess) return;
        if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_pi.hProcess, 1);
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
    }
    CRunningProgram(const CRunningProgram&) = delete;
    CRunningProgram& operator=(const CRunningProgram&) = delete;

    bool Started() const { return m_pi.hProcess != nullptr; }
    DWORD Error() const { return m_error; }
    DWORD Id() const { return m_pi.dwProcessId; }
    HANDLE Process() const { return m_pi.hProcess; }

private:
    PROCESS_INFORMATION m_pi = {};
    DWORD m_error = 0;
};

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

// Where a child's client area lies in a capture of its top-level window.
RECT ClientInShot(HWND top, HWND child)
{
    RECT window, client;
    GetWindowRect(top, &window);
    GetClientRect(child, &client);
    MapWindowPoints(child, nullptr, (POINT*)&client, 2);
    OffsetRect(&client, -window.left, -window.top);
    return client;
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

TEST(ProgramWindow, ShowsTheSkinnedDemoDialogAndClosesCleanly)
{
    const std::string bin = BinFolder(), installed = InstalledFolder();
    const std::string programFolder = installed.empty() ? bin : installed;
    CTbImage progressSkin, switchSkin, buttonSkin;
    CTbPngFile png;
    ASSERT_TRUE(png._LoadFile((programFolder + "tbuie\\progress_l.png").c_str(), &progressSkin, 0));
    ASSERT_TRUE(png._LoadFile((programFolder + "tbuie\\switchbutton.png").c_str(), &switchSkin, 0));
    ASSERT_TRUE(png._LoadFile((programFolder + "tbuie\\button_mac_aqua.png").c_str(), &buttonSkin, 0));

    CRunningProgram program(programFolder);
    ASSERT_TRUE(program.Started()) << "CreateProcess failed with error " << program.Error();
    // A busy machine, or the first program that lists the fonts of a new Wine prefix, can take a while.
    WaitForInputIdle(program.Process(), 60000);
    HWND dlg = WaitForTopWindow("Pellucine", program.Id(), 90);
    ASSERT_NE(dlg, nullptr) << "the program showed no window";
    SetForegroundWindow(dlg);  // as a user sees it: active, in front
    HWND progress = FindWindowExA(dlg, nullptr, PROGRESS_CLASSA, nullptr);
    HWND switchBox = FindWindowExA(dlg, nullptr, "Button", nullptr);
    HWND closeButton = GetDlgItem(dlg, IDCANCEL);
    ASSERT_NE(progress, nullptr);
    ASSERT_NE(switchBox, nullptr);
    ASSERT_NE(closeButton, nullptr);
    EXPECT_EQ(GetWindowLongA(closeButton, GWL_STYLE) & BS_TYPEMASK, (LONG)BS_OWNERDRAW);

    // The bar stands at 62%: its track's middle row shows the filled cell on the left, the empty one on the
    // right. The switch box's first of three segments is selected; its probes look above the captions.
    // The Aqua button's face, above its caption, is its normal or (focused) hot cell's.
    const RECT bar = ClientInShot(dlg, progress), box = ClientInShot(dlg, switchBox);
    const RECT button = ClientInShot(dlg, closeButton);
    const int barRow = (bar.bottom - bar.top) / 2 - 2, boxRow = 3;
    const int cell = progressSkin.GetHeight();
    const std::vector<SkinProbe> probes = {
        {"the filled part of the progress bar", bar, 0.3, barRow, OpaqueColours(progressSkin, 2 * cell, 0, cell, cell)},
        {"the empty part of the progress bar", bar, 0.85, barRow, OpaqueColours(progressSkin, cell, 0, cell, cell)},
        {"the selected switch segment", box, 0.04, boxRow, OpaqueColours(switchSkin, 30, 0, 10, 22)},
        {"an unselected switch segment", box, 0.5, boxRow, OpaqueColours(switchSkin, 0, 22, 10, 22)},
        {"the skinned button", button, 0.5, 3, OpaqueColours(buttonSkin, 0, 0, 3 * 40, 23)},
    };

    // Painting follows the window's appearance; give it a moment without depending on how long it takes.
    CTbImage shot;
    std::string faults = "not looked at";
    for (int attempt = 0; attempt < 100 && !faults.empty(); ++attempt) {
        if (attempt) Sleep(100);
        shot = CaptureOnScreen(dlg);
        faults = Faults(shot, dlg, probes);
    }
    const char* shotName = installed.empty() ? "pellucine.png" : "pellucine-installed.png";
    EXPECT_TRUE(SaveShot(shot, ScreenshotPath(shotName).c_str()));
    EXPECT_EQ(faults, "");

    PostMessageA(dlg, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(program.Process(), 30000), WAIT_OBJECT_0) << "the program did not end";
    DWORD code = 1;
    GetExitCodeProcess(program.Process(), &code);
    EXPECT_EQ(code, 0u);
}
