// UHexText.h - the texts of the hex editor, without windows: rows of hex pairs and of characters, addresses,
// the clipboard text of a selection, and the trusted size of a pasted "BinaryData" block.
#pragma once
#include "TbPlatform.h"

#include <string>

namespace Tembra {

// Upper-case hex pairs separated by single spaces ("41 42").
std::string HexBytesText(const BYTE* bytes, size_t count);
// One character per byte; bytes below 0x20 as ".".
std::string AsciiBytesText(const BYTE* bytes, size_t count);
// An address as `digits` upper-case hex digits, zero-padded (more when the value needs them).
std::string HexAddressText(UINT address, int digits);
// The text of data[start..end] (inclusive) as copied: one line per display row of `bytesPerRow` bytes,
// each ended by "\n". A selection longer than a row starts with spaces so that its bytes stand in their
// columns.
std::string HexClipboardText(const BYTE* data, UINT start, UINT end, UINT bytesPerRow);
// A "BinaryData" block is a 32-bit little-endian count and the bytes. Another program may have written it:
// the count is trusted only as far as the block holds bytes. 0 for a block shorter than the count field.
size_t BinaryBlockCount(const BYTE* block, size_t blockSize);

}  // namespace Tembra
