// FilmProcessTest.cpp - the single-image page's processing by messages: Apply with a fake settings table on its
// own thread (the page disabled from the click to the completion message, the result the pipeline's own and
// swapped in on the page's thread, a picture that cannot be made reported, an exception that ends a run shown
// with the page back, a mark that cannot be drawn left out and told), Save As in each format through the save
// dialog and option seams (names, read back by the image core, the EXIF kept and brought up to date after a
// rotation, in a TIFF as its dialog's box says, the colour profile carried over, failures reported, the
// histogram stopped while the EXIF changes and started again after a save that throws), photographs upright by
// their EXIF orientation, the resolution set in the EXIF editor saved, the information list's rows and the
// histogram window that follows the photograph. It saves build/screenshots/film-page-applied.png.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "CameraExifFixture.h"
#include "DlgFilm.h"
#include "ExifLib.h"
#include "FrameRender.h"
#include "HistogramWnd.h"
#include "JpegPieces.h"
#include "ExifTiff.h"
#include "MarkMacros.h"
#include "ModalDriver.h"
#include "OrientationFixture.h"
#include "RefusedAllocations.h"
#include "Resource.h"
#include "TbTestFiles.h"
#include "TbUtil.h"
#include "TestApp.h"
#include "TestWindows.h"
#include "SarnetResource.h"
#include "UImgView.h"
#include "UserShell.h"
#include "WindowShot.h"

using namespace Tembra;

namespace {

// The save dialog's part: what the page proposed, and the user's answer.
struct SaveDialogScript
{
    bool answer = true;
    std::string chosenPath;
    DWORD chosenIndex = 1;
    // Seen by the dialog.
    int calls = 0;
    std::string proposed, folder, defExt, filter;  // the name, and the folder the dialog opens in
    DWORD flags = 0;
};
SaveDialogScript g_save;

int ScriptedSaveDialog(std::string& path, DWORD* filterIndex, const char* defExt, const char* filter, HWND, const char*,
                       DWORD flags, const char* initialFolder)
{
    g_save.calls++;
    g_save.proposed = path;
    g_save.folder = initialFolder ? initialFolder : "(none)";
    g_save.defExt = defExt ? defExt : "";
    g_save.filter = filter ? filter : "";
    g_save.flags = flags;
    if (!g_save.answer) return 0;
    path = g_save.chosenPath;
    *filterIndex = g_save.chosenIndex;
    return 1;
}

// The page with a fake settings table for Apply and scripted answers of the save-option dialogs.
class CProcessPage : public CDlgFilm
{
public:
    PipelineSettings m_settings;
    bool m_realOptionDialogs = false;  // the control library's option dialogs, not the script below
    bool m_optionsAnswer = true;
    ImageSaveOptions m_options;  // the values the option dialog gives
    std::vector<ImageFormat> m_optionFormats;
    // The histogram's stops and starts, each with whether the photograph's EXIF carried the program's name then.
    std::vector<std::string> m_histogramCalls;
    bool m_saveThrows = false;  // the write throws, as one that runs out of memory does

    // Before a test changes the page's picture by hand: the histogram's thread reads it while it counts.
    void StopHistogram() { _StopHistogram(); }

protected:
    PipelineSettings _PipelineSettings() const override { return m_settings; }
    void _StopHistogram() override
    {
        _NoteHistogramCall("stop");
        CDlgFilm::_StopHistogram();
    }
    void _StartHistogram() override
    {
        _NoteHistogramCall("start");
        CDlgFilm::_StartHistogram();
    }
    void _NoteHistogramCall(const char* call)
    {
        const bool named = m_exif.GetItem(ExifIfd0, TiffTag::Software, 0) != nullptr;
        m_histogramCalls.push_back(std::string(call) + (named ? ", named" : ", unnamed"));
    }
    ImageSaveResult _SaveResult(const std::string& path, const ImageSaveOptions& options, std::string* exifError,
                                std::vector<std::string>* exifLeftOut) override
    {
        if (m_saveThrows) throw std::runtime_error("The disk went away.");
        return CDlgFilm::_SaveResult(path, options, exifError, exifLeftOut);
    }
    BOOL _AskSaveOptions(ImageSaveOptions& options) override
    {
        if (m_realOptionDialogs) return CDlgFilm::_AskSaveOptions(options);
        m_optionFormats.push_back(options.nFormat);
        if (!m_optionsAnswer) return FALSE;
        options.nJpegQuality = m_options.nJpegQuality;
        options.bSaveExif = m_options.bSaveExif;
        options.nTiffCompression = m_options.nTiffCompression;
        return TRUE;
    }
};

// The row texts of a list: column 0 and column 1, and columns 2 and 3 for an item row.
std::vector<std::string> Row(CListCtrl& list, int row)
{
    std::vector<std::string> cells;
    for (int column = 0; column < 4; column++) cells.push_back((LPCSTR)list.GetItemText(row, column));
    return cells;
}

}  // namespace

