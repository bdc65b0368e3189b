// TbDes.h - CTbDes: the block cipher of the system's enciphered data files (DES built on the FIPS 46 tables,
// single or two-key triple, ECB), and the TCD container that holds an enciphered INI text.
//
// The variant takes bits least significant first, does not exchange the halves before the final
// permutation and unpacks S-box values least significant bit first, so a standard DES library does not
// read these files. The keys obfuscate; nothing secret belongs in a container.
#pragma once
#include "TbPlatform.h"
#include <vector>

// TCD container: "?TCD", the plain length (32-bit little-endian), then the cipher text in 8-byte blocks.
const BYTE kTcdMagic[4] = {0x3F, 0x54, 0x43, 0x44};
const unsigned kTcdHeaderSize = 8;

class CTbDes
{
public:
    CTbDes();
    virtual ~CTbDes();

    // Up to 16 key bytes; more than 8 selects two-key triple DES (bytes 8..15 zero-padded).
    void SetKey(const BYTE* key, int length);
    bool IsTriple() const { return m_bTriple != 0; }

    // ECB over length bytes, the last block zero-padded; out must hold the padded length.
    // Returns the padded length, or -1 for a null pointer or a length of 0.
    int _CryptBlocks(BYTE* out, const BYTE* in, unsigned length, int decipher);

    // The same for a buffer whose length is a positive multiple of 8.
    bool Crypt(BYTE* out, const BYTE* in, int length, int decipher);

    // The plain length of a container, and with out (which must hold that length) its plain text; -1 for
    // anything that is not a well-formed container.
    int DecryptContainer(BYTE* out, const BYTE* container, unsigned length);

    // Builds a container around plain text with the current key (the data-file packer's side).
    bool EncryptContainer(std::vector<BYTE>& container, const BYTE* plain, unsigned length);

private:
    typedef BYTE Schedule[16][48];

    void _BuildSchedule(Schedule& schedule, const BYTE* key8);
    void _CryptBlock(BYTE* out, const BYTE* in, const Schedule& schedule, bool decipher);
    void _RoundFunction(BYTE* out32, const BYTE* r32, const BYTE* subkey48);

    Schedule m_schedule1;
    Schedule m_schedule2;
    BYTE m_bTriple;
    BYTE m_scratch[256];  // one byte per bit: the working state of one block
    BYTE m_key[16];
};
