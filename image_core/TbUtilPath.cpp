// TbUtilPath.cpp - splitting paths into folder, file, title and extension, and fitting rectangles.
#include "TbUtil.h"
#include <cstring>

void SplitPath(std::string& folder, std::string& file, const char* path, char separator)
{
    folder.clear();
    file.clear();
    if (!path)
        return;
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
    if (!path)
        return;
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

// A 32-bit product scaled by an integer divisor, truncated toward zero (64-bit so it cannot overflow).
LONG Scale(LONG a, LONG b, LONG divisor)
{
    return (LONG)((double)((long long)a * b) / divisor);
}

LONG Centre(LONG extent, LONG placed)
{
    return (extent - placed) / 2;
}

} // namespace

RECT FitRect(const RECT& container, const RECT& content, int mode)
{
    const LONG W = container.right - container.left, H = container.bottom - container.top;
    const LONG L = container.left, T = container.top;
    const LONG cw = content.right - content.left, ch = content.bottom - content.top;
    if (cw <= 0 || ch <= 0)  // no aspect ratio to keep
        return container;
    RECT r = container;
    LONG w, h;
    switch (mode) {
    case 0:  // fit inside
        w = W;
        h = Scale(W, ch, cw);
        if (h > H) {
            h = H;
            w = Scale(H, cw, ch);
        }
        r.left = L + Centre(W, w);
        r.top = T + Centre(H, h);
        r.right = r.left + w;
        r.bottom = r.top + h;
        break;
    case 1:  // full container width
        h = Scale(W, ch, cw);
        r.left = L;
        r.top = T + Centre(H, h);
        r.right = L + W;
        r.bottom = r.top + h;
        break;
    case 2:  // full container height
        w = Scale(H, cw, ch);
        r.left = L + Centre(W, w);
        r.top = T;
        r.right = r.left + w;
        r.bottom = T + H;
        break;
    case 3:  // cover the container
        h = Scale(W, ch, cw);
        if (h >= H) {
            r.left = L;
            r.top = T + Centre(H, h);
            r.right = L + W;
            r.bottom = r.top + h;
        } else {
            w = Scale(H, cw, ch);
            r.left = L + Centre(W, w);
            r.top = T;
            r.right = r.left + w;
            r.bottom = T + H;
        }
        break;
    }
    return r;
}
