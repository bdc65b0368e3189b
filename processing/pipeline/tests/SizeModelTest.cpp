// SizeModelTest.cpp - the image size dialog's arithmetic as one table of user actions on a 640 x 480 picture at
// 72 dpi and the fields they leave, then OK's range checks and their messages.
#include "SizeModel.h"
#include "TbUnits.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

struct Fields
{
    // The five texts the dialog shows, in the order ExpectFields compares them with GetText.
    const char *pixelWidth, *pixelHeight, *docWidth, *docHeight, *resolution;
};

void ExpectFields(const CSizeModel& m, const Fields& f)
{
    EXPECT_EQ(m.GetText(kSizePixelWidth), f.pixelWidth);
    EXPECT_EQ(m.GetText(kSizePixelHeight), f.pixelHeight);
    EXPECT_EQ(m.GetText(kSizeDocWidth), f.docWidth);
    EXPECT_EQ(m.GetText(kSizeDocHeight), f.docHeight);
    EXPECT_EQ(m.GetText(kSizeResolution), f.resolution);
}

// Every test starts from the picture the file's cases are built on: 640 x 480 pixels at 72 dpi,
// which shows as 8.889 x 6.667 inches.
CSizeModel Opened(unsigned w = 640, unsigned h = 480, float r = 72.0f)
{
    CSizeModel m;
    m.SetImageInfo(w, h, r);
    return m;
}

}  // namespace

