// UHexText.cpp - the hex editor's texts: rows, addresses, clipboard text and the "BinaryData" count.
#include "UHexText.h"

#include <algorithm>

namespace Tembra {

namespace {

// Indexed by a nibble value from 0 to 15, so it holds the upper-case digits only.
const char kDigits[] = "0123456789ABCDEF";

void AppendPair(std::string& out, BYTE b)
{
    // The high nibble comes first: the byte 0x4F gives "4" and then "F".
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
}

}  // namespace

std::string HexBytesText(const BYTE* bytes, size_t count)
{
    std::string out;
    if (!bytes || count == 0) return out;
    // Each byte takes two digits plus one separator, and the last separator is never written, so
    // count * 3 is enough.
    out.reserve(count * 3);
    for (size_t i = 0; i < count; ++i) {
        if (i) out += ' ';
        AppendPair(out, bytes[i]);
    }
    return out;
}

std::string AsciiBytesText(const BYTE* bytes, size_t count)
{
    std::string out;
    if (!bytes) return out;
    out.reserve(count);
    // Only bytes below 0x20 become "."; 0x7F and bytes above it are passed on as they are.
    for (size_t i = 0; i < count; ++i) out += bytes[i] < 0x20 ? '.' : (char)bytes[i];
    return out;
}

std::string HexAddressText(UINT address, int digits)
{
    std::string out;
    // Digits are taken from the lowest nibble and inserted at the front; address 0 skips the loop
    // and leaves the text empty.
    for (UINT v = address; v; v >>= 4) out.insert(out.begin(), kDigits[v & 15]);
    // Address 0x1A with 4 digits gives "1A" padded to "001A". A longer value keeps all its digits.
    if ((int)out.size() < digits) out.insert(0, (size_t)(digits - (int)out.size()), '0');
    if (out.empty()) out = "0";
    return out;
}

std::string HexClipboardText(const BYTE* data, UINT start, UINT end, UINT bytesPerRow)
{
    std::string out;
    if (!data || end < start || bytesPerRow == 0) return out;
    // Computed in 64 bits, so start 0 and end 0xFFFFFFFF give 0x100000000 instead of wrapping to
    // 0.
    const unsigned long long length = (unsigned long long)end - start + 1;
    // A selection longer than a row keeps its columns; a short one is copied as it stands.
    if (length > bytesPerRow) out.assign((size_t)(start % bytesPerRow) * 3, ' ');
    // The loop runs in 64 bits so that a = end + 1 cannot wrap to 0 when end is the largest UINT.
    for (unsigned long long a = start; a <= end;) {
        // The last address of a's row, capped at end: with 16 bytes per row, a = 20 gives 20 - 4 +
        // 15 = 31.
        const unsigned long long rowEnd = std::min<unsigned long long>(end, a - a % bytesPerRow + bytesPerRow - 1);
        out += HexBytesText(data + a, (size_t)(rowEnd - a + 1));
        out += '\n';
        a = rowEnd + 1;
    }
    return out;
}

size_t BinaryBlockCount(const BYTE* block, size_t blockSize)
{
    if (!block || blockSize < 4) return 0;
    const unsigned long long stored = (unsigned long long)block[0] | ((unsigned long long)block[1] << 8) |
                                      ((unsigned long long)block[2] << 16) | ((unsigned long long)block[3] << 24);
    // The stored count is cut to the bytes after the 4-byte field: a count of 1000 in a 10-byte
    // block gives 6.
    return (size_t)std::min<unsigned long long>(stored, (unsigned long long)blockSize - 4);
}

}  // namespace Tembra
