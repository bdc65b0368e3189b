// TbFileDialogParse.cpp - the parts of the file dialogs that need no window: the filter list handed to the
// dialog, and the list of files in a confirmed multiple-selection buffer.
#include "TbFileDialog.h"
#include <cstring>

namespace {

// The NUL-terminated text at pos, cut at the end of the buffer.
std::string _TextAt(const char* buffer, size_t size, size_t pos)
{
    if (pos >= size) return std::string();
    const void* nul = memchr(buffer + pos, 0, size - pos);
    size_t len = nul ? (size_t)((const char*)nul - (buffer + pos)) : size - pos;
    return std::string(buffer + pos, len);
}

}  // namespace

void AppendSelectedFiles(const char* buffer, size_t size, size_t fileOffset, std::vector<std::string>& paths)
{
    if (!buffer || !size) return;
    if (fileOffset == 0 || fileOffset > size || buffer[fileOffset - 1] != '\0') {
        std::string one = _TextAt(buffer, size, 0);
        if (!one.empty()) paths.push_back(one);
        return;
    }
    std::string folder = _TextAt(buffer, size, 0);
    size_t pos = folder.size() + 1;               // the first name
    if (folder.empty() || folder.back() != '\\')  // a drive root already ends with one
        folder += '\\';
    while (pos < size) {
        std::string name = _TextAt(buffer, size, pos);
        if (name.empty()) break;
        // A name with a drive (":") or a network path (two backslashes) is already complete; any other name,
        // a relative one such as "sub\x.jpg" too, lies in the folder.
        if (name.find(':') != std::string::npos || name.find("\\\\") != std::string::npos) paths.push_back(name);
        else paths.push_back(folder + name);
        pos += name.size() + 1;
    }
}

std::string MakeDialogFilter(const char* filter)
{
    std::string list = filter ? filter : "";
    for (char& c : list)
        if (c == '|') c = '\0';
    // Two more NULs: a filter without its final "|", or with a description and no pattern, still ends
    // with the empty pair the dialog stops at, inside the string.
    list.append(2, '\0');
    return list;
}
