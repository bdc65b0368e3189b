// TestFolder.cpp - scratch folders and whole-file reads and writes of the tests.
#include "TestFolder.h"
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Each attempt names the folder from a steady-clock stamp and a counter shared by all calls, and
// tries again with the next counter value until create_directory reports that it made a new
// folder.
std::string MakeTempDir()
{
    static std::atomic<unsigned> s_counter{0};
    auto stamp = (unsigned long long)std::chrono::steady_clock::now().time_since_epoch().count();
    for (;;) {
        fs::path p = fs::temp_directory_path() /
                     ("tbtest-" + std::to_string(stamp % 1000000007) + "-" + std::to_string(s_counter++));
        std::error_code ec;
        if (fs::create_directory(p, ec)) return p.string();
    }
}

CTestDir::~CTestDir()
{
    std::error_code ec;
    // The error_code overload keeps a folder that cannot be removed from throwing out of the
    // destructor.
    fs::remove_all(m_folder, ec);
}

std::string CTestDir::Path(const std::string& name) const
{
    return (fs::path(m_folder) / name).string();
}

std::vector<std::string> CTestDir::List() const
{
    std::vector<std::string> names;
    // Only the bare names are kept, in whatever order the directory iterator yields them.
    for (const auto& e : fs::directory_iterator(m_folder)) names.push_back(e.path().filename().string());
    return names;
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    // trunc replaces any earlier contents entirely, and binary writes the bytes without newline
    // translation.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

Bytes ReadBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    // A file that does not open gives empty Bytes.
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
