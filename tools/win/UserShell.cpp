// UserShell.cpp - the program's message boxes and shell opens, passed to the control library's sinks, and the
// file dialogs through sinks of their own (the worker thread uses them too, so the sinks are atomic).
#include "UserShell.h"

#include <atomic>

#include "TbFileDialog.h"

namespace {

// Atomic because the worker thread calls these too. Each call loads its sink once, so a swap only
// affects calls made after it.
std::atomic<SaveFileDialogSink> s_saveDialog{&ShowSaveFileDialog};
std::atomic<OpenFileDialogSink> s_openDialog{&ShowOpenFileDialog};
std::atomic<OpenFilesDialogSink> s_openFilesDialog{&ShowOpenFilesDialog};
std::atomic<FolderDialogSink> s_folderDialog{&BrowseForFolder};

}  // namespace

int UserMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    // A null text is shown as an empty message. The caption is passed on unchanged.
    return Tembra::UIMessageBox(owner, text ? text : "", caption, type);
}

int UserSaveFileDialog(std::string& path, DWORD* filterIndex, const char* defExt, const char* filter, HWND owner,
                       const char* title, DWORD flags, const char* initialFolder)
{
    // The sink is loaded once and then called, so a sink set while this dialog is open does not
    // affect it.
    return s_saveDialog.load()(path, filterIndex, defExt, filter, owner, title, flags, initialFolder);
}

int UserOpenFileDialog(std::string& path, DWORD* filterIndex, const char* filter, HWND owner, const char* title,
                       DWORD flags)
{
    return s_openDialog.load()(path, filterIndex, filter, owner, title, flags);
}

int UserOpenFilesDialog(std::vector<std::string>& paths, DWORD* filterIndex, const char* filter, HWND owner,
                        const char* title, DWORD flags)
{
    return s_openFilesDialog.load()(paths, filterIndex, filter, owner, title, flags);
}

int UserBrowseForFolder(std::string& path, const char* title, const char* startFolder, UINT flags, HWND owner)
{
    return s_folderDialog.load()(path, title, startFolder, flags, owner);
}

// Message boxes and shell opens have no sinks of their own here; they go through the control
// library, whose sinks SetMessageBoxSink and SetShellOpenSink replace.
BOOL OpenWebAddress(HWND owner, const char* address)
{
    return Tembra::UIOpenWebAddress(owner, address);
}

BOOL OpenDocument(HWND owner, const char* path)
{
    return Tembra::UIShellOpen(owner, path);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink)
{
    // Returns the library's previous sink; what a null sink does is left to the library.
    return Tembra::SetUIMessageBoxSink(sink);
}

ShellOpenSink SetShellOpenSink(ShellOpenSink sink)
{
    return Tembra::SetUIShellOpenSink(sink);
}

SaveFileDialogSink SetSaveFileDialogSink(SaveFileDialogSink sink)
{
    // exchange swaps the sink and returns the old one in one step, so two threads setting sinks
    // never lose one. Null brings back ShowSaveFileDialog.
    return s_saveDialog.exchange(sink ? sink : &ShowSaveFileDialog);
}

OpenFileDialogSink SetOpenFileDialogSink(OpenFileDialogSink sink)
{
    return s_openDialog.exchange(sink ? sink : &ShowOpenFileDialog);
}

OpenFilesDialogSink SetOpenFilesDialogSink(OpenFilesDialogSink sink)
{
    return s_openFilesDialog.exchange(sink ? sink : &ShowOpenFilesDialog);
}

FolderDialogSink SetFolderDialogSink(FolderDialogSink sink)
{
    return s_folderDialog.exchange(sink ? sink : &BrowseForFolder);
}