class FilmProcess : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TestApp().StartExifLibrary(), 1); }  // item titles and meanings
    static void TearDownTestSuite() { ExifUnInitialize(); }
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, WS_EX_CONTROLPARENT, 640, 420));
        m_page = new CProcessPage;
        ASSERT_TRUE(m_page->Create(IDD_FILM, &m_host));
        m_page->MoveWindow(0, 0, 1000, 640, TRUE);
        m_page->ShowWindow(SW_SHOW);
        m_oldSink = SetSaveFileDialogSink(&ScriptedSaveDialog);
        g_save = SaveDialogScript();
    }
    void TearDown() override
    {
        SetSaveFileDialogSink(m_oldSink);
        m_page->DestroyWindow();
        delete m_page;
        m_host.DestroyWindow();
    }

    std::string OpenPicture(const char* name, const CTbImage& picture)
    {
        const std::string path = m_dir.Path(name);
        EXPECT_TRUE(SaveImageFile(path.c_str(), &picture, 0, TB_FORMAT_NONE));
        EXPECT_TRUE(m_page->OpenImageFile(path.c_str()));
        return path;
    }
    // A camera's JPEG of 30 x 36 pixels with its EXIF (Orientation 6) and a colour profile, opened: upright,
    // 36 x 30.
    std::string OpenCameraPhotograph()
    {
        CExif camera;
        MakeCameraExif(camera, 30, 36);
        CTbImage photo;
        MakePicture(photo, 30, 36, false);
        const std::string path = m_dir.Path("camera.jpg");
        EXPECT_TRUE(WriteCameraJpeg(path, photo, camera, &CameraBlocks()));
        EXPECT_TRUE(m_page->OpenImageFile(path.c_str()));
        return path;
    }
    static const stuTbImageMetadata& CameraBlocks()
    {
        static const stuTbImageMetadata blocks = [] {
            stuTbImageMetadata b;
            b.icc = MakeIccProfile(900);
            return b;
        }();
        return blocks;
    }
    void Command(UINT id) { m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    bool Enabled(UINT id) { return m_page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Apply, and the completion message taken.
    void ApplyAndWait()
    {
        Command(IDC_FILM_APPLY);
        ASSERT_TRUE(WaitForPostedMessage(m_page->m_hWnd, UM_APPLYDONE));
        PumpMessages();
        ASSERT_FALSE(m_page->IsBusy());
    }
    // Save As with the filter index and the name the user chooses.
    void SaveAs(const std::string& path, DWORD filterIndex)
    {
        g_save.chosenPath = path;
        g_save.chosenIndex = filterIndex;
        Command(IDC_FILM_SAVE);
    }

    CTestDir m_dir;
    CTestDialog m_host;  // the top-level window the page lives in
    CProcessPage* m_page = nullptr;
    CMessageBoxRecorder m_boxes;
    SaveFileDialogSink m_oldSink = nullptr;
};

TEST_F(FilmProcess, ApplyRunsOnItsThreadAndShowsTheResultFromTheCompletionMessage)
{
    CTbImage photo;
    MakePicture(photo, 320, 200, false, 300.0);
    OpenPicture("photo.png", photo);
    // The fake settings table: the colour film with chroma and sharpening, and a frame.
    m_page->m_settings.film.nChroma = 4;
    m_page->m_settings.film.nSharpen = 1;
    m_page->m_settings.frame.bUse = TRUE;
    m_page->m_imgResult.CreateFilled(7, 7, 72.0, 0xFF00FF00, TRUE);  // a result from before

    Command(IDC_FILM_APPLY);
    // Disabled before the thread could touch anything, and a second click meanwhile does nothing.
    EXPECT_TRUE(m_page->IsBusy());
    EXPECT_FALSE(m_page->IsWindowEnabled());
    Command(IDC_FILM_APPLY);
    ASSERT_TRUE(WaitForPostedMessage(m_page->m_hWnd, UM_APPLYDONE));
    // The run is over, but until the page's thread takes its message the shown picture is untouched.
    EXPECT_EQ(m_page->m_imgResult.GetWidth(), 7);
    EXPECT_FALSE(Enabled(IDC_FILM_SAVE));
    PumpMessages();
    EXPECT_FALSE(m_page->IsBusy());
    EXPECT_TRUE(m_page->IsWindowEnabled());
    EXPECT_TRUE(Enabled(IDC_FILM_SAVE));
    EXPECT_EQ(m_page->m_progress.GetPos(), 100);
    EXPECT_EQ(m_page->m_pViewAfter->GetImage(), &m_page->m_imgResult);
    EXPECT_TRUE(m_boxes.Boxes().empty());
    // Exactly one run's result: the pipeline's with these settings.
    CProcessPipeline reference;
    MarkFileInfo file;
    ASSERT_EQ(reference.ProcessImage(m_page->m_imgSource, m_page->m_settings, &file, nullptr, nullptr), kPipelineDone);
    EXPECT_TRUE(SamePixels(m_page->m_imgResult, reference.GetResult()));
    EXPECT_EQ(m_page->m_rcPhoto.left, reference.GetPhotoRect().left);
    EXPECT_GT(m_page->m_rcPhoto.left, 0);

    // The page after Apply, for the eye.
    m_page->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(WaitForHistogram(*m_page->m_pHistogram));
    PumpMessages();
    EXPECT_TRUE(SaveWindowShotAs(m_page->m_hWnd, ScreenshotPath("film-page-applied.png").c_str()));

    // A change of the photograph disables Save again; the after view keeps the result until the next Apply.
    Command(IDC_FILM_FLIPH);
    EXPECT_FALSE(Enabled(IDC_FILM_SAVE));
    EXPECT_EQ(m_page->m_pViewAfter->GetImage(), &m_page->m_imgResult);
}

TEST_F(FilmProcess, ApplyReportsAPictureThatCannotBeMade)
{
    CTbImage photo;
    MakePicture(photo, 64, 48, false);
    OpenPicture("photo.png", photo);
    m_page->m_settings.frame.bUse = TRUE;
    for (double& margin : m_page->m_settings.frame.adUnderlay) margin = kMaxFrameMargin;  // beyond any buffer
    ApplyAndWait();
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{TestApp().m_ini.GetString("Message", "ApplyNoMemory")});
    EXPECT_TRUE(m_page->IsWindowEnabled());
    EXPECT_FALSE(Enabled(IDC_FILM_SAVE));
    EXPECT_TRUE(m_page->m_imgResult.IsEmpty());
    EXPECT_NE(m_page->m_progress.GetPos(), 100);
}

namespace {

// What the pipeline's step seam throws, and before which step.
struct StepFailure
{
    enum Kind { kNoMemory, kError, kUnknown };
    PipelineStep step;
    Kind kind;
};
StepFailure g_stepFailure;

void FailingStep(PipelineStep step, const std::atomic<bool>*)
{
    if (step != g_stepFailure.step) return;
    switch (g_stepFailure.kind) {
    case StepFailure::kNoMemory: throw std::bad_alloc();
    case StepFailure::kError: throw std::runtime_error("The frame picture is damaged.");
    default: throw 42;
    }
}

// The step seam set for one scope.
class CStepSinkScope
{
public:
    explicit CStepSinkScope(PipelineStepSink sink) : m_old(SetPipelineStepSink(sink)) {}
    ~CStepSinkScope() { SetPipelineStepSink(m_old); }

private:
    PipelineStepSink m_old;
};

// Holds a run before its frame (the film done) until its stop flag is raised, bounded so that a stop that never
// comes fails the test instead of hanging it; then lets it go on. Notes what it saw and the steps the run began
// afterwards. One for the program's life, as a run that is not waited for may outlive its test.
struct HeldRun
{
    HANDLE halfway = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    testing::AssertionResult stopSeen = testing::AssertionFailure();
    std::atomic<bool> released{false};
    std::atomic<int> laterSteps{0};
};
HeldRun* const g_held = new HeldRun;

void HoldBeforeTheFrame(PipelineStep step, const std::atomic<bool>* stop)
{
    if (step != kStepFrame) {
        if (step > kStepFrame) g_held->laterSteps++;
        return;
    }
    ::SetEvent(g_held->halfway);
    g_held->stopSeen = WaitUntilUnpumped("the run's stop", [stop] { return stop && stop->load(); });
    g_held->released = true;
}

}  // namespace

