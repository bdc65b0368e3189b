// TestWindows.cpp - drops, the message box recorder, the open-file dialog's answerer, the option pages' host
// and the waits of the program's window tests.
#include "TestWindows.h"

#include <shlobj.h>

#include <cstring>

#include "HistogramWnd.h"
#include "UserShell.h"

namespace {

// Boxes recorded by the sink a recorder installs. Boxes, Texts and Clear read or empty it, and
// each new recorder empties it again.
std::vector<CMessageBoxRecorder::Box> g_boxes;
// Returned by the sink for every box. Each new recorder resets it to IDOK, so an answer from
// SetAnswer lasts only until the next recorder.
int g_boxAnswer = IDOK;
// The answerer whose fields the open-file sink fills. Its constructor sets it and its destructor
// clears it, so the latest answerer gets the calls.
COpenFileDialogAnswer* g_openAnswer = nullptr;

}  // namespace

BOOL CTestDialog::Make(DWORD style, DWORD exStyle, short width, short height, CWnd* parent)
{
#pragma pack(push, 2)
    // Packed to 2 bytes so the three zero WORDs (no menu, the standard class, an empty title)
    // follow the header directly. The item count is 0, so no item templates follow.
    struct
    {
        DLGTEMPLATE dlg;
        WORD menu, cls, title;
    } tmpl = {{style, exStyle, 0, 0, 0, width, height}, 0, 0, 0};
#pragma pack(pop)
    return CreateIndirect(&tmpl.dlg, parent);
}

HDROP MakeDrop(const std::vector<std::string>& files)
{
    // The header is followed by each name and its zero byte, then one more zero. Example: "a" and
    // "bc" take sizeof(DROPFILES) + 2 + 3 + 1 bytes. GMEM_ZEROINIT supplies every zero and leaves
    // fWide at 0, so the names are ANSI.
    size_t size = sizeof(DROPFILES) + 1;  // the list ends with an empty name
    for (const std::string& file : files) size += file.size() + 1;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    DROPFILES* drop = (DROPFILES*)GlobalLock(mem);
    drop->pFiles = sizeof(DROPFILES);
    char* name = (char*)drop + sizeof(DROPFILES);
    for (const std::string& file : files) {
        memcpy(name, file.c_str(), file.size());
        name += file.size() + 1;
    }
    GlobalUnlock(mem);
    return (HDROP)mem;
}

CMessageBoxRecorder::CMessageBoxRecorder()
{
    g_boxes.clear();
    g_boxAnswer = IDOK;
    // The lambda captures nothing, so it works through the globals. A null text or caption is kept
    // as an empty string.
    SetMessageBoxSink([](HWND owner, const char* text, const char* caption, UINT type) {
        g_boxes.push_back({text ? text : "", caption ? caption : "", type, owner});
        return g_boxAnswer;
    });
}

CMessageBoxRecorder::~CMessageBoxRecorder()
{
    SetMessageBoxSink(nullptr);
}

const std::vector<CMessageBoxRecorder::Box>& CMessageBoxRecorder::Boxes() const
{
    return g_boxes;
}

std::vector<std::string> CMessageBoxRecorder::Texts() const
{
    std::vector<std::string> texts;
    for (const Box& box : g_boxes) texts.push_back(box.text);
    return texts;
}

void CMessageBoxRecorder::Clear()
{
    g_boxes.clear();
}

void CMessageBoxRecorder::SetAnswer(int answer)
{
    g_boxAnswer = answer;
}

COpenFileDialogAnswer::COpenFileDialogAnswer()
{
    g_openAnswer = this;
    SetOpenFileDialogSink(
        [](std::string& path, DWORD* filterIndex, const char* filter, HWND owner, const char*, DWORD flags) {
            COpenFileDialogAnswer& a = *g_openAnswer;
            a.shown++;
            a.filter = filter ? filter : "", a.filterIndex = filterIndex ? *filterIndex : 0, a.flags = flags;
            a.owner = owner;
            path = a.answer;
            return a.answer.empty() ? 0 : 1;
        });
}

COpenFileDialogAnswer::~COpenFileDialogAnswer()
{
    SetOpenFileDialogSink(nullptr);
    g_openAnswer = nullptr;
}

BOOL COptionPageHost::Make(int w, int h)
{
    return CTestDialog::Make(WS_POPUP | WS_VISIBLE, WS_EX_CONTROLPARENT, (short)w, (short)h);
}

bool PutPictureOnClipboard(HWND owner, const CTbImage& picture)
{
    const size_t bytes = picture.GetBitsSize();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + bytes);
    if (!mem) return false;
    BITMAPINFOHEADER* bih = (BITMAPINFOHEADER*)GlobalLock(mem);
    *bih = {sizeof(BITMAPINFOHEADER), picture.GetWidth(), picture.GetHeight(), 1, 32, BI_RGB, 0, 2835, 2835, 0, 0};
    memcpy(bih + 1, picture.GetBits(), bytes);
    GlobalUnlock(mem);
    // Until SetClipboardData succeeds the memory is still this code's, so it is freed on each
    // failure.
    if (!OpenClipboard(owner)) {
        GlobalFree(mem);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_DIB, mem) != nullptr;
    if (!put) GlobalFree(mem);
    CloseClipboard();
    return put;
}

namespace {

void PressKey(HWND wnd, UINT key)
{
    ::PostMessage(wnd, WM_KEYDOWN, key, 1);
    ::PostMessage(wnd, WM_KEYUP, key, 0xC0000001);
    // Empties the queue so both keys are handled before the caller reads the list.
    // AfxPreTranslateMessage gets first look, as in MFC's own loop.
    for (MSG msg; ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);) {
        if (AfxPreTranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

}  // namespace

void ChooseInList(CComboBox& list, int index)
{
    list.SetFocus();
    const int count = list.GetCount();
    if (index == 0) PressKey(list.m_hWnd, VK_HOME);
    else if (index == count - 1) PressKey(list.m_hWnd, VK_END);
    // steps caps the presses at count, so the loop ends even if index is never reached. Example:
    // count 5, selection 1, index 3 gives two Down presses.
    for (int sel = list.GetCurSel(), steps = count; sel != index && steps-- > 0; sel = list.GetCurSel())
        PressKey(list.m_hWnd, sel < index ? VK_DOWN : VK_UP);
}

void TypeInto(CEdit& edit, const char* text)
{
    edit.SetFocus();
    edit.SetSel(0, -1);
    // The cast through BYTE keeps characters above 127 from sign-extending. The first character
    // replaces the selected text.
    for (const char* c = text; *c; c++) edit.SendMessage(WM_CHAR, (WPARAM)(BYTE)*c, 1);
}

CString WindowTextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

testing::AssertionResult WaitForHistogram(CHistogramWnd& histogram)
{
    // Messages posted during the count are run after the wait, and the wait's result is returned
    // either way.
    testing::AssertionResult done = WaitUntil("the histogram's count to end", [&] { return !histogram.IsBusy(); });
    PumpMessages();
    return done;
}

testing::AssertionResult WaitForPostedMessage(HWND wnd, UINT message)
{
    MSG msg;
    // PM_NOREMOVE leaves the message queued, and the filter matches only this window and this
    // message number.
    return WaitUntilUnpumped("message " + std::to_string(message) + " posted to " + WindowName(wnd),
                             [&] { return PeekMessageA(&msg, wnd, message, message, PM_NOREMOVE) != FALSE; });
}
