// BatchPaths.h - telling whether two paths name the same file, which a batch run needs to be sure it never
// writes over one of its sources or over one of its own earlier outputs. Two tests: a key of the spelling
// (full path, long names, one kind of separator, case folded as the file system folds it), and the identity of
// a file that exists (which also sees through links, short names and other drives' spellings).
#pragma once
#include "TbPlatform.h"
#include <string>

// The key of a path: equal keys name the same file. Relative paths are taken from the current folder.
std::string PathKey(const std::string& path);

// Which file an existing path names: the volume and the file's number on it.
struct FileIdentity
{
    unsigned long long volume = 0;
    unsigned long long index = 0;
    bool operator==(const FileIdentity& o) const { return volume == o.volume && index == o.index; }
    bool operator<(const FileIdentity& o) const { return volume != o.volume ? volume < o.volume : index < o.index; }
};

// FALSE when nothing exists at path (or it cannot be asked).
BOOL GetFileIdentity(const char* path, FileIdentity& identity);

// The path of an existing file with its name spelt as the file system stores it (a name found without regard
// to case may differ from the one asked for); the folder part stays as given. The path itself when nothing is
// there.
std::string SpeltOnDisk(const std::string& path);

// The folder's path followed by a separator (none added when it ends with one).
std::string JoinFolder(const std::string& folder, const std::string& name);

// TRUE for a path that names a folder that exists.
BOOL FolderExists(const char* path);
// TRUE for a path that does not depend on the current folder (a drive and a root, a UNC path, or / natively).
BOOL IsAbsolutePath(const std::string& path);
