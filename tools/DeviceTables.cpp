// DeviceTables.cpp - the list texts of the device tables and the Model list's filter by maker. The tables
// themselves are generated from tools/devices/*.csv into DeviceTableData.cpp of the build.
#include "DeviceTables.h"
#include "TbUtil.h"

size_t DeviceTableLength(const DeviceEntry* table)
{
    size_t n = 0;
    while (table[n].brand) n++;
    return n;
}

std::string DeviceEntryText(const DeviceEntry& entry)
{
    return std::string(entry.brand) + " " + entry.name;
}

std::vector<std::string> DeviceListTexts(const DeviceEntry* table)
{
    std::vector<std::string> texts;
    texts.reserve(DeviceTableLength(table));
    for (const DeviceEntry* row = table; row->brand; row++) texts.push_back(DeviceEntryText(*row));
    return texts;
}

std::vector<std::string> CameraModelTexts(const char* maker)
{
    std::string wanted = maker ? maker : "";
    TrimSpace(wanted, 0);
    std::vector<std::string> texts;
    for (const DeviceEntry* row = CameraTable; row->brand; row++) {
        std::string text = DeviceEntryText(*row);
        // The entry's first bytes as long as the maker text (all of it when shorter), compared as whole
        // characters of the ANSI code page.
        if (CompareText(text.substr(0, wanted.size()).c_str(), wanted.c_str(), 1) == 0) texts.push_back(text);
    }
    return texts;
}
