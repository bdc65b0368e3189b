// TestWindows.h - what the program's window tests share: the top-level window a page lives in, drops built as
// the shell hands them over, a recorder of the message boxes the program shows, and running the queued
// messages.
#pragma once
#include <afxwin.h>

#include <string>
#include <vector>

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

// Makes `dialog` a modeless dialog of an empty in-memory template: no controls, these styles and size (in
// dialog units), no owner.
BOOL CreateEmptyDialog(CDialog& dialog, DWORD style, DWORD exStyle, short cx, short cy);

// The top-level window the page lives in, as the main dialog holds it; the page writes its caption.
class CHostWindow : public CDialog
{
public:
    BOOL Make() { return CreateEmptyDialog(*this, WS_POPUP | WS_CAPTION | WS_VISIBLE, WS_EX_CONTROLPARENT, 640, 420); }

protected:
    void OnOK() override {}
    void OnCancel() override {}
};
