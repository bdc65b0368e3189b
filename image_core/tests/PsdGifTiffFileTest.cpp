// PsdGifTiffFileTest.cpp - the PSD, GIF, TIFF and camera-raw file classes.
#include <gtest/gtest.h>
#include <tiffio.h>
#include "TbGifFile.h"
#include "TbImageLoader.h"
#include "TbPsdFile.h"
#include "TbRawFile.h"
#include "TbTiffFile.h"
#include "TbTestFiles.h"

namespace {

// Planes of a 3 x 2 picture: channel c holds c * 40 + pixel index.
std::vector<Bytes> Planes(int channels)
{
    // Channel 0 gets 0 to 5, channel 1 gets 40 to 45 and channel 2 gets 80 to 85, so pixel i of an
    // RGB file is (i, 40 + i, 80 + i).
    std::vector<Bytes> planes;
    for (int c = 0; c < channels; c++) {
        Bytes p;
        for (int i = 0; i < 6; i++) p.push_back((uint8_t)(c * 40 + i));
        planes.push_back(p);
    }
    return planes;
}

// Every call rewrites the same t.psd and loads it with a new reader, so cases share nothing but
// the file name.
BOOL LoadPsd(const CTestDir& dir, const Bytes& bytes, CTbImage& image)
{
    WriteBytes(dir.Path("t.psd"), bytes);
    return CTbPsdFile()._LoadFile(dir.Path("t.psd").c_str(), &image, 0);
}

}  // namespace

TEST(PsdFile, MergedImageRawAndRle)
{
    CTestDir dir;
    for (bool rle : {false, true}) {
        CTbImage image;
        // The raw and the RLE-compressed file must give the same pixels; pixel 0 is (0, 40, 80),
        // i.e. 0x00, 0x28, 0x50.
        ASSERT_TRUE(LoadPsd(dir, MakePsd(3, 2, Planes(3), rle), image)) << rle;
        EXPECT_EQ(image.GetWidth(), 3);
        EXPECT_EQ(image.GetHeight(), 2);
        EXPECT_DOUBLE_EQ(image.GetResolution(), 72.0);
        EXPECT_EQ(PixelAt(image, 0, 0), 0xFF002850u);  // R 0, G 40, B 80, opaque
        EXPECT_EQ(PixelAt(image, 2, 1), 0xFF052D55u);  // the file's last pixel is the bottom right

        // With five planes, pixel 1 takes alpha 120 + 1 = 121 (0x79) and colour 1, 41, 81.
        ASSERT_TRUE(LoadPsd(dir, MakePsd(3, 2, Planes(5), rle), image)) << rle;
        EXPECT_EQ(PixelAt(image, 1, 0), 0x79012951u);  // channel 3 is alpha; 4 is not read
    }
    // Long runs of equal bytes (PackBits repeats).
    Bytes flat(200 * 3, 7);
    CTbImage image;
    // Each 200-byte row is longer than the 128 bytes one PackBits repeat covers, so a row takes
    // several runs, and the last pixel must still read 7.
    ASSERT_TRUE(LoadPsd(dir, MakePsd(200, 3, {flat, flat, flat}, true), image));
    EXPECT_EQ(PixelAt(image, 199, 2), 0xFF070707u);
}

