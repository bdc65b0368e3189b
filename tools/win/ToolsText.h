// ToolsText.h - the texts of the tool dialogs and controls: read by section and key from the program's settings
// table (system data and language file merged), which the program hands over at start-up.
#pragma once
#include <string>

class CTbIniFile;

// The table every text is read from (not owned; it must outlive the tools' windows). Null: every text is "".
void SetToolsTextTable(const CTbIniFile* table);
// The whole value of section/key, "" when the key (or the table) is missing.
std::string ToolsText(const char* section, const char* key);
