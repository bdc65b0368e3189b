// LeftOutNotice.cpp - the titles of what a save left out, named up to a few and counted beyond them.
#include "LeftOutNotice.h"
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
