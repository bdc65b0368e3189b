// ProgramDataTest.cpp - the program's data as the build ships it: the language file holds every text the
// program's windows read (with a tooltip part where one is read), the 23 macro names, the save and export
// filters in the order that picks the format, and format strings whose conversions match their arguments;
// the dialog templates have their sizes and styles.
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <string>
#include <vector>

#include "Resource.h"
#include "TbIniFile.h"
#include "TestApp.h"

namespace {

// Keys read whole, and keys read as "text, tooltip" (part 1 must be there too).
struct Section
{
    const char* name;
    std::vector<const char*> whole, withTooltip;
};

const Section kSections[] = {
    {"Language", {"Code"}, {}},
    {"ToolBar", {}, {"Batch", "Index", "Help", "About", "Support"}},
    {"DlgAbout", {"DlgTitle", "ProfessionalVersion", "Copyright", "Ok", "Homepage", "Support", "Adv"}, {}},
    {"DlgFilm",
     {"FilmImitation", "Watermark", "Signature", "Frame", "Entry", "Value", "Tag", "Type", "FileInfo", "Filename",
      "FileSize", "FileCreateTime", "FileModifyTime", "ImageSize", "Byte"},
     {"Rotate", "Clear", "Resize", "FlipHorizontal", "FlipVertical", "FullSize", "BestFit", "SameZoom", "FullScreen",
      "Open", "SaveAs", "ModifyEXIF", "Apply"}},
    {"DlgFilmSim",
     {"UseSim", "FujiRVP", "KodakTMax100", "EV"},
     {"FilmType", "Exposure", "Chroma", "Sharpen", "Portrait", "LightPriority", "ProofBlack"}},
    {"DlgFilmFrame",
     {"UseFrame", "BackgroundColor", "BackgroundFilename", "Browse", "BoderColor", "SelectTemplet", "Underlay",
      "Border", "WhiteOnBlack", "BlackOnWhite"},
     {"TopBack", "BottomBack", "LeftBack", "RightBack", "TopBorder", "BottomBorder", "LeftBorder", "RightBorder",
      "BackgroundImage", "InnerImage", "Opacity", "Equally"}},
    {"DlgHistogram", {"Calculating", "CreateFailed", "DlgTitle", "CopyH", "CopyHE"}, {}},
    {"DlgFilmMark",
     {"UseWaterMark", "UseSignature", "Text", "Image", "Location", "Offset", "Unit", "AlignLeft", "AlignCenter",
      "AlignRight", "AlignTop", "AlignMiddle", "AlignBottom", "SetFont", "ExifMacro", "ColorKey", "LoadImage", "Clear"},
     {"Opacity"}},
    {"DlgSize",
     {"DlgTitle", "DocumentSize", "Width", "Height", "Dimensions", "Resolution", "ConstrainProportion", "Resample",
      "Ok", "Cancel", "PixelRange", "PercentRange", "ResRange"},
     {}},
    {"DlgBatch",
     {"DlgTitle", "Add", "Remove", "RemoveAll", "OutputOption", "ImgFormat", "OutputFileType", "Option", "OutputFolder",
      "SelectFolder", "Prefix", "PrefixChar", "FilesList", "Path", "Type"},
     {"Process"}},
    {"DlgBatchProcess",
     {"DlgTitle",       "Start",          "Stop",          "ViewLog",     "SelectFolder",        "LogDone",
      "LogDoneNoExif",  "LogRefused",     "LogOpenFailed", "LogNoMemory", "LogSaveFailed",       "LogStopped",
      "LogKept",        "LogKeptSeveral", "LogNoFolder",   "LogSummary",  "LogWatermarkLeftOut", "LogSignatureLeftOut",
      "LogExifLeftOut", "LogEndsEarly"},
     {}},
    {"String",
     {"OpenFileTypeFilter", "SaveFileTypeFilter", "Pixel", "Inch", "CM", "MM", "Percent", "PixPerInch", "PixPerCm"},
     {}},
    {"ListEx",
     {"Copy", "CopyValue", "CopyAll", "SelectAll", "InvertSelect", "ExportExifAs", "ExportFileTypeFilter"},
     {}},
    {"Message",
     {"OpenFileFail",     "OpenNoMemory",        "SaveFileFail",      "ImageNoProcess",      "HistogramCalcing",
      "ExifSaveWarning",  "ExifDeleteWarning",   "SourceFileNoExist", "UnSupportExifFormat", "SaveExifFail",
      "RemoveExifFail",   "ResizeFail",          "SkipUnknowImage",   "CreateEventFail",     "CreateThreadFail",
      "BatchFolderEmpty", "BatchFolderRelative", "ExifLeftOut",       "OpenEndsEarly",       "ExifUnreadGoes"},
     {}},
    {"Message", {"ApplyNoMemory", "ApplyFailed", "WatermarkLeftOut", "SignatureLeftOut"}, {}},  // after an Apply
    {"Message", {"ExifLeftOutMore"}, {}},  // after the first titles of what a save left out
    {"DlgBatchProcess", {"LogExifLeftOutMore"}, {}},
    {"Metadata",
     {"Exif", "Iptc", "Profile", "XmpFurther", "XmpExtension", "Comment", "CameraText", "WebSaveText", "Resources",
      "Trailer", "Segment", "Copy", "Unread", "Directory"},
     {}},
    {"Macro", {"SystemMacro", "ImageMacro", "PhotographyMacro"}, {}},
};

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The conversions of a printf format, in order ("d", "g"...).
std::vector<std::string> Conversions(const std::string& format)
{
    std::vector<std::string> found;
    const std::regex conversion("%[-+ #0]*[0-9]*(\\.[0-9]+)?(l|ll|h)?([a-zA-Z%])");
    for (std::sregex_iterator it(format.begin(), format.end(), conversion), end; it != end; ++it)
        if ((*it)[3] != "%") found.push_back((*it)[3]);
    return found;
}

}  // namespace