TEST(PsdFile, UnsupportedAndMalformedFilesFail)
{
    CTestDir dir;
    Bytes good = MakePsd(3, 2, Planes(3), true);
    // patch works on a copy, so each case damages good on its own. In the PSD header, channels sit
    // at 12, height at 14, width at 18 and the colour mode data length at 26; with the empty
    // sections this file has, the compression field is at 38.
    auto patch = [](Bytes b, size_t at, std::initializer_list<uint8_t> v) {
        std::copy(v.begin(), v.end(), b.begin() + at);
        return b;
    };
    // MakePsd's extra arguments choose colour mode (4 CMYK, 9 Lab), depth 16 and version 2 (PSB).
    struct Case
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"cmyk", MakePsd(3, 2, Planes(4), false, 4)},
        {"lab", MakePsd(3, 2, Planes(3), false, 9)},
        {"16 bits", MakePsd(3, 2, Planes(3), false, 3, 16)},
        {"psb", MakePsd(3, 2, Planes(3), false, 3, 8, 2)},
        {"two channels", MakePsd(3, 2, Planes(2), false)},
        {"25 channels", patch(good, 12, {0, 25})},
        {"huge size", patch(good, 14, {0x7F, 0xFF, 0xFF, 0xFF})},
        {"zero width", patch(good, 18, {0, 0, 0, 0})},
        {"section past the end", patch(good, 26, {0x7F, 0, 0, 0})},
        {"zip compression", patch(good, 38, {0, 2})},
        {"signature", patch(good, 0, {'8', 'B', 'P', 'X'})},
        {"header only", Bytes(good.begin(), good.begin() + 20)},
    };
    // Every unsupported or malformed file must return FALSE with an empty image.
    for (const Case& c : cases) {
        CTbImage image;
        EXPECT_FALSE(LoadPsd(dir, c.bytes, image)) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
    }
}

TEST(PsdFile, StreamsThatEndEarlyLeaveZeros)
{
    CTestDir dir;
    Bytes full = MakePsd(3, 2, Planes(3), true);
    // Cut inside the blue plane: red and green are there, blue's last bytes are 0.
    CTbImage image;
    // Two bytes cut from the end fall inside the last, blue, plane.
    ASSERT_TRUE(LoadPsd(dir, Bytes(full.begin(), full.end() - 2), image));
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFF002850u);
    // Masking off the low byte ignores blue, while alpha, red and green of the last pixel must
    // still be 255, 5 and 45.
    EXPECT_EQ(PixelAt(image, 2, 1) & 0xFFFFFF00, 0xFF052D00u);
    // The object's own Load clears first and keeps the path.
    CTbPsdFile file;
    WriteBytes(dir.Path("a.psd"), full);
    ASSERT_TRUE(file.Load(dir.Path("a.psd").c_str(), 0));
    EXPECT_STREQ(file.GetPath(), dir.Path("a.psd").c_str());
    EXPECT_EQ(file.GetWidth(), 3);
    EXPECT_FALSE(file.Load(dir.Path("missing.psd").c_str(), 0));
    EXPECT_EQ(file.GetImage(), nullptr);
}

TEST(GifFile, FirstFrameOverTheBackground)
{
    CTestDir dir;
    const std::vector<uint32_t> map = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};
    // Frame fields here are left, top, width, height and colour indices; indices 1, 2, 3, 0 fill
    // the 2 x 2 block at (10, 10) row by row.
    stuGifFrame frame{10, 10, 2, 2, {1, 2, 3, 0}};
    stuGifFrame second{0, 0, 2, 2, {3, 3, 3, 3}};
    // Background index 2 picks green, which the screen shows with alpha 0, as in 0x0000FF00.
    ASSERT_TRUE(MakeGif(dir.Path("a.gif"), 20, 15, map, 2, {frame, second}));
    CTbImage image;
    ASSERT_TRUE(CTbGifFile()._LoadFile(dir.Path("a.gif").c_str(), &image, 0));
    EXPECT_EQ(image.GetWidth(), 20);
    EXPECT_EQ(image.GetHeight(), 15);
    EXPECT_EQ(PixelAt(image, 0, 0), 0x0000FF00u);  // background colour, alpha 0; not the second frame
    EXPECT_EQ(PixelAt(image, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(image, 11, 10), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(image, 10, 11), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(image, 11, 11), 0xFF102030u);
    // (12, 12) lies outside the frame, so it is background too.
    EXPECT_EQ(PixelAt(image, 12, 12), 0x0000FF00u);
}

