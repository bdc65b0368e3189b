// ToolsText.cpp - the tools' settings table.
#include "ToolsText.h"

#include "TbIniFile.h"

namespace {

const CTbIniFile* g_textTable = nullptr;

}  // namespace

void SetToolsTextTable(const CTbIniFile* table)
{
    g_textTable = table;
}

std::string ToolsText(const char* section, const char* key)
{
    return g_textTable ? g_textTable->GetString(section, key, "", -1) : std::string();
}
