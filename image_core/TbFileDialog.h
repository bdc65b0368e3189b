// TbFileDialog.h - the file open/save dialogs and the folder browser (thin wrappers over the common dialogs
// and the shell), and the parts that need no window: the filter list and the parsing of a multiple selection.
#pragma once
#include <string>
#include <vector>
#include "TbPlatform.h"

// Appends the files of a confirmed open dialog's buffer (size characters) to paths. fileOffset is where
// the dialog says the first name starts: when the character before it is not NUL the buffer holds one full
// path; otherwise it holds the folder, a NUL and NUL-separated names ending with an empty one. Names that
// are already paths (holding ":" or two backslashes) are taken as they stand. The walk never leaves the buffer.
void AppendSelectedFiles(const char* buffer, size_t size, size_t fileOffset, std::vector<std::string>& paths);

// The dialog's filter list from "description|pattern|...|": every "|" becomes a NUL, and the list always
// ends with the double NUL the dialog looks for, even when the text lacks its final "|". Null gives "".
std::string MakeDialogFilter(const char* filter);

#ifdef _WIN32
// filter: "description|pattern|...|" ("|" become NULs). filterIndex: 1-based, in and out. flags: OFN_ flags.
// 1 when the user confirmed a choice; on any other outcome path is left empty and the result is 0 (dialog
// errors show a message box first).
int ShowOpenFileDialog(std::string& path, DWORD* filterIndex, const char* filter, HWND owner, const char* title,
                       DWORD flags);
int ShowOpenFilesDialog(std::vector<std::string>& paths, DWORD* filterIndex, const char* filter, HWND owner,
                        const char* title, DWORD flags);
// initialFolder (null for none): where the dialog opens, with path the bare name. A folder that is gone opens
// the dialog in the system's choice of folder, where a folder inside path would make the dialog refuse to open.
int ShowSaveFileDialog(std::string& path, DWORD* filterIndex, const char* defExt, const char* filter, HWND owner,
                       const char* title, DWORD flags, const char* initialFolder = nullptr);
// The worker of the three: save 0 open, 1 save; bufferSize in characters; paths receives a multiple
// selection (OFN_ALLOWMULTISELECT in flags), path a single one; initialFolder as for the save dialog.
int ShowFileDialog(BOOL save, DWORD bufferSize, std::vector<std::string>* paths, std::string& path, DWORD* filterIndex,
                   const char* defExt, const char* filter, HWND owner, const char* title, DWORD flags,
                   const char* initialFolder = nullptr);
// The shell's folder browser, starting at startFolder when given. 1 when a file-system folder was chosen.
int BrowseForFolder(std::string& path, const char* title, const char* startFolder, UINT flags, HWND owner);
#endif
