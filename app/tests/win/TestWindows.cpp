// TestWindows.cpp - drops, the message box recorder and the message pump of the program's window tests.
#include "TestWindows.h"

#include <shlobj.h>

#include <cstring>

#include "UserShell.h"

namespace {

std::vector<CMessageBoxRecorder::Box> g_boxes;

}  // namespace

BOOL CTestDialog::Make(DWORD style, DWORD exStyle, short width, short height, CWnd* parent)
{
#pragma pack(push, 2)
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
    SetMessageBoxSink([](HWND, const char* text, const char* caption, UINT type) {
        g_boxes.push_back({text ? text : "", caption ? caption : "", type});
        return IDOK;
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

void PumpMessages()
{
    for (MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool WaitForPostedMessage(HWND wnd, UINT message)
{
    for (int i = 0; i < 3000; i++) {
        MSG msg;
        if (PeekMessageA(&msg, wnd, message, message, PM_NOREMOVE)) return true;
        Sleep(10);
    }
    return false;
}
