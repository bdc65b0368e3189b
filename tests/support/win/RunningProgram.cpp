// RunningProgram.cpp - starting a program for a test, and finding its message boxes by window class.
#include "RunningProgram.h"

namespace {

// Shared by FindBox and FindStaticText through their LPARAM: the process to match, then the dialog
// found and the text of its first static control.
struct BoxSearch
{
    DWORD processId;
    HWND box;
    std::string text;
};

// Takes the first child of class Static (case ignored) with non-empty text and returns FALSE to
// stop the enumeration; other children are skipped.
BOOL CALLBACK FindStaticText(HWND child, LPARAM param)
{
    char cls[32] = "", text[1024] = "";
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") != 0 || GetWindowTextA(child, text, sizeof text) <= 0) return TRUE;
    reinterpret_cast<BoxSearch*>(param)->text = text;
    return FALSE;
}

BOOL CALLBACK FindBox(HWND wnd, LPARAM param)
{
    BoxSearch& s = *reinterpret_cast<BoxSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    char cls[32] = "";
    GetClassNameA(wnd, cls, sizeof cls);
    // "#32770" is the dialog class; hidden windows and those of other processes are skipped.
    if (pid != s.processId || !IsWindowVisible(wnd) || lstrcmpA(cls, "#32770") != 0) return TRUE;
    // A message box holds its text in a static control and has an OK, Yes or No button.
    if (!GetDlgItem(wnd, IDOK) && !GetDlgItem(wnd, IDYES)) return TRUE;
    // FindStaticText fills s.text through the same BoxSearch; a dialog with no static text leaves
    // it empty and the search goes on.
    EnumChildWindows(wnd, FindStaticText, param);
    if (s.text.empty()) return TRUE;
    s.box = wnd;
    return FALSE;
}

}  // namespace

std::string ExeFolder()
{
    char exe[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder(exe, n);
    // The +1 keeps the trailing backslash; with no backslash, npos + 1 wraps to 0 and the folder
    // is empty.
    return folder.substr(0, folder.rfind('\\') + 1);
}

CRunningProgram::CRunningProgram(const std::string& folder, const char* exe, const std::string& arguments)
{
    // The quotes keep a folder with spaces a single argument.
    std::string commandLine = "\"" + folder + exe + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    // CreateProcessA may write into the command line, so it gets the string's own buffer; the
    // child starts in folder.
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &m_pi)) {
        // A null hProcess makes the destructor do nothing; m_error keeps why the start failed.
        m_pi = {};
        m_error = GetLastError();
    }
}

CRunningProgram::~CRunningProgram()
{
    if (!m_pi.hProcess) return;
    // A program still running is ended with exit code 1 and given up to 10 s to go before its
    // handles close.
    if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_pi.hProcess, 1);
        WaitForSingleObject(m_pi.hProcess, 10000);
    }
    CloseHandle(m_pi.hThread);
    CloseHandle(m_pi.hProcess);
}

std::string CRunningProgram::FindMessageBox(HWND& box) const
{
    BoxSearch s = {m_pi.dwProcessId, nullptr, ""};
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&s));
    box = s.box;
    return s.box ? s.text : "";
}

DWORD CRunningProgram::WaitForExit(int seconds) const
{
    // STILL_ACTIVE comes back on time-out; for example, 5 seconds waits 5000 ms.
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(m_pi.hProcess, (DWORD)seconds * 1000) == WAIT_OBJECT_0)
        GetExitCodeProcess(m_pi.hProcess, &code);
    return code;
}
