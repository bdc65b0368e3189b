// RawFamilyKit.h - writers for the raw layouts of the interlaced, diagonal, packed, Phase One, Kodak, Sony,
// SMaL and Foveon families: bit packers, the Phase One scrambler and block coder, the Kodak tree and
// compression-65000 coders, the Sony pad cipher, and the Phase One, SMaL and X3F (with CAMF) containers.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "RawTestKit.h"

namespace rawtest {

// Samples of count bits each, most significant bit first, padded with zero bits to a whole byte.
Bytes PackMsb(const std::vector<uint16_t>& samples, int bits);
// 12-bit samples as a big-endian stream inside little-endian 32-bit words (the bytes of every 4 reversed).
Bytes PackInWordsReversed12(const std::vector<uint16_t>& samples);
// 16-bit values in either byte order.
Bytes Words16(const std::vector<uint16_t>& values, bool little);
// Writes bytes into an existing file at offset.
void PatchFile(const std::string& path, uint64_t offset, const Bytes& data);

// Phase One: the scrambling of sample pairs with keys a and b (mask 0x5555 for format 1, else 0x3425).
std::vector<uint16_t> PhaseOneScramble(const std::vector<uint16_t>& row, uint16_t a, uint16_t b, int format);
// The block-coded rows of raw_width x raw_height samples (32-bit words in the given byte order).
Bytes EncodePhaseOneC(const std::vector<uint16_t>& raster, int raw_width, int raw_height, bool little);
struct PhaseOneHeader
{
    int raw_width = 0, raw_height = 0, width = 0, height = 0, left = 0, top = 0;
    int format = 1;
    uint16_t key_a = 0, key_b = 0;
    std::string model;  // empty: no model entry
};
// A Phase One file: header, directory, then the raw data.
Bytes PhaseOneFile(const PhaseOneHeader& h, const Bytes& data);

// Kodak tree-coded data: tokens of the 18 trees (values of tree t) and raw bit fields.
class KodakTreeWriter
{
public:
    KodakTreeWriter();
    void Token(int tree, int value);
    void Bits(uint32_t value, int count) { m_bits.Put(value, count); }
    Bytes Finish();

private:
    std::vector<std::vector<std::pair<int, std::pair<uint32_t, int>>>> m_codes;  // per tree: value -> code
    BitWriter m_bits;
};

// Compression 65000: the mosaic rows (row by row, blocks of 256 columns) and the luminance/colour-difference
// form. raw_block(row, block) chooses the raw 12-bit coding of a mosaic block.
Bytes EncodeC65000Cfa(const std::vector<uint16_t>& raster, int width, int height,
                      const std::function<bool(int, int)>& raw_block = nullptr);
// ycc: per 2 x 2 pixel block the six values y00-p0, y01-y00, y10-p1, y11-y10, cb step, cr step.
struct YccBlock
{
    int y[2][2];
    int cb, cr;  // the running colour sums after this block
};
Bytes EncodeC65000Ycc(const std::vector<YccBlock>& blocks, int width, int height);

// A baseline JPEG of w x h pixels of 3 (RGB) or 1 (grey) components, encoded by libjpeg; sample(i, y) gives
// byte i of row y.
Bytes EncodeJpeg(int w, int h, int components, int quality, const std::function<uint8_t(int, int)>& sample);
// The bytes swapped in pairs (an odd length is first padded with a zero), as the Kodak JPEG rows are stored.
Bytes SwapPairs(Bytes b);

// The Sony key stream (written here apart from the decoder's): enciphers in place, count 32-bit words.
class SonyPad
{
public:
    void Apply(uint8_t* data, int count, bool start, uint32_t key);

private:
    uint32_t m_pad[128] = {};
    unsigned m_p = 0;
};

// SMaL version 9: header with the segment table, the hole mask and the end offset. segments: first raster
// index and data offset relative to raw_offset.
Bytes SmalFile(int version, int width, int height, uint32_t raw_offset,
               const std::vector<std::pair<uint32_t, uint32_t>>& segments, uint32_t end_offset, int holes,
               uint32_t file_size);

// CAMF blocks and X3F files.
class CamfBuilder
{
public:
    void Params(const std::string& block, const std::vector<std::pair<std::string, std::string>>& params);
    // Sizes as listed in the file (the first becomes the last index); type 0/6 16-bit, others 32-bit.
    void Matrix(const std::string& name, unsigned type, const std::vector<uint32_t>& sizes,
                const std::vector<uint32_t>& values);
    void Floats(const std::string& name, const std::vector<uint32_t>& sizes, const std::vector<float>& values);
    void Ints(const std::string& name, const std::vector<uint32_t>& sizes, const std::vector<int>& values);
    void RawSection(const Bytes& bytes) { m_data.insert(m_data.end(), bytes.begin(), bytes.end()); }
    const Bytes& Data() const { return m_data; }

private:
    Bytes m_data;
};
// The CAMF key stream applied to a block (its own inverse).
Bytes CamfScramble(const Bytes& block, uint32_t key);

struct X3fOptions
{
    std::string make = "SIGMA", model = "SD9", wb = "Daylight";
    int width = 8, height = 6;
    uint32_t orientation = 0;
    Bytes image;  // the image data behind the section header (starts with the coding word)
    Bytes camf;   // the plain CAMF block (scrambled when written)
    uint32_t camf_key = 0x1234;
};
Bytes X3fFile(const X3fOptions& o);
// CAMF data of a neutral calibration for a picture of width x height whose columns 0..9 are the dark
// shields: identity balance and divisors, no response correction, unit spatial gain.
struct FoveonCamfOptions
{
    int width = 160, height = 30;
    std::string wb = "Daylight";  // balances listed: Daylight (complete), Tungsten (no correction)
    bool spatial_gain = true;
    int saturation = 20000;
    std::vector<int> bad_pixels;
    std::vector<int> shield_cols = {1, 4, 5, 9};  // DarkShieldColRange
};
Bytes FoveonDevelopCamf(const FoveonCamfOptions& o);
// Image data coded with 3 x 10-bit difference indexes per pixel; pixels holds width x height x 3 values.
Bytes FoveonIndexedImage(const std::vector<uint16_t>& pixels, int width, int height);
// Image data coded with a Huffman code table of 2-bit codes for the differences 0, 1, -1, 100 (indexes 0-3);
// every step between neighbouring values must be one of those.
Bytes FoveonHuffmanImage(const std::vector<uint16_t>& pixels, int width, int height);

}  // namespace rawtest
