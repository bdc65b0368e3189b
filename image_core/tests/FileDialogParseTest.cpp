// FileDialogParseTest.cpp - the files of a confirmed multiple-selection dialog buffer, and the filter list.
#include <gtest/gtest.h>
#include <cstring>
#include "TbFileDialog.h"

namespace {

// A dialog buffer from its parts joined by NULs, padded with NULs to size.
std::vector<char> Buffer(std::initializer_list<const char*> parts, size_t size = 64)
{
    std::vector<char> b;
    for (const char* p : parts) {
        b.insert(b.end(), p, p + strlen(p));
        b.push_back('\0');
    }
    if (b.size() < size) b.resize(size, '\0');
    return b;
}

}  // namespace

TEST(FileDialogParse, FolderAndNamesOrOneFullPath)
{
    struct Case
    {
        const char* name;
        std::vector<char> buffer;
        size_t fileOffset;
        std::vector<std::string> expected;
    } cases[] = {
        {"three in a folder",
         Buffer({"D:\\Photos", "a.jpg", "b.jpg", "c.jpg"}),
         10,
         {"D:\\Photos\\a.jpg", "D:\\Photos\\b.jpg", "D:\\Photos\\c.jpg"}},
        {"drive root", Buffer({"E:\\", "x.jpg", "y.jpg"}), 4, {"E:\\x.jpg", "E:\\y.jpg"}},
        {"one file", Buffer({"D:\\Photos\\a.jpg"}), 10, {"D:\\Photos\\a.jpg"}},
        {"names that are paths",
         Buffer({"D:\\Photos", "C:\\other\\z.png", "\\\\srv\\share\\u.png", "n.png"}),
         10,
         {"C:\\other\\z.png", "\\\\srv\\share\\u.png", "D:\\Photos\\n.png"}},
        {"relative name", Buffer({"D:\\Photos", "sub\\q.png"}), 10, {"D:\\Photos\\sub\\q.png"}},
        {"no names", Buffer({"D:\\Photos"}), 10, {}},
        {"empty buffer", Buffer({}), 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> paths = {"kept"};
        AppendSelectedFiles(c.buffer.data(), c.buffer.size(), c.fileOffset, paths);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(paths, expected) << c.name;
    }
}

TEST(FileDialogParse, NeverReadsPastTheBuffer)
{
    // No terminating NULs at all: the names are cut at the buffer's end.
    const char full[] = {'D', ':', '\\', 'P', '\0', 'a', '.', 'j', 'p', 'g'};
    std::vector<std::string> paths;
    AppendSelectedFiles(full, sizeof(full), 5, paths);
    EXPECT_EQ(paths, std::vector<std::string>({"D:\\P\\a.jpg"}));
    paths.clear();
    AppendSelectedFiles(full, 4, 5, paths);  // offset past the size: one path
    EXPECT_EQ(paths, std::vector<std::string>({"D:\\P"}));
    paths.clear();
    AppendSelectedFiles(nullptr, 10, 0, paths);
    EXPECT_TRUE(paths.empty());
}

TEST(FileDialogParse, FilterListAlwaysEndsWithAnEmptyPair)
{
    using namespace std::string_literals;
    struct Case
    {
        const char* filter;
        std::string expected;
    } cases[] = {
        {"JPEG (*.jpg)|*.jpg|All (*.*)|*.*|", "JPEG (*.jpg)\0*.jpg\0All (*.*)\0*.*\0\0\0"s},
        // Language texts that lost their last "|", or a pattern: the dialog still stops inside the list.
        {"JPEG|*.jpg", "JPEG\0*.jpg\0\0"s},
        {"JPEG|*.jpg|All|", "JPEG\0*.jpg\0All\0\0\0"s},
        {"", "\0\0"s},
        {nullptr, "\0\0"s},
    };
    for (const Case& c : cases) {
        std::string list = MakeDialogFilter(c.filter);
        EXPECT_EQ(list, c.expected) << (c.filter ? c.filter : "null");
        // What the dialog reads: description and pattern pairs up to an empty description, all inside
        // the string (its own terminating NUL counts).
        size_t pos = 0;
        while (pos < list.size() && list[pos]) {
            pos += strlen(list.c_str() + pos) + 1;  // description
            ASSERT_LE(pos, list.size()) << c.expected;
            pos += strlen(list.c_str() + pos) + 1;  // pattern
            ASSERT_LE(pos, list.size()) << c.expected;
        }
    }
}