TEST_F(FilmProcess, AnExceptionThatEndsARunIsShownAndThePageComesBack)
{
    CTbImage photo;
    MakePicture(photo, 64, 48, false);
    OpenPicture("photo.png", photo);
    const CTbIniFile& ini = TestApp().m_ini;
    struct Case
    {
        StepFailure failure;
        std::string shown;
    };
    const Case cases[] = {
        {{kStepFilm, StepFailure::kNoMemory}, ini.GetString("Message", "ApplyNoMemory")},
        {{kStepSignature, StepFailure::kNoMemory}, ini.GetString("Message", "ApplyNoMemory")},
        {{kStepFrame, StepFailure::kError}, "The frame picture is damaged."},
        {{kStepWatermark, StepFailure::kUnknown}, ini.GetString("Message", "ApplyFailed")},
    };
    {
        CStepSinkScope seam(&FailingStep);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.shown);
            g_stepFailure = c.failure;
            m_boxes.Clear();
            Command(IDC_FILM_APPLY);
            ASSERT_TRUE(WaitForPostedMessage(m_page->m_hWnd, UM_APPLYDONE));
            PumpMessages();
            // The page is back (so the main window may close again) and says why there is no result.
            EXPECT_FALSE(m_page->IsBusy());
            EXPECT_TRUE(m_page->IsWindowEnabled());
            EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{c.shown});
            EXPECT_FALSE(Enabled(IDC_FILM_SAVE));
            EXPECT_TRUE(m_page->m_imgResult.IsEmpty());
        }
    }
    // The next run goes through.
    m_boxes.Clear();
    ApplyAndWait();
    EXPECT_TRUE(Enabled(IDC_FILM_SAVE));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(FilmProcess, AMarkThatCannotBeDrawnIsLeftOutAndTheUserTold)
{
    // At the image size dialog's highest resolution a 9-point text is 3,750 pixels high: this one would need a
    // canvas beyond the largest picture.
    CTbImage photo;
    MakePicture(photo, 64, 48, false, 30000.0);
    OpenPicture("dense.png", photo);
    m_page->m_settings.frame.bUse = TRUE;
    CProcessPipeline reference;  // the film and the frame alone
    MarkFileInfo file;
    ASSERT_EQ(reference.ProcessImage(m_page->m_imgSource, m_page->m_settings, &file, nullptr, nullptr), kPipelineDone);
    MarkSettings text(kMarkWatermark);
    text.bUse = TRUE;
    text.bText = TRUE;
    text.strText = "Copyright Pellucine photographs, every right reserved, printing or copying only with written "
                   "permission of the photographer";

    const CTbIniFile& ini = TestApp().m_ini;
    const std::string watermark = ini.GetString("Message", "WatermarkLeftOut");
    const std::string signature = ini.GetString("Message", "SignatureLeftOut");
    struct Case
    {
        bool watermark, signature;
        std::string shown;
    };
    const Case cases[] = {
        {true, false, watermark}, {false, true, signature}, {true, true, watermark + "\r\n" + signature}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        m_page->m_settings.watermark = c.watermark ? text : MarkSettings(kMarkWatermark);
        m_page->m_settings.signature = c.signature ? text : MarkSettings(kMarkSignature);
        m_boxes.Clear();
        ApplyAndWait();
        // The result is kept without the mark, can be saved, and the user knows the mark is not in it.
        EXPECT_TRUE(Enabled(IDC_FILM_SAVE));
        EXPECT_EQ(m_page->m_progress.GetPos(), 100);
        EXPECT_TRUE(SamePixels(m_page->m_imgResult, reference.GetResult()));
        EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{c.shown});
    }
}

// The run is held half-way; closing the page raises its stop flag and waits for it: when DestroyWindow returns,
// the run has left its hold and ended without beginning the marks, and its late message finds no window.
TEST_F(FilmProcess, APageClosedDuringApplyEndsTheRun)
{
    CTbImage photo;
    MakePicture(photo, 160, 120, false);
    OpenPicture("photo.png", photo);
    ::ResetEvent(g_held->halfway);
    g_held->stopSeen = testing::AssertionFailure() << "the run's hold had seen no stop when the page was gone";
    g_held->released = false;
    g_held->laterSteps = 0;
    {
        CStepSinkScope seam(&HoldBeforeTheFrame);
        Command(IDC_FILM_APPLY);
        ASSERT_TRUE(m_page->IsBusy());
        ASSERT_EQ(::WaitForSingleObject(g_held->halfway, kWaitMs), WAIT_OBJECT_0) << "the run never reached its hold";
        m_page->DestroyWindow();
        EXPECT_TRUE(g_held->stopSeen);
        EXPECT_TRUE(g_held->released);
        EXPECT_EQ(g_held->laterSteps, 0);
    }
    PumpMessages();
    EXPECT_TRUE(m_page->m_imgResult.IsEmpty());
}

