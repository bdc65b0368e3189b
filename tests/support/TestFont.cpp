// TestFont.cpp - the tests' TrueType font of one boxed capital: the tables a font engine needs to lay out and
// draw that glyph (header, metrics, character map, outline, names), in the big-endian form of the format.
#include "TestFont.h"

#include <utility>
#include <vector>

namespace {

const int kEm = 1000, kAscent = 800, kDescent = 200;
const int kAdvance = 600, kBoxLeft = 50, kBoxRight = 550;

// One table of the font: its tag and its bytes.
using Table = std::pair<std::string, Bytes>;

ByteSink BigEndian()
{
    return ByteSink(false);
}

// The sum of the table's big-endian 32-bit words (the last one padded with zeros).
uint32_t Checksum(const Bytes& data)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; k++) word = word << 8 | (i + k < data.size() ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

// The capital H: one clockwise contour around the box, no instructions.
Bytes Outline(int capHeight)
{
    ByteSink s = BigEndian();
    s.Put16(1);  // contours
    for (int bound : {kBoxLeft, 0, kBoxRight, capHeight}) s.Put16((unsigned)bound);
    s.Put16(3);  // the contour's last point
    s.Put16(0);  // instructions
    // Four points on the outline, each coordinate a 16-bit step from the one before.
    for (int i = 0; i < 4; i++) s.Put8(0x01);
    for (int dx : {kBoxLeft, 0, kBoxRight - kBoxLeft, 0}) s.Put16((unsigned)dx & 0xFFFF);
    for (int dy : {0, capHeight, 0, -capHeight}) s.Put16((unsigned)dy & 0xFFFF);
    s.PadTo((s.Size() + 3) / 4 * 4);
    return s.Data();
}

// Character "H" to glyph 1, everything else to glyph 0 (Windows, Unicode, format 4).
Bytes CharacterMap()
{
    ByteSink s = BigEndian();
    s.Put16(0);  // version
    s.Put16(1);  // one subtable
    s.Put16(3);
    s.Put16(1);
    s.Put32(12);
    const unsigned segments[][2] = {{'H', 'H'}, {0xFFFF, 0xFFFF}};
    s.Put16(4);  // format
    s.Put16(16 + 8 * 2);
    s.Put16(0);  // language
    s.Put16(2 * 2);
    s.Put16(4);  // search range, entry selector, range shift for two segments
    s.Put16(1);
    s.Put16(0);
    for (const auto& seg : segments) s.Put16(seg[1]);
    s.Put16(0);  // reserved
    for (const auto& seg : segments) s.Put16(seg[0]);
    s.Put16((1 - 'H') & 0xFFFF);  // 'H' + delta = glyph 1
    s.Put16(1);                   // 0xFFFF + 1 = glyph 0
    for (int i = 0; i < 2; i++) s.Put16(0);
    return s.Data();
}

Bytes Header(int capHeight)
{
    ByteSink s = BigEndian();
    s.Put32(0x00010000);  // version
    s.Put32(0x00010000);  // revision
    s.Put32(0);           // checksum adjustment (not checked by the engines)
    s.Put32(0x5F0F3CF5);
    s.Put16(0x000B);  // baseline at 0, left side bearing at 0, whole pixels per em
    s.Put16(kEm);
    s.Pad(16);  // created, modified
    for (int bound : {kBoxLeft, 0, kBoxRight, capHeight}) s.Put16((unsigned)bound);
    s.Put16(0);  // style
    s.Put16(6);  // smallest readable size
    s.Put16(2);  // direction hint
    s.Put16(0);  // short glyph offsets
    s.Put16(0);
    return s.Data();
}

Bytes HorizontalHeader()
{
    ByteSink s = BigEndian();
    s.Put32(0x00010000);
    s.Put16(kAscent);
    s.Put16((unsigned)-kDescent & 0xFFFF);
    s.Put16(0);  // line gap
    s.Put16(kAdvance);
    s.Put16(kBoxLeft);              // smallest left side bearing
    s.Put16(kAdvance - kBoxRight);  // smallest right side bearing
    s.Put16(kBoxRight);             // largest extent
    s.Put16(1);                     // upright caret
    s.Put16(0);
    s.Pad(10);   // caret offset, reserved
    s.Put16(0);  // metric data format
    s.Put16(2);  // horizontal metrics
    return s.Data();
}

Bytes HorizontalMetrics()
{
    ByteSink s = BigEndian();
    s.Put16(kAdvance);  // glyph 0: advance, left side bearing
    s.Put16(0);
    s.Put16(kAdvance);  // glyph 1
    s.Put16(kBoxLeft);
    return s.Data();
}

Bytes GlyphOffsets(size_t outlineSize)
{
    ByteSink s = BigEndian();
    for (size_t offset : {(size_t)0, (size_t)0, outlineSize}) s.Put16((unsigned)(offset / 2));  // glyph 0 is empty
    return s.Data();
}

Bytes Profile()
{
    ByteSink s = BigEndian();
    s.Put32(0x00010000);
    s.Put16(2);  // glyphs
    s.Put16(4);  // points
    s.Put16(1);  // contours
    s.Pad(4);    // composite points, contours
    s.Put16(2);  // zones
    s.Pad(16);   // twilight points, storage, definitions, stack, instruction size, components, depth
    return s.Data();
}

// Windows metrics; the capital height is what GetOutlineTextMetrics reports.
Bytes WindowsMetrics(int capHeight)
{
    ByteSink s = BigEndian();
    s.Put16(4);  // version
    s.Put16(kAdvance);
    s.Put16(400);  // weight
    s.Put16(5);    // width class: medium
    s.Put16(0);    // embedding allowed
    s.Pad(20);     // sub- and superscripts, strikeout
    s.Put16(0);    // family class
    s.Pad(10);     // panose
    s.Put32(1);    // Basic Latin
    s.Pad(12);
    s.PutBytes("TEST", 4);
    s.Put16(0x40);  // regular
    s.Put16('H');
    s.Put16('H');
    s.Put16(kAscent);
    s.Put16((unsigned)-kDescent & 0xFFFF);
    s.Put16(0);  // line gap
    s.Put16(kAscent);
    s.Put16(kDescent);
    s.Put32(1);  // code page 1252
    s.Put32(0);
    s.Put16((unsigned)capHeight);  // x-height
    s.Put16((unsigned)capHeight);
    s.Put16(0);  // default character
    s.Put16(' ');
    s.Put16(1);  // context
    return s.Data();
}

// The family, style, full and PostScript names, for Windows in US English.
Bytes Names(const std::string& family)
{
    std::string postScript;
    for (char c : family)
        if (c != ' ') postScript += c;
    const std::pair<unsigned, std::string> names[] = {{1, family}, {2, "Regular"}, {4, family}, {6, postScript}};
    ByteSink s = BigEndian();
    s.Put16(0);
    s.Put16(4);
    s.Put16(6 + 4 * 12);
    unsigned offset = 0;
    for (const auto& name : names) {
        for (unsigned v : {3u, 1u, 0x409u, name.first, (unsigned)name.second.size() * 2, offset}) s.Put16(v);
        offset += (unsigned)name.second.size() * 2;
    }
    for (const auto& name : names)
        for (char c : name.second) s.Put16((uint8_t)c);
    return s.Data();
}

Bytes PostScriptInfo()
{
    ByteSink s = BigEndian();
    s.Put32(0x00030000);  // no glyph names
    s.Put32(0);           // upright
    s.Put16((unsigned)-100 & 0xFFFF);
    s.Put16(50);
    s.Pad(20);  // proportional; memory hints
    return s.Data();
}

}  // namespace

