// SizeModel.h - CSizeModel: the arithmetic of the image size dialog, kept apart from its controls. It holds the
// five fields as the dialog shows them (pixel width and height, document width and height, resolution) with
// their units and the two switches (constrain proportions, resample), and answers each edit, unit change and
// switch as the dialog's handlers do; OK's checks give the range message to show.
#pragma once
#include "TbPlatform.h"
#include <string>

enum SizeField { kSizePixelWidth = 0, kSizePixelHeight, kSizeDocWidth, kSizeDocHeight, kSizeResolution };

// The pixel lists' second unit (beside TB_UNIT_PIXEL): percent of the starting size.
const int kSizeUnitPercent = 6;
// The resolution list's units.
enum SizeResolutionUnit { kSizePerInch = 1, kSizePerCm = 2 };

// The upper limit of the pixel width, the pixel height and the resolution.
const unsigned kSizeLimit = 30000;

// Why OK was refused, and the numbers its message shows.
struct SizeRangeError
{
    enum Kind {
        kNone,          // the values were taken
        kPixelRange,    // "PixelRange": int 1, int limit
        kPercentRange,  // "PercentRange": double, double (the percents of 1 pixel and of the limit)
        kResRange,      // "ResRange": double 0.001, int limit
    } kind = kNone;
    SizeField field = kSizePixelWidth;  // the field to select and focus
    double low = 0, high = 0;

    // The language file's format filled with the two numbers in the types the message expects; a format
    // whose conversions do not match them cannot read a wrong argument.
    std::string Format(const char* format) const;
};

class CSizeModel
{
public:
    explicit CSizeModel(unsigned limit = kSizeLimit);

    // The starting values: w and h held to 1..limit, r to 1..limit and 3 decimals; every field and unit is
    // reset (pixels, inches, pixels per inch). A picture whose document size would show below 0.001 inch gets
    // r = 1000 x its smaller side.
    void SetImageInfo(unsigned width, unsigned height, float resolution);
    // The starting values, or after a successful Validate the result.
    void GetResult(unsigned& width, unsigned& height, float& resolution) const;
    unsigned GetLimit() const { return m_nLimit; }

    const std::string& GetText(SizeField field) const { return m_strText[field]; }
    int GetUnit(SizeField field) const { return m_nUnit[field]; }
    BOOL GetConstrain() const { return m_bConstrain; }
    BOOL GetResample() const { return m_bResample; }
    // Without resample the pixel fields, their units and the constrain switch cannot be changed.
    BOOL CanEditPixels() const { return m_bResample; }

    // The user typed text into a field: the other fields follow (nothing changes when a value is out of range).
    void ChangeText(SizeField field, const std::string& text);
    // A field's text changed without the user typing it (the dialog's own writes): nothing follows.
    void SetText(SizeField field, const std::string& text);
    // The user chose another unit for a field: its value is converted into it.
    void ChangeUnit(SizeField field, int unit);
    // Switching constrain on, or resample off, resets every field to the starting values.
    void SetConstrain(BOOL on);
    void SetResample(BOOL on);

    // OK: the pixel sizes must be whole and within 1..limit, the resolution within (0, limit]. On success the
    // result (GetResult) becomes the pixel sizes and the resolution in pixels per inch.
    SizeRangeError Validate();

private:
    struct PixelValues
    {
        double pixels, percent;
    };
    double _Number(SizeField field) const;
    double _Start(SizeField pixelField) const;
    PixelValues _Pixels(SizeField pixelField) const;
    PixelValues _FromPixels(SizeField pixelField, double pixels) const;
    double _ResolutionPerInch() const;
    bool _InRange(double pixels) const { return pixels >= 1 && pixels <= m_nLimit; }
    void _SetNumber(SizeField field, double value, int decimals = 3);
    void _SetWhole(SizeField field, double value);
    void _WriteByUnit(SizeField pixelField, const PixelValues& values);
    void _OnChangePixels(SizeField field);
    void _OnChangeResolution();
    void _OnChangeDocument(SizeField field);

    unsigned m_nLimit;
    unsigned m_nWidth = 1, m_nHeight = 1;  // W0, H0: the starting values while the dialog is open
    float m_fResolution = 72.0f;           // R0
    BOOL m_bConstrain = TRUE, m_bResample = TRUE;
    std::string m_strText[5];
    int m_nUnit[5] = {};
};
