// RawContainers.cpp - the raw containers that are not TIFF-structured (Canon CIFF heaps, Minolta MRW blocks,
// Leaf MOS packets, the Phase One directory, the Rollei text header, the SMaL header, the Foveon X3F
// sections), the JPEG segment scan, the companion-JPEG reader and the byte-order guess.
#include "RawDecoder.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace camraw {

// ---------------------------------------------------------------------------------------------------------
// CIFF (Canon CRW)
// ---------------------------------------------------------------------------------------------------------

// The white-balance key of the CIFF records is camera-format data. Only the models below are known to use
// the zero key; for the others the keyed records are skipped (see read_keyed_balance).
static bool ciff_key_known(u16 key[2])
{
    // Always sets both key words to zero, and returns true only for an exact match with one of
    // these models.
    static const char* zero_key_models[] = {"Canon PowerShot G6", "Canon PowerShot S60", "Canon PowerShot S70",
                                            "Canon PowerShot Pro1"};
    key[0] = key[1] = 0;
    for (const char* m : zero_key_models)
        if (!strcmp(raw.camera_model, m)) return true;
    return false;
}

static bool model_is_g6_s60_s70()
{
    return !strcmp(raw.camera_model, "Canon PowerShot G6") || !strcmp(raw.camera_model, "Canon PowerShot S60") ||
           !strcmp(raw.camera_model, "Canon PowerShot S70");
}

// Four keyed 16-bit words at the current position give the red and blue multipliers.
static void read_keyed_balance()
{
    u16 key[2];
    if (!ciff_key_known(key)) {
        // The flag is read at the end of the top-level heap, where it can switch the balance to
        // the image average.
        raw.ciff_key_missing = true;
        return;
    }
    u16 w[4];
    for (int i = 0; i < 4; i++) w[i] = read_u16();
    // With the zero key, words {1000, 1900, 1500, 1000} give a red multiplier of 1.9 and a blue
    // multiplier of 1.5.
    const int d0 = w[0] ^ key[0], d3 = w[3] ^ key[1];
    // A zero divisor leaves the earlier multiplier in place.
    if (d0) raw.camera_mul[0] = (float)(w[1] ^ key[1]) / d0;
    if (d3) raw.camera_mul[2] = (float)(w[2] ^ key[0]) / d3;
}

