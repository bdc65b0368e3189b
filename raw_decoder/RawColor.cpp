// RawColor.cpp - camera colour matrices (named cameras, fixed matrices, and the matrix a file gives), the
// repair of listed bad photosites, and the white balance that scales every sample into the 16-bit range.
#include "RawDecoder.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#ifdef _WIN32
#include <direct.h>
#else
#include <unistd.h>
#endif

namespace camraw {

// Converts linear sRGB to CIE XYZ. Its row sums (0.950456, 1.0, 1.088754) are the XYZ of sRGB
// white, so the sum of a camera row times this matrix is that channel's response to white.
static const double xyz_from_srgb[3][3] = {
    {0.412453, 0.357580, 0.180423}, {0.212671, 0.715160, 0.072169}, {0.019334, 0.119193, 0.950227}};

// Computes out = in·(inᵀ·in)⁻¹ for a size×3 input, which is the transpose of the left
// pseudo-inverse of in. It returns false when a pivot vanishes or any output is not finite, and
// out may already be partly written when that happens.
bool matrix_pseudo_inverse(const double in[][3], double out[][3], int size)
{
    double work[3][6];
    for (int i = 0; i < 3; i++) {
        // Each row starts as a row of the identity in the right half, which forms the augmented
        // block [inᵀ·in | I] that the elimination below reduces.
        for (int j = 0; j < 6; j++) work[i][j] = (j == i + 3);
        for (int j = 0; j < 3; j++)
            for (int k = 0; k < size; k++) work[i][j] += in[k][i] * in[k][j];
    }
    // This is Gauss-Jordan elimination with no row swaps. Each pivot is the diagonal entry as it
    // stands at its turn, so the result depends on every such entry being non-zero at that point.
    for (int i = 0; i < 3; i++) {
        const double pivot = work[i][i];
        // Rows are normalised to sum 1, so a pivot this small means a singular matrix: no usable inverse.
        if (!(std::fabs(pivot) > 1e-12)) return false;
        // Scaling the pivot row to 1 and then clearing column i from the other rows leaves
        // (inᵀ·in)⁻¹ in columns 3 to 5.
        for (int j = 0; j < 6; j++) work[i][j] /= pivot;
        for (int k = 0; k < 3; k++) {
            if (k == i) continue;
            const double f = work[k][i];
            for (int j = 0; j < 6; j++) work[k][j] -= work[i][j] * f;
        }
    }
    // inᵀ·in is symmetric, so its inverse is too. Reading work[j][k+3] instead of work[k][j+3]
    // therefore gives the same product.
    for (int i = 0; i < size; i++)
        for (int j = 0; j < 3; j++) {
            out[i][j] = 0;
            for (int k = 0; k < 3; k++) out[i][j] += in[i][k] * work[j][k + 3];
            if (!std::isfinite(out[i][j])) return false;
        }
    return true;
}

void set_camera_matrix(const double cam_from_xyz[4][3])
{
    const int nc = raw.color_count;
    if (nc < 1 || nc > 4) return;
    double cam_from_srgb[4][3], inverse[4][3];
    float pre[4];
    // With color_count 4, a table row whose last three values are 0 gives a zero sum on the fourth
    // camera row, so those cameras end with no matrix.
    for (int i = 0; i < nc; i++) {
        double sum = 0;
        for (int j = 0; j < 3; j++) {
            cam_from_srgb[i][j] = 0;
            for (int k = 0; k < 3; k++) cam_from_srgb[i][j] += cam_from_xyz[i][k] * xyz_from_srgb[k][j];
            sum += cam_from_srgb[i][j];
        }
        // A row that sums to zero cannot be normalised; the camera channels then stay unconverted.
        if (sum == 0 || !std::isfinite(1 / sum)) return;
        // Normalising each row to sum 1 makes sRGB white (1,1,1) give 1 in every camera channel.
        // The removed factor 1/sum is the gain that channel needs to balance white.
        for (int j = 0; j < 3; j++) cam_from_srgb[i][j] /= sum;
        pre[i] = (float)(1 / sum);
    }
    if (!matrix_pseudo_inverse(cam_from_srgb, inverse, nc)) return;
    // The multipliers and the matrix flag change only after the inverse succeeds, so an earlier
    // matrix or balance survives a failure.
    for (int i = 0; i < nc; i++) raw.preset_mul[i] = pre[i];
    raw.no_color_matrix = 0;
    // Storing the transpose turns in·(inᵀ·in)⁻¹ into the pseudo-inverse, which maps color_count
    // camera channels to three sRGB channels.
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < nc; c++) raw.cam_to_rgb[r][c] = (float)inverse[c][r];
}