TEST_F(FilmProcess, SavesInTheChosenFormatWithItsOptions)
{
    // Without a result there is nothing to save: no dialog, a message.
    Command(IDC_FILM_SAVE);
    EXPECT_EQ(g_save.calls, 0);
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{TestApp().m_ini.GetString("Message", "ImageNoProcess")});
    m_boxes.Clear();

    CTbImage photo;
    MakePicture(photo, 40, 30, false, 300.0);
    OpenPicture("shot.tif", photo);
    ApplyAndWait();
    const CTbImage result = m_page->m_imgResult;

    struct Case
    {
        const char* chosen;
        DWORD filterIndex;
        const char* saved;  // the file that appears
        ImageFormat format;
        int quality, compression;
    };
    const Case cases[] = {
        {"a.jpg", 1, "a.jpg", TB_FORMAT_JPEG, 95, 5},    {"b.JPEG", 1, "b.JPEG", TB_FORMAT_JPEG, 40, 5},
        {"c.tif", 2, "c.tif", TB_FORMAT_TIFF, 75, 1},    {"d", 2, "d.tif", TB_FORMAT_TIFF, 75, 5},
        {"e.PNG", 3, "e.PNG", TB_FORMAT_PNG, 75, 5},     {"f.jpg", 3, "f.jpg.png", TB_FORMAT_PNG, 75, 5},
        {"g.png", 4, "g.png.bmp", TB_FORMAT_BMP, 75, 5},
    };
    std::vector<double> jpegMeans;  // the higher quality first
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        m_page->m_options.nJpegQuality = c.quality;
        m_page->m_options.nTiffCompression = c.compression;
        SaveAs(m_dir.Path(c.chosen), c.filterIndex);
        EXPECT_EQ(m_page->m_optionFormats.back(), c.format);
        CTbImageLoader loader;
        ASSERT_TRUE(loader.Open(m_dir.Path(c.saved).c_str(), 0, TB_FORMAT_NONE));
        EXPECT_EQ(loader.GetFormat(), c.format);
        const CTbImage& back = *loader.GetImage();
        ASSERT_EQ(back.GetWidth(), result.GetWidth());
        ASSERT_EQ(back.GetHeight(), result.GetHeight());
        if (c.format != TB_FORMAT_JPEG) {
            for (int y = 0; y < back.GetHeight(); y++)
                for (int x = 0; x < back.GetWidth(); x++)
                    ASSERT_EQ(PixelAt(back, x, y) | 0xFF000000u, PixelAt(result, x, y)) << x << "," << y;
        } else {
            // Within the quality: the mean difference per channel.
            double sum = 0;
            for (int y = 0; y < back.GetHeight(); y++)
                for (int x = 0; x < back.GetWidth(); x++)
                    for (int shift : {0, 8, 16})
                        sum += std::abs((int)(PixelAt(back, x, y) >> shift & 0xFF) -
                                        (int)(PixelAt(result, x, y) >> shift & 0xFF));
            const double mean = sum / (3.0 * back.GetWidth() * back.GetHeight());
            EXPECT_LE(mean, c.quality >= 90 ? 6.0 : 12.0);
            jpegMeans.push_back(mean);
        }
    }
    ASSERT_EQ(jpegMeans.size(), 2u);
    EXPECT_LT(jpegMeans[0], jpegMeans[1]);  // the quality reached the writer
    EXPECT_TRUE(m_boxes.Boxes().empty());
    // What the dialog was asked with: "PL_" and the photograph's title, in the folder last saved in, JPEG first,
    // the save flags.
    EXPECT_EQ(g_save.proposed, "PL_shot");
    EXPECT_EQ(g_save.folder, m_dir.Path(""));
    EXPECT_EQ(g_save.defExt, "jpg");
    EXPECT_EQ(g_save.filter, TestApp().m_ini.GetString("String", "SaveFileTypeFilter"));
    EXPECT_EQ(g_save.flags,
              (DWORD)(OFN_LONGNAMES | OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY));
    // The page itself is as it was: the same result may be saved again.
    EXPECT_TRUE(SamePixels(m_page->m_imgResult, result));
    EXPECT_TRUE(Enabled(IDC_FILM_SAVE));

    // Cancelled in the save dialog or in the option dialog: no file, no message.
    const size_t files = m_dir.List().size();
    g_save.answer = false;
    SaveAs(m_dir.Path("cancel1.jpg"), 1);
    g_save.answer = true;
    m_page->m_optionsAnswer = false;
    SaveAs(m_dir.Path("cancel2.jpg"), 1);
    EXPECT_EQ(m_dir.List().size(), files);
    EXPECT_TRUE(m_boxes.Boxes().empty());

    // A write that fails says so (an existing file that cannot be replaced: AFileTheSaveCannotReplaceStaysAsItWas).
    m_page->m_optionsAnswer = true;
    SaveAs(m_dir.Path("missing-folder\\x.png"), 3);
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{TestApp().m_ini.GetString("Message", "SaveFileFail")});

    // A pasted photograph (no file) proposes "PL_" alone, in the folder last saved in, though it is not there.
    m_page->m_strFile = "";
    SaveAs(m_dir.Path("pasted.png"), 3);
    EXPECT_EQ(g_save.proposed, "PL_");
    EXPECT_EQ(g_save.folder, m_dir.Path("missing-folder\\"));
}

// Save As opens in the photograph's folder at first, then in the folder last saved in, also for the next
// photograph; a cancelled dialog changes nothing. The folder is the dialog's initial folder and the name a bare
// one, so that a folder that has gone since opens the dialog all the same.
TEST_F(FilmProcess, SaveAsOpensInThePhotographsFolderThenInTheLastOneUsed)
{
    CTestDir other, third;
    CTbImage photo;
    MakePicture(photo, 40, 30, false);
    OpenPicture("shot.png", photo);
    ApplyAndWait();
    const auto asked = [](const std::string& folder, const char* name) {
        EXPECT_EQ(g_save.folder, folder);
        EXPECT_EQ(g_save.proposed, name);
    };
    SaveAs(other.Path("first.png"), 3);
    asked(m_dir.Path(""), "PL_shot");
    SaveAs(third.Path("second.png"), 3);
    asked(other.Path(""), "PL_shot");
    g_save.answer = false;
    SaveAs(other.Path("cancelled.png"), 3);
    asked(third.Path(""), "PL_shot");
    g_save.answer = true;

    const std::string next = other.Path("next.png");
    ASSERT_TRUE(SaveImageFile(next.c_str(), &photo, 0, TB_FORMAT_NONE));
    ASSERT_TRUE(m_page->OpenImageFile(next.c_str()));
    ApplyAndWait();
    SaveAs(third.Path("third.png"), 3);
    asked(third.Path(""), "PL_next");
    EXPECT_EQ(g_save.calls, 4);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// A name that gets its format's extension appended, and so names another file than the one the system's dialog
// asked about, is asked about first when that file is there: No leaves it as it was and saves nothing, Yes
// replaces it. Names the dialog asked about, and appended ones that are free, ask nothing.
TEST_F(FilmProcess, AnAppendedExtensionThatNamesAFileIsAskedAbout)
{
    CTbImage photo;
    MakePicture(photo, 40, 30, false);
    OpenPicture("photo.png", photo);
    ApplyAndWait();
    const std::string appended = m_dir.Path("photo.png.jpg");
    const Bytes before = {'o', 'l', 'd'};
    WriteBytes(appended, before);
    const std::string question = TestApp().m_ini.GetString("Message", "ReplaceFile") + ": \r\n" + appended;

    m_boxes.SetAnswer(IDNO);
    SaveAs(m_dir.Path("photo.png"), 1);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text, question);
    EXPECT_EQ(m_boxes.Boxes()[0].type, (UINT)(MB_YESNO | MB_ICONWARNING));
    EXPECT_EQ(ReadBytes(appended), before);
    EXPECT_TRUE(m_page->m_optionFormats.empty()) << "nothing asked after No";
    EXPECT_EQ(m_dir.List().size(), 2u) << "nothing else saved";

    m_boxes.Clear();
    m_boxes.SetAnswer(IDYES);
    SaveAs(m_dir.Path("photo.png"), 1);
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{question});
    CTbImageLoader loader;
    ASSERT_TRUE(loader.Open(appended.c_str(), 0, TB_FORMAT_NONE));
    EXPECT_EQ(loader.GetFormat(), TB_FORMAT_JPEG);

    m_boxes.Clear();
    SaveAs(m_dir.Path("photo.png.jpg"), 1);  // the dialog itself asked about this name
    SaveAs(m_dir.Path("free.png"), 1);       // free.png.jpg is not there
    EXPECT_TRUE(m_boxes.Boxes().empty());
    EXPECT_TRUE(loader.Open(m_dir.Path("free.png.jpg").c_str(), 0, TB_FORMAT_NONE));
}