TEST(GifFile, TransparencyInterlaceAndIndicesPastTheMap)
{
    CTestDir dir;
    // Ten rows, interlaced: row y holds colour index y % 3; index 2 is transparent.
    stuGifFrame frame{0, 0, 1, 10, {}, 2, true};
    for (int y = 0; y < 10; y++) frame.indices.push_back((uint8_t)(y % 3));
    ASSERT_TRUE(MakeGif(dir.Path("i.gif"), 1, 10, {0xAAAAAA, 0xBBBBBB, 0xCCCCCC}, 0, {frame}));
    CTbImage image;
    ASSERT_TRUE(CTbGifFile()._LoadFile(dir.Path("i.gif").c_str(), &image, 0));
    for (int y = 0; y < 10; y++) {
        DWORD expect[3] = {0xFFAAAAAA, 0xFFBBBBBB, 0x00CCCCCC};
        // Index 2 becomes alpha 0 but keeps its colour 0xCCCCCC.
        EXPECT_EQ(PixelAt(image, 0, y), expect[y % 3]) << y;
    }
    // A map of 3 colours is stored with 4 entries; index 3 reads as the padding entry (black) and stays
    // inside the map. An index past the stored map would give a transparent pixel.
    stuGifFrame past{0, 0, 2, 1, {3, 1}};
    ASSERT_TRUE(MakeGif(dir.Path("p.gif"), 2, 1, {0x111111, 0x222222, 0x333333}, 0, {past}));
    ASSERT_TRUE(CTbGifFile()._LoadFile(dir.Path("p.gif").c_str(), &image, 0));
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(image, 1, 0), 0xFF222222u);
}

TEST(GifFile, MalformedFilesFail)
{
    CTestDir dir;
    const std::vector<uint32_t> map = {0x000000, 0xFFFFFF};
    ASSERT_TRUE(MakeGif(dir.Path("good.gif"), 4, 4, map, 0, {{0, 0, 4, 4, Bytes(16, 1)}}));
    Bytes good = ReadBytes(dir.Path("good.gif"));
    // Dropping the last 6 bytes cuts into the image data and the trailer.
    Bytes truncated(good.begin(), good.begin() + good.size() - 6);
    Bytes noScreen = good;
    // Bytes 6 and 7 are the little-endian logical screen width, so the screen becomes 0 pixels
    // wide.
    noScreen[6] = noScreen[7] = 0;
    struct Case
    {
        const char* name;
        Bytes bytes;
    } cases[] = {{"truncated", truncated},
                 {"no screen", noScreen},
                 {"header only", Bytes(good.begin(), good.begin() + 6)},
                 {"empty", Bytes()}};
    for (const Case& c : cases) {
        WriteBytes(dir.Path("bad.gif"), c.bytes);
        CTbImage image;
        EXPECT_FALSE(CTbGifFile()._LoadFile(dir.Path("bad.gif").c_str(), &image, 0)) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
    }
    // A file that ends (with its trailer) before any image is the background alone.
    Bytes noImage(good.begin(), good.begin() + 19);
    noImage.push_back(0x3B);
    WriteBytes(dir.Path("empty.gif"), noImage);
    CTbImage image;
    ASSERT_TRUE(CTbGifFile()._LoadFile(dir.Path("empty.gif").c_str(), &image, 0));
    // The background alone is index 0, black, at alpha 0, so the pixel is 0.
    EXPECT_EQ(PixelAt(image, 3, 3), 0u);
    // _SaveFile returns FALSE for a GIF even with a loaded image.
    EXPECT_FALSE(CTbGifFile()._SaveFile(dir.Path("x.gif").c_str(), &image, 0));
}

