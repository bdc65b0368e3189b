// TbUtilPath.cpp - splitting paths into folder, file, title and extension, recognising web addresses, and
// fitting rectangles.
#include "TbUtil.h"
#include <cctype>
#include <cstring>

void SplitPath(std::string& folder, std::string& file, const char* path, char separator)
{
    folder.clear();
    file.clear();
    if (!path) return;
    const char* last = strrchr(path, separator);  // bytes, not characters
    if (last) {
        folder.assign(path, last + 1);
        file.assign(last + 1);
        return;
    }
    const size_t n = strlen(path);
    if (n > 0 && path[n - 1] == ':') {  // a drive alone is a folder
        folder.assign(path);
        folder += separator;
    } else {
        file.assign(path);
    }
}

void SplitFileExt(std::string& title, std::string& extension, const char* path, char separator)
{
    title.clear();
    extension.clear();
    if (!path) return;
    std::string folder, file;
    SplitPath(folder, file, path, separator);
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos) {
        title = file;
    } else {
        title = file.substr(0, dot);
        extension = file.substr(dot + 1);
    }
}

namespace {

// Sizes and positions are worked out in 64 bits, so that no product or sum of 32-bit values overflows, and
// only the finished edges are held to the LONG range.
typedef long long Extent;

// A product scaled by an integer divisor, truncated toward zero. The product is exact in a double for every
// size a screen or a picture has; sizes far beyond any LONG are held at 2^40 (the edges are clamped anyway).
Extent Scale(Extent a, Extent b, Extent divisor)
{
    const double limit = 1099511627776.0;
    const double v = (double)a * (double)b / (double)divisor;
    return (Extent)(v > limit ? limit : (v < -limit ? -limit : v));
}

Extent Centre(Extent extent, Extent placed)
{
    return (extent - placed) / 2;
}

LONG ToLong(Extent v)
{
    const Extent lo = -0x7FFFFFFFLL - 1, hi = 0x7FFFFFFFLL;  // LONG is 32 bits on every target
    return (LONG)(v < lo ? lo : (v > hi ? hi : v));
}

RECT MakeRect(Extent left, Extent top, Extent right, Extent bottom)
{
    return RECT{ToLong(left), ToLong(top), ToLong(right), ToLong(bottom)};
}

}  // namespace

BOOL IsWebAddress(const char* address)
{
    if (!address) return FALSE;
    for (const char* scheme : {"http://", "https://"}) {
        size_t i = 0;
        while (scheme[i] && tolower((unsigned char)address[i]) == scheme[i]) ++i;
        if (!scheme[i] && address[i] != '\0') return TRUE;
    }
    return FALSE;
}

RECT FitRect(const RECT& container, const RECT& content, int mode)
{
    const Extent W = (Extent)container.right - container.left, H = (Extent)container.bottom - container.top;
    const Extent L = container.left, T = container.top;
    const Extent cw = (Extent)content.right - content.left, ch = (Extent)content.bottom - content.top;
    if (cw <= 0 || ch <= 0)  // no aspect ratio to keep
        return container;
    Extent w, h, left;
    switch (mode) {
    case 0:  // fit inside
        w = W;
        h = Scale(W, ch, cw);
        if (h > H) {
            h = H;
            w = Scale(H, cw, ch);
        }
        left = L + Centre(W, w);
        return MakeRect(left, T + Centre(H, h), left + w, T + Centre(H, h) + h);
    case 1:  // full container width
        h = Scale(W, ch, cw);
        return MakeRect(L, T + Centre(H, h), L + W, T + Centre(H, h) + h);
    case 2:  // full container height
        w = Scale(H, cw, ch);
        left = L + Centre(W, w);
        return MakeRect(left, T, left + w, T + H);
    case 3:  // cover the container
        h = Scale(W, ch, cw);
        if (h >= H) return MakeRect(L, T + Centre(H, h), L + W, T + Centre(H, h) + h);
        w = Scale(H, cw, ch);
        left = L + Centre(W, w);
        return MakeRect(left, T, left + w, T + H);
    }
    return container;
}
