// StringTest.cpp - CString's operations (tables of cases), CRect's arithmetic, CTime formatting and
// CFile/CFileStatus on real files.
#include <gtest/gtest.h>
#include "afxwin.h"
#include <string.h>
#include <string>

namespace {

struct StringCase
{
    const char* name;
    const char* input;
    // Each row's operation is a capture-less lambda stored as a plain function pointer. It takes
    // the CString by value, so every case works on its own copy built from input.
    CString (*op)(CString);
    const char* expected;
};

// Each row becomes one instance of GiveTheExpectedText. Its name is used as the instance's test
// name, so names must be unique and may hold only letters, digits and underscores.
const StringCase kStringCases[] = {
    {"Trim", "  \t a b \r\n", [](CString s) { return s.Trim(); }, "a b"},
    {"TrimLeft", "  a  ", [](CString s) { return s.TrimLeft(); }, "a  "},
    {"TrimRight", "  a  ", [](CString s) { return s.TrimRight(); }, "  a"},
    {"TrimRightChar", "1.500", [](CString s) { return s.TrimRight('0'); }, "1.5"},
    {"TrimSet", "xyaxy", [](CString s) { return s.Trim("xy"); }, "a"},
    {"TrimAllSpace", "   ", [](CString s) { return s.Trim(); }, ""},
    {"MakeUpper", "Abc.jpg", [](CString s) { return s.MakeUpper(); }, "ABC.JPG"},
    {"MakeLower", "ABC.Tif", [](CString s) { return s.MakeLower(); }, "abc.tif"},
    {"MakeReverse", "abc", [](CString s) { return s.MakeReverse(); }, "cba"},
    {"Mid", "photograph", [](CString s) { return s.Mid(5); }, "graph"},
    {"MidCount", "photograph", [](CString s) { return s.Mid(2, 3); }, "oto"},
    {"MidPastEnd", "abc", [](CString s) { return s.Mid(5, 2); }, ""},
    {"MidNegative", "abc", [](CString s) { return s.Mid(-3, 2); }, "ab"},
    {"Left", "abc", [](CString s) { return s.Left(2); }, "ab"},
    {"LeftTooMany", "abc", [](CString s) { return s.Left(10); }, "abc"},
    {"Right", "abc", [](CString s) { return s.Right(2); }, "bc"},
    {"RightNegative", "abc", [](CString s) { return s.Right(-1); }, ""},
    {"ReplaceText", "a-b-c",
     [](CString s) {
         // Replace, Remove, Insert and Delete are called for their effect on s, and the lambda
         // returns s afterwards; here each "-" becomes "--", so "a-b-c" gives "a--b--c".
         s.Replace("-", "--");
         return s;
     },
     "a--b--c"},
    {"ReplaceWithEmpty", "%NAME%.jpg",
     [](CString s) {
         s.Replace("%NAME%", "");
         return s;
     },
     ".jpg"},
    {"ReplaceChar", "a\\b\\c",
     [](CString s) {
         s.Replace('\\', '/');
         return s;
     },
     "a/b/c"},
    {"Remove", "a,b,,c",
     [](CString s) {
         s.Remove(',');
         return s;
     },
     "abc"},
    {"Insert", "ac",
     [](CString s) {
         s.Insert(1, "b");
         return s;
     },
     "abc"},
    {"InsertPastEnd", "ab",
     [](CString s) {
         // An index past the end of "ab" is expected to act as the end, appending 'c'.
         s.Insert(9, 'c');
         return s;
     },
     "abc"},
    {"Delete", "abcdef",
     [](CString s) {
         // Three characters from index 1 ("bcd") go, leaving "aef".
         s.Delete(1, 3);
         return s;
     },
     "aef"},
    {"DeleteTooMany", "abc",
     [](CString s) {
         // A count running past the end removes everything from index 1 on, leaving "a".
         s.Delete(1, 10);
         return s;
     },
     "a"},
    {"AppendSelf", "ab",
     [](CString s) {
         // The source is the string being appended to, so its text must be read before the buffer
         // grows.
         s += s;
         return s;
     },
     "abab"},
    {"AssignOwnTail", "abcd",
     [](CString s) {
         // The pointer is into s's own buffer ("cd" at offset 2), so assignment must copy it
         // before replacing the contents.
         s = (LPCSTR)s + 2;
         return s;
     },
     "cd"},
};

// The fixture only carries the parameter type for TEST_P.
class StringOps : public ::testing::TestWithParam<StringCase>
{};

TEST_P(StringOps, GiveTheExpectedText)
{
    const StringCase& c = GetParam();
    CString result = c.op(CString(c.input));
    EXPECT_STREQ((LPCSTR)result, c.expected);
    // The length is checked as well as the text, so a stored length that disagrees with the
    // terminator fails even when the bytes compare equal.
    EXPECT_EQ(result.GetLength(), (int)strlen(c.expected));
}

// The name generator makes instance names such as CString/StringOps.GiveTheExpectedText/Trim.
INSTANTIATE_TEST_SUITE_P(CString, StringOps, ::testing::ValuesIn(kStringCases),
                         [](const ::testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

TEST(CString, FindAndReverseFindReportPositionsOrMinusOne)
{
    CString s("C:\\photos\\holiday.jpg");
    // In "C:\photos\holiday.jpg" the backslashes sit at 2 and 9 and the dot at 17; starting at 3
    // skips the first backslash.
    EXPECT_EQ(s.Find('\\'), 2);
    EXPECT_EQ(s.Find('\\', 3), 9);
    EXPECT_EQ(s.Find("photos"), 3);
    // "photos" occurs only at 3, so a search from 4 finds nothing.
    EXPECT_EQ(s.Find("photos", 4), -1);
    EXPECT_EQ(s.Find('z'), -1);
    // A start past the length gives -1 rather than reading beyond the text.
    EXPECT_EQ(s.Find("jpg", 100), -1);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.ReverseFind('\\'), 9);
    EXPECT_EQ(s.ReverseFind('.'), 17);
    // FindOneOf reports the earliest character from the set: ':' at 1 comes before '.' at 17.
    EXPECT_EQ(s.FindOneOf(".:"), 1);
    EXPECT_EQ(CString().Find('a'), -1);
}

TEST(CString, FormatHandlesLongOutputAndNumbers)
{
    CString s;
    s.Format("%lu items in %s", 42ul, "folder");
    EXPECT_STREQ(s, "42 items in folder");
    // 5000 characters plus the two brackets gives 5002, so the closing bracket is at index 5001.
    std::string longText(5000, 'x');
    s.Format("[%s]", longText.c_str());
    EXPECT_EQ(s.GetLength(), 5002);
    EXPECT_EQ(s[0], '[');
    EXPECT_EQ(s[5001], ']');
    s.AppendFormat("%d", -7);
    EXPECT_EQ(s.Right(2), "-7");
}

TEST(CString, ComparisonsAndConcatenation)
{
    CString a("apple"), b("Banana");
    EXPECT_TRUE(a == "apple");
    EXPECT_TRUE("apple" == a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(b < a);  // byte order: 'B' < 'a'
    EXPECT_EQ(a.CompareNoCase("APPLE"), 0);
    // Case is ignored, so 'a' against 'b' decides and the result is negative.
    EXPECT_LT(a.CompareNoCase("banana"), 0);
    EXPECT_EQ(a + "-" + b, "apple-Banana");
    EXPECT_EQ('[' + a + ']', "[apple]");
    CString empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_STREQ((LPCSTR)empty, "");
}

TEST(CString, BufferRoundTripAndTokenize)
{
    CString s;
    // GetBuffer(10) leaves room for at least 10 characters; ReleaseBuffer with no length takes it
    // from the terminator strcpy wrote, giving 5.
    char* buf = s.GetBuffer(10);
    strcpy(buf, "hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(s.GetLength(), 5);
    // The length is cut to 2 here, and the following ReleaseBuffer's terminator scan is expected
    // to agree, leaving "he".
    s.GetBufferSetLength(2);
    s.ReleaseBuffer();
    EXPECT_EQ(s, "he");

    CString list("a, b,,c");
    // Tokenize moves pos past each token and sets it to -1 when none remain. The loop tests pos
    // after every call, so the call that ends the list adds nothing. Runs of delimiters such as
    // ",," produce no empty token.
    int pos = 0;
    std::string joined;
    for (CString tok = list.Tokenize(", ", pos); pos != -1; tok = list.Tokenize(", ", pos))
        joined += (LPCSTR)tok + std::string("|");
    EXPECT_EQ(joined, "a|b|c|");
}

TEST(CString, MoveLeavesTheSourceEmptyAndWideTextConverts)
{
    CString a("text");
    CString b(std::move(a));
    EXPECT_EQ(b, "text");
    EXPECT_TRUE(a.IsEmpty());
    CString w(L"wide");
    EXPECT_EQ(w, "wide");
}

TEST(CRect, ArithmeticMatchesTheWin32Rules)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));  // right and bottom edges are outside
    CRect d(r);
    // (5, 10) moves left and right in by 5 and top and bottom in by 10: (10,20,110,70) becomes
    // (15,30,105,60).
    d.DeflateRect(5, 10);
    EXPECT_EQ(d, CRect(15, 30, 105, 60));
    // The four amounts widen left, top, right and bottom separately: 15-1, 30-2, 105+3, 60+4.
    d.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(d, CRect(14, 28, 108, 64));
    d.OffsetRect(-14, -28);
    EXPECT_EQ(d.TopLeft(), CPoint(0, 0));
    CRect n(50, 60, 10, 20);
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(10, 20, 50, 60));
    CRect i;
    // (10,20,110,70) and (100,60,200,200) overlap only in (100,60,110,70).
    EXPECT_TRUE(i.IntersectRect(&r, CRect(100, 60, 200, 200)));
    EXPECT_EQ(i, CRect(100, 60, 110, 70));
    // With no overlap the call returns FALSE and is expected to leave i empty.
    EXPECT_FALSE(i.IntersectRect(&r, CRect(200, 200, 300, 300)));
    EXPECT_TRUE(i.IsRectEmpty());
    CRect u;
    u.UnionRect(&r, CRect(0, 0, 5, 5));
    EXPECT_EQ(u, CRect(0, 0, 110, 70));
    // ((10+110)/2, (20+70)/2) = (60, 45).
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
}