TEST_F(FilmProcess, AFileTheSaveCannotReplaceStaysAsItWas)
{
    // A camera's photograph, so that the JPEG goes the way of a picture with its EXIF and the others the way of
    // the plain writers.
    OpenCameraPhotograph();
    ApplyAndWait();
    const Bytes old = {'t', 'h', 'e', ' ', 'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e', '\r', '\n'};
    const struct
    {
        const char* name;
        DWORD filterIndex;
    } cases[] = {{"held.jpg", 1}, {"held.tif", 2}, {"held.png", 3}, {"held.bmp", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.Path(c.name);
        WriteBytes(path, old);
        const std::vector<std::string> files = m_dir.List();
        // Another program has the file open: it lets others read and write it, but not delete or replace it.
        const HANDLE held = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        m_boxes.Clear();
        SaveAs(path, c.filterIndex);
        ::CloseHandle(held);
        EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{TestApp().m_ini.GetString("Message", "SaveFileFail")});
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(m_dir.List(), files);  // no temporary file left behind
    }
}

TEST_F(FilmProcess, AsksTheOptionsWithTheControlLibrarysDialogs)
{
    CTbImage photo;
    MakePicture(photo, 64, 48, false);
    OpenPicture("photo.png", photo);
    ApplyAndWait();
    m_page->m_realOptionDialogs = true;

    // What the user does in the dialog that comes up: OK after an action on its controls, or Cancel.
    struct Case
    {
        const char* name;
        DWORD filterIndex;
        std::function<void(HWND)> user;
        bool saved;
    };
    const auto ok = [](std::function<void(HWND)> before) {
        return [before](HWND dialog) {
            before(dialog);
            ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        };
    };
    const Case cases[] = {
        {"q75.jpg", 1, ok([](HWND) {}), true},
        {"q10.jpg", 1, ok([](HWND d) { ::SetDlgItemTextA(d, IDC_UI_QUALITY_EDIT, "10"); }), true},
        {"cancelled.jpg", 1, [](HWND d) { ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0); }, false},
        {"plain.tif", 2, ok([](HWND d) { ::SendDlgItemMessageA(d, IDC_UI_TIFF_NONE, BM_CLICK, 0, 0); }), true},
        {"cancelled.tif", 2, [](HWND d) { ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CModalDriver driver(CModalDriver::WithChild(c.filterIndex == 1 ? IDC_UI_QUALITY_SLIDER : IDC_UI_TIFF_LZW),
                            c.user);
        SaveAs(m_dir.Path(c.name), c.filterIndex);
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(GetFileAttributesA(m_dir.Path(c.name).c_str()) != INVALID_FILE_ATTRIBUTES, c.saved);
    }
    // The quality reached the writer; the TIFF is stored without compression.
    EXPECT_LT(ReadBytes(m_dir.Path("q10.jpg")).size(), ReadBytes(m_dir.Path("q75.jpg")).size());
    CExif tiff;
    ASSERT_GE(CExifTiff().ReadFromFile(m_dir.Path("plain.tif").c_str(), tiff), 0);
    EXPECT_EQ(tiff.GetItemNumValue(ExifIfd0, 259, 0), 1.0);  // Compression
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(FilmProcess, SavedJpegKeepsTheExifAndSaysWhatTheFileNowIs)
{
    // A camera's photograph, upright at 36 x 30, turned a quarter more on the page: 30 x 36.
    OpenCameraPhotograph();
    ASSERT_TRUE(WaitForHistogram(*m_page->m_pHistogram));
    Command(IDC_FILM_ROTATE);
    ASSERT_EQ(m_page->m_imgSource.GetWidth(), 30);
    ApplyAndWait();

    m_page->m_options.bSaveExif = TRUE;
    SaveAs(m_dir.Path("turned.jpg"), 1);
    EXPECT_TRUE(m_boxes.Boxes().empty());
    CExif back;
    ASSERT_TRUE(ReadJpegExif(m_dir.Path("turned.jpg"), back));
    const std::string software = (LPCSTR)TestApp().m_strName;
    EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), kFixtureMake);
    EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Software), software);
    EXPECT_EQ(ExifText(back, ExifIfdExif, ExifTagSoftwareName), software);
    EXPECT_EQ(back.GetItemNumValue(ExifIfd0, TiffTag::Orientation, 0), 1.0);
    EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), 30.0);
    EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::PixelYDimension, 0), 36.0);
    // The page's own set carries the name from now on.
    EXPECT_EQ(ExifText(m_page->m_exif, ExifIfd0, TiffTag::Software), software);

    // Without the EXIF choice the JPEG has none.
    m_page->m_options.bSaveExif = FALSE;
    SaveAs(m_dir.Path("plain.jpg"), 1);
    EXPECT_FALSE(ReadJpegExif(m_dir.Path("plain.jpg"), back));

    // A private block that does not fit beside the rest: the JPEG keeps the standard values without it and the
    // thumbnail, and the user is told what was left out.
    std::vector<BYTE> printIm(70000, 'p');
    FixtureItem(m_page->m_exif, ExifIfd0, TiffTag::PrintImageMatching, ExifTypeUndefined, (DWORD)printIm.size(),
                printIm.data());
    m_page->m_options.bSaveExif = TRUE;
    SaveAs(m_dir.Path("private.jpg"), 1);
    const std::string leftOut = TestApp().m_ini.GetString("Message", "ExifLeftOut") + ": \r\n" +
                                CExifUtil::GetIFDTitle(ExifIfd1) + ", " +
                                CExifUtil::GetTagTitle(ExifIfd0, TiffTag::PrintImageMatching);
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{leftOut});
    m_boxes.Clear();
    ASSERT_TRUE(ReadJpegExif(m_dir.Path("private.jpg"), back));
    EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), kFixtureMake);
    EXPECT_EQ(back.GetItem(ExifIfd0, TiffTag::PrintImageMatching, 0), nullptr);
    m_page->m_exif.DelItem(ExifIfd0, TiffTag::PrintImageMatching);

    // Sixty private items of one size, of which dozens must go (in their order, after the thumbnail): the notice
    // names the first few and counts the rest with the language file's text.
    const WORD kFirstPrivate = 0xB000, kPrivates = 60;
    const std::vector<BYTE> privateValue(2000, 'q');
    for (WORD i = 0; i < kPrivates; ++i)
        FixtureItem(m_page->m_exif, ExifIfdExif, (WORD)(kFirstPrivate + i), ExifTypeUndefined,
                    (DWORD)privateValue.size(), privateValue.data());
    SaveAs(m_dir.Path("privates.jpg"), 1);
    ASSERT_TRUE(ReadJpegExif(m_dir.Path("privates.jpg"), back));
    WORD gone = 0;
    while (gone < kPrivates && !back.GetItem(ExifIfdExif, (WORD)(kFirstPrivate + gone), 0)) ++gone;
    ASSERT_GT(gone, 10);
    EXPECT_NE(back.GetItem(ExifIfdExif, (WORD)(kFirstPrivate + gone), 0), nullptr);
    std::string named = CExifUtil::GetIFDTitle(ExifIfd1);
    for (WORD i = 0; i < 9; ++i) named += ", " + CExifUtil::GetTagTitle(ExifIfdExif, (WORD)(kFirstPrivate + i));
    const std::string more =
        FormatTypedText(TestApp().m_ini.GetString("Message", "ExifLeftOutMore").c_str(), {(int)gone + 1 - 10});
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{TestApp().m_ini.GetString("Message", "ExifLeftOut") + ": \r\n" +
                                                        named + " " + more});
    m_boxes.Clear();
    for (WORD i = 0; i < kPrivates; ++i) m_page->m_exif.DelItem(ExifIfdExif, (WORD)(kFirstPrivate + i));

    // An EXIF block too big for a JPEG segment: the picture is saved, and the user told the EXIF is not.
    std::vector<BYTE> comment(70000, 'x');
    FixtureItem(m_page->m_exif, ExifIfdExif, TiffTag::UserComment, ExifTypeUndefined, (DWORD)comment.size(),
                comment.data());
    m_page->m_options.bSaveExif = TRUE;
    SaveAs(m_dir.Path("big.jpg"), 1);
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_EQ(m_boxes.Texts()[0].rfind(TestApp().m_ini.GetString("Message", "SaveExifFail"), 0), 0u);
    CTbImageLoader loader;
    EXPECT_TRUE(loader.Open(m_dir.Path("big.jpg").c_str(), 0, TB_FORMAT_NONE));
    EXPECT_FALSE(ReadJpegExif(m_dir.Path("big.jpg"), back));
}