void read_ciff_heap(i64 offset, i64 length, int depth)
{
    // These tables map the stored white-balance index to a block number for particular models.
    static const int g_series_table[10] = {0, 1, 2, 9, 4, 3, 6, 7, 8, 9};
    static const int default_table[6] = {1, 2, 3, 4, 5, 1};
    static const int eos10d_table[10] = {0, 1, 3, 4, 5, 6, 0, 0, 2, 8};
    // The depth limit and visit_structure stop nested or repeated heaps from being walked again.
    if (depth > kMaxNestingDepth || !visit_structure(offset)) return;

    // The last four bytes of a heap give the offset of its record table, relative to the heap's
    // start.
    seek_to(offset + length - 4);
    const i64 table = offset + read_u32();
    seek_to(table);
    const int records = read_u16();
    // A count outside 1 to 100 ends the walk of this heap.
    if (records < 1 || records > 100) return;
    // Each record is 10 bytes: a type, a length, and a data offset relative to this heap.
    for (int n = 0; n < records; n++) {
        const unsigned type = read_u16();
        const u32 len = read_u32();
        const i64 data = offset + read_u32();
        // Handlers seek freely, so the table position is saved here and restored after each
        // record.
        const i64 next = tell_pos();
        if (type == 0x080A) {
            char text[65] = {};
            seek_to(data);
            in().Read(text, 64);
            copy_text(raw.camera_make, text, 64);
            // The model string starts right after the make's terminating zero.
            seek_to(data + (i64)strlen(raw.camera_make) + 1);
            memset(text, 0, sizeof text);
            in().Read(text, 64);
            copy_text(raw.camera_model, text, 64);
        } else if ((type & 0xFF00) == 0x2800 || (type & 0xFF00) == 0x3000) {
            // Types 0x28xx and 0x30xx are heaps themselves and are walked with their own offset
            // and length.
            read_ciff_heap(data, len, depth + 1);
        } else if (type == 0x102A) {
            seek_to(data + 14);
            // Later records read this index, so records placed earlier in the table still see the
            // previous value.
            raw.ciff_wb_index = read_u16();
            // For these two models, index 6 is read as 7.
            if ((!strcmp(raw.camera_model, "Canon EOS DIGITAL REBEL") ||
                 !strcmp(raw.camera_model, "Canon EOS 300D DIGITAL")) &&
                raw.ciff_wb_index == 6)
                raw.ciff_wb_index = 7;
        } else if (type == 0x102C) {
            if (!strcmp(raw.camera_model, "Canon PowerShot G1") ||
                !strcmp(raw.camera_model, "Canon PowerShot Pro90 IS")) {
                seek_to(data + 120);
                static const int order[4] = {2, 3, 0, 1};
                // The four words go to multipliers 2, 3, 0 and 1, in that order.
                for (int c = 0; c < 4; c++) raw.camera_mul[order[c]] = read_u16();
            } else {
                seek_to(data + 100);
                read_keyed_balance();
            }
        } else if (type == 0x0032) {
            const int wb = raw.ciff_wb_index;
            if (!strcmp(raw.camera_model, "Canon EOS D30")) {
                seek_to(data + 72);
                read_keyed_balance();
            } else if (model_is_g6_s60_s70()) {
                if (wb < 10) {  // an index beyond the table names no block
                    seek_to(data + 96 + 8 * g_series_table[wb]);
                    read_keyed_balance();
                }
            } else if (!strcmp(raw.camera_model, "Canon PowerShot Pro1")) {
                // The index is used with no bound here.
                seek_to(data + 96 + 8 * (i64)wb);
                read_keyed_balance();
            } else {
                // An index of 6 or more uses the block at data+80 itself.
                seek_to(data + 80 + (wb < 6 ? 8 * default_table[wb] : 0));
                // This is read only when no red multiplier was set earlier.
                if (raw.camera_mul[0] == 0) read_keyed_balance();
            }
        } else if (type == 0x10A9) {
            int wb = raw.ciff_wb_index;
            bool usable = true;
            if (!strcmp(raw.camera_model, "Canon EOS 10D")) {
                // Only the EOS 10D remaps its index, and an index of 10 or more reads nothing.
                usable = wb < 10;
                if (usable) wb = eos10d_table[wb];
            }
            if (usable) {
                seek_to(data + 2 + 8 * (i64)wb);
                u16 w[4];
                for (int i = 0; i < 4; i++) w[i] = read_u16();
                // Red is w0/w1 and blue is w3/w2, and a zero divisor skips that channel.
                if (w[1]) raw.camera_mul[0] = (float)w[0] / w[1];
                if (w[2]) raw.camera_mul[2] = (float)w[3] / w[2];
            }
        } else if (type == 0x1030) {
            // The sensor patch is read only for indices 6 and 15, and apply_white_balance later
            // averages it.
            if (raw.ciff_wb_index == 6 || raw.ciff_wb_index == 15) {
                seek_to(data);
                read_canon_white_patch();
            }
        } else if (type == 0x1031) {
            seek_to(data + 2);
            raw.sensor_width = read_u16();
            raw.sensor_height = read_u16();
        } else if (type == 0x180E) {
            seek_to(data);
            raw.capture_time = read_u32();
        } else if (type == 0x580E) {
            // This record keeps its value in the length field, and has no data block.
            raw.capture_time = len;
        } else if (type == 0x5813) {
            // The length field holds the bit pattern of a float.
            raw.flash_level = int_bits_to_float(len);
            if (!std::isfinite(raw.flash_level)) raw.flash_level = 0;
        } else if (type == 0x5814) {
            raw.exposure_level = int_bits_to_float(len);
            if (!std::isfinite(raw.exposure_level)) raw.exposure_level = 0;
        } else if (type == 0x1810) {
            seek_to(data + 12);
            raw.orientation = (int)read_u32();
        } else if (type == 0x1835) {
            seek_to(data);
            // The word at the data picks the decoding tables that canon_select_crw_tables sets up.
            canon_select_crw_tables(read_u32());
        }
        seek_to(next);
    }
    // These checks run once, after the top-level heap and everything under it.
    if (depth == 0) {
        // −1 makes apply_white_balance average the image instead of using camera multipliers.
        if (raw.ciff_wb_index == 0 && !strcmp(raw.camera_model, "Canon EOS D30")) raw.camera_mul[0] = -1;
        // Balance data that could not be read: the image average balances the picture instead.
        if (raw.ciff_key_missing && raw.camera_mul[0] == 0) raw.camera_mul[0] = -1;
    }
}