TEST(CTime, PartsAndFormatAreLocalTime)
{
    // 2024 is a leap year, so adding one day at 225 reaches 1 March.
    CTime t(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.Format("%Y-%m-%d %H:%M:%S"), "2024-02-29 13:05:09");
    EXPECT_EQ((t + CTimeSpan(1, 0, 0, 0)).GetDay(), 1);
    EXPECT_GT(CTime::GetCurrentTime().GetYear(), 2000);
}

TEST(CFile, GetStatusOfMissingAndWrittenFiles)
{
    char dir[MAX_PATH], path[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    // A unique value of 0 makes GetTempFileNameA create the empty file and return its name.
    GetTempFileNameA(dir, "afx", 0, path);

    {
        // The inner scope closes the file before GetStatus reads its size.
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.Write("0123456789", 10);
    }
    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(path, st));
    EXPECT_EQ(st.m_size, 10u);
    EXPECT_NE(st.m_mtime.GetTime(), 0);
    EXPECT_NE(strlen(st.m_szFullName), 0u);

    CFile f;
    ASSERT_TRUE(f.Open(path, CFile::modeRead));
    char buf[16] = {};
    // Sixteen bytes are asked for but only the ten written come back.
    EXPECT_EQ(f.Read(buf, sizeof buf), 10u);
    EXPECT_EQ(f.GetLength(), 10u);
    f.Close();

    CFile::Remove(path);
    CFileStatus gone;
    // After a failed lookup the status is expected to be zeroed, not left as the constructor made
    // it.
    EXPECT_FALSE(CFile::GetStatus(path, gone));
    EXPECT_EQ(gone.m_size, 0u);
    EXPECT_EQ(gone.m_szFullName[0], 0);

    CFileException e;
    EXPECT_FALSE(f.Open(path, CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    bool thrown = false;
    try {
        CFile missing(path, CFile::modeRead);
    } catch (CFileException* ex) {
        thrown = ex->m_cause == CFileException::fileNotFound;
        // The exception arrives as a heap pointer and is freed through Delete.
        ex->Delete();
    }
    EXPECT_TRUE(thrown);
}

// A short relative name whose full path does not fit a MAX_PATH field: the status is refused whole (never a
// status without its name), and an opened file keeps the name it was given.
TEST(CFile, AFullPathTooLongForTheFieldIsNeverLeftEmpty)
{
    char start[MAX_PATH], base[MAX_PATH];
    ASSERT_TRUE(GetCurrentDirectoryA(MAX_PATH, start));
    GetTempPathA(MAX_PATH, base);
    ASSERT_TRUE(SetCurrentDirectoryA(base));
    const char* kLevel = "afx_deep_directory_level_with_a_long_name_0123456789";
    const char* kName = "file_with_a_name_of_forty_characters.bin";
    int depth = 0;
    char cwd[MAX_PATH];
    // Levels are added while one more directory name, its separator and terminator still stay
    // below MAX_PATH - 4.
    while (GetCurrentDirectoryA(MAX_PATH, cwd) && strlen(cwd) + strlen(kLevel) + 2 < MAX_PATH - 4) {
        CreateDirectoryA(kLevel, nullptr);
        ASSERT_TRUE(SetCurrentDirectoryA(kLevel));
        depth++;
    }
    // With the file's name appended, the full path must exceed MAX_PATH for the test to mean
    // anything.
    ASSERT_GT(strlen(cwd) + 1 + strlen(kName), (size_t)MAX_PATH);
    {
        CFile f(kName, CFile::modeCreate | CFile::modeWrite);
        f.Write("abc", 3);
        EXPECT_EQ(f.GetFilePath(), CString(kName));
    }
    CFileStatus st;
    // The 77 is preset so the check at 297 shows that the failed call cleared the field.
    st.m_size = 77;
    EXPECT_FALSE(CFile::GetStatus(kName, st));
    EXPECT_EQ(st.m_size, 0u);
    EXPECT_EQ(st.m_szFullName[0], 0);

    DeleteFileA(kName);
    // The directories are removed from the innermost outward, since each must be empty before it
    // can go.
    for (; depth > 0; depth--) {
        SetCurrentDirectoryA("..");
        RemoveDirectoryA(kLevel);
    }
    SetCurrentDirectoryA(start);
}

}  // namespace
