// TbFileDialog.cpp - the file open/save dialogs and the folder browser over comdlg32 and the shell.
#include "TbFileDialog.h"
#include "TbUtil.h"
#include <commdlg.h>
#include <shlobj.h>
#include <cstdio>
#include <vector>

namespace {

// Once the browser reports BFFM_INITIALIZED, it selects the start folder. That folder's path
// string arrives as data, and wParam TRUE marks it as a path rather than an item list. A null
// start folder selects nothing.
int CALLBACK _BrowseCallback(HWND wnd, UINT msg, LPARAM lp, LPARAM data)
{
    if (msg == BFFM_INITIALIZED && data) SendMessageA(wnd, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}

}  // namespace

int ShowFileDialog(BOOL save, DWORD bufferSize, std::vector<std::string>* paths, std::string& path, DWORD* filterIndex,
                   const char* defExt, const char* filter, HWND owner, const char* title, DWORD flags,
                   const char* initialFolder)
{
    // The buffer needs room for at least one character and its terminator. Smaller sizes fail with
    // 0 before any dialog opens.
    if (bufferSize < 2) return 0;
    std::vector<char> buffer;
    // A failed allocation is reported as 0 instead of escaping as an exception.
    try {
        buffer.assign(bufferSize, '\0');
    } catch (...) {
        return 0;
    }
    // The existing path becomes the dialog's initial name. It is cut to bufferSize - 1 bytes so
    // the zero fill always leaves a terminator: with size 8, "C:\start.jpg" becomes "C:\star".
    if (!path.empty()) path.copy(buffer.data(), bufferSize - 1);
    std::string filterText = MakeDialogFilter(filter);

    // The classic record without the Windows 2000 fields, sized for this target (76 bytes only on 32 bits).
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(OPENFILENAME_NT4A);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter ? filterText.c_str() : nullptr;
    ofn.nFilterIndex = filterIndex ? *filterIndex : 0;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = bufferSize;
    ofn.lpstrTitle = title;
    ofn.Flags = flags;
    ofn.lpstrDefExt = defExt;
    // An empty initial folder counts as none.
    ofn.lpstrInitialDir = initialFolder && *initialFolder ? initialFolder : nullptr;

    BOOL ok = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    if (!ok) {
        // The error boxes belong to the dialog's owner, so that they open over the window that asked.
        path.clear();
        // Zero means the user cancelled, so no box appears. The path stays cleared and the filter
        // index is left as it was.
        DWORD err = CommDlgExtendedError();
        // For this error the dialog writes the required size into the buffer's first two bytes.
        if (err == FNERR_BUFFERTOOSMALL) {
            char text[80];
            snprintf(text, sizeof(text), "Buffer too small, Required size is: %d ",
                     (int)(*(const unsigned short*)buffer.data()));
            MessageBoxA(owner, text, "Error Message", MB_ICONINFORMATION);
        } else if (err != 0) {
            std::string text;
            GetSystemErrorText(text, err);
            MessageBoxA(owner, text.c_str(), "Error Message", MB_ICONINFORMATION);
        }
        return 0;
    }
    // The chosen filter index is written back only on success.
    if (filterIndex) *filterIndex = ofn.nFilterIndex;
    if (flags & OFN_ALLOWMULTISELECT) {
        // The buffer and nFileOffset go to AppendSelectedFiles. path is not touched in this mode.
        if (paths) AppendSelectedFiles(buffer.data(), buffer.size(), ofn.nFileOffset, *paths);
    } else {
        // A terminator is forced at the end before the buffer is copied into path.
        buffer.back() = '\0';
        path = buffer.data();
    }
    return 1;
}

int ShowOpenFileDialog(std::string& path, DWORD* filterIndex, const char* filter, HWND owner, const char* title,
                       DWORD flags)
{
    // Without OFN_ALLOWMULTISELECT, the result lands in path.
    return ShowFileDialog(FALSE, 4096, nullptr, path, filterIndex, nullptr, filter, owner, title,
                          flags & ~(DWORD)OFN_ALLOWMULTISELECT);
}

int ShowOpenFilesDialog(std::vector<std::string>& paths, DWORD* filterIndex, const char* filter, HWND owner,
                        const char* title, DWORD flags)
{
    std::string unused;
    // The larger buffer leaves room for many names; the path argument only fills a slot.
    return ShowFileDialog(FALSE, 65535, &paths, unused, filterIndex, nullptr, filter, owner, title,
                          flags | OFN_ALLOWMULTISELECT);
}

int ShowSaveFileDialog(std::string& path, DWORD* filterIndex, const char* defExt, const char* filter, HWND owner,
                       const char* title, DWORD flags, const char* initialFolder)
{
    return ShowFileDialog(TRUE, 4096, nullptr, path, filterIndex, defExt, filter, owner, title,
                          flags & ~(DWORD)OFN_ALLOWMULTISELECT, initialFolder);
}

int BrowseForFolder(std::string& path, const char* title, const char* startFolder, UINT flags, HWND owner)
{
    // Cleared first, so that cancel and every failure leave the path empty.
    path.clear();
    IMalloc* malloc = nullptr;
    if (FAILED(SHGetMalloc(&malloc)) || !malloc) return 0;
    char display[MAX_PATH] = {};
    BROWSEINFOA bi = {};
    bi.hwndOwner = owner;
    bi.pszDisplayName = display;
    bi.lpszTitle = title;
    bi.ulFlags = flags;
    bi.lpfn = _BrowseCallback;
    bi.lParam = (LPARAM)startFolder;
    int result = 0;
    LPITEMIDLIST item = SHBrowseForFolderA(&bi);
    if (item) {
        char folder[MAX_PATH] = {};
        if (SHGetPathFromIDListA(item, folder)) {
            path = folder;
            result = 1;
        }
        // The item list comes from the shell allocator and is freed with it.
        malloc->Free(item);
    }
    malloc->Release();
    return result;
}