TEST(ProgramData, LanguageFileHoldsEveryTextTheWindowsRead)
{
    const CTbIniFile& ini = TestApp().m_ini;
    for (const Section& s : kSections) {
        for (const char* key : s.whole) EXPECT_NE(ini.GetString(s.name, key), "") << s.name << "/" << key;
        for (const char* key : s.withTooltip) {
            EXPECT_NE(ini.GetString(s.name, key, "", 0), "") << s.name << "/" << key;
            EXPECT_NE(ini.GetString(s.name, key, "", 1), "") << s.name << "/" << key << " (tooltip)";
        }
    }
}

TEST(ProgramData, MacroNamesAreTwentyThreeUsableNames)
{
    const CTbIniFile& ini = TestApp().m_ini;
    std::vector<std::string> names;
    for (const char* key : {"SystemMacro", "ImageMacro", "PhotographyMacro"}) {
        std::vector<std::string> list;
        ini.GetStringList(list, "Macro", key);
        names.insert(names.end(), list.begin(), list.end());
    }
    ASSERT_EQ(names.size(), 23u);
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_of("<>/, "), std::string::npos) << name;  // a tag is "<" + name + "/>"
    }
}

TEST(ProgramData, FileFiltersAndFormatStrings)
{
    const CTbIniFile& ini = TestApp().m_ini;
    // Saving picks the format by the filter's entry: 1 JPEG, 2 TIFF, 3 PNG, 4 BMP.
    const std::vector<std::string> save = Split(ini.GetString("String", "SaveFileTypeFilter"), '|');
    ASSERT_EQ(save.size(), 9u);  // four pairs and the closing "|"
    EXPECT_EQ(save[8], "");
    const char* const patterns[] = {"*.jpg", "*.tif", "*.png", "*.bmp"};
    for (int i = 0; i < 4; i++) EXPECT_EQ(save[2 * i + 1].rfind(patterns[i], 0), 0u) << save[2 * i + 1];
    const std::vector<std::string> open = Split(ini.GetString("String", "OpenFileTypeFilter"), '|');
    EXPECT_EQ(open.size() % 2, 1u);
    EXPECT_EQ(open.back(), "");
    // The EXIF export picks its form by the entry: XML in UTF-8, in UTF-16, in the code page, then text.
    const std::vector<std::string> exported = Split(ini.GetString("ListEx", "ExportFileTypeFilter"), '|');
    ASSERT_EQ(exported.size(), 9u);
    EXPECT_NE(exported[1].find(".exif"), std::string::npos);
    EXPECT_NE(exported[7].find(".txt"), std::string::npos);
    // Messages followed by a file's path are texts, never formats.
    for (const char* key : {"SaveExifFail", "RemoveExifFail"})
        EXPECT_EQ(ini.GetString("Message", key).find('%'), std::string::npos) << key;

    // The image size dialog fills these with (int, int), (double, double) and (double, int).
    struct Format
    {
        const char* key;
        std::vector<std::string> conversions;
    };
    const std::vector<std::string> ints = {"d", "d"}, doubles = {"g", "g"}, mixed = {"g", "d"};
    for (const Format& f : {Format{"PixelRange", ints}, Format{"PercentRange", doubles}, Format{"ResRange", mixed}})
        EXPECT_EQ(Conversions(ini.GetString("DlgSize", f.key)), f.conversions) << f.key;
    for (const char* key : {"SkipUnknowImage", "ExifLeftOut", "OpenEndsEarly"})  // followed by outside text
        EXPECT_EQ(ini.GetString("Message", key).find('%'), std::string::npos) << key;
    // The batch log's lines: the source, the output, the reason; the summary's four counts.
    const std::vector<std::string> one = {"s"}, two = {"s", "s"}, three = {"s", "s", "s"};
    for (const Format& f :
         {Format{"LogDone", two}, Format{"LogDoneNoExif", three}, Format{"LogRefused", two},
          Format{"LogOpenFailed", one}, Format{"LogNoMemory", one}, Format{"LogSaveFailed", two},
          Format{"LogStopped", one}, Format{"LogKept", one}, Format{"LogKeptSeveral", one}, Format{"LogNoFolder", one},
          Format{"LogExifLeftOut", one}, Format{"LogSummary", {"d", "d", "d", "d"}}})
        EXPECT_EQ(Conversions(ini.GetString("DlgBatchProcess", f.key)), f.conversions) << f.key;
    // How many more were left out than the notice and the log line name.
    EXPECT_EQ(Conversions(ini.GetString("Message", "ExifLeftOutMore")), std::vector<std::string>{"d"});
    EXPECT_EQ(Conversions(ini.GetString("DlgBatchProcess", "LogExifLeftOutMore")), std::vector<std::string>{"d"});
    // The titles of metadata left out: a segment's number, a block's title.
    EXPECT_EQ(Conversions(ini.GetString("Metadata", "Segment")), std::vector<std::string>{"d"});
    EXPECT_EQ(Conversions(ini.GetString("Metadata", "Copy")), std::vector<std::string>{"s"});
    EXPECT_EQ(Conversions(ini.GetString("Metadata", "Directory")), std::vector<std::string>{"s"});
    // The batch's output formats, in the order of the dialog's list: JPEG, TIFF, PNG, BMP.
    std::vector<std::string> outputs;
    ini.GetStringList(outputs, "DlgBatch", "OutputFileType");
    EXPECT_EQ(outputs.size(), 4u);
}

