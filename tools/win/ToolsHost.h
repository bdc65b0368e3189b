// ToolsHost.h - what the tool dialogs and controls take from the program that hosts them: the texts of its
// settings table (system data and language file merged), message boxes and the save-file dialog. The program
// hands its table over at start-up; message boxes and the file dialog go through sinks that tests replace.
#pragma once
#include <windows.h>

#include <string>

class CTbIniFile;

// The table every text is read from (not owned; it must outlive the tools' windows). Null: every text is "".
void SetToolsTextTable(const CTbIniFile* table);
// The whole value of section/key, "" when the key (or the table) is missing.
std::string ToolsText(const char* section, const char* key);

// A message box with the application's name as its caption; the system's unless a test set another sink.
typedef int (*ToolsMessageBoxSink)(HWND owner, const char* text, UINT type);
int ToolsMessageBox(HWND owner, const char* text, UINT type);

// The save-file dialog (ShowSaveFileDialog of the image core) unless a test set another sink: 1 when the user
// chose a file (path and the 1-based filter index filled in), 0 otherwise.
typedef int (*ToolsSaveDialogSink)(std::string& path, DWORD* filterIndex, const char* defExt, const char* filter,
                                   HWND owner, const char* title, DWORD flags);
int ToolsSaveFileDialog(std::string& path, DWORD* filterIndex, const char* defExt, const char* filter, HWND owner,
                        const char* title, DWORD flags);

// Test seams: each returns the sink it replaces; null puts the system's back.
ToolsMessageBoxSink SetToolsMessageBoxSink(ToolsMessageBoxSink sink);
ToolsSaveDialogSink SetToolsSaveDialogSink(ToolsSaveDialogSink sink);
