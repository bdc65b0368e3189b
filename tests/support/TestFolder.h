// TestFolder.h - scratch folders of the tests under the system's temporary folder, and whole files read
// and written as bytes.
#pragma once
#include <string>
#include <vector>
#include "TestBytes.h"

// A new empty folder under the system's temporary folder; the caller removes it.
std::string MakeTempDir();

// A new empty folder under the system's temporary folder, removed with everything in it at the end.
class CTestDir
{
public:
    CTestDir() : m_folder(MakeTempDir()) {}
    ~CTestDir();
    std::string Path(const std::string& name) const;  // a file in the folder
    const std::string& Folder() const { return m_folder; }
    std::vector<std::string> List() const;  // the names of the files in the folder

private:
    std::string m_folder;
};

void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
