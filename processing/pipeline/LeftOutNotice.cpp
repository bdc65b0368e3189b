// LeftOutNotice.cpp - the titles of what a save left out, named up to a few and counted beyond them, and the
// titles of the kinds of metadata from the language file.
#include "LeftOutNotice.h"
#include "TbIniFile.h"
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
    struct Title
    {
        std::string& text;
        const char* key;
    };
    for (const Title& t :
         {Title{titles.strExif, "Exif"}, Title{titles.strIptc, "Iptc"}, Title{titles.strProfile, "Profile"},
          Title{titles.strXmpFurther, "XmpFurther"}, Title{titles.strXmpExtension, "XmpExtension"},
          Title{titles.strComment, "Comment"}, Title{titles.strCameraText, "CameraText"},
          Title{titles.strResources, "Resources"}, Title{titles.strTrailer, "Trailer"},
          Title{titles.strSegment, "Segment"}, Title{titles.strCopy, "Copy"}}) {
        const std::string value = language.GetString("Metadata", t.key, "");
        if (!value.empty()) t.text = value;
    }
}
