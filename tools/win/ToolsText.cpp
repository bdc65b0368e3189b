// ToolsText.cpp - the tools' settings table.
#include "ToolsText.h"

#include "TbIniFile.h"

namespace {

const CTbIniFile* g_textTable = nullptr;
// Empty until SetToolsFolder runs. ToolsFolder returns it by reference, so a later SetToolsFolder
// changes what earlier callers see.
std::string g_folder;

}  // namespace

void SetToolsTextTable(const CTbIniFile* table)
{
    g_textTable = table;
}

std::string ToolsText(const char* section, const char* key, int part)
{
    return g_textTable ? g_textTable->GetString(section, key, "", part) : std::string();
}

void SetToolsFolder(const char* folder)
{
    // A null folder is stored as "" rather than refused.
    g_folder = folder ? folder : "";
}

const std::string& ToolsFolder()
{
    return g_folder;
}