TEST_F(FilmProcess, SaveStopsTheHistogramWhileItChangesTheExif)
{
    OpenCameraPhotograph();
    ApplyAndWait();
    m_page->m_options.bSaveExif = TRUE;
    m_page->m_histogramCalls.clear();
    SaveAs(m_dir.Path("named.jpg"), 1);
    // The count reads the EXIF for its lines: it is stopped before the program's name goes into the EXIF (new
    // items, so the item list may move) and started again afterwards.
    EXPECT_EQ(m_page->m_histogramCalls, (std::vector<std::string>{"stop, unnamed", "start, named"}));
    EXPECT_TRUE(WaitForHistogram(*m_page->m_pHistogram));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// A save that throws still starts the histogram again on its way out, and the user hears of the exception.
TEST_F(FilmProcess, ASaveThatThrowsStartsTheHistogramAgain)
{
    OpenCameraPhotograph();
    ApplyAndWait();
    ASSERT_TRUE(WaitForHistogram(*m_page->m_pHistogram));
    m_page->m_histogramCalls.clear();
    m_page->m_saveThrows = true;
    SaveAs(m_dir.Path("thrown.jpg"), 1);
    EXPECT_EQ(m_page->m_histogramCalls, (std::vector<std::string>{"stop, unnamed", "start, unnamed"}));
    EXPECT_TRUE(WaitForHistogram(*m_page->m_pHistogram));
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"The disk went away."});
    EXPECT_EQ(GetFileAttributesA(m_dir.Path("thrown.jpg").c_str()), INVALID_FILE_ATTRIBUTES);

    // The next save goes through, with its own stop and start.
    m_page->m_saveThrows = false;
    m_boxes.Clear();
    m_page->m_histogramCalls.clear();
    SaveAs(m_dir.Path("saved.png"), 3);
    EXPECT_EQ(m_page->m_histogramCalls, (std::vector<std::string>{"stop, unnamed", "start, unnamed"}));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// Photographs stored under each EXIF orientation open upright; the information list shows the EXIF as the file
// holds it and the picture's upright size; the saved JPEG says Orientation 1 with the upright size and
// thumbnail.
TEST_F(FilmProcess, PhotographsOpenUprightAndSaveWithOrientation1)
{
    for (int orientation = 1; orientation <= 8; orientation++) {
        SCOPED_TRACE(orientation);
        const std::string path = m_dir.Path("o" + std::to_string(orientation) + ".jpg");
        ASSERT_TRUE(WriteOrientedJpeg(path, orientation));
        ASSERT_TRUE(m_page->OpenImageFile(path.c_str()));
        EXPECT_TRUE(UprightBlocks(m_page->m_imgSource, 40));
        EXPECT_EQ(m_page->m_bReoriented, orientation != 1 ? TRUE : FALSE);
    }

    // Stored a quarter turn from upright (Orientation 6, 16 x 24).
    ASSERT_TRUE(m_page->OpenImageFile(m_dir.Path("o6.jpg").c_str()));
    CListEx& list = m_page->m_listInfo;
    const CExifItem* stated = m_page->m_exif.GetItem(ExifIfd0, TiffTag::Orientation, 0);
    ASSERT_TRUE(stated);
    EXPECT_EQ(m_page->m_exif.GetItemNumValue(ExifIfd0, TiffTag::Orientation, 0), 6.0);
    EXPECT_EQ(m_page->m_exif.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), 16.0);
    bool listed = false;
    for (int row = 0; row < list.GetItemCount(); row++) listed = listed || list.GetItemData(row) == (DWORD_PTR)stated;
    EXPECT_TRUE(listed);
    EXPECT_EQ(Row(list, list.GetItemCount() - 1)[1], "24 x 16");

    m_page->m_settings.film.nFilm = kFilmNone;  // the pixels as opened
    ApplyAndWait();
    m_page->m_options.bSaveExif = TRUE;
    m_page->m_options.nJpegQuality = 95;
    const std::string saved = m_dir.Path("upright.jpg");
    SaveAs(saved, 1);
    EXPECT_TRUE(m_boxes.Boxes().empty());
    CTbImageLoader loader;
    ASSERT_TRUE(loader.Open(saved.c_str(), 0, TB_FORMAT_NONE));
    EXPECT_TRUE(UprightBlocks(*loader.GetImage(), 48));
    CExif back;
    ASSERT_TRUE(ReadJpegExif(saved, back));
    EXPECT_EQ(back.GetItemNumValue(ExifIfd0, TiffTag::Orientation, 0), 1.0);
    EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), 24.0);
    EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::PixelYDimension, 0), 16.0);
    const CExifItem* thumbnail = back.GetItem(ExifIfdThumbnail, ExifTagThumbnail, 0);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(CExifUtil::GetLong(thumbnail->GetValue() + 8, ExifOrderII), 24u);
    EXPECT_EQ(CExifUtil::GetLong(thumbnail->GetValue() + 12, ExifOrderII), 16u);
    // The page's own set still says what the file holds.
    EXPECT_EQ(m_page->m_exif.GetItemNumValue(ExifIfd0, TiffTag::Orientation, 0), 6.0);
}

