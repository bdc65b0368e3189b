// TbUtilTrim.cpp - trimming and replacing in multibyte text, stepping over whole characters so that the
// trail byte of a double-byte character is never taken for a separator.
#include "TbUtil.h"
#include <cstring>

namespace {

size_t CharLength(const std::string& text, size_t i)
{
    return TbIsLeadByte((BYTE)text[i]) && i + 1 < text.size() ? 2 : 1;
}

// Whether the character at text[i] (of length n) is one of the set's characters.
bool InSet(const char* set, const std::string& text, size_t i, size_t n)
{
    for (const char* p = set; *p;) {
        const size_t m = TbIsLeadByte((BYTE)p[0]) && p[1] ? 2 : 1;
        if (m == n && memcmp(p, text.data() + i, n) == 0) return true;
        p += m;
    }
    return false;
}

bool IsSpace(const std::string& text, size_t i, size_t n)
{
    if (n != 1) return false;
    const char c = text[i];
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <class Test> void Trim(std::string& text, int side, Test isMember)
{
    size_t lead = 0, i = 0;
    if (side <= 0) {
        while (i < text.size()) {
            const size_t n = CharLength(text, i);
            if (!isMember(text, i, n)) break;
            i += n;
        }
        lead = i;
        if (side < 0) {
            text.erase(0, lead);
            return;
        }
    }
    i = lead;
    size_t trail = std::string::npos;  // start of the run of members that reaches the end
    while (i < text.size()) {
        const size_t n = CharLength(text, i);
        if (isMember(text, i, n)) {
            if (trail == std::string::npos) trail = i;
        } else {
            trail = std::string::npos;
        }
        i += n;
    }
    if (trail != std::string::npos) text.erase(trail);
    if (side == 0) text.erase(0, lead < text.size() ? lead : text.size());
}

}  // namespace

void TrimChars(std::string& text, const char* set, int side)
{
    if (!set || !*set) return;
    Trim(text, side, [set](const std::string& t, size_t i, size_t n) { return InSet(set, t, i, n); });
}

void TrimSpace(std::string& text, int side)
{
    Trim(text, side, IsSpace);
}

int ReplaceAll(std::string& text, const char* find, const char* replacement)
{
    if (!find || !replacement || !*find || text.empty()) return 0;
    const size_t findLength = strlen(find);
    std::string result;
    int count = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, findLength, find) == 0) {
            result += replacement;
            i += findLength;
            count++;
        } else {
            const size_t n = CharLength(text, i);  // matches start only on character boundaries
            result.append(text, i, n);
            i += n;
        }
    }
    if (count) text.swap(result);
    return count;
}

int ReplaceChar(std::string& text, char from, char to)
{
    if (from == to) return 0;
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharLength(text, i);
        if (n == 1 && text[i] == from) {
            text[i] = to;
            count++;
        }
        i += n;
    }
    return count;
}