// Two pixels of indices 3 and 1 under a two-colour global map (0x112233, 0x445566), written by hand: giflib's
// writer would mask index 3 into the map.
Bytes GifWithIndexPastTheMap()
{
    Bytes b = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    const Bytes image = {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0};
    b.insert(b.end(), image.begin(), image.end());
    // Code size 2; the 3-bit codes clear, 3, 1, end of information packed from the low bit up.
    const Bytes data = {2, 2, 0x5C, 0x0A, 0, 0x3B};
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(GifFile, IndicesPastAShortMapAreTransparent)
{
    CTestDir dir;
    WriteBytes(dir.Path("short.gif"), GifWithIndexPastTheMap());
    CTbImage image;
    ASSERT_TRUE(CTbGifFile()._LoadFile(dir.Path("short.gif").c_str(), &image, 0));
    // Index 3 lies past the two-entry map, so the pixel is all 0: no colour and alpha 0; index 1
    // reads the second entry.
    EXPECT_EQ(PixelAt(image, 0, 0), 0u);
    EXPECT_EQ(PixelAt(image, 1, 0), 0xFF445566u);
    int w = 0, h = 0;
    // background starts at 1, so the test sees LoadGifFrames overwrite it with map entry 0 as a
    // COLORREF.
    COLORREF background = 1;
    std::vector<CTbGifFrame> frames;
    // LoadGifFrames returns the frame count and must treat the out-of-map index as the
    // single-image reader does.
    ASSERT_EQ(LoadGifFrames(dir.Path("short.gif").c_str(), w, h, frames, background), 1);
    EXPECT_EQ(PixelAt(frames[0].m_image, 0, 0), 0u);
    EXPECT_EQ(PixelAt(frames[0].m_image, 1, 0), 0xFF445566u);
    EXPECT_EQ(background, RGB(0x11, 0x22, 0x33));
}

TEST(GifFrames, EveryImageWithItsPlaceDelayDisposalAndTransparency)
{
    CTestDir dir;
    const std::vector<uint32_t> map = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};
    // After the indices come the transparent index (-1 for none), interlace, delay and disposal:
    // the first frame has delay 10 and disposal 1, and the second has transparent index 3,
    // interlacing, delay 25 and disposal 2.
    stuGifFrame first{0, 0, 3, 2, {1, 1, 1, 2, 2, 2}, -1, false, 10, 1};
    stuGifFrame second{1, 1, 2, 2, {3, 0, 0, 3}, 3, true, 25, 2};
    stuGifFrame third{4, 0, 1, 3, {2, 2, 2}};  // no extension of its own: the second's stays in force
    ASSERT_TRUE(MakeGif(dir.Path("anim.gif"), 5, 3, map, 1, {first, second, third}));
    int w = 0, h = 0;
    COLORREF background = 0;
    std::vector<CTbGifFrame> frames(2);  // emptied first
    ASSERT_EQ(LoadGifFrames(dir.Path("anim.gif").c_str(), w, h, frames, background), 3);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    // Background index 1 of the map is red, returned as a COLORREF.
    EXPECT_EQ(background, RGB(0xFF, 0, 0));
    // Right and bottom are left plus width and top plus height: the second frame, 2 x 2 at (1, 1),
    // ends at (3, 3), and the third, 1 x 3 at (4, 0), ends at (5, 3).
    struct Expect
    {
        int left, top, right, bottom, delay, disposal;
    } expect[3] = {{0, 0, 3, 2, 10, 1}, {1, 1, 3, 3, 25, 2}, {4, 0, 5, 3, 25, 2}};
    for (int i = 0; i < 3; i++) {
        const CTbGifFrame& f = frames[i];
        EXPECT_EQ(f.m_nLeft, expect[i].left) << i;
        EXPECT_EQ(f.m_nTop, expect[i].top) << i;
        EXPECT_EQ(f.m_nRight, expect[i].right) << i;
        EXPECT_EQ(f.m_nBottom, expect[i].bottom) << i;
        EXPECT_EQ(f.m_nDelay, expect[i].delay) << i;
        EXPECT_EQ(f.m_nDisposal, expect[i].disposal) << i;
        EXPECT_EQ(f.m_image.GetWidth(), expect[i].right - expect[i].left) << i;
        EXPECT_EQ(f.m_image.GetHeight(), expect[i].bottom - expect[i].top) << i;
        // Every frame loads at the default 72 dpi.
        EXPECT_EQ(f.m_image.GetResolution(), 72.0) << i;
    }
    EXPECT_EQ(PixelAt(frames[0].m_image, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(frames[0].m_image, 2, 1), 0xFF00FF00u);
    // Index 3 is the second frame's transparent colour.
    EXPECT_EQ(PixelAt(frames[1].m_image, 0, 0), 0x000000FFu);
    // Index 0 in the second frame stays an opaque map colour.
    EXPECT_EQ(PixelAt(frames[1].m_image, 1, 0), 0xFF102030u);
    // In the third frame, 1 x 3, row 2 is index 2, green.
    EXPECT_EQ(PixelAt(frames[2].m_image, 0, 2), 0xFF00FF00u);

    // Copies are deep.
    CTbGifFrame copy = frames[0];
    // Changing the copy's pixel must leave the first frame's image unchanged.
    copy.m_image.SetPixelRaw(0, 0, 0xFF123456);
    EXPECT_EQ(PixelAt(frames[0].m_image, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(copy.m_nDelay, 10);
}

TEST(GifFrames, BrokenFilesGiveNoFrames)
{
    CTestDir dir;
    const std::vector<uint32_t> map = {0x000000, 0xFFFFFF};
    // The second frame is 2 x 2 of index 0, so a cut near the end falls inside it.
    ASSERT_TRUE(MakeGif(dir.Path("good.gif"), 4, 4, map, 0, {{0, 0, 4, 4, Bytes(16, 1)}, {0, 0, 2, 2, Bytes(4, 0)}}));
    Bytes good = ReadBytes(dir.Path("good.gif"));
    struct Case
    {
        const char* name;
        Bytes bytes;
    } cases[] = {{"truncated in the second frame", Bytes(good.begin(), good.end() - 4)},
                 {"header only", Bytes(good.begin(), good.begin() + 6)},
                 {"empty", Bytes()}};
    // Damage anywhere, even after a complete first frame, must give 0 frames and an emptied
    // vector, so no partial list comes back.
    for (const Case& c : cases) {
        WriteBytes(dir.Path("bad.gif"), c.bytes);
        int w = 0, h = 0;
        COLORREF background = 0;
        std::vector<CTbGifFrame> frames(1);
        EXPECT_EQ(LoadGifFrames(dir.Path("bad.gif").c_str(), w, h, frames, background), 0) << c.name;
        EXPECT_TRUE(frames.empty()) << c.name;
    }
    int w = 0, h = 0;
    COLORREF background = 0;
    std::vector<CTbGifFrame> frames;
    // A null path or a missing file returns 0, and the good file still gives both frames after
    // these failures.
    EXPECT_EQ(LoadGifFrames(nullptr, w, h, frames, background), 0);
    EXPECT_EQ(LoadGifFrames(dir.Path("missing.gif").c_str(), w, h, frames, background), 0);
    EXPECT_EQ(LoadGifFrames(dir.Path("good.gif").c_str(), w, h, frames, background), 2);
}

// A 10 x 10 image whose pixel (x, y) has colour index (x + 2 * y) % 4, for the cut-to-the-screen tests.
stuGifFrame PatternFrame(int left, int top, bool interlace = false)
{
    // After the indices come no transparent index (-1) and the interlace flag.
    stuGifFrame f{left, top, 10, 10, {}, -1, interlace};
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++) f.indices.push_back((uint8_t)((x + 2 * y) % 4));
    return f;
}

const std::vector<uint32_t> kPatternMap = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};

DWORD PatternPixel(int x, int y)
{
    // Index (x + 2y) % 4 picks the map colour, with full alpha: (1, 1) is index 3, 0xFF0000FF.
    return 0xFF000000u | kPatternMap[(x + 2 * y) % 4];
}

// A frame's rectangle on the screen: left, top, right, bottom.
std::vector<int> PlaceOf(const CTbGifFrame& f)
{
    // Right and bottom are exclusive, so a frame's width is m_nRight - m_nLeft.
    return {f.m_nLeft, f.m_nTop, f.m_nRight, f.m_nBottom};
}

TEST(GifFile, ImagesReachingPastTheScreenAreCut)
{
    CTestDir dir;
    // A 10 x 10 screen whose background is index 0 (alpha 0 around the image).
    struct Case
    {
        const char* name;
        stuGifFrame frame;
    } cases[] = {{"at (5, 5)", PatternFrame(5, 5)},       {"interlaced at (5, 5)", PatternFrame(5, 5, true)},
                 {"at (7, 0)", PatternFrame(7, 0)},       {"at (0, 9)", PatternFrame(0, 9)},
                 {"off the screen", PatternFrame(10, 3)}, {"far off the screen", PatternFrame(60000, 60000)}};
    // Only the part of the frame inside the 10 x 10 screen may appear: at (5, 5) the top-left 5 x
    // 5 of the pattern, at (7, 0) three columns, at (0, 9) one row, and at (10, 3) or (60000,
    // 60000) nothing, which leaves the screen all background.
    for (const Case& c : cases) {
        ASSERT_TRUE(MakeGif(dir.Path("cut.gif"), 10, 10, kPatternMap, 0, {c.frame})) << c.name;
        CTbImage image;
        ASSERT_TRUE(CTbGifFile()._LoadFile(dir.Path("cut.gif").c_str(), &image, 0)) << c.name;
        ASSERT_EQ(image.GetWidth(), 10) << c.name;
        ASSERT_EQ(image.GetHeight(), 10) << c.name;
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 10; x++) {
                // fx and fy are screen pixel (x, y) in the frame's own coordinates; outside 0 to 9
                // the screen must show background index 0 at alpha 0.
                const int fx = x - c.frame.left, fy = y - c.frame.top;
                const bool inFrame = fx >= 0 && fy >= 0 && fx < 10 && fy < 10;
                ASSERT_EQ(PixelAt(image, x, y), inFrame ? PatternPixel(fx, fy) : 0x00102030u)
                    << c.name << " at " << x << ", " << y;
            }
    }
}