// The resolution set in the EXIF editor (OK) is the one the next Save writes, in the EXIF and in the picture
// file's own density, whether a new Apply came in between or not.
TEST_F(FilmProcess, SaveWritesTheResolutionTheEditorSetLast)
{
    OpenCameraPhotograph();  // 118 pixels per centimetre
    ASSERT_TRUE(WaitForHistogram(*m_page->m_pHistogram));
    ApplyAndWait();
    m_page->m_options.bSaveExif = TRUE;
    struct Case
    {
        const char* resolution;
        int unitItem;  // the editor's unit list: 0 per inch, 1 per centimetre
        bool apply;    // a new Apply after the edit
        double exifValue, exifUnit, dpi;
    };
    const Case cases[] = {
        {"200", 0, false, 200.0, 2.0, 200.0},
        {"150", 1, true, 150.0, 3.0, 381.0},
        {"96", 0, false, 96.0, 2.0, 96.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution);
        CModalDriver editor(CModalDriver::WithChild(IDC_EXIF_RESOLUTION), [&c](HWND dialog) {
            ::SetDlgItemTextA(dialog, IDC_EXIF_RESOLUTION, c.resolution);
            ::SendDlgItemMessageA(dialog, IDC_EXIF_RESOLUTIONUNIT, CB_SETCURSEL, c.unitItem, 0);
            ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        Command(IDC_FILM_EXIF);
        ASSERT_TRUE(editor.Ran());
        if (c.apply) ApplyAndWait();

        const std::string jpeg = m_dir.Path("edited.jpg"), png = m_dir.Path("edited.png");
        SaveAs(jpeg, 1);
        SaveAs(png, 3);
        EXPECT_TRUE(m_boxes.Boxes().empty());
        CExif back;
        ASSERT_TRUE(ReadJpegExif(jpeg, back));
        EXPECT_NEAR(back.GetItemNumValue(ExifIfd0, TiffTag::XResolution, 0), c.exifValue, 1e-3);
        EXPECT_NEAR(back.GetItemNumValue(ExifIfd0, TiffTag::YResolution, 0), c.exifValue, 1e-3);
        EXPECT_EQ(back.GetItemNumValue(ExifIfd0, TiffTag::ResolutionUnit, 0), c.exifUnit);
        for (const std::string& path : {jpeg, png}) {
            CTbImageLoader loader;
            ASSERT_TRUE(loader.Open(path.c_str(), 0, TB_FORMAT_NONE));
            EXPECT_NEAR(loader.GetResolution(), c.dpi, 0.5) << path;
        }
    }
}

TEST_F(FilmProcess, TiffTakesTheExifAsItsDialogSays)
{
    // A camera's photograph saved as TIFF through the control library's dialog: the box left ticked keeps the
    // EXIF, unticked it does not; either way the TIFF names the program and carries the colour profile.
    OpenCameraPhotograph();
    EXPECT_TRUE(m_page->m_metadata.icc == CameraBlocks().icc);
    ApplyAndWait();
    m_page->m_realOptionDialogs = true;
    const std::string software = (LPCSTR)TestApp().m_strName;
    for (const bool untick : {false, true}) {
        const std::string path = m_dir.Path(untick ? "plain.tif" : "kept.tif");
        SCOPED_TRACE(path);
        CModalDriver driver(CModalDriver::WithChild(IDC_UI_TIFF_LZW), [untick](HWND dialog) {
            if (untick) ::SendDlgItemMessageA(dialog, IDC_UI_SAVE_EXIF, BM_CLICK, 0, 0);
            ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        SaveAs(path, 2);
        EXPECT_TRUE(driver.Ran());
        CExif back;
        ASSERT_GE(CExifTiff().ReadFromFile(path.c_str(), back), 0);
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Software), software);
        EXPECT_EQ(ExifText(back, ExifIfd0, TiffTag::Make), untick ? "" : kFixtureMake);
        EXPECT_EQ(back.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), untick ? 0.0 : 36.0);
        EXPECT_EQ(back.GetItemNumValue(ExifIfd0, TiffTag::Compression, 0), 5.0);
        stuTbImageMetadata blocks;
        ASSERT_TRUE(ReadImageMetadata(path.c_str(), TB_FORMAT_TIFF, blocks));
        EXPECT_TRUE(blocks.icc == CameraBlocks().icc);
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
    // A photograph taken away takes its profile with it.
    Command(IDC_FILM_CLEAR);
    EXPECT_TRUE(m_page->m_metadata.IsEmpty());
}

// An XMP packet that does not fit a JPEG's segment is left out of the saved JPEG, and the user told as of the
// EXIF items left out: after a save that kept the EXIF, and after the notice of EXIF that could not be written.
TEST_F(FilmProcess, AnXmpPacketTooLargeForAJpegIsLeftOutAndTheUserTold)
{
    OpenCameraPhotograph();
    ApplyAndWait();
    m_page->m_metadata.xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/"
                             "22-rdf-syntax-ns#\"/><!--" +
                             std::string(70000, 'x') + "--></x:xmpmeta>";
    m_page->m_options.bSaveExif = TRUE;
    const std::string leftOut = TestApp().m_ini.GetString("Message", "ExifLeftOut") + ": \r\nXMP";
    SaveAs(m_dir.Path("xmp.jpg"), 1);
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{leftOut});
    m_boxes.Clear();
    CExif back;
    EXPECT_TRUE(ReadJpegExif(m_dir.Path("xmp.jpg"), back));

    std::vector<BYTE> comment(70000, 'x');
    FixtureItem(m_page->m_exif, ExifIfdExif, TiffTag::UserComment, ExifTypeUndefined, (DWORD)comment.size(),
                comment.data());
    SaveAs(m_dir.Path("neither.jpg"), 1);
    ASSERT_EQ(m_boxes.Texts().size(), 2u);
    EXPECT_EQ(m_boxes.Texts()[0].rfind(TestApp().m_ini.GetString("Message", "SaveExifFail"), 0), 0u);
    EXPECT_EQ(m_boxes.Texts()[1], leftOut);
    m_boxes.Clear();
}

// A photograph holding one piece of every kind of metadata: the notice after a save names what the format cannot
// carry, with the language file's titles, as the batch's line and plprocess name them; opened when no memory was
// left to read its metadata, a save names that instead.
TEST_F(FilmProcess, TheNoticeNamesThePiecesTheSavedFileCannotCarry)
{
    const std::string picture = m_dir.Path("picture.jpg"), path = m_dir.Path("kinds.jpg");
    ASSERT_TRUE(MakeJpeg(picture, EveryKind::kWidth, EveryKind::kHeight, 3,
                         Bytes((size_t)EveryKind::kWidth * EveryKind::kHeight * 3, 0x80)));
    WriteBytes(path, EveryKindJpeg(ReadBytes(picture), Bytes()));
    ASSERT_TRUE(m_page->OpenImageFile(path.c_str()));
    ApplyAndWait();
    m_page->m_options.bSaveExif = TRUE;
    const CTbIniFile& ini = TestApp().m_ini;
    auto title = [&](const char* key) { return ini.GetString("Metadata", key); };
    const std::string unknown = FormatTypedText(title("Segment").c_str(), {6LL}) + " \"GoPro\"";
    const std::string intro = ini.GetString("Message", "ExifLeftOut") + ": \r\n";
    SaveAs(m_dir.Path("kinds-saved.jpg"), 1);
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{intro + unknown + ", " + title("Resources")});
    m_boxes.Clear();
    SaveAs(m_dir.Path("kinds-saved.tif"), 2);
    EXPECT_EQ(m_boxes.Texts(),
              std::vector<std::string>{intro + title("XmpExtension") + ", " + title("XmpFurther") + ", " +
                                       title("WebSaveText") + ", " + title("CameraText") + ", " + title("Comment") +
                                       ", " + unknown + ", " + title("Resources")});
    m_boxes.Clear();
    {
        CRefusedAllocations noMemory(ReadBytes(path).size());
        ASSERT_TRUE(m_page->OpenImageFile(path.c_str()));
        EXPECT_EQ(noMemory.Refused(), 1);
    }
    ApplyAndWait();
    SaveAs(m_dir.Path("unread-saved.jpg"), 1);
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{intro + title("Unread")});
    m_boxes.Clear();
}

