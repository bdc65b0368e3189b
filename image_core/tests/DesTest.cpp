// DesTest.cpp - the data-file cipher against known blocks (worked out with tests/data/des_reference.py, a
// separate model whose tables reproduce the classic DES vectors), and the TCD container's read and write.
#include <gtest/gtest.h>
#include "TbDes.h"
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Hex(const char* text)
{
    std::vector<BYTE> out;
    for (size_t i = 0; text[i] && text[i + 1]; i += 2)
        out.push_back((BYTE)std::stoi(std::string(text + i, 2), nullptr, 16));
    return out;
}

std::vector<BYTE> Encipher(const std::vector<BYTE>& key, const std::vector<BYTE>& plain)
{
    CTbDes des;
    // SetKey picks single or triple DES from the key length, so the same helper serves the 8-byte
    // and 16-byte cases; bytes 9 to 15 are taken as a second key padded with zeros.
    des.SetKey(key.data(), (int)key.size());
    std::vector<BYTE> out(plain.size());
    // Crypt enciphers when its last argument is 0 and deciphers when it is 1. It needs a byte
    // count that is a positive multiple of 8, so every plain text passed here must be whole
    // blocks.
    EXPECT_TRUE(des.Crypt(out.data(), plain.data(), (int)plain.size(), 0));
    return out;
}

}  // namespace

TEST(Des, KnownBlocks)
{
    struct Case
    {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        // Single DES. The first key and block are the classic DES example, whose standard answer is
        // 85E813540F0AB405: this variant must not give it.
        {"133457799BBCDFF1", "0123456789ABCDEF", "D172A2135BDCCB97"},
        {"0000000000000000", "0000000000000000", "ACEC93D9A7C03C98"},
        // Two-key triple DES (encipher, decipher, encipher).
        {"0123456789ABCDEFFEDCBA9876543210", "0123456789ABCDEF", "BFEB234C0F805810"},
        {"0123456789ABCDEFFEDCBA9876543210", "5B5B5B5B5B5B5B5B", "C44A0E9537E35E42"},
    };
    for (const Case& c : cases) {
        // The trace names the key and plain block, so a failing case among the four can be told
        // apart in the output.
        SCOPED_TRACE(std::string(c.key) + " " + c.plain);
        std::vector<BYTE> key = Hex(c.key), cipher = Hex(c.cipher);
        EXPECT_EQ(Encipher(key, Hex(c.plain)), cipher);

        CTbDes des;
        des.SetKey(key.data(), (int)key.size());
        std::vector<BYTE> back(8);
        // Deciphering the expected cipher block must give back the plain block. This checks the
        // decipher direction on its own, not just that encipher and decipher undo each other.
        ASSERT_TRUE(des.Crypt(back.data(), cipher.data(), 8, 1));
        EXPECT_EQ(back, Hex(c.plain));
    }
}

TEST(Des, KeyLengthChoosesSingleOrTriple)
{
    const std::vector<BYTE> block = Hex("0123456789ABCDEF");
    const std::vector<BYTE> k16 = Hex("0123456789ABCDEFFEDCBA9876543210");
    const std::vector<BYTE> k24 = Hex("0123456789ABCDEFFEDCBA9876543210AAAAAAAAAAAAAAAA");
    const std::vector<BYTE> k8(k16.begin(), k16.begin() + 8);

    CTbDes des;
    EXPECT_FALSE(des.IsTriple());  // constructed with an all-zero 8-byte key
    // The lambda is run on the spot, so the default-constructed object's output can be compared
    // with the helper's in one expression.
    EXPECT_EQ(Encipher(Hex("0000000000000000"), block), [&] {
        std::vector<BYTE> out(8);
        des.Crypt(out.data(), block.data(), 8, 0);
        return out;
    }());

    des.SetKey(k8.data(), 8);
    EXPECT_FALSE(des.IsTriple());
    des.SetKey(k16.data(), 16);
    EXPECT_TRUE(des.IsTriple());
    EXPECT_EQ(Encipher(k24, block), Encipher(k16, block));  // bytes past 16 are not used

    // 9 to 15 bytes: triple, with the second key zero-padded.
    std::vector<BYTE> k12(k16.begin(), k16.begin() + 12), k12padded = k12;
    // resize(16, 0) appends four zero bytes to the 12, giving the 16-byte key that Encipher(k12,
    // ...) is expected to use internally.
    k12padded.resize(16, 0);
    EXPECT_EQ(Encipher(k12, block), Encipher(k12padded, block));

    // Two equal halves make E1 D1 E1, which is single DES.
    std::vector<BYTE> twice = k8;
    twice.insert(twice.end(), k8.begin(), k8.end());
    EXPECT_EQ(Encipher(twice, block), Encipher(k8, block));
}

