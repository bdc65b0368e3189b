// UserShell.h - how the program reaches the user and the shell outside its own windows: message boxes, the
// open-file, save-file and folder dialogs, and the shell's "open" for web addresses and documents. Message boxes and
// shell opens go through the control library's sinks (UIShell.h); the file dialogs through sinks of their own. Tests
// replace them all. Here in the tools, so that the program's pages and the tools share them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "TbUtil.h"  // IsWebAddress
#include "UIShell.h"

// Shows a message box; the system's MessageBoxA unless a test set another sink.
typedef Tembra::UIMessageBoxSink MessageBoxSink;
// Hands a target to the shell's "open" verb; TRUE when the shell took it. ShellExecuteA by default.
typedef Tembra::UIShellOpenSink ShellOpenSink;
// The save-file dialog, ShowSaveFileDialog of the image core by default: 1 when the user chose a file (path and
// the 1-based filter index filled in), 0 otherwise. It opens in initialFolder (null for none) with path the bare
// name.
typedef int (*SaveFileDialogSink)(std::string& path, DWORD* filterIndex, const char* defExt, const char* filter,
                                  HWND owner, const char* title, DWORD flags, const char* initialFolder);

// The open-file dialog, ShowOpenFileDialog of the image core by default: 1 when the user chose a file (path and
// the 1-based filter index filled in), 0 otherwise.
typedef int (*OpenFileDialogSink)(std::string& path, DWORD* filterIndex, const char* filter, HWND owner,
                                  const char* title, DWORD flags);

// The multiple-selection open dialog, ShowOpenFilesDialog of the image core by default: 1 when the user chose
// files (paths in the order the dialog gives them, and the 1-based filter index), 0 otherwise.
typedef int (*OpenFilesDialogSink)(std::vector<std::string>& paths, DWORD* filterIndex, const char* filter, HWND owner,
                                   const char* title, DWORD flags);
// The folder picker, BrowseForFolder of the image core by default: 1 when a folder was chosen (path filled in).
typedef int (*FolderDialogSink)(std::string& path, const char* title, const char* startFolder, UINT flags, HWND owner);

int UserMessageBox(HWND owner, const char* text, const char* caption, UINT type);
int UserOpenFileDialog(std::string& path, DWORD* filterIndex, const char* filter, HWND owner, const char* title,
                       DWORD flags);
int UserOpenFilesDialog(std::vector<std::string>& paths, DWORD* filterIndex, const char* filter, HWND owner,
                        const char* title, DWORD flags);
int UserBrowseForFolder(std::string& path, const char* title, const char* startFolder, UINT flags, HWND owner);
int UserSaveFileDialog(std::string& path, DWORD* filterIndex, const char* defExt, const char* filter, HWND owner,
                       const char* title, DWORD flags, const char* initialFolder = nullptr);

// Opens a web address in the user's browser, shown normally. Anything but an http or https address is
// refused (FALSE) and never reaches the shell.
BOOL OpenWebAddress(HWND owner, const char* address);
// Opens a local document with the program the shell has for it, shown normally.
BOOL OpenDocument(HWND owner, const char* path);

// Test seams: each returns the sink it replaces; null puts the system's back.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);
ShellOpenSink SetShellOpenSink(ShellOpenSink sink);
SaveFileDialogSink SetSaveFileDialogSink(SaveFileDialogSink sink);
OpenFileDialogSink SetOpenFileDialogSink(OpenFileDialogSink sink);
OpenFilesDialogSink SetOpenFilesDialogSink(OpenFilesDialogSink sink);
FolderDialogSink SetFolderDialogSink(FolderDialogSink sink);
