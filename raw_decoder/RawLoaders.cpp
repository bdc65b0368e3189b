// RawLoaders.cpp - the table that turns the loader identification chose into the function that reads the raw
// data. A layout without a function would be refused by identification.
#include "RawDecoder.h"

namespace camraw {

namespace {
// One row of the dispatch table: the loader id, the name printed for it, and the function that
// reads the raw data.
struct LoaderEntry
{
    Loader id;
    const char* name;
    LoaderFn function;
};
}  // namespace

// Rows are kept in id order so that a lookup is plain indexing. The none row has no function, so
// loader_function gives null for it just as it does for an id out of range.
static constexpr LoaderEntry loader_table[] = {
    {Loader::none, "none", nullptr},
    {Loader::canon600_interlaced, "canon600_interlaced_load_raw", canon600_interlaced_load_raw},
    {Loader::canon_packed10, "canon_packed10_load_raw", canon_packed10_load_raw},
    {Loader::canon_compressed, "canon_compressed_load_raw", canon_compressed_load_raw},
    {Loader::jpeg_lossless, "jpeg_lossless_load_raw", jpeg_lossless_load_raw},
    {Loader::adobe_dng_nc, "adobe_dng_load_raw_nc", adobe_dng_load_raw_nc},
    {Loader::adobe_dng_jpeg, "adobe_dng_load_raw_jpeg", adobe_dng_load_raw_jpeg},
    {Loader::nikon_compressed, "nikon_compressed_load_raw", nikon_compressed_load_raw},
    {Loader::nikon_packed, "nikon_packed_load_raw", nikon_packed_load_raw},
    {Loader::interlaced10, "interlaced10_load_raw", interlaced10_load_raw},
    {Loader::interlaced12, "interlaced12_load_raw", interlaced12_load_raw},
    {Loader::olympus_fields, "olympus_fields_load_raw", olympus_fields_load_raw},
    {Loader::nucore, "nucore_load_raw", nucore_load_raw},
    {Loader::diagonal_2144, "diagonal_2144_load_raw", diagonal_2144_load_raw},
    {Loader::diagonal_1440, "diagonal_1440_load_raw", diagonal_1440_load_raw},
    {Loader::diagonal_1472, "diagonal_1472_load_raw", diagonal_1472_load_raw},
    {Loader::diagonal_2048, "diagonal_2048_load_raw", diagonal_2048_load_raw},
    {Loader::diagonal_pair, "diagonal_pair_load_raw", diagonal_pair_load_raw},
    {Loader::rd175, "rd175_load_raw", rd175_load_raw},
    {Loader::leaf, "leaf_load_raw", leaf_load_raw},
    {Loader::unpacked, "unpacked_load_raw", unpacked_load_raw},
    {Loader::eight_bit, "eight_bit_load_raw", eight_bit_load_raw},
    {Loader::packed12, "packed12_load_raw", packed12_load_raw},
    {Loader::packed10_3232, "packed10_3232_load_raw", packed10_3232_load_raw},
    {Loader::olympus_e300, "olympus_e300_load_raw", olympus_e300_load_raw},
    {Loader::rollei_groups, "rollei_groups_load_raw", rollei_groups_load_raw},
    {Loader::phase_one, "phase_one_load_raw", phase_one_load_raw},
    {Loader::phase_one_c, "phase_one_load_raw_c", phase_one_load_raw_c},
    {Loader::kodak_tree, "kodak_tree_load_raw", kodak_tree_load_raw},
    {Loader::kodak_jpeg_rows, "kodak_jpeg_rows_load_raw", kodak_jpeg_rows_load_raw},
    {Loader::kodak_shifted_rows, "kodak_shifted_rows_load_raw", kodak_shifted_rows_load_raw},
    {Loader::kodak_easy, "kodak_easy_load_raw", kodak_easy_load_raw},
    {Loader::kodak_c65000_cfa, "kodak_c65000_cfa_load_raw", kodak_c65000_cfa_load_raw},
    {Loader::kodak_c65000_ycc, "kodak_c65000_ycc_load_raw", kodak_c65000_ycc_load_raw},
    {Loader::sony, "sony_load_raw", sony_load_raw},
    {Loader::smal_single_segment, "smal_single_segment_load_raw", smal_single_segment_load_raw},
    {Loader::smal_segments, "smal_segments_load_raw", smal_segments_load_raw},
    {Loader::foveon_decode, "foveon_decode_load_raw", foveon_decode_load_raw},
};
// Adding a Loader enumerator without a row here, or a row without an enumerator, stops the build,
// because the row count must equal Loader::count.
static_assert(sizeof loader_table / sizeof loader_table[0] == (size_t)Loader::count, "one entry per loader");

// Evaluated at compile time: row i must carry id i, so reordering either the rows or the enum
// fails the build instead of sending a layout to the wrong function.
static constexpr bool table_follows_ids()
{
    for (size_t i = 0; i < (size_t)Loader::count; i++)
        if ((size_t)loader_table[i].id != i) return false;
    return true;
}
static_assert(table_follows_ids(), "entry i is the loader with id i");

LoaderFn loader_function(Loader id)
{
    // The cast makes an id made from an out-of-range integer testable. For example, Loader::count
    // itself gives i == count, which fails the check below.
    const size_t i = (size_t)id;
    // A null result, whether for none or for a bad id, means there is no function to call.
    return i < (size_t)Loader::count ? loader_table[i].function : nullptr;
}

const char* loader_name(Loader id)
{
    const size_t i = (size_t)id;
    // This mirrors loader_function but falls back to the text "none" instead of null, so a caller
    // can print the result without a check.
    return i < (size_t)Loader::count ? loader_table[i].name : "none";
}

}  // namespace camraw
