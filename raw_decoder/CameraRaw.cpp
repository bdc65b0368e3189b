// CameraRaw.cpp - the entry points of the camera-raw decoder and the order of a development: identify, load
// the raw data, repair, white-balance, demosaic, rotate, convert, flip, and copy into the caller's image.
// Both entry points hold one module-wide lock, because the decoder keeps its state at file scope.
#include "CameraRaw.h"
#include "RawDecoder.h"
#include "TbImage.h"
#include "TbImageFormat.h"
#include <cstdio>
#include <mutex>
#include <new>

namespace camraw {

void set_develop_settings()
{
    dev = DevelopSettings();
}

void normalize_orientation()
{
    int o = raw.orientation % 360;
    if (o < 0) o += 360;
    if (o == 90) o = 6;
    else if (o == 180) o = 3;
    else if (o == 270) o = 5;
    else if (o > 7) o = 0;  // a rotation that is not a multiple of 90 degrees is ignored
    raw.orientation = o;
}

void allocate_work_image()
{
    raw.work_shrink = (dev.half_scale && raw.cfa_pattern) ? 1 : 0;
    raw.work_width = (raw.image_width + raw.work_shrink) >> raw.work_shrink;
    raw.work_height = (raw.image_height + raw.work_shrink) >> raw.work_shrink;
    const i64 pixels = (i64)raw.work_width * raw.work_height;
    raw.work_owner = raw_calloc<u16>(pixels * 4 + (raw.metadata_size + 1) / 2, "CameraRaw_Load()");
    raw.work_image = (u16(*)[4])raw.work_owner.get();
    raw.metadata_block = (u8*)(raw.work_image + pixels);
}

// The loader's reads ran past the end of the file, or came back inside it: the samples stored in between
// come from the zeros the readers make up there.
static void watch_input_end(bool pastEnd)
{
    if (pastEnd) {
        raw.input_ran_out = true;
        raw.past_end_mark = raw.samples_stored;
    } else if (raw.past_end_mark >= 0) {
        raw.samples_past_end += raw.samples_stored - raw.past_end_mark;
        raw.past_end_mark = -1;
    }
}

void load_raw_data()
{
    // Identification may have read past the end; only the loader's reads count.
    raw.input_ran_out = false;
    raw.samples_past_end = 0;
    raw.past_end_mark = -1;
    raw.samples_expected = 0;
    if (in().PastEnd()) watch_input_end(true);
    in().WatchEnd(&watch_input_end);
    loader_function(raw.raw_loader)();
    in().WatchEnd(nullptr);
    watch_input_end(false);
}

// Every loader reads through the shared readers, which all go through the file's view, so the rule holds for
// all of them. The samples read are weighed against those the layout stores, not against the picture's
// pixels: a 45-degree layout stores fewer samples than its raster has pixels, a full-colour one may store a
// pixel once per colour. Most loaders run their whole layout, made up past the end or not, so what they
// stored is what a whole file gives; those whose loop ends with their data say what a whole file gives. A
// correct file whose data end where the file ends loses only the few samples that the bit reader's
// look-ahead covers.
bool raw_data_ran_out_early()
{
    if (!raw.input_ran_out) return false;
    const i64 read = raw.samples_stored - raw.samples_past_end;
    const i64 expected = raw.samples_expected > raw.samples_stored ? raw.samples_expected : raw.samples_stored;
    return read * 2 < expected;
}

}  // namespace camraw

using namespace camraw;

static std::mutex raw_lock;

// The file and the buffers of one call; released however the call ends.
namespace {
struct CallScope
{
    RawInput file;
    ~CallScope()
    {
        file.Close();
        raw.input_file = nullptr;
        raw.work_owner.reset();
        raw.work_image = nullptr;
        raw.metadata_block = nullptr;
        raw.visited.clear();
    }
};
}  // namespace

static bool open_input(CallScope& scope, const char* path)
{
    raw.input_path = path;
    if (!scope.file.Open(path)) {
        perror(path);
        return false;
    }
    raw.input_file = &scope.file;
    return true;
}

// Where the loader finds the first raw sample: the first tile of a tiled image, else the raw offset. The
// file is left at the raw offset, where the loader starts.
static i64 raw_data_start()
{
    i64 start = raw.raw_offset;
    if (raw.raw_in_tiles) {
        seek_to(raw.raw_offset);
        start = read_u32();
        seek_to(raw.raw_offset);
    }
    return start;
}

// Steps after identification; 1 when the image holds the picture.
static int develop(CallScope& scope, CTbImage* image)
{
    // A file that ends before its raw data begin holds no picture (the loaders would read zeros).
    if (raw_data_start() >= scope.file.Size()) return 0;
    normalize_orientation();
    allocate_work_image();
    load_raw_data();
    if (!raw.samples_stored) return 0;  // the raw stream gave no sample: no picture
    // Data that ran out before half of the layout was read would develop into made-up stripes: a failed
    // open. A file cut later shows what was read.
    if (raw_data_ran_out_early()) raw_fatal(FATAL_BAD_DATA);
    fix_bad_pixels();
    raw.image_height = raw.work_height;
    raw.image_width = raw.work_width;
    if (raw.foveon_file) foveon_interpolate();
    else apply_white_balance();
    raw.border_trim = (raw.cfa_pattern && !dev.skip_demosaic) ? 1 : 0;
    if (raw.border_trim) vng_interpolate();  // the quick (bilinear) mode, as every call sets it
    fuji_rotate();
    convert_to_srgb();
    flip_image();
    scope.file.Close();
    raw.input_file = nullptr;
    return raw_copy_to_image(image);
}

int CameraRaw_Load(const char* path, CTbImage* image)
{
    std::lock_guard<std::mutex> lock(raw_lock);
    if (image) image->Free();
    if (!path || !image) return 0;
    set_develop_settings();
    CallScope scope;
    try {
        if (!open_input(scope, path) || identify_camera(0)) return 0;
        return develop(scope, image);
    } catch (const RawFatal&) {
    } catch (const std::bad_alloc&) {
        TbNoteOutOfMemory();
        fprintf(stderr, "%s: Out of memory in %s\n", path, "CameraRaw_Load()");
    }
    return 0;
}

int CameraRaw_Identify(const char* path, std::string* make, std::string* model, std::string* extra)
{
    for (std::string* s : {make, model, extra})
        if (s) s->clear();
    if (!path) return 0;
    std::lock_guard<std::mutex> lock(raw_lock);
    dev.verbose_log = 0;
    CallScope scope;
    try {
        if (!open_input(scope, path) || identify_camera(0)) return 0;
        scope.file.Close();
        if (make) *make = raw.camera_make;
        if (model) *model = raw.camera_model;
        if (extra) *extra = raw.camera_model_extra;
        return 1;
    } catch (const RawFatal&) {
    } catch (const std::bad_alloc&) {
        fprintf(stderr, "%s: Out of memory in %s\n", path, "CameraRaw_Identify()");
    }
    for (std::string* s : {make, model, extra})
        if (s) s->clear();
    return 0;
}

void CameraRaw_Register()
{
    SetRawDecoder(CameraRaw_Load, CameraRaw_Identify);
}
