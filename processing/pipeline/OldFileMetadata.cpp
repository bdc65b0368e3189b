// OldFileMetadata.cpp - the declared list: EXIF items, kinds of metadata pieces and Photoshop image resources
// that describe the opened file rather than the photograph.
#include "OldFileMetadata.h"
#include "ExifTypes.h"
#include "TbImageMetadata.h"
#include "TbTiffTags.h"
#include <algorithm>

using namespace Tembra;

namespace {

// IFD0 items: the file's image structure and the tables of its pixel data (strips, tiles, samples, colour map,
// colour response unit, fax lines received damaged, YCbCr coding, JPEG tables, transfer curve, matte, clipping
// path, a raw file's sensor pattern, levels, crop, colour matrices, camera profiles and the sizes of the raw
// picture it was made from), its place among pages and layers (page number, position, the layers of a layered
// TIFF), and offsets into it (further images, free space, old-style JPEG data).
const WORD kOldFileTags[] = {
    TiffTag::NewSubfileType,
    TiffTag::SubfileType,
    TiffTag::ImageWidth,
    TiffTag::ImageLength,
    TiffTag::BitsPerSample,
    TiffTag::Compression,
    TiffTag::PhotometricInterpretation,
    TiffTag::Thresholding,
    TiffTag::CellWidth,
    TiffTag::CellLength,
    TiffTag::FillOrder,
    TiffTag::StripOffsets,
    TiffTag::SamplesPerPixel,
    TiffTag::RowsPerStrip,
    TiffTag::StripByteCounts,
    TiffTag::MinSampleValue,
    TiffTag::MaxSampleValue,
    TiffTag::PlanarConfiguration,
    TiffTag::PageName,
    TiffTag::XPosition,
    TiffTag::YPosition,
    TiffTag::FreeOffsets,
    TiffTag::FreeByteCounts,
    TiffTag::GrayResponseUnit,
    TiffTag::GrayResponseCurve,
    TiffTag::T4Options,
    TiffTag::T6Options,
    TiffTag::PageNumber,
    TiffTag::ColorResponseUnit,
    TiffTag::Predictor,
    TiffTag::ColorMap,
    TiffTag::HalftoneHints,
    TiffTag::TileWidth,
    TiffTag::TileLength,
    TiffTag::TileOffsets,
    TiffTag::TileByteCounts,
    TiffTag::BadFaxLines,
    TiffTag::CleanFaxData,
    TiffTag::ConsecutiveBadFaxLines,
    TiffTag::SubIFDs,
    TiffTag::InkSet,
    TiffTag::InkNames,
    TiffTag::NumberOfInks,
    TiffTag::DotRange,
    TiffTag::ExtraSamples,
    TiffTag::SampleFormat,
    TiffTag::SMinSampleValue,
    TiffTag::SMaxSampleValue,
    TiffTag::TransferRange,
    TiffTag::JpegTables,
    TiffTag::GlobalParametersIfd,
    TiffTag::JpegProc,
    TiffTag::JpegInterchangeFormat,
    TiffTag::JpegInterchangeFormatLength,
    TiffTag::JpegRestartInterval,
    TiffTag::JpegLosslessPredictors,
    TiffTag::JpegPointTransforms,
    TiffTag::JpegQTables,
    TiffTag::JpegDCTables,
    TiffTag::JpegACTables,
    TiffTag::YCbCrCoefficients,
    TiffTag::YCbCrSubSampling,
    TiffTag::YCbCrPositioning,
    TiffTag::ReferenceBlackWhite,
    TiffTag::ImageSourceData,
    TiffTag::TransferFunction,
    TiffTag::ClipPath,
    TiffTag::XClipPathUnits,
    TiffTag::YClipPathUnits,
    TiffTag::Indexed,
    TiffTag::Decode,
    TiffTag::DefaultImageColor,
    TiffTag::StripRowCounts,
    TiffTag::Matteing,
    TiffTag::DataType,
    TiffTag::ImageDepth,
    TiffTag::TileDepth,
    TiffTag::ImageFullWidth,
    TiffTag::ImageFullHeight,
    TiffTag::ImageLayer,
    TiffTag::CFARepeatPatternDim,
    TiffTag::CFAPattern,
    TiffTag::Cr2CfaPattern,
    TiffTag::DngVersion,
    TiffTag::DngBackwardVersion,
    TiffTag::CFAPlaneColor,
    TiffTag::CFALayout,
    TiffTag::LinearizationTable,
    TiffTag::BlackLevelRepeatDim,
    TiffTag::BlackLevel,
    TiffTag::BlackLevelDeltaH,
    TiffTag::BlackLevelDeltaV,
    TiffTag::WhiteLevel,
    TiffTag::DefaultScale,
    TiffTag::DefaultCropOrigin,
    TiffTag::DefaultCropSize,
    TiffTag::ColorMatrix1,
    TiffTag::ColorMatrix2,
    TiffTag::CameraCalibration1,
    TiffTag::CameraCalibration2,
    TiffTag::ReductionMatrix1,
    TiffTag::ReductionMatrix2,
    TiffTag::AnalogBalance,
    TiffTag::AsShotNeutral,
    TiffTag::AsShotWhiteXY,
    TiffTag::BayerGreenSplit,
    TiffTag::ChromaBlurRadius,
    TiffTag::AntiAliasStrength,
    TiffTag::CalibrationIlluminant1,
    TiffTag::CalibrationIlluminant2,
    TiffTag::BestQualityScale,
    TiffTag::ActiveArea,
    TiffTag::MaskedAreas,
    TiffTag::CameraCalibrationSignature,
    TiffTag::ProfileCalibrationSignature,
    TiffTag::ExtraCameraProfiles,
    TiffTag::AsShotProfileName,
    TiffTag::ProfileName,
    TiffTag::ProfileHueSatMapDims,
    TiffTag::ProfileHueSatMapData1,
    TiffTag::ProfileHueSatMapData2,
    TiffTag::ProfileToneCurve,
    TiffTag::ProfileEmbedPolicy,
    TiffTag::ProfileCopyright,
    TiffTag::ForwardMatrix1,
    TiffTag::ForwardMatrix2,
    TiffTag::RawImageDigest,
    TiffTag::SubTileBlockSize,
    TiffTag::RowInterleaveFactor,
    TiffTag::ProfileLookTableDims,
    TiffTag::ProfileLookTableData,
    TiffTag::OpcodeList1,
    TiffTag::OpcodeList2,
    TiffTag::OpcodeList3,
    TiffTag::NoiseProfile,
    TiffTag::OriginalDefaultFinalSize,
    TiffTag::OriginalBestQualityFinalSize,
    TiffTag::OriginalDefaultCropSize,
    TiffTag::ProfileHueSatMapEncoding,
    TiffTag::ProfileLookTableEncoding,
    TiffTag::BaselineExposureOffset,
    TiffTag::DefaultBlackRender,
    TiffTag::NewRawImageDigest,
    TiffTag::DefaultUserCrop,
};

// Exif IFD items of the same kind: how strongly the opened file's pixel data was compressed.
const WORD kOldFileExifTags[] = {
    TiffTag::CompressedBitsPerPixel,
};

// Kinds of pieces that picture the old pixels or tell how the file was laid out or coded.
const TbPieceKind kOldFileKinds[] = {
    TbPieceJfifThumbnail,       // a thumbnail of the old pixels
    TbPieceMultiPictureIndex,   // the index of the further pictures the file stored after its own
    TbPieceMultiPictureImages,  // those pictures: previews of the old pixels, depth and gain maps
    TbPieceFlashPix,            // FlashPix data: the file's own extensions and streams
    TbPieceDucky,               // the quality the file was saved with for the web (its texts are a piece apart)
    TbPieceAdobe,               // how the file's pixel data was coded (colour transform)
};

// Photoshop image resources that describe the document Photoshop saved rather than the photograph, as ranges of
// ids: its pixels' modes, channels, resolution and aspect, its thumbnails, its print, halftone and transfer
// settings, its layers, guides, slices, paths and selections, the state of its editing and its version, and the
// digest of its IPTC block.
const struct
{
    WORD first, last;
} kOldFileResources[] = {
    {1000, 1007},    // modes, print manager, page format, colour table, resolution, channel names, display
    {1009, 1027},    // border, background, print flags, halftoning, transfer, duotone, EPS, quick mask, layers
    {1029, 1030},    // raw file mode, JPEG quality
    {1032, 1033},    // grid and guides, thumbnail (old)
    {1036, 1038},    // thumbnail, global angle, colour samplers
    {1041, 1050},    // untagged, effects, spot halftone, document IDs, alpha names, colour table, altitude, slices
    {1052, 1054},    // jump to XPEP, alpha identifiers, URL list of slices
    {1057, 1057},    // version info
    {1061, 1062},    // IPTC digest, print scale
    {1064, 1088},    // pixel aspect, layer comps and selections, HDR, print information and style, timeline ...
    {2000, 3000},    // paths, clipping path name, origin path
    {7000, 7001},    // image ready variables and data sets
    {8000, 8000},    // Lightroom workflow
    {10000, 10000},  // print flags information
};

bool IsOldFileResource(const stuTbMetadataPiece& piece)
{
    if (piece.label != "8BIM" || piece.damaged) return false;
    for (const auto& range : kOldFileResources)
        if (piece.id >= range.first && piece.id <= range.last) return true;
    return false;
}

}  // namespace

bool IsOldFileItem(WORD ifd, WORD tag)
{
    if (ifd == ExifIfd0)
        return std::find(std::begin(kOldFileTags), std::end(kOldFileTags), tag) != std::end(kOldFileTags);
    if (ifd == ExifIfdExif)
        return std::find(std::begin(kOldFileExifTags), std::end(kOldFileExifTags), tag) != std::end(kOldFileExifTags);
    return false;
}

bool IsOldFilePiece(const stuTbMetadataPiece& piece)
{
    // A web-save segment whose records run over may hold texts nobody could tell from its quality.
    if (piece.kind == TbPieceDucky && piece.damaged) return false;
    if (std::find(std::begin(kOldFileKinds), std::end(kOldFileKinds), piece.kind) != std::end(kOldFileKinds))
        return true;
    if (piece.kind == TbPiecePhotoshopResource) return IsOldFileResource(piece);
    // A whole profile of grey or CMYK data: the saved picture is RGB.
    return piece.kind == TbPieceIcc && !piece.source && !piece.damaged &&
           TbIsIccProfile(piece.bytes.data(), piece.bytes.size()) &&
           !TbIsRgbIccProfile(piece.bytes.data(), piece.bytes.size());
}
