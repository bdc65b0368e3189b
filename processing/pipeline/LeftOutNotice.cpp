// LeftOutNotice.cpp - the titles of what a save left out, named up to a few and counted beyond them, and the
// titles of the kinds of metadata from the language file.
#include "LeftOutNotice.h"
#include "ProgramData.h"
#include "TbUtil.h"

std::string LeftOutTitles(const std::vector<std::string>& leftOut, const char* moreText)
{
    std::string titles;
    const size_t named = leftOut.size() < kLeftOutNamed ? leftOut.size() : kLeftOutNamed;
    for (size_t i = 0; i < named; ++i) titles += (i ? ", " : "") + leftOut[i];
    if (named == leftOut.size()) return titles;
    const std::string more = FormatTypedText(moreText ? moreText : "", {(long long)(leftOut.size() - named)});
    return more.empty() ? titles : titles + " " + more;
}

void ReadMetadataTitles(const CTbIniFile& language, MetadataTitles& titles)
{
    ReadLanguageTexts(language, "Metadata",
                      {{titles.strExif, "Exif"},
                       {titles.strIptc, "Iptc"},
                       {titles.strProfile, "Profile"},
                       {titles.strXmpFurther, "XmpFurther"},
                       {titles.strXmpExtension, "XmpExtension"},
                       {titles.strComment, "Comment"},
                       {titles.strCameraText, "CameraText"},
                       {titles.strWebSaveText, "WebSaveText"},
                       {titles.strResources, "Resources"},
                       {titles.strTrailer, "Trailer"},
                       {titles.strSegment, "Segment"},
                       {titles.strCopy, "Copy"},
                       {titles.strUnread, "Unread"},
                       {titles.strDirectory, "Directory"}});
}
