// ToolsHost.cpp - the tools' settings table and their message-box and save-dialog sinks.
#include "ToolsHost.h"

#include <afxwin.h>

#include "TbFileDialog.h"
#include "TbIniFile.h"

namespace {

// Not owned. Until SetToolsTextTable is called, and whenever it is null, every ToolsText is "".
const CTbIniFile* g_textTable = nullptr;

int SystemMessageBox(HWND owner, const char* text, UINT type)
{
    return ::MessageBoxA(owner, text, AfxGetAppName(), type);
}

// Replaced through SetToolsMessageBoxSink and SetToolsSaveDialogSink, which return the previous
// sink so a test can put it back.
ToolsMessageBoxSink g_messageBox = SystemMessageBox;
ToolsSaveDialogSink g_saveDialog = ShowSaveFileDialog;

}  // namespace

void SetToolsTextTable(const CTbIniFile* table)
{
    g_textTable = table;
}

std::string ToolsText(const char* section, const char* key)
{
    // Part -1 asks the table for the whole value rather than one part of it.
    return g_textTable ? g_textTable->GetString(section, key, "", -1) : std::string();
}

int ToolsMessageBox(HWND owner, const char* text, UINT type)
{
    return g_messageBox(owner, text, type);
}

int ToolsSaveFileDialog(std::string& path, DWORD* filterIndex, const char* defExt, const char* filter, HWND owner,
                        const char* title, DWORD flags)
{
    return g_saveDialog(path, filterIndex, defExt, filter, owner, title, flags);
}

ToolsMessageBoxSink SetToolsMessageBoxSink(ToolsMessageBoxSink sink)
{
    ToolsMessageBoxSink old = g_messageBox;
    // Null brings back the system's message box rather than storing a null sink.
    g_messageBox = sink ? sink : SystemMessageBox;
    return old;
}

ToolsSaveDialogSink SetToolsSaveDialogSink(ToolsSaveDialogSink sink)
{
    ToolsSaveDialogSink old = g_saveDialog;
    g_saveDialog = sink ? sink : ShowSaveFileDialog;
    return old;
}