TEST(GifFrames, FramesAreCutToTheScreenAndFramesOffItStayEmpty)
{
    CTestDir dir;
    // At x 12 the frame lies wholly right of the 10-wide screen; its delay and disposal are set so
    // the test can see they survive.
    stuGifFrame offScreen = PatternFrame(12, 0);
    offScreen.delay = 40;
    offScreen.disposal = 2;
    stuGifFrame inside{1, 2, 2, 1, {3, 1}};
    ASSERT_TRUE(MakeGif(dir.Path("cut.gif"), 10, 10, kPatternMap, 0, {PatternFrame(5, 5), offScreen, inside}));
    int w = 0, h = 0;
    COLORREF background = 0;
    std::vector<CTbGifFrame> frames;
    ASSERT_EQ(LoadGifFrames(dir.Path("cut.gif").c_str(), w, h, frames, background), 3);
    // The first shows its top-left quarter at (5, 5).
    const CTbGifFrame& cut = frames[0];
    // Cut to the screen, the place runs from (5, 5) to (10, 10) and the image is 5 x 5.
    EXPECT_EQ(PlaceOf(cut), (std::vector<int>{5, 5, 10, 10}));
    ASSERT_EQ(cut.m_image.GetWidth(), 5);
    ASSERT_EQ(cut.m_image.GetHeight(), 5);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 5; x++) ASSERT_EQ(PixelAt(cut.m_image, x, y), PatternPixel(x, y)) << x << ", " << y;
    // The second adds nothing but keeps its timing; the third, read after it, is whole.
    const CTbGifFrame& off = frames[1];
    EXPECT_TRUE(off.m_image.IsEmpty());
    EXPECT_EQ(off.m_nRight - off.m_nLeft, 0);
    // For the empty frame only a zero width and a right edge inside the screen are required, not
    // any particular position.
    EXPECT_LE(off.m_nRight, 10);
    EXPECT_EQ(off.m_nDelay, 40);
    EXPECT_EQ(off.m_nDisposal, 2);
    // The third frame, 2 x 1 at (1, 2), comes after the empty one and keeps its full place and
    // indices 3 and 1, blue then red.
    EXPECT_EQ(PlaceOf(frames[2]), (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(PixelAt(frames[2].m_image, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(frames[2].m_image, 1, 0), 0xFFFF0000u);

    // A file whose only frame lies off the screen still opens, with that one empty frame.
    ASSERT_TRUE(MakeGif(dir.Path("off.gif"), 10, 10, kPatternMap, 0, {PatternFrame(0, 30)}));
    // frames is reused: the three earlier frames give way to one empty frame.
    ASSERT_EQ(LoadGifFrames(dir.Path("off.gif").c_str(), w, h, frames, background), 1);
    EXPECT_TRUE(frames[0].m_image.IsEmpty());
}

TEST(TiffFile, ResolutionAndUnits)
{
    CTestDir dir;
    struct Case
    {
        float xres;
        int unit;
        double dpi;
    } cases[] = {{118.0f, RESUNIT_CENTIMETER, 299.72},
                 {300.0f, RESUNIT_INCH, 300.0},
                 {150.0f, RESUNIT_NONE, 150.0},
                 {0.0f, 0, 72.0}};
    Bytes rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    // 118 pixels per centimetre is 118 x 2.54 = 299.72 dpi; RESUNIT_NONE takes the value as dpi
    // unchanged, and a zero resolution falls back to 72.
    for (const Case& c : cases) {
        ASSERT_TRUE(MakeTiff(dir.Path("r.tif"), 2, 2, rgb, c.xres, c.unit));
        CTbImage image;
        ASSERT_TRUE(CTbTiffFile()._LoadFile(dir.Path("r.tif").c_str(), &image, 0));
        EXPECT_NEAR(image.GetResolution(), c.dpi, 1e-4) << c.xres;
        // The top row comes first: red and green at y 0, blue at (0, 1).
        EXPECT_EQ(PixelAt(image, 0, 0), 0xFFFF0000u);
        EXPECT_EQ(PixelAt(image, 1, 0), 0xFF00FF00u);
        EXPECT_EQ(PixelAt(image, 0, 1), 0xFF0000FFu);
    }
}

TEST(TiffFile, WrittenTagsAndAlpha)
{
    CTestDir dir;
    CTbImage pic;
    MakePicture(pic, 5, 3, true, 240.0);
    // The third argument 5 gave LZW here, while 1 below gives no compression.
    ASSERT_TRUE(CTbTiffFile()._SaveFile(dir.Path("w.tif").c_str(), &pic, 5));
    TIFF* t = TIFFOpen(dir.Path("w.tif").c_str(), "r");
    ASSERT_NE(t, nullptr);
    uint16_t compression = 0, spp = 0, count = 0, unit = 0;
    uint16_t* extra = nullptr;
    char* software = nullptr;
    float xres = 0;
    TIFFGetField(t, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
    // The extra-samples tag yields a count and a pointer into libtiff's own array, which stays
    // valid only until TIFFClose, so it is read before the close below.
    TIFFGetField(t, TIFFTAG_EXTRASAMPLES, &count, &extra);
    TIFFGetField(t, TIFFTAG_SOFTWARE, &software);
    TIFFGetField(t, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetField(t, TIFFTAG_RESOLUTIONUNIT, &unit);
    EXPECT_EQ(compression, COMPRESSION_LZW);
    EXPECT_EQ(spp, 4);
    ASSERT_EQ(count, 1);
    // One extra sample of unassociated alpha, so colour is stored straight, not premultiplied.
    EXPECT_EQ(extra[0], EXTRASAMPLE_UNASSALPHA);
    EXPECT_STREQ(software, "Tembra");
    // The picture's 240 dpi is written in inch units.
    EXPECT_FLOAT_EQ(xres, 240.0f);
    EXPECT_EQ(unit, RESUNIT_INCH);
    // The strip holds the top row first, R, G, B, A as the image holds them.
    Bytes strip(5 * 3 * 4);
    // The whole 5 x 3 RGBA image, 60 bytes, fits in strip 0.
    ASSERT_EQ(TIFFReadEncodedStrip(t, 0, strip.data(), (tmsize_t)strip.size()), (tmsize_t)strip.size());
    TIFFClose(t);
    DWORD px = PixelAt(pic, 1, 0);
    // Bytes 4 to 7 are pixel (1, 0): the image's DWORD is split into red, green, blue, then alpha.
    EXPECT_EQ(strip[4], (px >> 16) & 0xFF);
    EXPECT_EQ(strip[5], (px >> 8) & 0xFF);
    EXPECT_EQ(strip[6], px & 0xFF);
    EXPECT_EQ(strip[7], px >> 24);

    ASSERT_TRUE(CTbTiffFile()._SaveFile(dir.Path("n.tif").c_str(), &pic, 1));
    t = TIFFOpen(dir.Path("n.tif").c_str(), "r");
    ASSERT_NE(t, nullptr);
    TIFFGetField(t, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(t);
    EXPECT_EQ(compression, COMPRESSION_NONE);
}

TEST(TiffFile, PremultipliedAlphaIsStraightenedOnLoad)
{
    CTestDir dir;
    // One pixel stored premultiplied (associated alpha): R 100 at alpha 128 is R 199 in the image.
    TIFF* t = TIFFOpen(dir.Path("a.tif").c_str(), "w");
    ASSERT_NE(t, nullptr);
    uint16_t extra = EXTRASAMPLE_ASSOCALPHA;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 2u);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, 1u);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    // Pixel 0 is R 100, G 50, B 0 at alpha 128; pixel 1 has alpha 0.
    uint8_t px[8] = {100, 50, 0, 128, 7, 7, 7, 0};
    ASSERT_NE(TIFFWriteEncodedStrip(t, 0, px, sizeof(px)), -1);
    TIFFClose(t);
    CTbImage image;
    ASSERT_TRUE(CTbTiffFile()._LoadFile(dir.Path("a.tif").c_str(), &image, 0));
    // Straightening multiplies by 255 / alpha and rounds: 100 x 255 / 128 = 199.2 gives 199
    // (0xC7), and 50 x 255 / 128 = 99.6 gives 100 (0x64).
    EXPECT_EQ(PixelAt(image, 0, 0), 0x80C76400u);
    // A pixel with alpha 0 must keep alpha 0; its colour is not checked.
    EXPECT_EQ(PixelAt(image, 1, 0) >> 24, 0u);
}

TEST(TiffFile, MalformedFilesFail)
{
    CTestDir dir;
    Bytes rgb(4 * 4 * 3, 200);
    ASSERT_TRUE(MakeTiff(dir.Path("good.tif"), 4, 4, rgb, 72.0f, RESUNIT_INCH));
    Bytes good = ReadBytes(dir.Path("good.tif"));
    Bytes badIfd = good;
    // Bytes 4 to 7 hold the offset of the first directory, after the 2-byte byte order and the
    // 2-byte magic.
    badIfd[4] = 0xFF;  // first directory far past the end
    badIfd[5] = 0xFF;
    struct Case
    {
        const char* name;
        Bytes bytes;
    } cases[] = {{"directory past the end", badIfd},
                 {"header only", Bytes(good.begin(), good.begin() + 8)},
                 {"not a tiff", Bytes({'I', 'I', 0x2B, 0})},
                 {"empty", Bytes()}};
    // The "not a tiff" case has the little-endian marker but magic 43 instead of 42 and nothing
    // after it; every case must fail with an empty image.
    for (const Case& c : cases) {
        WriteBytes(dir.Path("bad.tif"), c.bytes);
        CTbImage image;
        EXPECT_FALSE(CTbTiffFile()._LoadFile(dir.Path("bad.tif").c_str(), &image, 0)) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
    }
}

TEST(RawFile, GoesThroughTheRawDecoder)
{
    CTestDir dir;
    WriteBytes(dir.Path("x.nef"), {'n', 'o', 't', ' ', 'r', 'a', 'w'});
    CTbImage image;
    MakePicture(image, 2, 2, false);
    // A null path fails and clears the filled image, and so does a file of plain text bytes.
    EXPECT_FALSE(CTbRawFile()._LoadFile(nullptr, &image, 0));
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_FALSE(CTbRawFile()._LoadFile(dir.Path("x.nef").c_str(), &image, 0));
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_FALSE(CTbRawFile()._SaveFile(dir.Path("y.nef").c_str(), &image, 0));
    CTbImageLoader loader;
    // The general loader also fails to open the same file.
    EXPECT_FALSE(loader.Open(dir.Path("x.nef").c_str(), 0, TB_FORMAT_NONE));
    EXPECT_EQ(CTbRawFile().GetFormat(), TB_FORMAT_RAW);
}
