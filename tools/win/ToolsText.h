// ToolsText.h - the texts of the tool dialogs and controls: read by section and key from the program's settings
// table (system data and language file merged), which the program hands over at start-up.
#pragma once
#include <string>

class CTbIniFile;

// The table every text is read from (not owned; it must outlive the tools' windows). Null: every text is "".
void SetToolsTextTable(const CTbIniFile* table);
// The whole value of section/key (part -1), or its part-th "|"-separated part; "" when the key (or the table) is
// missing.
std::string ToolsText(const char* section, const char* key, int part = -1);

// The program's folder, ending with a backslash, where the tools find the pictures of their buttons; the
// program sets it at start-up ("" until then).
void SetToolsFolder(const char* folder);
const std::string& ToolsFolder();