TEST(Des, BuffersRoundTripWithZeroPadding)
{
    CTbDes des;
    const std::vector<BYTE> key = Hex("0123456789ABCDEFFEDCBA9876543210");
    des.SetKey(key.data(), 16);
    for (unsigned length : {1u, 7u, 8u, 9u, 64u, 1001u}) {
        SCOPED_TRACE(length);
        std::vector<BYTE> plain(length);
        for (unsigned i = 0; i < length; i++) plain[i] = (BYTE)(i * 37 + 11);
        // The length rounds up to whole 8-byte blocks, for example 1 to 8, 8 to 8, 9 to 16 and
        // 1001 to 1008. The output buffers must hold this many bytes.
        const unsigned padded = (length + 7) / 8 * 8;
        std::vector<BYTE> cipher(padded), back(padded);
        // _CryptBlocks accepts a length that is not a multiple of 8 and returns the padded count.
        // Deciphering the padded text gives the plain bytes followed by zeros, which is what
        // expected holds.
        ASSERT_EQ(des._CryptBlocks(cipher.data(), plain.data(), length, 0), (int)padded);
        ASSERT_EQ(des._CryptBlocks(back.data(), cipher.data(), padded, 1), (int)padded);
        std::vector<BYTE> expected = plain;
        expected.resize(padded, 0);
        EXPECT_EQ(back, expected);
    }
    // ECB: equal plain blocks give equal cipher blocks.
    std::vector<BYTE> two(16, 0x5B), out(16);
    ASSERT_TRUE(des.Crypt(out.data(), two.data(), 16, 0));
    EXPECT_EQ(0, memcmp(out.data(), out.data() + 8, 8));
}

TEST(Des, RejectsBadBuffers)
{
    CTbDes des;
    BYTE in[16] = {}, out[16];
    // _CryptBlocks reports a null buffer or a zero length with -1. Crypt reports the same faults,
    // and also a partial block or a negative count, with FALSE.
    EXPECT_EQ(des._CryptBlocks(nullptr, in, 8, 0), -1);
    EXPECT_EQ(des._CryptBlocks(out, nullptr, 8, 0), -1);
    EXPECT_EQ(des._CryptBlocks(out, in, 0, 0), -1);
    EXPECT_FALSE(des.Crypt(out, in, 0, 0));
    EXPECT_FALSE(des.Crypt(out, in, 7, 0));
    EXPECT_FALSE(des.Crypt(out, in, -8, 0));
    EXPECT_FALSE(des.Crypt(nullptr, in, 8, 0));
    EXPECT_TRUE(des.Crypt(out, in, 16, 0));
}

TEST(TcdContainer, RoundTrip)
{
    const std::vector<BYTE> key = Hex("00112233445566778899AABBCCDDEEFF");
    const std::string text = "[Software]\r\nName=Pellucine\r\n";
    CTbDes des;
    des.SetKey(key.data(), 16);
    std::vector<BYTE> container;
    ASSERT_TRUE(des.EncryptContainer(container, (const BYTE*)text.data(), (unsigned)text.size()));
    // The container is an 8-byte header plus the cipher text. The 28 text bytes pad to 32.
    ASSERT_EQ(container.size(), 8 + 32u);
    EXPECT_EQ(0, memcmp(container.data(), "?TCD", 4));
    // Bytes 4 to 7 hold the plain length as little-endian, so 28 fits in byte 4 and the other
    // three are zero.
    EXPECT_EQ(container[4], text.size());
    EXPECT_EQ(container[5] | container[6] | container[7], 0);

    CTbDes reader;
    reader.SetKey(key.data(), 16);
    // With a null output, DecryptContainer only reports the plain length. The caller sizes its
    // buffer from it and then calls again to fill it.
    const int n = reader.DecryptContainer(nullptr, container.data(), (unsigned)container.size());
    ASSERT_EQ(n, (int)text.size());
    std::string plain(n, '\0');
    ASSERT_EQ(reader.DecryptContainer((BYTE*)&plain[0], container.data(), (unsigned)container.size()), n);
    EXPECT_EQ(plain, text);
}

TEST(TcdContainer, Rejections)
{
    // Header + one block; each case changes the container before it is read.
    auto make = [](unsigned plainLength, unsigned cipherBytes, const char* magic) {
        std::vector<BYTE> c(8 + cipherBytes, 0);
        memcpy(c.data(), magic, 4);
        // The plain length is written little-endian into bytes 4 to 7, matching the header
        // EncryptContainer writes.
        for (int i = 0; i < 4; i++) c[4 + i] = (BYTE)(plainLength >> (8 * i));
        return c;
    };
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
        int expected;
    };
    const Case cases[] = {
        {"header only", make(0, 0, "?TCD"), -1},
        {"cipher text not whole blocks", make(3, 9, "?TCD"), -1},
        {"other magic", make(3, 8, "?TPF"), -1},
        {"plain length beyond the cipher text", make(9, 8, "?TCD"), -1},
        {"plain length with the top bit set", make(0x80000004u, 8, "?TCD"), -1},
        {"empty plain text", make(0, 8, "?TCD"), 0},
        {"full block", make(8, 8, "?TCD"), 8},
    };
    // One object is reused for every case. Each expected result follows from the header alone:
    // "empty plain text" gives 0 and "full block" gives 8, whatever the zero cipher block
    // deciphers to.
    CTbDes des;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(des.DecryptContainer(nullptr, c.bytes.data(), (unsigned)c.bytes.size()), c.expected);
    }
    std::vector<BYTE> good = make(8, 8, "?TCD");
    EXPECT_EQ(des.DecryptContainer(nullptr, nullptr, 16), -1);
    EXPECT_EQ(des.DecryptContainer(good.data(), good.data(), 16), -1);  // output over its own input
}