Bytes BuildBoxCapitalFont(const std::string& family, int capHeight)
{
    const Bytes outline = Outline(capHeight);
    // In the order of their tags, as the directory lists them.
    const std::vector<Table> tables = {{"OS/2", WindowsMetrics(capHeight)},
                                       {"cmap", CharacterMap()},
                                       {"glyf", outline},
                                       {"head", Header(capHeight)},
                                       {"hhea", HorizontalHeader()},
                                       {"hmtx", HorizontalMetrics()},
                                       {"loca", GlyphOffsets(outline.size())},
                                       {"maxp", Profile()},
                                       {"name", Names(family)},
                                       {"post", PostScriptInfo()}};
    ByteSink s = BigEndian();
    s.Put32(0x00010000);
    s.Put16((unsigned)tables.size());
    s.Put16(128);  // search range, entry selector, range shift for ten tables
    s.Put16(3);
    s.Put16((unsigned)tables.size() * 16 - 128);
    uint32_t offset = (uint32_t)(12 + 16 * tables.size());
    for (const Table& table : tables) {
        s.PutBytes(table.first.data(), 4);
        s.Put32(Checksum(table.second));
        s.Put32(offset);
        s.Put32((uint32_t)table.second.size());
        offset += (uint32_t)(table.second.size() + 3) / 4 * 4;
    }
    for (const Table& table : tables) {
        s.PutBytes(table.second.data(), table.second.size());
        s.PadTo((s.Size() + 3) / 4 * 4);
    }
    return s.Data();
}
