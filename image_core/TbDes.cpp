// TbDes.cpp - CTbDes: DES from the FIPS 46 tables with this system's bit order and final step, and the TCD
// container. Bits are held one per byte, as the tables number them.
#include "TbDes.h"
#include <cstring>
#include <climits>
#include <cstdint>
#include <new>

namespace {

// Every table lists 1-based source positions: output element j = input element table[j] - 1.
const BYTE kIP[64] = {58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
                      14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
                      27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7};
const BYTE kFP[64] = {40, 8,  48, 16, 56, 24, 64, 32, 39, 7,  47, 15, 55, 23, 63, 31, 38, 6,  46, 14, 54, 22,
                      62, 30, 37, 5,  45, 13, 53, 21, 61, 29, 36, 4,  44, 12, 52, 20, 60, 28, 35, 3,  43, 11,
                      51, 19, 59, 27, 34, 2,  42, 10, 50, 18, 58, 26, 33, 1,  41, 9,  49, 17, 57, 25};
const BYTE kE[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
                     16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
const BYTE kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                     2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
const BYTE kPC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                       35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                       46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
const BYTE kPC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
                       41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// Each entry is 1 or 2, the only counts RotateLeft's two-byte buffer can take.
const BYTE kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
// Each of the eight boxes maps a 6-bit group to a 4-bit value, indexed as _RoundFunction computes
// it.
const BYTE kSBox[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8, 14, 6,  11, 3,  4, 9, 7, 2,  13, 12, 0, 5, 10, 3,  13, 4,  7, 15, 2,  8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0,  14, 7, 11, 10, 4,  13, 1, 5, 8, 12, 6,  9,  3, 2, 15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0, 8, 13, 3,  12, 9, 7, 5, 10, 6, 1, 13, 0,  11, 7, 4, 9, 1,  10, 14, 3, 5, 12, 2,  15, 8, 6,
     1, 4,  11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5,  9, 2, 6,  11, 13, 8, 1, 4, 10, 7,  9,  5, 0, 15, 14, 2,  3, 12},
    {13, 2, 8, 4, 6,  15, 11, 1, 10, 9,  3,  14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7,  4,  12, 5, 6, 11, 0, 14, 9, 2, 7,
     11, 4, 1, 9, 12, 14, 2,  0, 6,  10, 13, 15, 3, 5, 8,  2, 1, 14, 7,  4, 10, 8, 13, 15, 12, 9, 0, 3,  5, 6,  11}};

// Bytes to bits and back, least significant bit first (element 0 is bit 0 of byte 0).
void Unpack(BYTE* bits, const BYTE* bytes, int count)
{
    // Element i is bit i % 8 of byte i / 8, so the byte 0x01 unpacks to a 1 followed by seven 0s.
    for (int i = 0; i < count * 8; i++) bits[i] = (bytes[i >> 3] >> (i & 7)) & 1;
}

void Pack(BYTE* bytes, const BYTE* bits, int count)
{
    for (int k = 0; k < count; k++) {
        BYTE b = 0;
        // The reverse of Unpack: element i of each group of eight becomes bit i of its byte.
        for (int i = 0; i < 8; i++) b |= (BYTE)(bits[k * 8 + i] << i);
        bytes[k] = b;
    }
}

void Permute(BYTE* out, const BYTE* in, const BYTE* table, int count)
{
    // count is the output length, which differs from the input's for kE (48 from 32) and kPC1 (56
    // from 64).
    for (int j = 0; j < count; j++) out[j] = in[table[j] - 1];
}

void RotateLeft(BYTE* half28, int count)
{
    // The elements shifted off the front are saved and put back at the end of the 28.
    BYTE head[2];
    memcpy(head, half28, count);
    memmove(half28, half28 + count, 28 - count);
    memcpy(half28 + 28 - count, head, count);
}

uint32_t ReadLE32(const BYTE* p)
{
    // The container header stores the plain length this way at offset 4.
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

// Scratch areas of one block: the block's bits, the permuted state (L then R), and the round function.
enum { kBlock = 0, kState = 64, kExpand = 128, kSOut = 176, kFOut = 208 };
static_assert(kFOut + 32 <= 256, "the scratch buffer holds every area");

}  // namespace

CTbDes::CTbDes()
{
    // A schedule is built at once, so Crypt runs in single mode before any SetKey.
    const BYTE zero[8] = {};
    SetKey(zero, 8);
}

CTbDes::~CTbDes() {}

void CTbDes::SetKey(const BYTE* key, int length)
{
    memset(m_key, 0, sizeof(m_key));
    // At most 16 bytes are kept and the rest are zero: a 5-byte key becomes bytes 0 to 4 followed
    // by zeros.
    if (key && length > 0) memcpy(m_key, key, length < 16 ? length : 16);
    _BuildSchedule(m_schedule1, m_key);
    // Nine or more bytes select the triple mode, whose second key is bytes 8 to 15; a 12-byte key
    // uses its bytes 8 to 11 plus four zeros there. Otherwise the second schedule is zeroed and
    // not used.
    m_bTriple = key && length >= 9;
    if (m_bTriple) _BuildSchedule(m_schedule2, m_key + 8);
    else memset(m_schedule2, 0, sizeof(m_schedule2));
}

void CTbDes::_BuildSchedule(Schedule& schedule, const BYTE* key8)
{
    // Works in m_scratch, as block encryption does, so calls on one object must not overlap.
    BYTE* bits = m_scratch;
    BYTE* cd = m_scratch + 64;  // C (28) followed by D (28)
    Unpack(bits, key8, 8);
    Permute(cd, bits, kPC1, 56);
    for (int round = 0; round < 16; round++) {
        // C and D each rotate within their own 28 elements before each round's subkey is taken.
        RotateLeft(cd, kShifts[round]);
        RotateLeft(cd + 28, kShifts[round]);
        Permute(schedule[round], cd, kPC2, 48);
    }
}

void CTbDes::_RoundFunction(BYTE* out32, const BYTE* r32, const BYTE* subkey48)
{
    BYTE* x = m_scratch + kExpand;
    BYTE* s = m_scratch + kSOut;
    // The 32 bits of R are expanded to 48, then combined with the round's subkey.
    Permute(x, r32, kE, 48);
    for (int i = 0; i < 48; i++) x[i] ^= subkey48[i];
    for (int g = 0; g < 8; g++) {
        const BYTE* b = x + 6 * g;
        // The outer bits b[0] and b[5] pick the row of 16 and the middle four the column: b =
        // 1,0,0,0,0,1 gives index 48, row 3, column 0.
        BYTE v = kSBox[g][16 * (2 * b[0] + b[5]) + 8 * b[1] + 4 * b[2] + 2 * b[3] + b[4]];
        for (int i = 0; i < 4; i++) s[4 * g + i] = (v >> i) & 1;  // least significant bit first
    }
    Permute(out32, s, kP, 32);
}

void CTbDes::_CryptBlock(BYTE* out, const BYTE* in, const Schedule& schedule, bool decipher)
{
    BYTE* bits = m_scratch + kBlock;
    BYTE* l = m_scratch + kState;
    BYTE* r = l + 32;
    BYTE* f = m_scratch + kFOut;
    Unpack(bits, in, 8);
    Permute(l, bits, kIP, 64);  // L and R are adjacent: the permutation fills both
    for (int round = 0; round < 16; round++) {
        if (!decipher) {  // L' = R, R' = L ^ f(R, K)
            _RoundFunction(f, r, schedule[round]);
            for (int i = 0; i < 32; i++) {
                BYTE t = r[i];
                r[i] = l[i] ^ f[i];
                l[i] = t;
            }
        } else {  // R' = L, L' = R ^ f(L, K), subkeys in reverse
            _RoundFunction(f, l, schedule[15 - round]);
            for (int i = 0; i < 32; i++) {
                BYTE t = l[i];
                l[i] = r[i] ^ f[i];
                r[i] = t;
            }
        }
    }
    Permute(bits, l, kFP, 64);  // L then R as they stand: no exchange of the halves
    Pack(out, bits, 8);
}

int CTbDes::_CryptBlocks(BYTE* out, const BYTE* in, unsigned length, int decipher)
{
    // The upper bound keeps blocks * 8 within an int for the return value.
    if (!out || !in || length == 0 || length > (unsigned)INT_MAX - 7) return -1;
    const bool dec = decipher != 0;
    // A last partial block is padded with zeros, so out needs room for the rounded-up length: 13
    // bytes give 2 blocks and a return of 16.
    const unsigned blocks = (length + 7) / 8;
    for (unsigned i = 0; i < blocks; i++) {
        BYTE block[8] = {};
        const unsigned offset = i * 8;
        const unsigned n = length - offset < 8 ? length - offset : 8;
        memcpy(block, in + offset, n);  // a copy, so the input is never read beyond its length
        if (!m_bTriple) {
            _CryptBlock(out + offset, block, m_schedule1, dec);
        } else {
            // The triple mode runs the first schedule in the requested direction, the second the
            // opposite way, then the first again.
            BYTE tmp[8];
            _CryptBlock(tmp, block, m_schedule1, dec);
            _CryptBlock(block, tmp, m_schedule2, !dec);
            _CryptBlock(out + offset, block, m_schedule1, dec);
        }
    }
    return (int)(blocks * 8);
}

bool CTbDes::Crypt(BYTE* out, const BYTE* in, int length, int decipher)
{
    // Whole blocks only, unlike _CryptBlocks; true when all length bytes were processed.
    if (!out || !in || length <= 0 || length % 8 != 0) return false;
    return _CryptBlocks(out, in, (unsigned)length, decipher) == length;
}

int CTbDes::DecryptContainer(BYTE* out, const BYTE* container, unsigned length)
{
    // Working in place is refused, and the container must hold more than its header.
    if (!container || out == container || length <= kTcdHeaderSize) return -1;
    const unsigned cipherLength = length - kTcdHeaderSize;
    // After the 4-byte magic, the cipher text must be whole blocks.
    if (cipherLength % 8 != 0 || memcmp(container, kTcdMagic, 4) != 0 || cipherLength > (unsigned)INT_MAX) return -1;
    const uint32_t plainLength = ReadLE32(container + 4);
    // The stored length must fit in the deciphered bytes; the rest of the last block is padding.
    if (plainLength > cipherLength) return -1;
    // A null out only asks for the size the caller must provide.
    if (!out) return (int)plainLength;

    BYTE* work = new (std::nothrow) BYTE[cipherLength];
    if (!work) return -1;
    const int done = _CryptBlocks(work, container + kTcdHeaderSize, cipherLength, 1);
    // Only plainLength bytes reach out, so the padding is dropped.
    if (done >= 0) memcpy(out, work, plainLength);
    delete[] work;
    return done < 0 ? -1 : (int)plainLength;
}

bool CTbDes::EncryptContainer(std::vector<BYTE>& container, const BYTE* plain, unsigned length)
{
    container.clear();
    // A null plain is taken only with length 0, which gives a container of just the header; the
    // bound keeps the padded size within an int.
    if ((!plain && length) || length > (unsigned)INT_MAX - 7 - kTcdHeaderSize) return false;
    // Padded to whole blocks: 10 bytes become 16.
    const unsigned padded = (length + 7) / 8 * 8;
    try {
        container.resize(kTcdHeaderSize + padded);
    } catch (const std::bad_alloc&) {
        return false;
    }
    memcpy(container.data(), kTcdMagic, 4);
    for (int i = 0; i < 4; i++) container[4 + i] = (BYTE)(length >> (8 * i));
    // On failure container is left empty, as on every other false return.
    if (length && _CryptBlocks(container.data() + kTcdHeaderSize, plain, length, 0) < 0) {
        container.clear();
        return false;
    }
    return true;
}
