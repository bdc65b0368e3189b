// TbTiffTags.h - the numbers of the TIFF and EXIF tags the system reads and writes by name, shared by the
// EXIF library and the raw decoder so that a tag is never spelled as a bare number (in hex here, in decimal
// there).
#pragma once

namespace TiffTag {

// IFD0 and IFD1 (baseline TIFF)
constexpr unsigned short NewSubfileType = 0x00FE;
constexpr unsigned short SubfileType = 0x00FF;
constexpr unsigned short ImageWidth = 0x0100;
constexpr unsigned short ImageLength = 0x0101;
constexpr unsigned short BitsPerSample = 0x0102;
constexpr unsigned short Compression = 0x0103;
constexpr unsigned short PhotometricInterpretation = 0x0106;
constexpr unsigned short ImageDescription = 0x010E;
constexpr unsigned short Make = 0x010F;
constexpr unsigned short Model = 0x0110;
constexpr unsigned short StripOffsets = 0x0111;
constexpr unsigned short Orientation = 0x0112;
constexpr unsigned short SamplesPerPixel = 0x0115;
constexpr unsigned short RowsPerStrip = 0x0116;
constexpr unsigned short StripByteCounts = 0x0117;
constexpr unsigned short XResolution = 0x011A;
constexpr unsigned short YResolution = 0x011B;
constexpr unsigned short PlanarConfiguration = 0x011C;
constexpr unsigned short GrayResponseCurve = 0x0123;
constexpr unsigned short ResolutionUnit = 0x0128;
constexpr unsigned short Software = 0x0131;
constexpr unsigned short DateTime = 0x0132;
constexpr unsigned short Artist = 0x013B;
constexpr unsigned short Predictor = 0x013D;
constexpr unsigned short TileWidth = 0x0142;
constexpr unsigned short TileLength = 0x0143;
constexpr unsigned short TileOffsets = 0x0144;
constexpr unsigned short TileByteCounts = 0x0145;
constexpr unsigned short SubIFDs = 0x014A;
constexpr unsigned short ExtraSamples = 0x0152;
constexpr unsigned short JpegInterchangeFormat = 0x0201;
constexpr unsigned short JpegInterchangeFormatLength = 0x0202;
constexpr unsigned short YCbCrCoefficients = 0x0211;
constexpr unsigned short YCbCrSubSampling = 0x0212;
constexpr unsigned short YCbCrPositioning = 0x0213;
constexpr unsigned short ReferenceBlackWhite = 0x0214;
constexpr unsigned short Model2 = 0x827D;  // a second model text (private, Kodak)
constexpr unsigned short Copyright = 0x8298;
constexpr unsigned short IptcNaa = 0x83BB;
constexpr unsigned short Photoshop = 0x8649;
constexpr unsigned short ExifIfdPointer = 0x8769;

// TIFF/EP
constexpr unsigned short CFAPattern = 0x828E;
constexpr unsigned short GpsIfdPointer = 0x8825;

// Exif IFD
constexpr unsigned short ExposureTime = 0x829A;
constexpr unsigned short FNumber = 0x829D;
constexpr unsigned short ExifVersion = 0x9000;
constexpr unsigned short DateTimeOriginal = 0x9003;
constexpr unsigned short DateTimeDigitized = 0x9004;
constexpr unsigned short MakerNote = 0x927C;
constexpr unsigned short UserComment = 0x9286;
constexpr unsigned short FlashpixVersion = 0xA000;
constexpr unsigned short ColorSpace = 0xA001;
constexpr unsigned short PixelXDimension = 0xA002;
constexpr unsigned short PixelYDimension = 0xA003;
constexpr unsigned short RelatedSoundFile = 0xA004;
constexpr unsigned short InteroperabilityIfdPointer = 0xA005;

// DNG
constexpr unsigned short DngVersion = 0xC612;
constexpr unsigned short CFAPlaneColor = 0xC616;
constexpr unsigned short CFALayout = 0xC617;
constexpr unsigned short LinearizationTable = 0xC618;
constexpr unsigned short BlackLevel = 0xC61A;
constexpr unsigned short BlackLevelDeltaH = 0xC61B;
constexpr unsigned short BlackLevelDeltaV = 0xC61C;
constexpr unsigned short WhiteLevel = 0xC61D;
constexpr unsigned short DefaultScale = 0xC61E;
constexpr unsigned short ColorMatrix1 = 0xC621;
constexpr unsigned short ColorMatrix2 = 0xC622;
constexpr unsigned short CameraCalibration1 = 0xC623;
constexpr unsigned short CameraCalibration2 = 0xC624;
constexpr unsigned short AnalogBalance = 0xC627;
constexpr unsigned short AsShotNeutral = 0xC628;
constexpr unsigned short AsShotWhiteXY = 0xC629;
constexpr unsigned short ActiveArea = 0xC68D;

}  // namespace TiffTag
