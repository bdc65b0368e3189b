// TestWindows.h - what the program's window tests share: a plain dialog to host pages, drops built as the
// shell hands them over, a recorder of the message boxes the program shows, and running the queued messages.
#pragma once
#include <afxwin.h>

#include <string>
#include <vector>

// A dialog without controls made from a template in memory (size in dialog units), as the tests host the
// program's pages in it; Enter and Esc do not close it.
class CTestDialog : public CDialog
{
public:
    BOOL Make(DWORD style, DWORD exStyle, short width, short height, CWnd* parent = nullptr);

protected:
    void OnOK() override {}
    void OnCancel() override {}
};

// A drop of these files, as the shell hands it over (the receiver releases it with DragFinish).
HDROP MakeDrop(const std::vector<std::string>& files);

// While it lives, the program's message boxes are answered with IDOK and their texts and types kept.
class CMessageBoxRecorder
{
public:
    CMessageBoxRecorder();
    ~CMessageBoxRecorder();
    CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
    CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

    struct Box
    {
        std::string text, caption;
        UINT type;
    };
    const std::vector<Box>& Boxes() const;
    std::vector<std::string> Texts() const;
    void Clear();
};

// Dispatches every message waiting in this thread's queue.
void PumpMessages();
// Waits (without taking it) until `message` for `wnd` is in this thread's queue; false after 30 seconds.
bool WaitForPostedMessage(HWND wnd, UINT message);