// Reads the 8×8 sensor patch at the current position into wb_patch. It skips silently when the
// key, the header or the bit depth does not fit.
void read_canon_white_patch()
{
    u16 key[2];
    if (!ciff_key_known(key)) return;
    read_u16();
    // A leading word is skipped, the next word must match this fixed value, and the one after must
    // be non-zero.
    if (read_u32() != 0x80008 || !read_u32()) return;
    const int bps = read_u16();
    if (bps != 10 && bps != 12) return;
    u32 buffer = 0;
    int valid = 0, word = 0;
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++) {
            if (valid < bps) {
                // Whenever fewer than bps bits are waiting, a whole 16-bit word, XORed alternately
                // with the two key words, is appended below them. At most 27 bits are ever
                // pending, so the 32-bit buffer loses none.
                buffer = buffer << 16 | (u16)(read_u16() ^ key[word++ & 1]);
                valid += 16;
            }
            // Shifting left by 32−valid brings the oldest unread bit to the top, and shifting
            // right by 32−bps keeps bps bits. With bps 12, the first word yields one value and
            // leaves 4 bits, which the next word tops up to 20.
            raw.wb_patch[r][c] = (u16)(buffer << (32 - valid) >> (32 - bps));
            valid -= bps;
        }
}

// ---------------------------------------------------------------------------------------------------------
// Minolta MRW
// ---------------------------------------------------------------------------------------------------------
void read_mrw_blocks()
{
    // The word at offset 4 gives the length of the block area, which starts at offset 8.
    seek_to(4);
    const i64 end = (i64)read_u32() + 8;
    i64 pos = 8;
    // The walk stops at the block area's end, at the file's end, or after 4096 blocks.
    for (int blocks = 0; pos < end && pos < in().Size() && blocks < 4096; blocks++) {
        seek_to(pos);
        const u32 tag = read_u32();
        const u32 length = read_u32();
        if (tag == 0x505244) {  // PRD
            in().Skip(8);
            raw.sensor_height = read_u16();
            raw.sensor_width = read_u16();
        } else if (tag == 0x545457) {  // TTW
            // This block holds a TIFF structure starting at its data.
            scan_tiff_container(tell_pos());
        } else if (tag == 0x574247) {  // WBG
            in().Skip(4);
            static const int plain[4] = {0, 1, 3, 2}, a200[4] = {3, 2, 0, 1};
            const int* order = strstr(raw.camera_model, "A200") ? a200 : plain;
            // The four words go to multipliers 0, 1, 3 and 2, or to 3, 2, 0 and 1 for models
            // containing "A200".
            for (int c = 0; c < 4; c++) raw.camera_mul[order[c]] = read_u16();
        }
        // Each block is an 8-byte header followed by length bytes of data.
        pos += 8 + (i64)length;
    }
    // Raw data follows directly after the block area.
    raw.raw_offset = end;
}

// ---------------------------------------------------------------------------------------------------------
// Leaf MOS packets
// ---------------------------------------------------------------------------------------------------------
static void read_packet_text(i64 size, char* text, int capacity)
{
    // The text is zero-filled first and gets at most capacity−1 bytes, so it always ends in a
    // zero.
    memset(text, 0, (size_t)capacity);
    const i64 n = size < capacity - 1 ? size : capacity - 1;
    if (n > 0) in().Read(text, (size_t)n);
}

