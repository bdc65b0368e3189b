// BatchPaths.cpp - the parts that are the same everywhere, and the path key and file identity of the native
// build (win/BatchPathsWin.cpp has Windows' own).
#include "BatchPaths.h"
#include <sys/stat.h>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

std::string JoinFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder + name;
#ifdef _WIN32
    return folder + '\\' + name;
#else
    return folder + '/' + name;
#endif
}

BOOL FolderExists(const char* path)
{
    if (!path || !*path) return FALSE;
    // The C library finds no folder under a name that ends with a separator, unless it is a root.
    std::string folder = path;
    const size_t root = folder.size() >= 2 && folder[1] == ':' ? 3 : 1;
    while (folder.size() > root && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
#ifdef _WIN32
    struct _stat64 st;
    return _stat64(folder.c_str(), &st) == 0 && (st.st_mode & _S_IFDIR);
#else
    struct stat st;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

BOOL IsAbsolutePath(const std::string& path)
{
#ifdef _WIN32
    const auto slash = [](char c) { return c == '\\' || c == '/'; };
    if (path.size() >= 2 && slash(path[0]) && slash(path[1])) return TRUE;  // \\server\share
    return path.size() >= 3 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':' && slash(path[2]);
#else
    return !path.empty() && path[0] == '/';
#endif
}

#ifndef _WIN32
// The spelling made absolute, "." and ".." resolved and repeated separators dropped, then case folded as
// Windows does for the names this build meets, so that the rules behave here as they do there.
std::string PathKey(const std::string& path)
{
    std::string full = path;
    if (!IsAbsolutePath(full)) {
        std::vector<char> cwd(4096);
        if (getcwd(cwd.data(), cwd.size())) full = std::string(cwd.data()) + "/" + full;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= full.size()) {
        size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        const std::string part = full.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string key;
    for (const std::string& part : parts) key += "/" + part;
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return key.empty() ? "/" : key;
}

// Names are found here only as they are spelt.
std::string SpeltOnDisk(const std::string& path)
{
    return path;
}

BOOL GetFileIdentity(const char* path, FileIdentity& identity)
{
    struct stat st;
    if (!path || stat(path, &st) != 0) return FALSE;
    identity.volume = (unsigned long long)st.st_dev;
    identity.index = (unsigned long long)st.st_ino;
    return TRUE;
}
#endif