// Camera-from-XYZ matrices by the start of make + " " + model, specific names before general ones. The
// values of most rows are camera data this decoder does not have: such a row still ends the search (so a
// camera never falls through to a more general row), and its camera channels stay unconverted.
struct NamedMatrix
{
    const char* prefix;
    // When false, the values are never read, and a match only ends the search.
    bool known;
    // Up to four camera rows of three XYZ weights, read row by row; missing values are 0.
    short values[12];
};
// The first prefix match wins, so order matters. "Canon EOS D6000" must precede "Canon EOS D60",
// and "Canon EOS-1DS" must precede "Canon EOS-1D". Matching is case-sensitive, so "Kodak" and
// "KODAK" rows are distinct.
static const NamedMatrix named_matrices[] = {
    {"Canon EOS D2000", false, {}},
    {"Canon EOS D6000", false, {}},
    {"Canon EOS D30", false, {}},
    {"Canon EOS D60", false, {}},
    {"Canon EOS 10D", true, {8197, -2000, -1118, -6714, 14335, 2592, -2536, 3178, 8266, 0, 0, 0}},
    {"Canon EOS 20D", false, {}},
    {"Canon EOS-1Ds Mark II", false, {}},
    {"Canon EOS-1D Mark II", false, {}},
    {"Canon EOS-1DS", false, {}},
    {"Canon EOS-1D", false, {}},
    {"Canon EOS", true, {8197, -2000, -1118, -6714, 14335, 2592, -2536, 3178, 8266, 0, 0, 0}},
    {"Canon PowerShot A50", false, {}},
    {"Canon PowerShot A5", false, {}},
    {"Canon PowerShot G1", false, {}},
    {"Canon PowerShot G2", false, {}},
    {"Canon PowerShot G3", false, {}},
    {"Canon PowerShot G5", false, {}},
    {"Canon PowerShot G6", false, {}},
    {"Canon PowerShot Pro1", false, {}},
    {"Canon PowerShot Pro70", false, {}},
    {"Canon PowerShot Pro90", false, {}},
    {"Canon PowerShot S30", false, {}},
    {"Canon PowerShot S40", false, {}},
    {"Canon PowerShot S45", false, {}},
    {"Canon PowerShot S50", false, {}},
    {"Canon PowerShot S60", false, {}},
    {"Canon PowerShot S70", false, {}},
    {"Contax N Digital", false, {}},
    {"EPSON R-D1", false, {}},
    {"FUJIFILM FinePix E550", false, {}},
    {"FUJIFILM FinePix F8", false, {}},
    {"FUJIFILM FinePix F7", false, {}},
    {"FUJIFILM FinePix S20Pro", false, {}},
    {"FUJIFILM FinePix S2Pro", false, {}},
    {"FUJIFILM FinePix S3Pro", false, {}},
    {"FUJIFILM FinePix S5000", false, {}},
    {"FUJIFILM FinePix S5100", false, {}},
    {"FUJIFILM FinePix S7000", false, {}},
    {"KODAK NC2000F", false, {}},
    {"Kodak DCS315C", false, {}},
    {"Kodak DCS330C", false, {}},
    {"KODAK DCS420", false, {}},
    {"KODAK DCS460", false, {}},
    {"KODAK EOSDCS1", false, {}},
    {"KODAK EOSDCS3B", false, {}},
    {"Kodak DCS520C", false, {}},
    {"Kodak DCS560C", false, {}},
    {"Kodak DCS620C", false, {}},
    {"Kodak DCS620X", false, {}},
    {"Kodak DCS660C", false, {}},
    {"Kodak DCS720X", false, {}},
    {"Kodak DCS760C", false, {}},
    {"Kodak DCS Pro SLR", false, {}},
    {"Kodak DCS Pro 14nx", false, {}},
    {"Kodak DCS Pro 14", false, {}},
    {"Kodak ProBack645", false, {}},
    {"Kodak ProBack", false, {}},
    {"LEICA DIGILUX 2", false, {}},
    {"Leaf Valeo", false, {}},
    {"Minolta DiMAGE 5", false, {}},
    {"Minolta DiMAGE 7", false, {}},
    {"Minolta DiMAGE A1", false, {}},
    {"MINOLTA DiMAGE A200", false, {}},
    {"Minolta DiMAGE A2", false, {}},
    {"MINOLTA DiMAGE Z2", false, {}},
    {"MINOLTA DYNAX 5D", false, {}},
    {"MINOLTA DYNAX 7D", false, {}},
    {"NIKON D100", false, {}},
    {"NIKON D1H", false, {}},
    {"NIKON D1X", false, {}},
    {"NIKON D1", false, {}},
    {"NIKON D2H", false, {}},
    {"NIKON D2X", false, {}},
    {"NIKON D50", false, {}},
    {"NIKON D70", true, {7732, -2422, -789, -8238, 15884, 2498, -859, 783, 7330, 0, 0, 0}},
    {"NIKON E995", false, {}},
    {"NIKON E2500", false, {}},
    {"NIKON E4500", false, {}},
    {"NIKON E5000", false, {}},
    {"NIKON E5400", false, {}},
    {"NIKON E5700", false, {}},
    {"NIKON E8400", false, {}},
    {"NIKON E8700", false, {}},
    {"NIKON E8800", false, {}},
    {"OLYMPUS C5050", false, {}},
    {"OLYMPUS C5060", false, {}},
    {"OLYMPUS C70", false, {}},
    {"OLYMPUS C80", false, {}},
    {"OLYMPUS E-10", false, {}},
    {"OLYMPUS E-1", false, {}},
    {"OLYMPUS E-20", false, {}},
    {"OLYMPUS E-300", false, {}},
    {"PENTAX *ist DS", false, {}},
    {"PENTAX *ist D", false, {}},
    {"Panasonic DMC-LC1", false, {}},
    {"Panasonic DMC-FZ30", false, {}},
    {"SONY DSC-F828", true, {7924, -1910, -777, -8226, 15459, 2998, -1517, 2199, 6818, -7242, 11401, 3481}},
    {"SONY DSC-V3", false, {}},
};
// Fails the build when rows are added or removed without updating this count.
static_assert(sizeof named_matrices / sizeof named_matrices[0] == 98, "one row per named camera");