TEST(SizeModel, ActionsAndTheFieldsTheyLeave)
{
    struct Case
    {
        const char* why;
        std::function<void(CSizeModel&)> act;
        Fields fields;
    };
    // Worked numbers: 320 / 640 halves the height to 240 and the inches to 4.444 x 3.333. With
    // resampling on, 144 dpi multiplies the shown inches rather than the pixels: 8.889 x 144 =
    // 1280.016 rounds up to 1281, and 6.667 x 144 = 960.048 to 961. Four inches at 72 dpi is 288
    // pixels, and constrained 288 x 480 / 640 = 216. Inches to centimetres is 8.889 x 2.54 =
    // 22.578.
    const Case cases[] = {
        {"opened", [](CSizeModel&) {}, {"640", "480", "8.889", "6.667", "72"}},
        {"constrained width 320",
         [](CSizeModel& m) { m.ChangeText(kSizePixelWidth, "320"); },
         {"320", "240", "4.444", "3.333", "72"}},
        {"constrained height 240",
         [](CSizeModel& m) { m.ChangeText(kSizePixelHeight, "240"); },
         {"320", "240", "4.444", "3.333", "72"}},
        {"width alone without constrain",
         [](CSizeModel& m) {
             // With constrain off only the typed field and its own inches follow: 144 / 72 = 2 in,
             // while the height stays 480.
             m.SetConstrain(FALSE);
             m.ChangeText(kSizePixelWidth, "144");
         },
         {"144", "480", "2", "6.667", "72"}},
        {"a text set without typing moves nothing else",
         [](CSizeModel& m) { m.SetText(kSizePixelWidth, "320"); },
         {"320", "480", "8.889", "6.667", "72"}},
        {"width out of range changes nothing",
         [](CSizeModel& m) { m.ChangeText(kSizePixelWidth, "30001"); },
         {"30001", "480", "8.889", "6.667", "72"}},
        {"resample off, document width 4 in: 160 dpi and 3 in",
         [](CSizeModel& m) {
             // Resampling off keeps the pixels, so a new document width changes the resolution
             // instead: 640 / 4 = 160 dpi, then 480 / 160 = 3 in.
             m.SetResample(FALSE);
             m.ChangeText(kSizeDocWidth, "4");
         },
         {"640", "480", "4", "3", "160"}},
        {"resample off, a new resolution changes the document size",
         [](CSizeModel& m) {
             // At 300 dpi the fixed 640 x 480 pixels become 640 / 300 = 2.133 by 480 / 300 = 1.6
             // inches.
             m.SetResample(FALSE);
             m.ChangeText(kSizeResolution, "300");
         },
         {"640", "480", "2.133", "1.6", "300"}},
        {"resample on, a new resolution changes the pixels (the shown inches, rounded up)",
         [](CSizeModel& m) { m.ChangeText(kSizeResolution, "144"); },
         {"1281", "961", "8.889", "6.667", "144"}},
        {"constrained document width",
         [](CSizeModel& m) { m.ChangeText(kSizeDocWidth, "4"); },
         {"288", "216", "4", "3", "72"}},
        {"document width without constrain",
         [](CSizeModel& m) {
             m.SetConstrain(FALSE);
             m.ChangeText(kSizeDocWidth, "4");
         },
         {"288", "480", "4", "6.667", "72"}},
        {"pixels to percent and back",
         [](CSizeModel& m) {
             // In percent the 640-pixel width shows as 100, and 50 % then means 320 pixels.
             m.ChangeUnit(kSizePixelWidth, kSizeUnitPercent);
             EXPECT_EQ(m.GetText(kSizePixelWidth), "100");
             m.ChangeText(kSizePixelWidth, "50");  // constrained: the height follows in pixels
             EXPECT_EQ(m.GetText(kSizePixelHeight), "240");
             m.ChangeUnit(kSizePixelWidth, TB_UNIT_PIXEL);
         },
         {"320", "240", "4.444", "3.333", "72"}},
        {"72 ppi is 28.35 ppcm, and back 72.01",
         [](CSizeModel& m) {
             // 72 / 2.54 = 28.346 shows as 28.35, and the shown value, not the first 72, is what
             // the case expects to come back as 72.01.
             m.ChangeUnit(kSizeResolution, kSizePerCm);
             EXPECT_EQ(m.GetText(kSizeResolution), "28.35");
             m.ChangeUnit(kSizeResolution, kSizePerInch);
         },
         {"640", "480", "8.889", "6.667", "72.01"}},
        {"inch to centimetre",
         [](CSizeModel& m) { m.ChangeUnit(kSizeDocWidth, TB_UNIT_CM); },
         {"640", "480", "22.578", "6.667", "72"}},
        {"ticking constrain again resets every field",
         [](CSizeModel& m) {
             // Setting constrain again returns each field to the opened picture's values and
             // units, undoing both the edit and the per-cm unit.
             m.ChangeText(kSizePixelWidth, "320");
             m.ChangeUnit(kSizeResolution, kSizePerCm);
             m.SetConstrain(TRUE);
         },
         {"640", "480", "8.889", "6.667", "72"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Every case gets a newly opened model, so no case's action carries into the next;
        // SCOPED_TRACE labels any failure with the case's why.
        CSizeModel m = Opened();
        c.act(m);
        ExpectFields(m, c.fields);
    }
}

TEST(SizeModel, StartingValuesAreHeldToTheirRanges)
{
    CSizeModel m;
    // The same 30000 bounds the pixel sizes and the resolution in the checks below.
    EXPECT_EQ(m.GetLimit(), 30000u);
    m.SetImageInfo(0, 40000, 0.5f);  // width 0 becomes 1, the height the limit, the resolution 1
    ExpectFields(m, {"1", "30000", "1", "30000", "1"});
    m.SetImageInfo(1, 1, 20000.0f);  // 1 / 20000 in shows as 0: the resolution becomes 1000 x 1
    ExpectFields(m, {"1", "1", "0.001", "0.001", "1000"});
    unsigned w, h;
    float r;
    m.GetResult(w, h, r);
    EXPECT_EQ(w, 1u);
    EXPECT_EQ(r, 1000.0f);
    m.SetImageInfo(100, 100, 72.12345f);
    EXPECT_EQ(m.GetText(kSizeResolution), "72.123");
    EXPECT_EQ(m.GetUnit(kSizeDocWidth), TB_UNIT_INCH);
}

TEST(SizeModel, ResampleOffFixesThePixelsAndForcesConstrain)
{
    // Turning resampling off while constrain is off also turns constrain back on and locks the
    // pixel fields.
    CSizeModel m = Opened();
    m.SetConstrain(FALSE);
    m.SetResample(FALSE);
    EXPECT_FALSE(m.CanEditPixels());
    EXPECT_TRUE(m.GetConstrain());
    // 480 / 2 = 240 dpi, and the width follows at 640 / 240 = 2.667 in.
    m.ChangeText(kSizeDocHeight, "2");  // 480 pixels over 2 inches
    EXPECT_EQ(m.GetText(kSizeResolution), "240");
    EXPECT_EQ(m.GetText(kSizeDocWidth), "2.667");
    ASSERT_EQ(m.Validate().kind, SizeRangeError::kNone);
    unsigned w, h;
    float r;
    m.GetResult(w, h, r);
    EXPECT_EQ(w, 640u);
    EXPECT_EQ(h, 480u);
    EXPECT_EQ(r, 240.0f);
}

TEST(SizeModel, OkChecksAndTheirMessages)
{
    struct Case
    {
        const char* why;
        std::function<void(CSizeModel&)> act;
        SizeRangeError::Kind kind;
        SizeField field;
        const char* format;
        const char* message;
    };
    // For the percent case the bounds are taken from the 640-pixel width: 1 / 640 = 0.156 % and
    // 30000 / 640 = 4687.5 %. The resolution bounds are 0.001 to 30000. In the last case each
    // conversion is replaced by text, so the first two %s become the bounds and the third %s and
    // the %n are left empty.
    const Case cases[] = {
        {"width 0", [](CSizeModel& m) { m.ChangeText(kSizePixelWidth, "0"); }, SizeRangeError::kPixelRange,
         kSizePixelWidth, "Pixels from %d to %d.", "Pixels from 1 to 30000."},
        {"fractional height",
         [](CSizeModel& m) {
             // Constrain off makes sure only the height holds the fraction, which is refused
             // because pixels must be whole.
             m.SetConstrain(FALSE);
             m.ChangeText(kSizePixelHeight, "100.5");
         },
         SizeRangeError::kPixelRange, kSizePixelHeight, "%d-%d", "1-30000"},
        {"width in percent beyond the limit",
         [](CSizeModel& m) {
             m.ChangeUnit(kSizePixelWidth, kSizeUnitPercent);
             m.ChangeText(kSizePixelWidth, "5000");
         },
         SizeRangeError::kPercentRange, kSizePixelWidth, "%.3f%% to %.3f%%", "0.156% to 4687.500%"},
        {"resolution 0", [](CSizeModel& m) { m.ChangeText(kSizeResolution, "0"); }, SizeRangeError::kResRange,
         kSizeResolution, "%g to %d", "0.001 to 30000"},
        {"a language text with the wrong conversions cannot misread",
         [](CSizeModel& m) { m.ChangeText(kSizeResolution, "40000"); }, SizeRangeError::kResRange, kSizeResolution,
         "%s %s %s %n", "0.001 30000  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CSizeModel m = Opened();
        c.act(m);
        const SizeRangeError e = m.Validate();
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.field, c.field);
        EXPECT_EQ(e.Format(c.format), c.message);
        unsigned w, h;
        float r;
        m.GetResult(w, h, r);  // a refused OK keeps the starting values
        EXPECT_EQ(w, 640u);
        EXPECT_EQ(r, 72.0f);
    }

    // A per-cm resolution passes OK and comes back converted to per inch, while the pixel edit is
    // kept.
    CSizeModel m = Opened();
    m.ChangeText(kSizePixelWidth, "320");
    m.ChangeUnit(kSizeResolution, kSizePerCm);  // 28.35 per cm is 72.009 per inch
    ASSERT_EQ(m.Validate().kind, SizeRangeError::kNone);
    unsigned w, h;
    float r;
    m.GetResult(w, h, r);
    EXPECT_EQ(w, 320u);
    EXPECT_EQ(h, 240u);
    EXPECT_FLOAT_EQ(r, 72.009f);
}
