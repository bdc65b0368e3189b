// RawTestFixtures.cpp - the raw files of the layouts this decoder reads, built from known samples.
#include "RawTestFixtures.h"

using namespace camraw;

namespace rawtest {

// A CRW file: CIFF header, the low bits at 26 and the Huffman data at 540 (+ the low-bit area), then the
// heap records behind 16384 bytes so that only the image data decide the low-bit test.
Bytes CrwFile(const std::vector<uint16_t>& raster, int w, int h, bool lowbits, const char* model)
{
    std::vector<uint16_t> high(raster);
    if (lowbits)
        for (auto& v : high) v >>= 2;
    const Bytes stream = EncodeCrw(high, w, h, 0);
    ByteSink image(true);
    image.PadTo(0);
    if (lowbits) {
        // Four samples per byte, in the buffer order of each 8-row band.
        for (int row = 0; row < h; row += 8)
            for (int i = 0; i < 8 * w; i += 4) {
                unsigned b = 0;
                for (int k = 0; k < 4; k++) {
                    const int r = row + (i + k) / w, c = (i + k) % w;
                    b |= (r < h ? raster[(size_t)r * w + c] & 3 : 0) << (2 * k);
                }
                image.Put8(b);
            }
    }
    const size_t low_size = lowbits ? (size_t)w * h / 4 : 0;
    image.PadTo(540 - 26);
    if (lowbits) image.Put16(0x01FF);  // FF 01 at 540: the file has low bits
    image.PadTo(540 - 26 + low_size);
    image.PutBytes(stream.data(), stream.size());
    if (!lowbits) image.Put8(0xFF), image.Put8(0x00);  // an FF 00 pair and no other FF: no low bits
    image.PadTo(16384);
    std::string names = std::string("Canon") + '\0' + model + '\0';
    ByteSink sizes(true), table(true);
    sizes.Put16(0), sizes.Put16(w), sizes.Put16(h);
    table.Put32(0);
    const Bytes heap = BuildCiffHeap(
        {{0x080A, Bytes(names.begin(), names.end())}, {0x1031, sizes.Data()}, {0x1835, table.Data()}}, image.Data());
    ByteSink s(true);
    s.PutBytes("II", 2), s.Put32(26), s.PutBytes("HEAPCCDR", 8), s.PadTo(26);
    s.PutBytes(heap.data(), heap.size());
    return s.Data();
}

// A Canon-style TIFF whose raw data is one lossless-JPEG stream, raw width x raw height in a sub-directory.
Bytes CanonLjpegTiff(int raw_width, int raw_height, const Bytes& stream, const std::string& model)
{
    TiffBuilder t;
    const int ifd0 = t.AddIfd(), sub = t.AddIfd();
    t.Ascii(ifd0, 271, "Canon");
    t.Ascii(ifd0, 272, model);
    t.IfdOffsets(ifd0, 330, {sub});
    t.Short(sub, 256, {(unsigned)raw_width});
    t.Short(sub, 257, {(unsigned)raw_height});
    t.Short(sub, 259, {6});
    t.BlobOffsets(sub, 273, {t.AddBlob(stream)});
    return t.Build();
}

// Uncompressed DNG rows whose values encode their position; the raw image lies in a sub-directory.
Bytes DngRows(const DngOptions& o, const std::vector<uint16_t>& values)
{
    TiffBuilder t;
    const int ifd0 = t.AddIfd(), sub = t.AddIfd();
    t.Ascii(ifd0, 271, "Maker");
    t.Ascii(ifd0, 272, "Camera");
    t.IfdOffsets(ifd0, 330, {sub});
    t.Raw(ifd0, 50706, 1, 4, {1, 1, 0, 0});
    t.Long(sub, 256, {(uint32_t)o.raw_w});
    t.Long(sub, 257, {(uint32_t)o.raw_h});
    if (o.pair) t.Short(sub, 258, {16, 16});
    else t.Short(sub, 258, std::vector<unsigned>(o.samples, 16));
    t.Short(sub, 259, {1});
    t.Short(sub, 277, {o.samples});
    if (o.samples == 1) t.Raw(sub, 33422, 1, 4, {0, 1, 1, 2});
    if (o.linearization) {
        std::vector<unsigned> curve;
        for (int i = 0; i < 4096; i++) curve.push_back((unsigned)(i * 2 + 1));
        t.Short(sub, 50712, curve);
    }
    if (o.white) t.Long(sub, 50717, {(uint32_t)o.white});
    if (o.samples == 3) t.Short(sub, 262, {34892});
    if (o.orientation) t.Short(ifd0, 274, {(unsigned)o.orientation});
    if (o.active_top || o.active_left)
        t.Long(sub, 50829, {(uint32_t)o.active_top, (uint32_t)o.active_left, (uint32_t)o.raw_h, (uint32_t)o.raw_w});
    const int per_pixel = o.pair ? 2 : (int)o.samples;
    if (!o.tile_w) {
        ByteSink data(true);
        for (uint16_t v : values) data.Put16(v);
        t.BlobOffsets(sub, 273, {t.AddBlob(data.Data())});
        return t.Build();
    }
    // Tiles left to right, then top to bottom; the parts of edge tiles outside the image hold 0xEEEE.
    t.Long(sub, 322, {(uint32_t)o.tile_w});
    t.Long(sub, 323, {(uint32_t)o.tile_h});
    std::vector<int> tiles;
    for (int tr = 0; tr < o.raw_h; tr += o.tile_h)
        for (int tc = 0; tc < o.raw_w; tc += o.tile_w) {
            ByteSink tile(true);
            for (int r = tr; r < tr + o.tile_h; r++)
                for (int c = tc; c < tc + o.tile_w; c++)
                    for (int i = 0; i < per_pixel; i++)
                        tile.Put16(r < o.raw_h && c < o.raw_w ? values[((size_t)r * o.raw_w + c) * per_pixel + i]
                                                              : 0xEEEE);
            tiles.push_back(t.AddBlob(tile.Data()));
        }
    t.BlobOffsets(sub, 324, tiles);
    return t.Build();
}

Bytes DngTiles(unsigned samples, int raw_w, int raw_h, int tile_w, int tile_h,
               const std::function<uint16_t(int, int, int)>& value)
{
    TiffBuilder t;
    const int ifd0 = t.AddIfd(), sub = t.AddIfd();
    t.Ascii(ifd0, 271, "Maker");
    t.Raw(ifd0, 50706, 1, 4, {1, 1, 0, 0});
    t.IfdOffsets(ifd0, 330, {sub});
    t.Long(sub, 256, {(uint32_t)raw_w});
    t.Long(sub, 257, {(uint32_t)raw_h});
    t.Short(sub, 259, {7});
    t.Short(sub, 277, {samples});
    t.Long(sub, 322, {(uint32_t)tile_w});
    t.Long(sub, 323, {(uint32_t)tile_h});
    if (samples == 1) t.Raw(sub, 33422, 1, 4, {0, 1, 1, 2});
    std::vector<int> tiles;
    for (int tr = 0; tr < raw_h; tr += tile_h)
        for (int tc = 0; tc < raw_w; tc += tile_w) {
            // Mosaic tiles as two components of half the width, colour tiles as three components.
            const int clrs = samples == 1 ? 2 : 3, wide = samples == 1 ? tile_w / 2 : tile_w;
            std::vector<uint16_t> s;
            for (int r = 0; r < tile_h; r++)
                for (int c = 0; c < tile_w; c++)
                    for (int i = 0; i < (int)samples; i++) s.push_back(value(tr + r, tc + c, i));
            Lj92Options lo;
            lo.bits = 16;
            tiles.push_back(t.AddBlob(EncodeLosslessJpeg(s, wide, tile_h, clrs, lo)));
        }
    t.BlobOffsets(sub, 324, tiles);
    return t.Build();
}

// A NEF: raw image in a sub-directory, maker note with the curve block behind tag 150.
Bytes NefFile(const char* model, unsigned compression, int raw_w, int h, const Bytes& data, int csize,
              const uint16_t vpred[4])
{
    TiffBuilder t;
    const int ifd0 = t.AddIfd(), sub = t.AddIfd(), exif = t.AddIfd();
    t.Ascii(ifd0, 271, "NIKON CORPORATION");
    t.Ascii(ifd0, 272, model);
    t.IfdOffsets(ifd0, 330, {sub});
    t.IfdOffsets(ifd0, 34665, {exif});
    t.Long(sub, 256, {(uint32_t)raw_w});
    t.Long(sub, 257, {(uint32_t)h});
    t.Short(sub, 259, {compression});
    t.Raw(sub, 33422, 1, 4, {1, 2, 0, 1});
    t.BlobOffsets(sub, 273, {t.AddBlob(data)});
    ByteSink curve(true);
    curve.Pad(2);
    for (int i = 0; i < 4; i++) curve.Put16(vpred[i]);
    curve.Put16((unsigned)csize);
    for (int i = 0; i < csize; i++) curve.Put16((unsigned)(i * 3));
    TiffBuilder inner(true);
    const int note_ifd = inner.AddIfd();
    inner.Raw(note_ifd, 150, 7, (uint32_t)curve.Size(), curve.Data());
    ByteSink note(true);
    note.PutBytes("Nikon\0\x02\x10\0\0", 10);
    const Bytes inner_bytes = inner.Build();
    note.PutBytes(inner_bytes.data(), inner_bytes.size());
    t.BlobValue(exif, 37500, t.AddBlob(note.Data()));
    return t.Build();
}

}  // namespace rawtest