// Make "Canon" and model "EOS 10D" give "Canon EOS 10D", which hits its own row. An unlisted Canon
// EOS falls to the "Canon EOS" row, which has the same values. A name matching no prefix leaves
// everything unchanged.
void lookup_color_matrix()
{
    char name[160];
    // The combined name is cut at 159 characters, which can only shorten what the prefixes are
    // compared against.
    snprintf(name, sizeof name, "%s %s", raw.camera_make, raw.camera_model);
    for (const NamedMatrix& m : named_matrices) {
        if (strncmp(name, m.prefix, strlen(m.prefix))) continue;
        if (m.known) {
            double cam_from_xyz[4][3];
            // Index i maps to row i/3 and column i%3, so values 9 to 11 fill the fourth camera
            // row.
            for (int i = 0; i < 12; i++) cam_from_xyz[i / 3][i % 3] = m.values[i];
            set_camera_matrix(cam_from_xyz);
        }
        return;
    }
}

// Selects one of three built-in camera-to-RGB matrices. Entry (r, c) takes value r·color_count +
// c, so with three colours only the first nine values are used, and with four all twelve are used.
// Indices run no higher than 2·4 + 3 = 11.
void load_fixed_matrix(int n)
{
    static const double fixed[3][12] = {
        {1.4032, -0.2231, -0.1016, -0.5263, 1.4816, 0.017, -0.0112, 0.0183, 0.9113, 0, 0, 0},
        {2.25, 0.75, -1.75, -0.25, -0.25, 0.75, 0.75, -0.25, -0.25, -1.75, 0.75, 2.25},
        {-1.93628, 1.800443, -1.448486, 2.584324, 1.405365, -0.524955, -0.28909, 0.40868, -1.204965, 1.082304, 2.941367,
         -1.818705},
    };
    // An out-of-range choice or colour count leaves the matrix and its flag untouched.
    if (n < 0 || n > 2 || raw.color_count < 1 || raw.color_count > 4) return;
    raw.no_color_matrix = 0;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < raw.color_count; c++) {
            const int i = r * raw.color_count + c;
            raw.cam_to_rgb[r][c] = i < 12 ? (float)fixed[n][i] : 0.0f;
        }
}

