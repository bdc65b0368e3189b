// TestWindows.h - what the program's window tests share: a plain dialog to host pages, drops built as the
// shell hands them over, a recorder of the message boxes the program shows, an answerer of its open-file
// dialog, a host window for option pages, and running the queued messages.
#pragma once
#include <afxwin.h>

#include <string>

#include "TbImage.h"
#include "WaitUntil.h"
#include <vector>

class CHistogramWnd;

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

// While it lives, the program's message boxes are answered (IDOK unless a test sets another answer) and their
// texts, types and owners kept.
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
        HWND owner;
    };
    const std::vector<Box>& Boxes() const;
    std::vector<std::string> Texts() const;
    void Clear();
    void SetAnswer(int answer);  // IDYES or IDNO for the questions that follow
};

// While it lives, the program's open-file dialog is answered with `answer` (cancelled when empty), and what it
// was shown with is kept.
class COpenFileDialogAnswer
{
public:
    COpenFileDialogAnswer();
    ~COpenFileDialogAnswer();
    COpenFileDialogAnswer(const COpenFileDialogAnswer&) = delete;
    COpenFileDialogAnswer& operator=(const COpenFileDialogAnswer&) = delete;

    std::string answer;
    int shown = 0;
    std::string filter;
    DWORD filterIndex = 0, flags = 0;
    HWND owner = nullptr;
};

// A plain top-level window of w x h dialog units that hosts an option page as the program's pages do.
class COptionPageHost : public CTestDialog
{
public:
    BOOL Make(int w = 340, int h = 120);
};

// Puts the picture on the clipboard as a 32-bit CF_DIB (rows bottom-up, as the picture keeps them).
bool PutPictureOnClipboard(HWND owner, const CTbImage& picture);

// Chooses an entry of a drop-down list as the user does with the keyboard (Home, End, or arrows one entry at a
// time, each change heard by the list's parent).
void ChooseInList(CComboBox& list, int index);

// Typing as the user does: the edit gets the focus, its text is selected and replaced character by character.
void TypeInto(CEdit& edit, const char* text);
CString WindowTextOf(const CWnd& wnd);

// Runs the queued messages until the histogram window's count has ended and what it posted is handled.
testing::AssertionResult WaitForHistogram(CHistogramWnd& histogram);
// Waits (without taking it) until `message` for `wnd` is in this thread's queue.
testing::AssertionResult WaitForPostedMessage(HWND wnd, UINT message);
