// StartupTest.cpp - the program's start-up as a user meets it: the built Pellucine.exe runs from a folder of
// its own with a good data set and with each kind of broken one (system data missing, enciphered with another
// key or incomplete; language file missing or without its code; a registry language without a file or that
// is no language code; no skin folder). It shows its main window, or its message and ends with exit code 1.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RunningProgram.h"
#include "TbDes.h"
#include "WindowWaits.h"

namespace {

const char kSubKey[] = "Software\\PellucineStartupTest";
const char kSystemData[] = "[Software]\nName = Pellucine Test\nVersion = 1.0\nEdition = Standard\n"
                           "[RegTab]\nSubKey = Software\\\\PellucineStartupTest\n[Upgrade]\nServer =\n";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), (std::streamsize)bytes.size());
}

void CopyFolder(const std::string& from, const std::string& to)
{
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((from + "*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            CopyFileA((from + found.cFileName).c_str(), (to + found.cFileName).c_str(), FALSE);
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

// A folder under the temporary folder holding the program and what it reads, taken from the build.
class CProgramFolder
{
public:
    CProgramFolder()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_dir = std::string(temp) + "PellucineStartup-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(m_dir.c_str(), nullptr);
        const std::string bin = ExeFolder();
        for (const char* file :
             {"Pellucine.exe", "Sarnet.dll", "Tagwell.dll", "Afxlite.dll", "libstdc++-6.dll", "libgcc_s_seh-1.dll",
              "libwinpthread-1.dll", "Tagwell.dat", "Tagwell-en-US.ini", "Pellucine-en-US.ini"})
            CopyFileA((bin + file).c_str(), (m_dir + file).c_str(), FALSE);
        for (const char* folder : {"tbuie\\", "image\\", "data\\"}) CopyFolder(bin + folder, m_dir + folder);
        m_language = ReadFile(bin + "Pellucine-en-US.ini");
    }
    ~CProgramFolder()
    {
        std::string from = m_dir.substr(0, m_dir.size() - 1) + '\0';  // double-terminated
        SHFILEOPSTRUCTA op = {};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
        SHFileOperationA(&op);
    }

    const std::string& Dir() const { return m_dir; }
    const std::string& Language() const { return m_language; }
    void Write(const char* name, const std::string& bytes) const { WriteFile(m_dir + name, bytes); }
    // System data in its container, enciphered with the program's key.
    void WriteSystemData(const std::string& ini) const
    {
        static const BYTE key[16] = {PL_SYSTEM_DATA_KEY};
        CTbDes des;
        des.SetKey(key, 16);
        std::vector<BYTE> container;
        ASSERT_TRUE(des.EncryptContainer(container, (const BYTE*)ini.data(), (unsigned)ini.size()));
        Write("Pellucine.dat", std::string(container.begin(), container.end()));
    }

private:
    std::string m_dir, m_language;
};

void SetRegistryLanguage(const char* language)
{
    if (!language) {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kSubKey);
        return;
    }
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSubKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "Language", 0, REG_SZ, (const BYTE*)language, (DWORD)strlen(language) + 1);
    RegCloseKey(key);
}

}  // namespace

TEST(Startup, ShowsTheMainWindowOrEndsWithItsMessage)
{
    const CProgramFolder folder;
    const std::string systemData = kSystemData;
    const std::string& language = folder.Language();
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        const char* message;  // null: the main window shows
    };
    const char* const kDataFailed = "Initialize System Data Failed.";
    const Case cases[] = {
        // A key in both files keeps the system data's value: the caption is its name.
        {"a good data set",
         [&] {
             folder.WriteSystemData(systemData);
             folder.Write("Pellucine-en-US.ini", language + "\n[Software]\nName = From the language file\n");
         },
         nullptr},
        {"no system data file", [&] { DeleteFileA((folder.Dir() + "Pellucine.dat").c_str()); }, kDataFailed},
        {"system data under another key",
         [&] { CopyFileA((folder.Dir() + "Tagwell.dat").c_str(), (folder.Dir() + "Pellucine.dat").c_str(), FALSE); },
         kDataFailed},
        {"system data without an edition",
         [&] {
             std::string ini = systemData;
             ini.replace(ini.find("Edition"), 7, "Edit");
             folder.WriteSystemData(ini);
         },
         kDataFailed},
        {"no language file",
         [&] {
             folder.WriteSystemData(systemData);
             DeleteFileA((folder.Dir() + "Pellucine-en-US.ini").c_str());
         },
         kDataFailed},
        {"a language file without its code",
         [&] { folder.Write("Pellucine-en-US.ini", "[ToolBar]\nHelp = Help, Help\n"); }, kDataFailed},
        {"a registry language without a file",
         [&] {
             folder.Write("Pellucine-en-US.ini", language);
             SetRegistryLanguage("de-DE");
         },
         kDataFailed},
        // Not a language code: it never reaches a file name, and the program runs in English.
        {"a registry language that is no code", [&] { SetRegistryLanguage("x\\..\\en-US"); }, nullptr},
        {"no skin folder",
         [&] {
             SetRegistryLanguage(nullptr);
             MoveFileA((folder.Dir() + "tbuie").c_str(), (folder.Dir() + "tbuie-away").c_str());
         },
         "Initialize UIEngine Failed."},
    };
    for (const Case& c : cases) {
        c.arrange();
        CRunningProgram program(folder.Dir(), "Pellucine.exe");
        ASSERT_TRUE(program.Started()) << c.what;
        if (c.message) {
            HWND box = nullptr;
            std::string text;
            EXPECT_TRUE(WaitUntil(
                "a message box of the program, or its end",
                [&] {
                    text = program.FindMessageBox(box);
                    return box || program.Ended();
                },
                [&] { return TopWindowsOf(program.Id()); }, 60000))
                << c.what;
            EXPECT_EQ(text, c.message) << c.what;
            if (box) PostMessageA(box, WM_COMMAND, IDOK, 0);
            EXPECT_EQ(program.WaitForExit(30), 1u) << c.what;
        } else {
            HWND main = nullptr;
            EXPECT_TRUE(WaitForTopWindow("Pellucine Test", program.Id(), main, 60000)) << c.what;
            if (main) PostMessageA(main, WM_CLOSE, 0, 0);
            EXPECT_EQ(program.WaitForExit(30), 0u) << c.what;
        }
    }
    SetRegistryLanguage(nullptr);
}