// ---------------------------------------------------------------------------------------------------------
// Bad photosites listed in ".badpixels" (searched from the working directory up to the root)
// ---------------------------------------------------------------------------------------------------------
// The working directory with "/" separators and no trailing "/", split into its drive ("X:", or empty) and
// the folder path. The drive is kept with the path (it is the current drive, so the folder is the same) because
// a path that starts with "/" is not always taken as relative to the current drive.
static bool working_directory(std::string* drive, std::string* dir)
{
    // Starts small and doubles until getcwd succeeds, giving up once the buffer reaches 65536
    // bytes.
    std::vector<char> buffer(16);
    for (;;) {
#ifdef _WIN32
        const char* got = _getcwd(buffer.data(), (int)buffer.size() - 12);
#else
        const char* got = getcwd(buffer.data(), buffer.size() - 12);
#endif
        if (got) break;
        if (buffer.size() >= 65536) return false;
        buffer.resize(buffer.size() * 2);
    }
    // For example, "C:\Photos\raw\" gives drive "C:" and dir "/Photos/raw". A POSIX root "/" gives
    // an empty dir.
    std::string d = buffer.data();
    drive->clear();
    if (d.size() >= 2 && d[1] == ':') {
        *drive = d.substr(0, 2);
        d.erase(0, 2);
    }
    for (char& ch : d)
        if (ch == '\\') ch = '/';
    if (!d.empty() && d.back() == '/') d.pop_back();
    *dir = d;
    return true;
}

static FILE* open_bad_pixel_list()
{
    std::string drive, dir;
    if (!working_directory(&drive, &dir)) return nullptr;
    for (;;) {
        // For dir "/a/b" the tries are "/a/b/.badpixels", "/a/.badpixels" and "/.badpixels". After
        // that, the empty dir has no slash left and the search ends.
        if (FILE* fp = fopen((drive + dir + "/.badpixels").c_str(), "r")) return fp;
        const size_t slash = dir.find_last_of('/');
        // The first file that opens wins, so a list in a nearer folder hides any list above it.
        if (slash == std::string::npos || dir.empty()) return nullptr;
        dir.erase(slash);
    }
}

// Mean of the same-colour pixels around (row, col) within the given distance, the pixel itself left out.
static bool same_colour_mean(int row, int col, int color, int distance, int* mean)
{
    // Only the asked colour in each visited pixel is summed, so other colour slots never mix in.
    int sum = 0, count = 0;
    for (int r = row - distance; r <= row + distance; r++)
        for (int c = col - distance; c <= col + distance; c++) {
            // The unsigned casts turn negative coordinates into huge values, so one comparison
            // rejects both edges.
            if ((r == row && c == col) || (unsigned)r >= (unsigned)raw.image_height ||
                (unsigned)c >= (unsigned)raw.image_width || filter_color(r, c) != color)
                continue;
            // Photosites are addressed at the shrunk work scale, where each keeps its value in its
            // own colour slot.
            sum += raw.work_image[(r >> raw.work_shrink) * raw.work_width + (c >> raw.work_shrink)][color];
            count++;
        }
    // Returns false and leaves *mean unset when the window holds no same-colour neighbour.
    if (!count) return false;
    *mean = sum / count;
    return true;
}

