// RunningProgram.h - CRunningProgram: a program started by a test from a given folder, ended by force if the
// test leaves it running, with a look at the message boxes it shows.
#pragma once
#include <windows.h>

#include <string>

// The folder of the running test's own executable, with a separator at its end (the built program lies beside it).
std::string ExeFolder();

class CRunningProgram
{
public:
    // Starts folder + exe (folder ends with a separator) with that folder as its current folder.
    CRunningProgram(const std::string& folder, const char* exe, const std::string& arguments = "");
    ~CRunningProgram();
    CRunningProgram(const CRunningProgram&) = delete;
    CRunningProgram& operator=(const CRunningProgram&) = delete;

    bool Started() const { return m_pi.hProcess != nullptr; }
    DWORD Error() const { return m_error; }
    DWORD Id() const { return m_pi.dwProcessId; }
    HANDLE Process() const { return m_pi.hProcess; }

    // The text of a message box the program shows now, with the box in `box`; empty (and a null box) when it shows
    // none.
    std::string FindMessageBox(HWND& box) const;
    bool Ended() const { return WaitForSingleObject(m_pi.hProcess, 0) == WAIT_OBJECT_0; }
    // Waits up to `seconds` for the program to end; its exit code, or STILL_ACTIVE when it did not end.
    DWORD WaitForExit(int seconds) const;

private:
    PROCESS_INFORMATION m_pi = {};
    DWORD m_error = 0;
};