TEST_F(FilmProcess, InformationListShowsTheExifAndTheFile)
{
    const CTbIniFile& ini = TestApp().m_ini;
    auto text = [&](const char* key) { return ini.GetString("DlgFilm", key); };
    CListEx& list = m_page->m_listInfo;
    EXPECT_EQ(list.GetItemCount(), 0);  // an empty page shows an empty list

    // A photograph with an EXIF of IFD0 and Exif IFD items.
    const std::string path = OpenCameraPhotograph();
    ASSERT_EQ(list.m_pExif, &m_page->m_exif);

    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < list.GetItemCount(); row++) rows.push_back(Row(list, row));
    ASSERT_GE(rows.size(), 10u);
    EXPECT_EQ(rows[0][0], CExifUtil::GetIFDTitle(ExifIfd0));
    EXPECT_EQ(list.GetItemData(0), 0u);
    // Make, as an item row: title, meaning, tag and type.
    const CExifItem* make = m_page->m_exif.GetItem(ExifIfd0, TiffTag::Make, 0);
    ASSERT_TRUE(make);
    int makeRow = -1;
    for (int row = 0; row < (int)rows.size(); row++)
        if (list.GetItemData(row) == (DWORD_PTR)make) makeRow = row;
    ASSERT_GE(makeRow, 1);
    EXPECT_EQ(rows[makeRow][0], make->GetTitle());
    EXPECT_EQ(rows[makeRow][1], kFixtureMake);
    EXPECT_EQ(rows[makeRow][2], "010F");
    EXPECT_EQ(rows[makeRow][3], "A");

    // The file group closes the list.
    const size_t n = rows.size();
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    const std::string size = FormatFileSize(status.m_size) + " " + text("Byte");
    const std::vector<std::vector<std::string>> fileRows = {
        {text("FileInfo"), "", "", ""},
        {text("Filename"), "camera.jpg", "", ""},
        {text("FileSize"), size, "", ""},
        {text("FileCreateTime"), (LPCSTR)status.m_ctime.Format("%Y-%m-%d %H:%M:%S"), "", ""},
        {text("FileModifyTime"), (LPCSTR)status.m_mtime.Format("%Y-%m-%d %H:%M:%S"), "", ""},
        {text("ImageSize"), "36 x 30", "", ""},  // upright; the EXIF rows say what the file holds
    };
    EXPECT_EQ(std::vector<std::vector<std::string>>(rows.end() - 6, rows.end()), fileRows);
    EXPECT_EQ(list.GetItemData((int)n - 6), 0u);
    EXPECT_EQ(list.GetItemData((int)n - 1), (DWORD_PTR)CListEx::kPlainRow);
    EXPECT_NE(size.find(','), std::string::npos) << size;  // more than 999 bytes

    // A pasted photograph: only its size.
    m_page->StopHistogram();
    m_page->m_imgSource.Free();
    m_page->m_exif.Release();
    m_page->m_fileStatus = CFileStatus();
    MakePicture(m_page->m_imgSource, 3072, 20, false);
    m_page->FillInfoList();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(Row(list, 0)[0], text("FileInfo"));
    EXPECT_EQ(Row(list, 1)[1], "3072 x 20");
}

TEST_F(FilmProcess, HistogramFollowsThePhotograph)
{
    CHistogramWnd* histogram = m_page->m_pHistogram;
    ASSERT_TRUE(histogram);
    CRect place;
    histogram->GetWindowRect(&place);
    m_page->ScreenToClient(&place);
    EXPECT_EQ(place, CRect(1000 - 260, 0, 1000, 137));
    EXPECT_EQ(histogram->GetDlgCtrlID(), IDC_FILM_HISTOGRAM);

    // A solid white photograph: once counted, the luminance bar of level 255 stands full height.
    CTbImage photo;
    ASSERT_TRUE(photo.CreateFilled(100, 80, 72.0, 0xFFFFFFFF, TRUE));
    OpenPicture("white.png", photo);
    ASSERT_TRUE(WaitForHistogram(*histogram));
    histogram->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CTbImage shot = CaptureWindowDC(histogram->m_hWnd);
    ASSERT_FALSE(shot.IsEmpty());
    // The window's border is the shot's first row and column.
    EXPECT_EQ(PixelAt(shot, 1 + 256, 1 + 80) & 0xFFFFFF, 0xFFFFFFu);  // below where the curves rise
    EXPECT_EQ(PixelAt(shot, 1 + 100, 1 + 90) & 0xFFFFFF, 0u);
}