void fix_bad_pixels()
{
    // Runs only on mosaic data, where each photosite has one colour.
    if (!raw.cfa_pattern) return;
    FILE* fp = open_bad_pixel_list();
    if (!fp) return;
    bool listed = false;
    char line[128];
    while (fgets(line, sizeof line, fp)) {
        // Text after '#' is ignored, so a line can carry a note.
        if (char* hash = strchr(line, '#')) *hash = 0;
        int v[3];
        // Each line gives column, row and a time, and lines without three numbers are skipped.
        if (scan_ints(line, "%d %d %d", v) != 3) continue;
        const int col = v[0], row = v[1];
        // An entry whose time is later than capture_time is skipped, so a defect listed from some
        // time on repairs only images taken at or after it.
        if (col < 0 || col >= raw.image_width || row < 0 || row >= raw.image_height || v[2] > raw.capture_time)
            continue;
        const int color = filter_color(row, col);
        int mean;
        // The 3×3 window is tried before the 5×5 one. Where colours repeat every two photosites in
        // each direction, a red or blue site has no same colour within distance 1, so its mean
        // comes from the wider window. If neither window has a neighbour, the value stays as it
        // was but is still logged.
        if (same_colour_mean(row, col, color, 1, &mean) || same_colour_mean(row, col, color, 2, &mean))
            raw.work_image[(row >> raw.work_shrink) * raw.work_width + (col >> raw.work_shrink)][color] = (u16)mean;
        if (dev.verbose_log) {
            if (!listed) fprintf(stderr, "Fixed bad pixels at:");
            fprintf(stderr, " %d,%d", col, row);
        }
        listed = true;
    }
    if (listed && dev.verbose_log) fputc('\n', stderr);
    fclose(fp);
}

