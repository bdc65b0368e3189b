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

// The top-level window the page lives in, as the main dialog holds it; the page writes its caption.
class CHostWindow : public CDialog
{
public:
    BOOL Make()
    {
#pragma pack(push, 2)
        struct
        {
            DLGTEMPLATE dlg;
            WORD menu, cls, title;
        } tmpl = {{WS_POPUP | WS_CAPTION | WS_VISIBLE, WS_EX_CONTROLPARENT, 0, 0, 0, 640, 420}, 0, 0, 0};
#pragma pack(pop)
        return CreateIndirect(&tmpl.dlg, nullptr);
    }

protected:
    void OnOK() override {}
    void OnCancel() override {}
};