TEST(ProgramData, DialogTemplatesHaveTheirSizesAndStyles)
{
    struct Template
    {
        int id;
        short cx, cy;
        DWORD style, exStyle;
    };
    const Template templates[] = {
        {IDD_PELLUCINE_DIALOG, 379, 224,
         WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         WS_EX_APPWINDOW | WS_EX_CONTROLPARENT},
        {IDD_FILM, 480, 300, WS_CHILD | DS_CONTROL, 0},  // its layout replaces every position
        {IDD_ABOUT, 222, 201, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0},
        {IDD_FILM_MARK, 303, 130, WS_CHILD | DS_CONTROL, 0},
        {IDD_FILM_SIM, 312, 77, WS_CHILD | DS_CONTROL, 0},
        {IDD_FILM_FRAME, 303, 79, WS_CHILD | DS_CONTROL, 0},
        // Its check boxes keep below them the margin its first group box keeps above it.
        {IDD_SIZE, 234, 144, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0},
        {IDD_COMPARE, 300, 252, WS_POPUP | DS_SETFONT, 0},
        {IDD_BATCH, 446, 269, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, 0},
        {IDD_BATCH_PROCESS, 255, 199, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0},
    };
    for (const Template& t : templates) {
        HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(t.id), (LPCSTR)RT_DIALOG);
        ASSERT_NE(found, nullptr) << t.id;
        // DLGTEMPLATEEX: version, signature 0xFFFF, help id, extended style, style, item count, x, y, cx, cy.
        const BYTE* bytes = (const BYTE*)LockResource(LoadResource(nullptr, found));
        ASSERT_EQ(*(const WORD*)(bytes + 2), 0xFFFF) << t.id;
        const DWORD exStyle = *(const DWORD*)(bytes + 8), style = *(const DWORD*)(bytes + 12);
        const short cx = *(const short*)(bytes + 22), cy = *(const short*)(bytes + 24);
        EXPECT_EQ(style & t.style, t.style) << t.id;
        EXPECT_EQ(exStyle & t.exStyle, t.exStyle) << t.id;
        EXPECT_EQ(cx, t.cx) << t.id;
        EXPECT_EQ(cy, t.cy) << t.id;
    }
}
