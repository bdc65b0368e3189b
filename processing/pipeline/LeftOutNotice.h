// LeftOutNotice.h - the titles of what a save left out of the photograph's metadata as the single-image page's
// notice, the batch log line and the test utilities name them: the blocks by their titles (the language file's,
// MetadataTitles), the first few one by one, then how many more, so that a notice stays readable however many
// items had to go.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class CTbIniFile;

// The most titles a notice names one by one.
const size_t kLeftOutNamed = 10;

// The first kLeftOutNamed titles of leftOut joined by ", "; when there are more, a blank and moreText follow,
// its number conversion filled with how many were not named (moreText is a language-file text such as
// "and %d more", filled by the checked formatter; nothing follows for an empty one). "" for an empty list.
std::string LeftOutTitles(const std::vector<std::string>& leftOut, const char* moreText);

// The titles of the kinds of metadata a save names when it cannot carry them. "XMP" is the standard's own name in
// every language; the others come from the language file (section "Metadata"), built in English where it lacks
// them. Formats are filled by the checked formatter.
struct MetadataTitles
{
    std::string strXmp = "XMP";
    std::string strExif = "EXIF";
    std::string strIptc = "IPTC";
    std::string strProfile = "Colour profile";
    std::string strXmpFurther = "Second XMP packet";
    std::string strXmpExtension = "Extended XMP";
    std::string strComment = "Comment";
    std::string strCameraText = "Camera's picture information";
    std::string strWebSaveText = "Web-save comment and copyright";
    std::string strResources = "Photoshop resources";
    std::string strTrailer = "Data after the picture";
    std::string strSegment = "APP%d segment";  // %d: the segment's number (what it calls itself follows in quotes)
    std::string strCopy = "%s, another copy";  // %s: the block's title, for a copy that differs from it
    std::string strUnread = "Metadata that could not be read";  // a file whose metadata its reader could not read
    std::string strDirectory = "%s directory";  // %s: the title of an EXIF directory that could not be read
};

// The titles of the language file's section "Metadata"; a title it lacks stays built in.
void ReadMetadataTitles(const CTbIniFile& language, MetadataTitles& titles);
