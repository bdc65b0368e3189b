// TbUtilEscape.cpp - C escapes replaced in place: the INI table unescapes every value it hands out.
#include "TbUtil.h"
#include <cstring>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Any number of zeros is skipped, then at most two hex digits are read. So "0041" gives 0x41 and
// consumes 4, "123" gives 0x12 and leaves "3", and "00" gives 0 and consumes 2. The result is 0
// only when the text starts with neither a zero nor a hex digit.
size_t _ParseHexEscape(BYTE& out, const char* text, size_t available)
{
    out = 0;
    if (!text) return 0;
    size_t i = 0;
    while (i < available && text[i] == '0')  // leading zeros do not count
        i++;
    unsigned value = 0;
    for (int taken = 0; taken < 2 && i < available && HexValue(text[i]) >= 0; taken++, i++)
        value = value * 16 + (unsigned)HexValue(text[i]);
    out = (BYTE)value;
    return i;
}

// Zeros are skipped, then up to three octal digits are read while the value still fits a byte.
// "377" gives 255, because 31 * 8 = 248 still fits. "777" stops at 63, because 63 * 8 = 504 does
// not, and the last '7' stays in the text.
size_t _ParseOctalEscape(BYTE& out, const char* text, size_t available)
{
    out = 0;
    if (!text) return 0;
    size_t i = 0;
    while (i < available && text[i] == '0') i++;
    unsigned value = 0;
    for (int taken = 0; taken < 3 && i < available && text[i] >= '0' && text[i] <= '7'; taken++, i++) {
        if (value * 8 > 255)  // the digit would overflow a byte: it stays in the text
            break;
        value = value * 8 + (unsigned)(text[i] - '0');
    }
    out = (BYTE)value;
    return i;
}

size_t UnescapeBuffer(char* buffer, size_t length)
{
    if (!buffer || length == 0) return 0;
    size_t r = 0, w = 0;  // w never passes r: the buffer is read and written in one pass
    while (r < length) {
        // A backslash as the last byte has no partner, so it is copied unchanged.
        if (buffer[r] != '\\' || r + 1 >= length) {
            buffer[w++] = buffer[r++];
            continue;
        }
        const char next = buffer[r + 1];
        BYTE value;
        switch (next) {
        case '"':
        case '\'':
        case '?':
        case '\\':
            buffer[w++] = next;
            r += 2;
            break;
        case 'a':
            buffer[w++] = 7;
            r += 2;
            break;
        case 'b':
            buffer[w++] = 8;
            r += 2;
            break;
        case 'f':
            buffer[w++] = 12;
            r += 2;
            break;
        case 'n':
            buffer[w++] = 10;
            r += 2;
            break;
        case 'r':
            buffer[w++] = 13;
            r += 2;
            break;
        case 't':
            buffer[w++] = 9;
            r += 2;
            break;
        case 'v':
            buffer[w++] = 11;
            r += 2;
            break;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
            // The octal parser starts at the first digit itself, so at least one character is
            // consumed. "\0" writes a NUL byte into the result.
            r += 1 + _ParseOctalEscape(value, buffer + r + 1, length - r - 1);
            buffer[w++] = (char)value;
            break;
        case 'x': {
            // Hex digits start after the 'x', two characters past the backslash.
            const size_t used = _ParseHexEscape(value, buffer + r + 2, length - r - 2);
            if (used == 0) {  // no digit: "\x" stays as it is
                buffer[w++] = '\\';
                buffer[w++] = 'x';
            } else {
                buffer[w++] = (char)value;
            }
            r += 2 + used;
            break;
        }
        default:  // not an escape: both characters stay
            buffer[w++] = '\\';
            buffer[w++] = next;
            r += 2;
            break;
        }
    }
    // The bytes freed at the end are zeroed, so the buffer still reads as text ending at w.
    memset(buffer + w, 0, length - w);
    return w;
}

// resize drops the zeroed tail; the string keeps any NUL bytes produced by octal or hex escapes.
size_t UnescapeString(std::string& text)
{
    if (text.empty()) return 0;
    const size_t n = UnescapeBuffer(&text[0], text.size());
    text.resize(n);
    return n;
}
