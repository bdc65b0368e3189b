// TbTiffTags.h - the numbers of the TIFF and EXIF tags the system reads and writes by name, shared by the
// EXIF library and the raw decoder so that a tag is never spelled as a bare number (in hex here, in decimal
// there).
#pragma once

namespace TiffTag {

// IFD0 and IFD1 (baseline TIFF and its extensions)
constexpr unsigned short NewSubfileType = 0x00FE;
// SubfileType is the older form that NewSubfileType (0x00FE) replaced; a directory may carry
// either, so both numbers are listed.
constexpr unsigned short SubfileType = 0x00FF;
constexpr unsigned short ImageWidth = 0x0100;
constexpr unsigned short ImageLength = 0x0101;
// BitsPerSample holds one count per sample; the TIFF writer stores 8 for each of its
// SamplesPerPixel 4 samples (R, G, B and alpha).
constexpr unsigned short BitsPerSample = 0x0102;
// Compression 1 means none and 5 means LZW, the only two values _SaveFile writes.
constexpr unsigned short Compression = 0x0103;
constexpr unsigned short PhotometricInterpretation = 0x0106;
constexpr unsigned short Thresholding = 0x0107;
constexpr unsigned short CellWidth = 0x0108;
constexpr unsigned short CellLength = 0x0109;
constexpr unsigned short FillOrder = 0x010A;
constexpr unsigned short ImageDescription = 0x010E;
constexpr unsigned short Make = 0x010F;
constexpr unsigned short Model = 0x0110;
// StripOffsets and StripByteCounts run in parallel, one entry per strip; _SaveFile sets
// RowsPerStrip to the full height, so each holds a single value there.
constexpr unsigned short StripOffsets = 0x0111;
// Orientation takes the values 1 to 8; 1 (top row first, left column first) is what _SaveFile
// stores.
constexpr unsigned short Orientation = 0x0112;
constexpr unsigned short SamplesPerPixel = 0x0115;
constexpr unsigned short RowsPerStrip = 0x0116;
constexpr unsigned short StripByteCounts = 0x0117;
constexpr unsigned short MinSampleValue = 0x0118;
constexpr unsigned short MaxSampleValue = 0x0119;
// XResolution and YResolution are rationals in the unit of ResolutionUnit (0x0128), where 2 means
// inch and 3 centimetre: 118.11 per centimetre reads as about 300 dots per inch, the conversion
// _LoadFile makes.
constexpr unsigned short XResolution = 0x011A;
constexpr unsigned short YResolution = 0x011B;
constexpr unsigned short PlanarConfiguration = 0x011C;
constexpr unsigned short FreeOffsets = 0x0120;
constexpr unsigned short FreeByteCounts = 0x0121;
constexpr unsigned short GrayResponseUnit = 0x0122;
constexpr unsigned short GrayResponseCurve = 0x0123;
constexpr unsigned short T4Options = 0x0124;
constexpr unsigned short T6Options = 0x0125;
constexpr unsigned short ResolutionUnit = 0x0128;
constexpr unsigned short TransferFunction = 0x012D;
// Software receives the writing program's name from _SaveFile.
constexpr unsigned short Software = 0x0131;
// DateTime, like DateTimeOriginal and DateTimeDigitized, is a 20-byte ASCII text including its
// terminating zero; fractions of a second go in the matching SubSecTime tags.
constexpr unsigned short DateTime = 0x0132;
constexpr unsigned short Artist = 0x013B;
// Predictor 2 (horizontal differencing) is used with LZW or Deflate; _SaveFile leaves the tag
// unset.
constexpr unsigned short Predictor = 0x013D;
constexpr unsigned short WhitePoint = 0x013E;
constexpr unsigned short PrimaryChromaticities = 0x013F;
constexpr unsigned short ColorMap = 0x0140;
constexpr unsigned short HalftoneHints = 0x0141;
// Tiled images carry TileWidth, TileLength, TileOffsets and TileByteCounts in place of the strip
// tags, one offset and count per tile; the truncation check in TbTiffFile.cpp walks whichever set
// the directory has.
constexpr unsigned short TileWidth = 0x0142;
constexpr unsigned short TileLength = 0x0143;
constexpr unsigned short TileOffsets = 0x0144;
constexpr unsigned short TileByteCounts = 0x0145;
constexpr unsigned short SubIFDs = 0x014A;
constexpr unsigned short InkSet = 0x014C;
constexpr unsigned short InkNames = 0x014D;
constexpr unsigned short NumberOfInks = 0x014E;
constexpr unsigned short DotRange = 0x0150;
// ExtraSamples lists one code per sample beyond the colour ones; 2 marks unassociated alpha, as
// _SaveFile writes it.
constexpr unsigned short ExtraSamples = 0x0152;
constexpr unsigned short SampleFormat = 0x0153;
constexpr unsigned short SMinSampleValue = 0x0154;
constexpr unsigned short SMaxSampleValue = 0x0155;
constexpr unsigned short TransferRange = 0x0156;
constexpr unsigned short JpegTables = 0x015B;
constexpr unsigned short GlobalParametersIfd = 0x0190;
// JpegInterchangeFormat is the offset and JpegInterchangeFormatLength the byte count of an
// embedded JPEG stream, the usual place of an Exif thumbnail in IFD1.
constexpr unsigned short JpegInterchangeFormat = 0x0201;
constexpr unsigned short JpegInterchangeFormatLength = 0x0202;
constexpr unsigned short JpegQTables = 0x0207;
constexpr unsigned short JpegDCTables = 0x0208;
constexpr unsigned short JpegACTables = 0x0209;
constexpr unsigned short YCbCrCoefficients = 0x0211;
// YCbCrSubSampling holds two values, horizontal then vertical; 2, 2 means one chroma sample per 2
// by 2 block of pixels.
constexpr unsigned short YCbCrSubSampling = 0x0212;
constexpr unsigned short YCbCrPositioning = 0x0213;
constexpr unsigned short ReferenceBlackWhite = 0x0214;
// XmlPacket (700 in decimal) carries the XMP packet, IptcNaa (33723) the IPTC datasets, Photoshop
// (34377) the image resources and InterColorProfile (34675) the colour profile: the four blocks
// TbTiffFile.cpp reads and writes.
constexpr unsigned short XmlPacket = 0x02BC;
constexpr unsigned short Model2 = 0x827D;  // a second model text (private, Kodak)
constexpr unsigned short Copyright = 0x8298;
constexpr unsigned short IptcNaa = 0x83BB;
constexpr unsigned short Photoshop = 0x8649;
// ExifIfdPointer and GpsIfdPointer hold the offsets of the Exif and GPS directories; the tags
// under those headings below are looked up only inside them.
constexpr unsigned short ExifIfdPointer = 0x8769;
constexpr unsigned short InterColorProfile = 0x8773;
constexpr unsigned short GpsIfdPointer = 0x8825;
constexpr unsigned short PrintImageMatching = 0xC4A5;

// TIFF/EP
constexpr unsigned short CFAPattern = 0x828E;

// Exif IFD
constexpr unsigned short ExposureTime = 0x829A;
// FNumber and ExposureTime are rationals; ApertureValue and ShutterSpeedValue give the same
// settings in APEX units, so a camera may write either pair.
constexpr unsigned short FNumber = 0x829D;
constexpr unsigned short ExposureProgram = 0x8822;
constexpr unsigned short SpectralSensitivity = 0x8824;
constexpr unsigned short IsoSpeedRatings = 0x8827;
constexpr unsigned short Oecf = 0x8828;
constexpr unsigned short ExifVersion = 0x9000;
constexpr unsigned short DateTimeOriginal = 0x9003;
constexpr unsigned short DateTimeDigitized = 0x9004;
constexpr unsigned short ComponentsConfiguration = 0x9101;
constexpr unsigned short CompressedBitsPerPixel = 0x9102;
constexpr unsigned short ShutterSpeedValue = 0x9201;
constexpr unsigned short ApertureValue = 0x9202;
constexpr unsigned short BrightnessValue = 0x9203;
constexpr unsigned short ExposureBiasValue = 0x9204;
constexpr unsigned short MaxApertureValue = 0x9205;
constexpr unsigned short SubjectDistance = 0x9206;
constexpr unsigned short MeteringMode = 0x9207;
constexpr unsigned short LightSource = 0x9208;
constexpr unsigned short Flash = 0x9209;
constexpr unsigned short FocalLength = 0x920A;
constexpr unsigned short SubjectArea = 0x9214;
constexpr unsigned short MakerNote = 0x927C;
// UserComment starts with an 8-byte character code naming the encoding of the text after it.
constexpr unsigned short UserComment = 0x9286;
constexpr unsigned short SubSecTime = 0x9290;
constexpr unsigned short SubSecTimeOriginal = 0x9291;
constexpr unsigned short SubSecTimeDigitized = 0x9292;
constexpr unsigned short FlashpixVersion = 0xA000;
// ColorSpace 1 means sRGB and 0xFFFF uncalibrated.
constexpr unsigned short ColorSpace = 0xA001;
// PixelXDimension and PixelYDimension give the valid image size, which may differ from the
// directory's ImageWidth and ImageLength.
constexpr unsigned short PixelXDimension = 0xA002;
constexpr unsigned short PixelYDimension = 0xA003;
constexpr unsigned short RelatedSoundFile = 0xA004;
// InteroperabilityIfdPointer lies in the Exif directory and points to the directory holding the
// two Interoperability tags below.
constexpr unsigned short InteroperabilityIfdPointer = 0xA005;
constexpr unsigned short FlashEnergy = 0xA20B;
constexpr unsigned short SpatialFrequencyResponse = 0xA20C;
constexpr unsigned short FocalPlaneXResolution = 0xA20E;
constexpr unsigned short FocalPlaneYResolution = 0xA20F;
// FocalPlaneResolutionUnit uses the same codes as ResolutionUnit.
constexpr unsigned short FocalPlaneResolutionUnit = 0xA210;
constexpr unsigned short SubjectLocation = 0xA214;
constexpr unsigned short ExposureIndex = 0xA215;
constexpr unsigned short SensingMethod = 0xA217;
constexpr unsigned short FileSource = 0xA300;
constexpr unsigned short SceneType = 0xA301;
constexpr unsigned short ExifCfaPattern = 0xA302;  // the Exif IFD's form of the TIFF/EP CFAPattern
constexpr unsigned short CustomRendered = 0xA401;
constexpr unsigned short ExposureMode = 0xA402;
constexpr unsigned short WhiteBalance = 0xA403;
constexpr unsigned short DigitalZoomRatio = 0xA404;
constexpr unsigned short FocalLengthIn35mmFilm = 0xA405;
constexpr unsigned short SceneCaptureType = 0xA406;
constexpr unsigned short GainControl = 0xA407;
constexpr unsigned short Contrast = 0xA408;
constexpr unsigned short Saturation = 0xA409;
constexpr unsigned short Sharpness = 0xA40A;
constexpr unsigned short DeviceSettingDescription = 0xA40B;
constexpr unsigned short SubjectDistanceRange = 0xA40C;
constexpr unsigned short ImageUniqueId = 0xA420;
constexpr unsigned short Gamma = 0xA500;

// Interoperability IFD
constexpr unsigned short InteroperabilityIndex = 0x0001;
// These numbers repeat those of the GPS directory (0x0001, 0x0002): a tag number means something
// only together with the directory it was found in.
constexpr unsigned short InteroperabilityVersion = 0x0002;

// GPS IFD
constexpr unsigned short GpsVersionId = 0x0000;
// GpsLatitudeRef holds 'N' or 'S' and GpsLatitude three rationals, degrees, minutes and seconds;
// the longitude pair works the same way with 'E' or 'W'.
constexpr unsigned short GpsLatitudeRef = 0x0001;
constexpr unsigned short GpsLatitude = 0x0002;
constexpr unsigned short GpsLongitudeRef = 0x0003;
constexpr unsigned short GpsLongitude = 0x0004;
// GpsAltitudeRef 0 is above sea level and 1 below, the altitude itself being unsigned.
constexpr unsigned short GpsAltitudeRef = 0x0005;
constexpr unsigned short GpsAltitude = 0x0006;
// GpsTimeStamp is three rationals, hours, minutes and seconds in UTC, with the day in
// GpsDateStamp.
constexpr unsigned short GpsTimeStamp = 0x0007;
constexpr unsigned short GpsSatellites = 0x0008;
constexpr unsigned short GpsStatus = 0x0009;
constexpr unsigned short GpsMeasureMode = 0x000A;
constexpr unsigned short GpsDop = 0x000B;
constexpr unsigned short GpsSpeedRef = 0x000C;
constexpr unsigned short GpsSpeed = 0x000D;
constexpr unsigned short GpsTrackRef = 0x000E;
constexpr unsigned short GpsTrack = 0x000F;
constexpr unsigned short GpsImgDirectionRef = 0x0010;
constexpr unsigned short GpsImgDirection = 0x0011;
constexpr unsigned short GpsMapDatum = 0x0012;
constexpr unsigned short GpsDestLatitudeRef = 0x0013;
constexpr unsigned short GpsDestLatitude = 0x0014;
constexpr unsigned short GpsDestLongitudeRef = 0x0015;
constexpr unsigned short GpsDestLongitude = 0x0016;
constexpr unsigned short GpsDestBearingRef = 0x0017;
constexpr unsigned short GpsDestBearing = 0x0018;
constexpr unsigned short GpsDestDistanceRef = 0x0019;
constexpr unsigned short GpsDestDistance = 0x001A;
constexpr unsigned short GpsProcessingMethod = 0x001B;
constexpr unsigned short GpsAreaInformation = 0x001C;
constexpr unsigned short GpsDateStamp = 0x001D;
constexpr unsigned short GpsDifferential = 0x001E;

// DNG
constexpr unsigned short DngVersion = 0xC612;
// CFAPlaneColor and CFALayout describe the colour filter together with CFAPattern (0x828E) in a
// DNG raw directory.
constexpr unsigned short CFAPlaneColor = 0xC616;
constexpr unsigned short CFALayout = 0xC617;
// LinearizationTable maps each stored raw value to a linear one before BlackLevel and WhiteLevel
// apply.
constexpr unsigned short LinearizationTable = 0xC618;
constexpr unsigned short BlackLevel = 0xC61A;
constexpr unsigned short BlackLevelDeltaH = 0xC61B;
constexpr unsigned short BlackLevelDeltaV = 0xC61C;
constexpr unsigned short WhiteLevel = 0xC61D;
constexpr unsigned short DefaultScale = 0xC61E;
// ColorMatrix1 and ColorMatrix2 belong to two calibration illuminants; CameraCalibration1 and
// CameraCalibration2 pair with them in the same order.
constexpr unsigned short ColorMatrix1 = 0xC621;
constexpr unsigned short ColorMatrix2 = 0xC622;
constexpr unsigned short CameraCalibration1 = 0xC623;
constexpr unsigned short CameraCalibration2 = 0xC624;
constexpr unsigned short AnalogBalance = 0xC627;
// AsShotNeutral and AsShotWhiteXY are alternative forms of the white balance at capture; a file
// carries one of them.
constexpr unsigned short AsShotNeutral = 0xC628;
constexpr unsigned short AsShotWhiteXY = 0xC629;
// ActiveArea gives top, left, bottom and right, in that order, of the part of the sensor data that
// holds image.
constexpr unsigned short ActiveArea = 0xC68D;

}  // namespace TiffTag
