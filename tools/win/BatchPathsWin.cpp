// BatchPathsWin.cpp - Windows' own answers for the batch run's path rules: the full path with long names,
// upper-cased by the system's case table, and the volume serial number and file index of an existing file.
#include "BatchPaths.h"
#include "TbUtil.h"
#include <windows.h>
#include <memory>
#include <vector>

namespace {

// One of the path functions that report the length they need.
std::wstring AskPath(const std::wstring& path, DWORD (*ask)(const wchar_t*, wchar_t*, DWORD))
{
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (int attempt = 0; attempt < 3; attempt++) {
        const DWORD n = ask(path.c_str(), buffer.data(), (DWORD)buffer.size());
        if (n == 0) return std::wstring();
        if (n < buffer.size()) return std::wstring(buffer.data(), n);
        buffer.resize((size_t)n + 1);
    }
    return std::wstring();
}

DWORD FullPath(const wchar_t* path, wchar_t* out, DWORD size)
{
    return GetFullPathNameW(path, size, out, nullptr);
}

DWORD LongPath(const wchar_t* path, wchar_t* out, DWORD size)
{
    return GetLongPathNameW(path, out, size);
}

struct HandleCloser
{
    void operator()(HANDLE h) const { CloseHandle(h); }
};

}  // namespace

std::string PathKey(const std::string& path)
{
    std::wstring given;
    ToWideString(given, path.c_str(), -1, CP_ACP);
    std::wstring full = AskPath(given, FullPath);
    if (full.empty()) full = given;
    // Short names become long ones; for a file that does not exist yet, those of its folder.
    std::wstring longer = AskPath(full, LongPath);
    if (longer.empty()) {
        const size_t slash = full.find_last_of(L'\\');
        if (slash != std::wstring::npos) {
            const std::wstring folder = AskPath(full.substr(0, slash), LongPath);
            if (!folder.empty()) longer = folder + full.substr(slash);
        }
    }
    if (!longer.empty()) full = longer;
    if (full.empty()) return std::string();
    CharUpperBuffW(&full[0], (DWORD)full.size());
    std::string key;
    ToNarrowString(key, full.c_str(), (int)full.size(), CP_UTF8);
    return key;
}

std::string SpeltOnDisk(const std::string& path)
{
    // A wildcard would find some other file; no file's name holds one.
    if (path.find_first_of("*?") != std::string::npos) return path;
    WIN32_FIND_DATAW found;
    std::wstring wide;
    ToWideString(wide, path.c_str(), -1, CP_ACP);
    const HANDLE search = FindFirstFileW(wide.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return path;
    FindClose(search);
    std::string name;
    ToNarrowString(name, found.cFileName, -1, CP_ACP);
    const size_t slash = path.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

BOOL GetFileIdentity(const char* path, FileIdentity& identity)
{
    if (!path) return FALSE;
    HANDLE raw = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (raw == INVALID_HANDLE_VALUE) return FALSE;
    std::unique_ptr<void, HandleCloser> file(raw);
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(raw, &info)) return FALSE;
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = ((unsigned long long)info.nFileIndexHigh << 32) | info.nFileIndexLow;
    return TRUE;
}
