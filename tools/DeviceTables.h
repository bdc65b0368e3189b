// DeviceTables.h - the constant device tables behind the EXIF editor's Maker, Model, Lens, Film, Filter Lens,
// Scanner and Flash Lamp lists, and the texts those lists show. The rows are data (tools/devices/*.csv),
// compiled in at build time; nothing reads or changes them at run time.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// One row of a device table: three constant ANSI texts. The kind is a short category or null; no list shows it.
struct DeviceEntry
{
    const char* brand;
    const char* name;  // model or product
    const char* kind;
};

// Each table ends with a row whose brand is null. Rows are grouped by brand, brands in alphabetical order;
// within a brand the order is the table's own.
extern const DeviceEntry CameraTable[];
extern const DeviceEntry LensTable[];
extern const DeviceEntry FilmTable[];
extern const DeviceEntry FilterTable[];
extern const DeviceEntry ScannerTable[];
extern const DeviceEntry FlashTable[];
// The brands of CameraTable in its order, ended by a null pointer: the Maker list.
extern const char* const CameraMakerList[];

// The number of rows before the end row.
size_t DeviceTableLength(const DeviceEntry* table);
// What a list shows for a row: the brand, one blank and the name.
std::string DeviceEntryText(const DeviceEntry& entry);
// The entry texts of every row in table order: the Lens, Film, Filter Lens, Scanner and Flash Lamp lists.
std::vector<std::string> DeviceListTexts(const DeviceEntry* table);
// The Model list for the Maker field's text: the entry texts of CameraTable whose first bytes equal the maker
// text trimmed of white space, compared without regard to case; an empty (or null) maker gives every row.
std::vector<std::string> CameraModelTexts(const char* maker);
