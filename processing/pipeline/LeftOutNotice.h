// LeftOutNotice.h - the titles of what a save left out of the photograph's metadata as the single-image page's
// notice, the batch log line and the test utilities name them: the first few one by one, then how many more,
// so that a notice stays readable however many items had to go.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The most titles a notice names one by one.
const size_t kLeftOutNamed = 10;

// The first kLeftOutNamed titles of leftOut joined by ", "; when there are more, a blank and moreText follow,
// its number conversion filled with how many were not named (moreText is a language-file text such as
// "and %d more", filled by the checked formatter; nothing follows for an empty one). "" for an empty list.
std::string LeftOutTitles(const std::vector<std::string>& leftOut, const char* moreText);