void read_mos_packets(i64 offset, int depth)
{
    static const u32 rotation_patterns[4] = {0x94949494, 0x61616161, 0x16161616, 0x49494949};
    if (depth > kMaxNestingDepth) return;
    seek_to(offset);
    for (;;) {
        const i64 start = tell_pos();
        char head[8] = {};
        in().Read(head, 8);
        // The first five bytes must be "PKTS" followed by a zero byte. The loop ends at the first
        // packet that fails this check or that visit_structure rejects.
        if (memcmp(head, "PKTS", 5) || !visit_structure(start)) return;
        char name[41] = {};
        in().Read(name, 40);
        const u32 size = read_u32();
        const i64 data = tell_pos();
        char text[256];
        if (!strcmp(name, "CaptProf_number_of_planes")) {
            int planes;
            read_packet_text(size, text, sizeof text);
            // More than one plane means the data is not a mosaic, so the rotation packet below is
            // then ignored.
            if (scan_ints(text, "%d", &planes) == 1 && planes > 1) raw.cfa_pattern = 0;
        }
        if (!strcmp(name, "CaptProf_raw_data_rotation") && raw.cfa_pattern) {
            int rotation;
            read_packet_text(size, text, sizeof text);
            // The rotation picks a pattern by quarter turns; for example, 270 gives index 3.
            if (scan_ints(text, "%d", &rotation) == 1 && rotation >= 0 && rotation < 360)
                raw.cfa_pattern = rotation_patterns[rotation / 90];
        }
        if (!strcmp(name, "NeutObj_neutrals")) {
            int u[4];
            read_packet_text(size, text, sizeof text);
            if (scan_ints(text, "%d %d %d %d", u) == 4) {
                // Red and blue are the third value divided by the second and by the fourth.
                if (u[1]) raw.camera_mul[0] = (float)u[2] / u[1];
                if (u[3]) raw.camera_mul[2] = (float)u[2] / u[3];
            }
        }
        // Every packet's data is also scanned as nested packets, and that scan returns at once if
        // no packet header is there.
        read_mos_packets(data, depth + 1);
        // The next packet starts right after this one's data.
        seek_to(data + size);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Phase One
// ---------------------------------------------------------------------------------------------------------
void read_phase_one_header(i64 offset)
{
    // The low 16 bits of the first word become the byte order for every later read.
    seek_to(offset);
    raw.byte_order = (u16)(read_u32() & 0xFFFF);
    // The upper 24 bits of the second word must match this signature, otherwise nothing else is
    // read.
    if ((read_u32() & ~0xFFu) != 0x52617700) return;
    // The third word gives the directory offset relative to the header.
    seek_to(offset + read_u32());
    const u32 entries = read_u32();
    read_u32();
    // Entries are 16 bytes each, and at most 512 are read.
    for (u32 n = 0; n < entries && n < 512 && !in().AtEnd(); n++) {
        const u32 tag = read_u32();
        read_u32();  // type
        read_u32();  // length
        const u32 value = read_u32();
        const i64 next = tell_pos();
        // Every value is also tried as an offset; cases that use the value directly ignore this
        // position.
        seek_to(offset + value);
        switch (tag) {
        case 0x0106: {
            float m[3][3];
            bool finite = true;
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < 3; j++) finite = std::isfinite(m[i][j] = int_bits_to_float(read_u32())) && finite;
            if (finite) {
                raw.no_color_matrix = 0;
                for (int i = 0; i < 3; i++)
                    for (int j = 0; j < 3; j++) raw.cam_to_rgb[i][j] = m[i][j];
            }
            break;
        }
        case 0x0107:
            for (int c = 0; c < 3; c++) {
                const float v = int_bits_to_float(read_u32());
                // Valid values set both the file's balance and the preset multipliers.
                if (std::isfinite(v) && v > 0) raw.camera_mul[c] = raw.preset_mul[c] = v;
            }
            break;
        case 0x0108: raw.sensor_width = (int)value; break;
        case 0x0109: raw.sensor_height = (int)value; break;
        case 0x010A: raw.margin_left = (int)value; break;
        case 0x010B: raw.margin_top = (int)value; break;
        case 0x010C: raw.image_width = (int)value; break;
        case 0x010D: raw.image_height = (int)value; break;
        case 0x010E: raw.compression_code = (int)value; break;
        case 0x010F: raw.raw_offset = offset + value; break;
        case 0x0112: raw.aux_offset = next - 4; break;  // the key pair is the entry's own data field
        case 0x0301: {
            char text[65] = {};
            in().Read(text, 64);
            if (char* cut = strstr(text, " camera")) *cut = 0;
            copy_text(raw.camera_model, text, 64);
            break;
        }
        }
        seek_to(next);
    }
    // Compression codes below 3 use the phase_one loader, and the others use phase_one_c.
    raw.raw_loader = raw.compression_code < 3 ? Loader::phase_one : Loader::phase_one_c;
    strcpy(raw.camera_make, "Phase One");
    // Without a model name, the size becomes the name, and four known sensor heights replace it
    // with a model name.
    if (!raw.camera_model[0]) {
        snprintf(raw.camera_model, 64, "%dx%d", raw.image_width, raw.image_height);
        switch (raw.sensor_height) {
        case 2060: strcpy(raw.camera_model, "LightPhase"); break;
        case 2682: strcpy(raw.camera_model, "H 10"); break;
        case 4128: strcpy(raw.camera_model, "H 20"); break;
        case 5488: strcpy(raw.camera_model, "H 25"); break;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Rollei text header, SMaL header
// ---------------------------------------------------------------------------------------------------------
void read_rollei_header()
{
    // Fields that a DAT or TIM line does not give stay 0.
    int date[3] = {0, 0, 0}, time_of_day[3] = {0, 0, 0};
    // These thumbnail sizes are used to skip the thumbnail that precedes the raw data.
    i64 thumb_w = 0, thumb_h = 0;
    seek_to(0);
    for (int lines = 0; lines < 4096 && !in().AtEnd(); lines++) {
        char line[128];
        read_text_line(line, 128);
        // The header ends at "EOHD", at the end of input, or after 4096 lines.
        if (text_starts(line, "EOHD")) break;
        // Lines look like KEY=value, and the key is cut off at the '='.
        char* value = strchr(line, '=');
        if (!value) continue;
        *value++ = 0;
        int v = 0;
        // Keys are compared exactly, including their padding spaces, such as "X  ".
        scan_ints(value, "%d", &v);
        // A DAT value is day.month.year.
        if (!strcmp(line, "DAT")) scan_ints(value, "%d.%d.%d", date);
        if (!strcmp(line, "TIM")) scan_ints(value, "%d:%d:%d", time_of_day);
        if (!strcmp(line, "HDR")) raw.raw_offset = v;
        if (!strcmp(line, "X  ")) raw.sensor_width = v;
        if (!strcmp(line, "Y  ")) raw.sensor_height = v;
        if (!strcmp(line, "TX ")) thumb_w = v;
        if (!strcmp(line, "TY ")) thumb_h = v;
    }
    // Local time of the system, as the camera wrote it. A date without its year lies before 1970 and is
    // not taken.
    struct tm t = {};
    t.tm_mday = date[0];
    t.tm_mon = date[1] - 1;
    t.tm_year = date[2] - 1900;
    t.tm_hour = time_of_day[0];
    t.tm_min = time_of_day[1];
    t.tm_sec = time_of_day[2];
    // −1 lets mktime decide whether daylight saving applies.
    t.tm_isdst = -1;
    const time_t when = mktime(&t);
    if (when > 0) raw.capture_time = when;
    // The thumbnail is two bytes per pixel; for example, 160 by 120 moves the raw offset by 38400.
    raw.raw_offset += thumb_w * thumb_h * 2;
    strcpy(raw.camera_make, "Rollei");
    strcpy(raw.camera_model, "d530flex");
}

void read_smal_header(i64 offset, i64 file_size)
{
    // The version byte sits two bytes into the header, and all fields are little-endian.
    seek_to(offset + 2);
    raw.byte_order = 0x4949;
    const int version = in().Get();
    // Version 6 has five extra bytes before the size field.
    if (version == 6) in().Skip(5);
    // When the stored size differs from the file size, only the byte order has been set.
    if ((i64)read_u32() != file_size) return;
    // Only versions above 6 store a raw offset.
    if (version > 6) raw.raw_offset = read_u32();
    raw.sensor_height = raw.image_height = read_u16();
    raw.sensor_width = raw.image_width = read_u16();
    strcpy(raw.camera_make, "SMaL");
    snprintf(raw.camera_model, 64, "v%d %dx%d", version, raw.image_width, raw.image_height);
    // Only versions 6 and 9 get a loader.
    if (version == 6) raw.raw_loader = Loader::smal_single_segment;
    if (version == 9) raw.raw_loader = Loader::smal_segments;
}

// ---------------------------------------------------------------------------------------------------------
// Foveon X3F
// ---------------------------------------------------------------------------------------------------------
void read_foveon_string(i64 offset, char* buffer, int size)
{
    // Characters are 16-bit little-endian, and only the low byte of each is kept.
    seek_to(offset);
    int n = 0;
    while (n < size - 1) {
        const int lo = in().Get(), hi = in().Get();
        // The read stops at end of input, at a zero character, or when the buffer is full, and the
        // buffer always ends in a zero.
        if (lo < 0 || (lo == 0 && hi <= 0)) break;
        buffer[n++] = (char)lo;
    }
    buffer[n] = 0;
}

void read_foveon_sections()
{
    raw.byte_order = 0x4949;
    seek_to(36);
    // The orientation word is read from offset 36.
    raw.orientation = (int)read_u32();
    seek_to(in().Size() - 4);
    // The last four bytes of the file give the offset of the section directory.
    seek_to(read_u32());
    char mark[4] = {};
    in().Read(mark, 4);
    if (memcmp(mark, "SECd", 4)) return;
    read_u32();  // version
    const u32 sections = read_u32();
    // Each directory entry gives a section's offset, length and four-letter type, and at most 1024
    // entries are read.
    for (u32 s = 0; s < sections && s < 1024 && !in().AtEnd(); s++) {
        const i64 sec_offset = read_u32();
        const i64 sec_length = read_u32();
        char type[4] = {};
        in().Read(type, 4);
        const i64 next = tell_pos();
        seek_to(sec_offset);
        char head[4] = {};
        in().Read(head, 4);
        // A section must start with "SEC" plus the first letter of its type in lower case; for
        // example, PROP needs "SECp". Any mismatch ends the whole walk.
        if (memcmp(head, "SEC", 3) || (u8)head[3] != ((u8)type[0] | 0x20)) return;
        if (!memcmp(type, "PROP", 4)) {
            read_u32();
            const u32 entries = read_u32();
            in().Skip(12);
            // Name and value offsets count 16-bit units from the string area after the pair table.
            // With 3 entries, that area starts at sec_offset + 48.
            const i64 texts = sec_offset + (i64)entries * 8 + 24;
            const i64 section_end = sec_offset + sec_length;
            for (u32 i = 0; i < entries && i < 256; i++) {
                const i64 name_pos = texts + 2 * (i64)read_u32();
                const i64 value_pos = texts + 2 * (i64)read_u32();
                const i64 pair_end = tell_pos();
                // Only strings that start inside this section are read.
                if (name_pos < section_end && value_pos < section_end) {
                    char name[64], value[64];
                    read_foveon_string(name_pos, name, 64);
                    read_foveon_string(value_pos, value, 64);
                    if (!strcmp(name, "CAMMANUF")) copy_text(raw.camera_make, value, 64);
                    if (!strcmp(name, "CAMMODEL")) copy_text(raw.camera_model, value, 64);
                    if (!strcmp(name, "WB_DESC")) copy_text(raw.camera_model_extra, value, 64);
                    if (!strcmp(name, "TIME")) raw.capture_time = strtoll(value, nullptr, 10);
                }
                seek_to(pair_end);
            }
        } else if (!memcmp(type, "IMAG", 4) || !memcmp(type, "IMA2", 4)) {
            in().Skip(12);
            const u32 width = read_u32(), height = read_u32();
            // Only an image larger in both dimensions than any seen so far replaces the size and
            // raw offset.
            if ((i64)width > raw.sensor_width && (i64)height > raw.sensor_height && width <= 0xFFFF &&
                height <= 0xFFFF) {
                raw.sensor_width = (int)width;
                raw.sensor_height = (int)height;
                raw.raw_offset = sec_offset + 24;
            }
        } else if (!memcmp(type, "CAMF", 4)) {
            raw.foveon_camf_offset = sec_offset + 24;
            const i64 size = sec_length - 28;
            // The metadata size is clamped to the range 0 to 131072.
            raw.metadata_size = (int)(size < 0 ? 0 : size > 131072 ? 131072 : size);
        }
        seek_to(next);
    }
    raw.foveon_file = true;
}

// ---------------------------------------------------------------------------------------------------------
// JPEG segments, companion JPEG, byte-order guess
// ---------------------------------------------------------------------------------------------------------
int scan_jpeg_segments(i64 offset)
{
    seek_to(offset);
    // Returns 0 when there is no JPEG start marker at offset.
    if (in().Get() != 0xFF || in().Get() != 0xD8) return 0;
    // A start marker with no segment after it still returns 1.
    if (in().Get() != 0xFF) return 1;
    for (int segments = 0; segments < 1024; segments++) {
        const int marker = in().Get();
        // Markers 0xD0 to 0xDF end the scan; for example, start-of-scan 0xDA ends it before the
        // compressed data.
        if (marker < 0 || (marker & 0xF0) == 0xD0) break;
        const int hi = in().Get(), lo = in().Get();
        if (lo < 0) break;
        // The stored length counts its own two bytes, which are removed here.
        const i64 length = (hi << 8 | lo) - 2;
        if (length < 0) break;
        const i64 data = tell_pos();
        // Byte order marks "II" and "MM" read the same in either order, so this word sets the
        // order regardless of the previous one.
        raw.byte_order = read_u16();
        const u32 heap = read_u32();
        // A matching signature marks a CIFF heap, whose offset is relative to the segment data.
        if (read_u32() == 0x48454150) read_ciff_heap(data + heap, length - heap);
        // Every segment is also tried as a TIFF structure six bytes in.
        scan_tiff_container(data + 6);
        seek_to(data + length);
        // Segments must follow each other directly, each starting with 0xFF.
        if (in().Get() != 0xFF) break;
    }
    return 1;
}

void parse_external()
{
    const std::string path = raw.input_path;
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) slash = path.find_last_of('\\');
    const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    // Only names of exactly eight characters with a three-letter extension get a companion name.
    if (dot == std::string::npos || dot < name_start || dot - name_start != 8 || path.size() - dot != 4) return;

    std::string companion = path;
    char* name = &companion[name_start];
    char* ext = &companion[dot];
    // For a raw file, the extension becomes .JPG or .jpg to match the case of the first letter,
    // and the name's halves swap: "ABCD1234.CRW" becomes "1234ABCD.JPG".
    if (!text_iequal(ext, ".jpg")) {
        memcpy(ext, (ext[1] >= 'A' && ext[1] <= 'Z') ? ".JPG" : ".jpg", 4);
        for (int i = 0; i < 4; i++) std::swap(name[i], name[i + 4]);
    } else {
        // The number at the end of the name counts up by one.
        for (char* p = ext - 1; p >= name && *p >= '0' && *p <= '9'; p--) {
            // "IMG_0129.jpg" becomes "IMG_0130.jpg", and "IMG_9999.jpg" rolls over to
            // "IMG_0000.jpg" because the carry stops at the '_'.
            if (*p != '9') {
                ++*p;
                break;
            }
            *p = '0';
        }
    }
    // If the name did not change, no file is opened, but the message below can still appear.
    if (companion != path) {
        RawInput companion_file;
        if (companion_file.Open(companion.c_str())) {
            // The companion's directories are walked in a file of their own.
            RawInput* own = raw.input_file;
            // The visited list is swapped out so that the companion's offsets are not confused
            // with this file's.
            std::vector<i64> own_visited;
            own_visited.swap(raw.visited);
            raw.input_file = &companion_file;
            try {
                // The companion's TIFF structure is read from offset 12.
                scan_tiff_container(12);
            } catch (...) {
                raw.input_file = own;
                throw;
            }
            raw.input_file = own;
            raw.visited.swap(own_visited);
        }
    }
    // A capture time of zero here means neither file supplied the metadata.
    if (!raw.capture_time) fprintf(stderr, "Failed to read metadata from %s\n", companion.c_str());
}

// Picks the byte order under which the next words vary most smoothly, reading them from the
// current position.
u16 guess_byte_order(int words)
{
    double sum[2] = {0, 0};
    int prev[2][2] = {{0, 0}, {0, 0}};  // the last two words in each reading
    for (int i = 0; i < words; i++) {
        u8 b[2] = {0, 0};
        in().Read(b, 2);
        const int be = b[0] << 8 | b[1], le = b[1] << 8 | b[0];
        // Each word is compared with the word two positions earlier, and the squared differences
        // are summed for each reading.
        if (i >= 2) {
            sum[0] += (double)(prev[0][0] - be) * (prev[0][0] - be);
            sum[1] += (double)(prev[1][0] - le) * (prev[1][0] - le);
        }
        prev[0][0] = prev[0][1], prev[0][1] = be;
        prev[1][0] = prev[1][1], prev[1][1] = le;
    }
    // The smoother reading wins, 0x4D4D for big-endian and 0x4949 for little-endian, and a tie
    // gives 0x4949.
    return sum[0] < sum[1] ? 0x4D4D : 0x4949;
}

}  // namespace camraw