// ---------------------------------------------------------------------------------------------------------
// White balance and scaling
// ---------------------------------------------------------------------------------------------------------
void apply_white_balance()
{
    // Multipliers for channels at or above color_count are never touched here.
    const int nc = raw.color_count;
    const i64 pixels = (i64)raw.work_height * raw.work_width;
    // For example, a white level of 4095 and a black level of 256 leave a range of 3839.
    const i64 range = (i64)raw.white_level - raw.black_level;
    if (range <= 0) raw_fatal(FATAL_BAD_DATA);  // a black level at or above the white level: nothing to scale
    // From here on, white_level is measured above black, which is the scale every later step uses.
    raw.white_level = range > 0x7FFFFFFF ? 0x7FFFFFFF : (int)range;

    // This is automatic balance. It also runs when camera balance is asked for but camera_mul[0]
    // is −1, the marker the CIFF reader leaves when no balance could be read.
    if (dev.auto_white_balance || (dev.camera_white_balance && raw.camera_mul[0] == -1)) {
        double sum[4] = {0, 0, 0, 0};
        i64 count[4] = {0, 0, 0, 0};
        for (i64 p = 0; p < pixels; p++)
            for (int c = 0; c < nc; c++) {
                const int v = raw.work_image[p][c];
                // Zero samples count as empty here, as they do in the final scaling loop, which
                // leaves them at zero.
                if (!v) continue;
                i64 val = v - (i64)raw.black_level;
                if (val < 0) val = 0;
                // Samples within 25 of white are left out so that clipped highlights do not pull
                // the average.
                if (val > raw.white_level - 25) continue;
                sum[c] += val;
                count[c]++;
            }
        for (int c = 0; c < nc; c++)
            if (sum[c] > 0) raw.preset_mul[c] = (float)(count[c] / sum[c]);
    }
    if (dev.camera_white_balance && raw.camera_mul[0] != -1) {
        double sum[4] = {0, 0, 0, 0};
        int count[4] = {0, 0, 0, 0};
        // Every photosite of the 8×8 patch counts toward its colour, but only the part above black
        // adds to the sum. An unread patch stays all zero and so falls back to camera_mul.
        for (int r = 0; r < 8; r++)
            for (int c = 0; c < 8; c++) {
                const int f = filter_color(r, c);
                count[f]++;
                if (raw.wb_patch[r][c] > raw.black_level) sum[f] += raw.wb_patch[r][c] - raw.black_level;
            }
        // The patch is used only when every channel found some signal; otherwise the multipliers
        // stored from the file are tried.
        bool patch = nc > 0;
        for (int c = 0; c < nc; c++) patch = patch && sum[c] != 0;
        if (patch) {
            for (int c = 0; c < nc; c++) raw.preset_mul[c] = (float)(count[c] / sum[c]);
        } else {
            // Multipliers must be finite and positive to divide by the smallest of them.
            bool usable = raw.camera_mul[0] != 0 && raw.camera_mul[2] != 0;
            for (int c = 0; c < nc; c++) usable = usable && std::isfinite(raw.camera_mul[c]) && raw.camera_mul[c] > 0;
            if (usable) memcpy(raw.preset_mul, raw.camera_mul, sizeof raw.preset_mul);
            else fprintf(stderr, "%s: Cannot use camera white balance.\n", raw.input_path);
        }
    }
    // The user's red and blue gains apply only when no colour matrix was set.
    if (raw.no_color_matrix) {
        raw.preset_mul[0] *= dev.red_gain;
        raw.preset_mul[2] *= dev.blue_gain;
    }
    for (int c = 0; c < nc; c++)
        if (!std::isfinite(raw.preset_mul[c]) || raw.preset_mul[c] <= 0) raw.preset_mul[c] = 1.0f;
    float smallest = raw.preset_mul[0];
    for (int c = 1; c < nc; c++)
        if (raw.preset_mul[c] < smallest) smallest = raw.preset_mul[c];
    // The smallest multiplier becomes exactly 1 and all the others are at least 1.
    for (int c = 0; c < nc; c++) raw.preset_mul[c] /= smallest;

    int shift = 0;
    while (((i64)raw.white_level << shift) < 32768) shift++;
    for (int c = 0; c < nc; c++) raw.preset_mul[c] *= (float)(1 << shift);
    raw.white_level = (int)((i64)raw.white_level << shift > 0x7FFFFFFF ? 0x7FFFFFFF : (i64)raw.white_level << shift);

    // Brightness rescales white and the multipliers unless the output is PPM with brightness 1 or
    // more, and white is capped at 65535.
    if (!dev.output_is_ppm || dev.brightness < 1.0f) {
        const double w = raw.white_level * (double)dev.brightness;
        raw.white_level = w > 65535 ? 65535 : (int)w;
        for (int c = 0; c < nc; c++) raw.preset_mul[c] *= dev.brightness;
    }
    if (dev.verbose_log) {
        fprintf(stderr, "Scaling with black=%d, pre_mul[] =", raw.black_level);
        for (int c = 0; c < nc; c++) fprintf(stderr, " %f", raw.preset_mul[c]);
        fputc('\n', stderr);
    }
    // Without clip_to_white, values can rise up to 65535, beyond white.
    raw.clip_level = dev.clip_to_white ? raw.white_level : 65535;

    const i64 black = raw.black_level;
    const float clip = (float)raw.clip_level;
    for (i64 p = 0; p < pixels; p++) {
        u16* px = raw.work_image[p];
        for (int c = 0; c < nc; c++) {
            // Zero samples are skipped and stay zero.
            if (!px[c]) continue;
            // Black is subtracted before the gain. Results below black become 0, and results above
            // the clip level are capped, which keeps the value within u16.
            float v = (float)(px[c] - black) * raw.preset_mul[c];
            if (v < 0) v = 0;
            if (v > clip) v = clip;
            px[c] = (u16)(int)v;
        }
    }
}

}  // namespace camraw
