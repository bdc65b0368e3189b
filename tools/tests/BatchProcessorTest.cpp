// BatchProcessorTest.cpp - the batch processor on folders of fixtures: outputs equal to the single-image
// pipeline's for each option page, with one worker and with four; the naming rules (sources never replaced,
// clashes numbered, files that are there kept and numbered around); the log, one line per file in file order;
// the progress; stopping between files and within a file; a file that ran out of memory beside others tried
// again alone; the EXIF kept in JPEG outputs, and with the colour profile, IPTC and XMP in TIFF outputs;
// photographs upright by their EXIF orientation; a run refused for its folder; a file saved without a mark that
// could not be drawn; a file cut short.
#include "BatchOutputPlan.h"
#include "BatchPaths.h"
#include "BatchProcessor.h"
#include "CameraExifFixture.h"
#include "LeftOutNotice.h"
#include "OrientationFixture.h"
#include "ExifTiff.h"
#include "PhotoMetadataFixture.h"
#include "PhotoOpen.h"
#include "RefusedAllocations.h"
#include "TbTestFiles.h"
#include "TbUtil.h"
#include "TestDatabase.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <new>
#include <thread>

using namespace Tembra;

namespace {

const char kSoftware[] = "Pellucine Test";

// Records what the run reports; a hook may act on each report (to press Stop at a chosen moment).
class CRecordingReport : public IBatchReport
{
public:
    std::function<void(const BatchProgress&)> onProgress;
    std::function<void(const BatchLogLine&)> onLine;
    std::vector<BatchProgress> progress;
    std::vector<BatchLogLine> lines;

    void OnProgress(const BatchProgress& p) override
    {
        EXPECT_TRUE(m_busy.try_lock()) << "report calls overlap";
        progress.push_back(p);
        if (onProgress) onProgress(p);
        m_busy.unlock();
    }
    void OnLogLine(const BatchLogLine& line) override
    {
        EXPECT_TRUE(m_busy.try_lock()) << "report calls overlap";
        lines.push_back(line);
        if (onLine) onLine(line);
        m_busy.unlock();
    }

    std::vector<BatchOutcome> Outcomes() const
    {
        std::vector<BatchOutcome> out;
        for (const BatchLogLine& l : lines) out.push_back(l.outcome);
        return out;
    }

private:
    std::mutex m_busy;
};

CTbImage Photo(int width, int height, int seed)
{
    CTbImage photo;
    MakePicture(photo, width, height, false, 150.0);
    DWORD* p = (DWORD*)photo.GetBits();
    for (size_t i = 0; i < (size_t)width * height; i++) p[i] ^= (DWORD)(seed * 0x1F3D) & 0x3F3F3F;
    return photo;
}

// A folder of photographs in the formats a batch meets: JPEG with camera EXIF, PNG with transparency, TIFF.
std::vector<std::string> MakeSources(const CTestDir& dir)
{
    EXPECT_TRUE(UseShippedDatabase());
    const std::string folder = dir.Folder();
    std::vector<std::string> files;
    CExif exif;
    MakeCameraExif(exif, 40, 30);
    files.push_back(JoinFolder(folder, "one.jpg"));
    EXPECT_TRUE(WriteCameraJpeg(files.back(), Photo(40, 30, 1), exif));
    CTbImage withAlpha;
    MakePicture(withAlpha, 30, 36, true, 96.0);
    files.push_back(JoinFolder(folder, "two.png"));
    EXPECT_TRUE(SaveImageFile(files.back().c_str(), &withAlpha, 0, TB_FORMAT_PNG));
    const CTbImage three = Photo(24, 20, 3);
    files.push_back(JoinFolder(folder, "three.tif"));
    EXPECT_TRUE(SaveImageFile(files.back().c_str(), &three, 5, TB_FORMAT_TIFF));
    return files;
}

CTbImage Solid(int width, int height, DWORD argb)
{
    CTbImage image;
    image.CreateFilled(width, height, 72.0, argb, TRUE);
    return image;
}

BatchSettings Settings(const std::vector<std::string>& files, const std::string& folder, ImageFormat format,
                       int workers)
{
    BatchSettings s;
    s.files = files;
    s.strFolder = folder;
    s.strPrefix = "PL_";
    s.save.nFormat = format;
    s.save.strSoftware = kSoftware;
    s.nWorkers = workers;
    s.pipeline.film.nChroma = 4;
    return s;
}

// What the single-image page makes of the file with these settings.
bool SingleImageResult(const std::string& path, const PipelineSettings& settings, CTbImage& result)
{
    CTbImage source;
    CExif exif;
    stuTbImageMetadata metadata;
    MarkFileInfo file;
    CProcessPipeline pipeline;
    if (!OpenPhotograph(path.c_str(), source, exif, metadata, file) ||
        pipeline.ProcessImage(source, settings, &file, &exif, nullptr) != kPipelineDone)
        return false;
    pipeline.SwapResult(result);
    return true;
}

bool Loads(const std::string& path, CTbImage* picture = nullptr)
{
    CTbImageLoader loader;
    if (!loader.Open(path.c_str(), 0, TB_FORMAT_NONE)) return false;
    if (picture) picture->Swap(*loader.GetImage());
    return true;
}

// No temporary file of a writer is left in the folder.
bool NoTemporaryFiles(const CTestDir& dir)
{
    for (const std::string& name : dir.List())
        if (name.find(".tmp") != std::string::npos) return false;
    return true;
}

}  // namespace

TEST(BatchProcessor, OutputsEqualTheSingleImagePipelineForEachPage)
{
    CTestDir in;
    const std::vector<std::string> files = MakeSources(in);
    const struct
    {
        const char* page;
        std::function<void(PipelineSettings&)> set;
    } pages[] = {
        {"film", [](PipelineSettings& s) { s.film.nSharpen = 2; }},
        {"black-and-white film", [](PipelineSettings& s) { s.film.nFilm = kFilmKodakTMax100; }},
        {"watermark",
         [](PipelineSettings& s) {
             s.watermark.bUse = TRUE;
             s.watermark.imgMark = Solid(8, 6, 0xFFFF0000);
             s.watermark.nOpacity = 60;
             s.watermark.nAlignH = s.watermark.nAlignV = kAlignCentre;
             s.watermark.dOffsetX = s.watermark.dOffsetY = 0;
         }},
        {"signature",
         [](PipelineSettings& s) {
             s.signature.bUse = TRUE;
             s.signature.bText = FALSE;
             s.signature.imgMark = Solid(5, 5, 0xFF0000FF);
             s.signature.dOffsetX = s.signature.dOffsetY = 2;
         }},
        {"frame", [](PipelineSettings& s) { s.frame.bUse = TRUE; }},
    };
    for (const auto& page : pages) {
        for (int workers : {1, 4}) {
            SCOPED_TRACE(std::string(page.page) + ", workers " + std::to_string(workers));
            CTestDir out;
            BatchSettings s = Settings(files, out.Folder(), TB_FORMAT_PNG, workers);
            page.set(s.pipeline);
            CRecordingReport report;
            CBatchProcessor processor(s);
            const BatchSummary summary = processor.Process(report);
            EXPECT_EQ(summary.nDone, 3);
            for (size_t i = 0; i < files.size(); i++) {
                CTbImage expected, written;
                ASSERT_TRUE(SingleImageResult(files[i], s.pipeline, expected));
                ASSERT_TRUE(Loads(JoinFolder(out.Folder(), "PL_" + FileTitle(files[i]) + ".png"), &written));
                EXPECT_EQ(MaxChannelDiff(written, expected), 0) << files[i];
            }
            EXPECT_EQ(out.List().size(), 3u);
        }
    }
}

TEST(BatchProcessor, NamingRules)
{
    CTestDir dir;
    const std::string f = dir.Folder();
    std::filesystem::create_directories(dir.Path("sub"));
    std::filesystem::create_directories(dir.Path("other"));
    const std::string a = JoinFolder(f, "a.jpg"), upperA = JoinFolder(f, "A.JPG");
    const std::string otherA = JoinFolder(dir.Path("other"), "a.png");
    const std::string numbered = JoinFolder(f, "a (2).jpg");
    const std::string dotted = JoinFolder(dir.Path("sub"), "../a.jpg");
    WriteBytes(a, {'a'});
    const struct
    {
        const char* rule;
        std::vector<std::string> sources;
        std::string prefix, extension;
        std::vector<std::string> outputs;            // "!" before a refused path
        std::vector<std::vector<std::string>> kept;  // per output, the files there under the names it passed over
    } cases[] = {
        {"output is the source itself", {a}, "", "jpg", {"!" + a}},
        {"the same, spelt in other case", {upperA}, "", "jpg", {"!" + JoinFolder(f, "A.jpg")}},
        {"the same, through . and ..", {dotted}, "", "jpg", {"!" + a}},
        {"another source of the run", {otherA, a}, "", "jpg", {"!" + a, "!" + a}},
        {"another format beside the source", {a}, "", "png", {JoinFolder(f, "a.png")}},
        {"a prefix", {a}, "x_", "jpg", {JoinFolder(f, "x_a.jpg")}},
        {"a file added twice", {a, a}, "P", "jpg", {JoinFolder(f, "Pa.jpg"), JoinFolder(f, "Pa (2).jpg")}},
        {"equal titles, numbered in order",
         {a, otherA, JoinFolder(f, "A.tif")},
         "P",
         "png",
         {JoinFolder(f, "Pa.png"), JoinFolder(f, "Pa (2).png"), JoinFolder(f, "PA (3).png")}},
        {"a title that looks numbered", {a, numbered}, "", "png", {JoinFolder(f, "a.png"), JoinFolder(f, "a (2).png")}},
        {"a file that is there and no source", {otherA}, "", "jpg", {JoinFolder(f, "a (2).jpg")}, {{a}}},
        {"numbering steps over sources and files that are there",
         {otherA, JoinFolder(dir.Path("other"), "a.jpg"), numbered},
         "",
         "jpg",
         {JoinFolder(f, "a (3).jpg"), JoinFolder(f, "a (4).jpg"), "!" + numbered},
         {{a}, {a}, {}}},
    };
    for (const auto& c : cases) {
        const std::vector<BatchTarget> targets = PlanBatchOutputs(c.sources, f, c.prefix, c.extension);
        ASSERT_EQ(targets.size(), c.outputs.size()) << c.rule;
        for (size_t i = 0; i < targets.size(); i++) {
            const bool refused = c.outputs[i][0] == '!';
            EXPECT_EQ(targets[i].bRefused, refused) << c.rule << " #" << i;
            if (!refused) EXPECT_EQ(PathKey(targets[i].strPath), PathKey(c.outputs[i])) << c.rule << " #" << i;
            else EXPECT_EQ(PathKey(targets[i].strPath), PathKey(c.outputs[i].substr(1))) << c.rule << " #" << i;
            const std::vector<std::string> kept = i < c.kept.size() ? c.kept[i] : std::vector<std::string>();
            ASSERT_EQ(targets[i].kept.size(), kept.size()) << c.rule << " #" << i;
            for (size_t k = 0; k < kept.size(); k++)
                EXPECT_EQ(PathKey(targets[i].kept[k]), PathKey(kept[k])) << c.rule << " #" << i;
        }
    }
#ifndef _WIN32
    // A link in the output folder that leads to a source is the source, whatever its name says.
    CTestDir outDir;
    std::filesystem::create_symlink(a, outDir.Path("PLa.jpg"));
    const std::vector<BatchTarget> linked = PlanBatchOutputs({a}, outDir.Folder(), "PL", "jpg");
    EXPECT_TRUE(linked[0].bRefused);
#endif
}

TEST(BatchProcessor, LogHasOneLinePerFileInFileOrder)
{
    CTestDir in;
    const std::vector<std::string> sources = MakeSources(in);
    WriteBytes(in.Path("broken.jpg"), {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'x'});
    CTbImage small = Photo(8, 8, 5);
    ASSERT_TRUE(SaveImageFile(in.Path("blocked.png").c_str(), &small, 0, TB_FORMAT_PNG));

    for (int workers : {1, 4}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        CTestDir out;
        const std::string sameFolder = JoinFolder(out.Folder(), "inside.png");  // output folder = its folder
        ASSERT_TRUE(SaveImageFile(sameFolder.c_str(), &small, 0, TB_FORMAT_PNG));
        WriteBytes(out.Path("one.png"), {'o', 'l', 'd'});  // a file not from this run
        const std::vector<std::string> files = {sources[0],
                                                in.Path("missing.jpg"),
                                                in.Path("broken.jpg"),
                                                sameFolder,
                                                sources[1],
                                                in.Path("blocked.png"),
                                                sources[0],
                                                sources[2]};
        BatchSettings s = Settings(files, out.Folder(), TB_FORMAT_PNG, workers);
        s.strPrefix.clear();
        CRecordingReport report;
        // A folder where an output goes, made once the names are fixed: its save fails.
        report.onProgress = [&](const BatchProgress&) { std::filesystem::create_directories(out.Path("blocked.png")); };
        CBatchProcessor processor(s);
        const BatchSummary summary = processor.Process(report);
        const std::vector<BatchOutcome> expected = {kBatchDone,    kBatchOpenFailed, kBatchOpenFailed,
                                                    kBatchRefused, kBatchDone,       kBatchSaveFailed,
                                                    kBatchDone,    kBatchDone,       kBatchRunLine};
        EXPECT_EQ(report.Outcomes(), expected);
        ASSERT_EQ(report.lines.size(), expected.size());
        for (size_t i = 0; i + 1 < report.lines.size(); i++) {
            EXPECT_EQ(report.lines[i].nFile, (int)i);
            EXPECT_EQ(report.lines[i].strSource, files[i]);
        }
        const std::string old = JoinFolder(out.Folder(), "one.png");
        EXPECT_EQ(report.lines[0].strText, "Done: " + files[0] + " -> " + JoinFolder(out.Folder(), "one (2).png") +
                                               " (" + old + " was already there and is kept)");
        EXPECT_EQ(report.lines[1].strText, "Failed: " + files[1] + " (not a picture this program can open)");
        EXPECT_EQ(report.lines[3].strText,
                  "Skipped: " + sameFolder + " (its output " + sameFolder + " would replace a source file)");
        EXPECT_EQ(report.lines[5].strText,
                  "Failed: " + files[5] + " (" + JoinFolder(out.Folder(), "blocked.png") + " could not be written)");
        EXPECT_EQ(report.lines[6].strOutput, JoinFolder(out.Folder(), "one (3).png"));
        EXPECT_EQ(report.lines.back().strText, "4 done, 1 skipped, 3 failed, 0 not processed");
        EXPECT_EQ(summary.nDone, 4);
        EXPECT_EQ(summary.nSkipped, 1);
        EXPECT_EQ(summary.nFailed, 3);
        EXPECT_FALSE(summary.bStopped);

        // The source beside the outputs and the file not from this run are untouched.
        CTbImage kept;
        ASSERT_TRUE(Loads(sameFolder, &kept));
        EXPECT_EQ(MaxChannelDiff(kept, small), 0);
        EXPECT_EQ(ReadBytes(old), Bytes({'o', 'l', 'd'}));
        EXPECT_TRUE(NoTemporaryFiles(out));

        // Progress: files done only grow, to the count; the file followed only moves on.
        ASSERT_FALSE(report.progress.empty());
        int done = 0, file = -1;
        for (const BatchProgress& p : report.progress) {
            EXPECT_EQ(p.nFileCount, 8);
            EXPECT_GE(p.nFilesDone, done);
            if (p.nFile >= 0) {
                EXPECT_GE(p.nFile, file);
                file = p.nFile;
            }
            EXPECT_TRUE(p.nFilePercent >= 0 && p.nFilePercent <= 100);
            done = p.nFilesDone;
        }
        EXPECT_EQ(report.progress.back().nFilesDone, 8);
        EXPECT_EQ(report.progress.back().nFile, -1);
    }
}

TEST(BatchProcessor, ProgressWithinAFileWithOneWorker)
{
    CTestDir in, out;
    const std::vector<std::string> files = MakeSources(in);
    CRecordingReport report;
    CBatchProcessor processor(Settings(files, out.Folder(), TB_FORMAT_BMP, 1));
    processor.Process(report);
    // Each file from 0 through its steps; then the next one.
    std::vector<std::pair<int, int>> seen;
    for (const BatchProgress& p : report.progress)
        if (p.nFile >= 0) seen.push_back({p.nFile, p.nFilePercent});
    const std::vector<std::pair<int, int>> expected = {{0, 0},  {0, 35}, {0, 65}, {1, 0}, {1, 35},
                                                       {1, 65}, {2, 0},  {2, 35}, {2, 65}};
    EXPECT_EQ(seen, expected);
}

TEST(BatchProcessor, StopBetweenFilesAndWithinAFile)
{
    CTestDir in;
    const std::vector<std::string> three = MakeSources(in);
    std::vector<std::string> files = three;
    files.insert(files.end(), three.begin(), three.end());  // six files
    const struct
    {
        const char* when;
        int workers;
        std::function<void(CBatchProcessor&, CRecordingReport&)> arm;
        std::vector<BatchOutcome> outcomes;  // the run's line last
    } cases[] = {
        {"between files: after the second file's line",
         1,
         [](CBatchProcessor& p, CRecordingReport& r) {
             r.onLine = [&p](const BatchLogLine& l) {
                 if (l.nFile == 1) p.RequestStop();
             };
         },
         {kBatchDone, kBatchDone, kBatchRunLine}},
        {"within a file: once the second file is open",
         1,
         [](CBatchProcessor& p, CRecordingReport& r) {
             r.onProgress = [&p](const BatchProgress& b) {
                 if (b.nFile == 1 && b.nFilePercent == 35) p.RequestStop();
             };
         },
         {kBatchDone, kBatchStopped, kBatchRunLine}},
        {"within a file: once the second file is processed",
         1,
         [](CBatchProcessor& p, CRecordingReport& r) {
             r.onProgress = [&p](const BatchProgress& b) {
                 if (b.nFile == 1 && b.nFilePercent == 65) p.RequestStop();
             };
         },
         {kBatchDone, kBatchStopped, kBatchRunLine}},
        {"before the start", 1, [](CBatchProcessor& p, CRecordingReport&) { p.RequestStop(); }, {kBatchRunLine}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        CTestDir out;
        CRecordingReport report;
        CBatchProcessor processor(Settings(files, out.Folder(), TB_FORMAT_JPEG, c.workers));
        c.arm(processor, report);
        const BatchSummary summary = processor.Process(report);
        EXPECT_EQ(report.Outcomes(), c.outcomes);
        EXPECT_TRUE(summary.bStopped);
        const int done = (int)std::count(c.outcomes.begin(), c.outcomes.end(), kBatchDone);
        EXPECT_EQ(summary.nDone, done);
        EXPECT_EQ(summary.nNotProcessed, 6 - done);
        // Exactly the finished outputs are there, each complete; nothing half-written.
        EXPECT_EQ((int)out.List().size(), done);
        for (const std::string& name : out.List()) EXPECT_TRUE(Loads(out.Path(name))) << name;
    }

    // Four workers, Stop once the first file is open: what was in flight stops, what finished is whole, and
    // the lines still come in file order.
    CTestDir out;
    CRecordingReport report;
    CBatchProcessor processor(Settings(files, out.Folder(), TB_FORMAT_JPEG, 4));
    int doneAtStop = -1;  // files finished when Stop came: a worker that finished one may have taken another
    report.onProgress = [&processor, &doneAtStop](const BatchProgress& b) {
        if (doneAtStop < 0 && b.nFile == 0 && b.nFilePercent == 35) {
            doneAtStop = b.nFilesDone;
            processor.RequestStop();
        }
    };
    const BatchSummary summary = processor.Process(report);
    int expectedFile = 0, done = 0;
    for (const BatchLogLine& line : report.lines) {
        if (line.outcome == kBatchRunLine) continue;
        EXPECT_EQ(line.nFile, expectedFile++);
        EXPECT_TRUE(line.outcome == kBatchDone || line.outcome == kBatchStopped) << line.strText;
        if (line.outcome == kBatchDone) {
            done++;
            EXPECT_TRUE(Loads(line.strOutput));
        } else {
            EXPECT_FALSE(std::filesystem::exists(line.strOutput));
        }
    }
    ASSERT_GE(doneAtStop, 0);
    EXPECT_LE(expectedFile, doneAtStop + 4);  // no file started after Stop: those finished, and one per worker
    EXPECT_EQ(summary.nDone, done);
    EXPECT_EQ((int)out.List().size(), done);
}

TEST(BatchProcessor, JpegOutputsKeepTheirExif)
{
    CTestDir in;
    const std::vector<std::string> files = MakeSources(in);
    for (BOOL saveExif : {TRUE, FALSE}) {
        CTestDir out;
        BatchSettings s = Settings(files, out.Folder(), TB_FORMAT_JPEG, 2);
        s.save.bSaveExif = saveExif;
        s.pipeline.frame.bUse = TRUE;  // the output is larger than the photograph
        CRecordingReport report;
        CBatchProcessor(s).Process(report);
        const std::string first = JoinFolder(out.Folder(), "PL_one.jpg");
        CExif exif;
        ASSERT_EQ(ReadJpegExif(first, exif), saveExif == TRUE);
        if (!saveExif) continue;
        CTbImage written;
        ASSERT_TRUE(Loads(first, &written));
        EXPECT_EQ(ExifText(exif, ExifIfd0, TiffTag::Make), kFixtureMake);
        EXPECT_EQ(ExifText(exif, ExifIfd0, TiffTag::Software), kSoftware);
        // Stored a quarter turn from upright (Orientation 6), the 40 x 30 photograph was turned: 30 wide.
        EXPECT_EQ(exif.GetItemNumValue(ExifIfd0, TiffTag::Orientation, 0), 1.0);
        EXPECT_EQ(exif.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), (double)written.GetWidth());
        EXPECT_EQ(exif.GetItemNumValue(ExifIfdExif, TiffTag::PixelYDimension, 0), (double)written.GetHeight());
        EXPECT_GT(written.GetWidth(), 30);
        EXPECT_GT(written.GetHeight(), written.GetWidth());
        // Files without EXIF get none.
        CExif none;
        EXPECT_FALSE(ReadJpegExif(JoinFolder(out.Folder(), "PL_two.jpg"), none));
        // A TIFF's tags come along, but not its strips: the JPEG's own stream is the picture.
        CExif fromTiff;
        ASSERT_TRUE(ReadJpegExif(JoinFolder(out.Folder(), "PL_three.jpg"), fromTiff));
        EXPECT_EQ(ExifText(fromTiff, ExifIfd0, TiffTag::Software), kSoftware);
        for (WORD tag : {TiffTag::ImageWidth, TiffTag::StripOffsets, TiffTag::StripByteCounts})
            EXPECT_EQ(fromTiff.GetItem(ExifIfd0, tag, 0), nullptr) << tag;
        CTbImage three;
        ASSERT_TRUE(Loads(JoinFolder(out.Folder(), "PL_three.jpg"), &three));
        EXPECT_EQ(fromTiff.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), (double)three.GetWidth());
    }
}

// JPEGs and TIFFs stored under each EXIF orientation come out upright, checked by pixels, and their EXIF says
// Orientation 1 with the upright size, a thumbnail of the upright shape too.
TEST(BatchProcessor, PhotographsComeOutUpright)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir in, out;
    std::vector<std::string> files, titles;
    for (int orientation = 1; orientation <= 8; orientation++) {
        titles.push_back("o" + std::to_string(orientation));
        files.push_back(in.Path(titles.back() + ".jpg"));
        ASSERT_TRUE(WriteOrientedJpeg(files.back(), orientation));
        titles.push_back("t" + std::to_string(orientation));
        files.push_back(in.Path(titles.back() + ".tif"));
        ASSERT_TRUE(WriteOrientedTiff(files.back(), orientation));
    }
    BatchSettings s = Settings(files, out.Folder(), TB_FORMAT_JPEG, 2);
    s.pipeline.film.nFilm = kFilmNone;  // the pixels as opened
    s.save.nJpegQuality = 95;
    CRecordingReport report;
    EXPECT_EQ(CBatchProcessor(s).Process(report).nDone, 16);
    for (const std::string& title : titles) {
        SCOPED_TRACE(title);
        const std::string output = JoinFolder(out.Folder(), "PL_" + title + ".jpg");
        CTbImage written;
        ASSERT_TRUE(Loads(output, &written));
        EXPECT_TRUE(UprightBlocks(written, 48));
        CExif exif;
        ASSERT_TRUE(ReadJpegExif(output, exif));
        EXPECT_EQ(exif.GetItemNumValue(ExifIfd0, TiffTag::Orientation, 0), 1.0);
        EXPECT_EQ(exif.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), (double)kUprightWidth);
        EXPECT_EQ(exif.GetItemNumValue(ExifIfdExif, TiffTag::PixelYDimension, 0), (double)kUprightHeight);
        if (title[0] == 'o') {  // the camera's thumbnail, made anew
            const CExifItem* thumbnail = exif.GetItem(ExifIfdThumbnail, ExifTagThumbnail, 0);
            ASSERT_TRUE(thumbnail);
            EXPECT_EQ(CExifUtil::GetLong(thumbnail->GetValue() + 8, ExifOrderII), (DWORD)kUprightWidth);
            EXPECT_EQ(CExifUtil::GetLong(thumbnail->GetValue() + 12, ExifOrderII), (DWORD)kUprightHeight);
        }
    }
}

TEST(BatchProcessor, TiffOutputsKeepTheExifAndTheMetadata)
{
    CTestDir in;
    const stuTbImageMetadata blocks = FixtureBlocks(40, 30);
    const std::vector<std::string> files = {in.Path("shot.jpg"), in.Path("scan.tif")};
    WriteBytes(files[0], FixtureJpegWithBlocks(40, 30, blocks));
    WriteBytes(files[1], FixtureTiffWithBlocks(40, 30, blocks));
    for (BOOL saveExif : {TRUE, FALSE}) {
        CTestDir out;
        BatchSettings s = Settings(files, out.Folder(), TB_FORMAT_TIFF, 2);
        s.save.bSaveExif = saveExif;
        s.pipeline.frame.bUse = TRUE;  // the output is larger than the photograph
        CRecordingReport report;
        ASSERT_EQ(CBatchProcessor(s).Process(report).nDone, 2) << saveExif;
        for (const char* name : {"PL_shot.tif", "PL_scan.tif"}) {
            SCOPED_TRACE(std::string(name) + (saveExif ? " with EXIF" : " without EXIF"));
            const std::string path = JoinFolder(out.Folder(), name);
            CTbImage written;
            ASSERT_TRUE(Loads(path, &written));
            EXPECT_GT(written.GetWidth(), 40);
            CExif exif;
            ASSERT_GE(CExifTiff().ReadFromFile(path.c_str(), exif), 0);
            EXPECT_EQ(ExifText(exif, ExifIfd0, TiffTag::Software), kSoftware);
            EXPECT_EQ(ExifText(exif, ExifIfd0, TiffTag::Make), saveExif ? "Canon" : "");
            EXPECT_EQ(exif.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0),
                      saveExif ? (double)written.GetWidth() : 0.0);
            // The profile always; IPTC and the packet, describing the output, with the EXIF.
            EXPECT_TRUE(LibtiffBytes(path, TIFFTAG_ICCPROFILE) == blocks.icc);
            EXPECT_TRUE(IptcDatasets(LibtiffBytes(path, TIFFTAG_RICHTIFFIPTC)) == (saveExif ? blocks.iptc : Bytes()));
            const Bytes xmp = LibtiffBytes(path, TIFFTAG_XMLPACKET);
            EXPECT_EQ(std::string(xmp.begin(), xmp.end()),
                      saveExif ? FixtureXmp(6, written.GetWidth(), written.GetHeight()) : "");
        }
    }
}

// A TIFF whose EXIF exceeds what a JPEG segment holds: its JPEG output keeps the standard values (make, model,
// dates, GPS), without the largest private items, and its line says what was left out: every title when they
// are few, the first few and how many more when they are many.
TEST(BatchProcessor, AJpegWithoutExifItemsThatDidNotFitSaysSoInItsLine)
{
    ASSERT_TRUE(UseShippedDatabase());
    const WORD kFirstPrivate = 0xB000;  // IFD0 tags no standard records, of one size: they go in tag order
    const struct
    {
        const char* what;
        WORD privates;  // 0: one 70,000-byte PrintIM block instead
        size_t named;   // titles the line names
    } cases[] = {{"one large private item", 0, 1}, {"sixty private items", 60, kLeftOutNamed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTestDir in, out;
        const std::string source = in.Path("scan.tif");
        WriteBytes(source, FxTiffFile(ExifOrderMM, 40, 30, 10, [&](CFxBlock& block, int ifd0) {
                       FxAddCameraIfds(block, ifd0, FxCamera());
                       if (!c.privates)
                           block.AddInOrder(ifd0, FxUndefined(TiffTag::PrintImageMatching, Bytes(70000, 'p')));
                       for (WORD i = 0; i < c.privates; ++i)
                           block.AddInOrder(ifd0, FxUndefined((WORD)(kFirstPrivate + i), Bytes(2000, 'q')));
                   }));
        BatchSettings s = Settings({source}, out.Folder(), TB_FORMAT_JPEG, 1);
        CRecordingReport report;
        EXPECT_EQ(CBatchProcessor(s).Process(report).nDone, 1);
        ASSERT_EQ(report.Outcomes(), (std::vector<BatchOutcome>{kBatchDone, kBatchRunLine}));
        const BatchLogLine& line = report.lines[0];
        CExif exif;
        ASSERT_TRUE(ReadJpegExif(line.strOutput, exif));
        // What went, in the order it went; the line keeps every title, its text names the first few.
        std::vector<std::string> gone;
        if (!c.privates) gone.push_back(CExifUtil::GetTagTitle(ExifIfd0, TiffTag::PrintImageMatching));
        for (WORD i = 0; i < c.privates && !exif.GetItem(ExifIfd0, (WORD)(kFirstPrivate + i), 0); ++i)
            gone.push_back(CExifUtil::GetTagTitle(ExifIfd0, (WORD)(kFirstPrivate + i)));
        ASSERT_GE(gone.size(), c.named);
        EXPECT_EQ(line.exifLeftOut, gone);
        std::string titles;
        for (size_t i = 0; i < c.named; ++i) titles += (i ? ", " : "") + gone[i];
        if (gone.size() > c.named)
            titles += " " + FormatTypedText(s.texts.strExifLeftOutMore.c_str(), {(int)(gone.size() - c.named)});
        EXPECT_EQ(line.strText, "Done: " + source + " -> " + line.strOutput + " " +
                                    FormatTypedText(s.texts.strExifLeftOut.c_str(), {titles.c_str()}));
        EXPECT_EQ(ExifText(exif, ExifIfd0, TiffTag::Make), "Canon");
        EXPECT_EQ(ExifText(exif, ExifIfd0, TiffTag::Model), "Model 1");
        EXPECT_EQ(ExifText(exif, ExifIfd0, TiffTag::DateTime), "2024:05:06 07:08:09");
        EXPECT_EQ(ExifText(exif, ExifIfdExif, TiffTag::DateTimeOriginal), "2024:05:06 07:08:09");
        EXPECT_EQ(ExifText(exif, ExifIfdGps, 0x0001), "N");                     // GPSLatitudeRef
        EXPECT_NEAR(exif.GetItemNumValue(ExifIfdGps, 0x0002, 2), 31.53, 1e-9);  // GPSLatitude's seconds
        EXPECT_EQ(exif.GetItem(ExifIfd0, TiffTag::PrintImageMatching, 0), nullptr);
    }
}

// A JPEG holding one piece of every kind of metadata: each output's line names what its format cannot carry, as
// the single-image page's notice does, in the order of the pieces.
TEST(BatchProcessor, ALineNamesThePiecesItsOutputCannotCarry)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir in;
    const std::string source = in.Path("kinds.jpg");
    WriteBytes(source, FixtureEveryKindJpeg());
    const MetadataTitles t;
    const std::string unknown = "APP6 segment \"GoPro\"";
    const struct
    {
        ImageFormat format;
        std::vector<std::string> named;
    } cases[] = {
        {TB_FORMAT_JPEG, {unknown, t.strResources}},
        {TB_FORMAT_TIFF,
         {t.strXmpExtension, t.strXmpFurther, t.strWebSaveText, t.strCameraText, t.strComment, unknown,
          t.strResources}},
    };
    for (const auto& c : cases) {
        CTestDir out;
        BatchSettings s = Settings({source}, out.Folder(), c.format, 1);
        CRecordingReport report;
        EXPECT_EQ(CBatchProcessor(s).Process(report).nDone, 1);
        ASSERT_EQ(report.Outcomes(), (std::vector<BatchOutcome>{kBatchDone, kBatchRunLine}));
        const BatchLogLine& line = report.lines[0];
        EXPECT_EQ(line.exifLeftOut, c.named);
        EXPECT_EQ(line.strText,
                  "Done: " + source + " -> " + line.strOutput + " " +
                      FormatTypedText(s.texts.strExifLeftOut.c_str(), {LeftOutTitles(c.named, nullptr).c_str()}));
    }
}

// A camera's JPEG cut in its scan is saved as the single-image page makes it (the part the file lacks grey), and
// its line says that the file ends early; the whole file's line does not.
TEST(BatchProcessor, AFileCutShortIsSavedAndItsLineSaysItEndsEarly)
{
    ASSERT_TRUE(UseShippedDatabase());
    CTestDir in, out;
    const std::string whole = in.Path("whole.jpg"), cut = in.Path("cut.jpg");
    CExif camera;
    MakeCameraExif(camera, 40, 30);
    ASSERT_TRUE(WriteCameraJpeg(whole, Photo(40, 30, 1), camera));
    WriteBytes(cut, JpegCutInItsScan(ReadBytes(whole)));
    BatchSettings s = Settings({cut, whole}, out.Folder(), TB_FORMAT_PNG, 1);
    CRecordingReport report;
    EXPECT_EQ(CBatchProcessor(s).Process(report).nDone, 2);
    ASSERT_EQ(report.Outcomes(), (std::vector<BatchOutcome>{kBatchDone, kBatchDone, kBatchRunLine}));
    const BatchLogLine& line = report.lines[0];
    EXPECT_TRUE(line.bEndsEarly);
    EXPECT_EQ(line.strText, "Done: " + cut + " -> " + line.strOutput + " " + s.texts.strEndsEarly);
    EXPECT_FALSE(report.lines[1].bEndsEarly);
    EXPECT_EQ(report.lines[1].strText, "Done: " + whole + " -> " + report.lines[1].strOutput);

    CTbImage expected, saved;
    ASSERT_TRUE(SingleImageResult(cut, s.pipeline, expected));
    ASSERT_TRUE(Loads(line.strOutput, &saved));
    EXPECT_EQ(MaxChannelDiff(saved, expected), 0);
}

TEST(BatchProcessor, RunRefusedWithoutAnOutputFolder)
{
    CTestDir in;
    const std::vector<std::string> files = MakeSources(in);
    for (const std::string& folder : {std::string(), std::string("relative"), in.Path("missing")}) {
        CRecordingReport report;
        const BatchSummary summary = CBatchProcessor(Settings(files, folder, TB_FORMAT_PNG, 1)).Process(report);
        EXPECT_TRUE(summary.bRunRefused) << folder;
        EXPECT_EQ(summary.nNotProcessed, 3);
        ASSERT_EQ(report.lines.size(), 1u);
        EXPECT_EQ(report.lines[0].strText, "The output folder " + folder + " does not exist; nothing was processed");
    }
    EXPECT_EQ(in.List().size(), 3u);

    // A folder named with its closing separator is the folder.
    CTestDir out;
    CRecordingReport report;
    const std::string closed = JoinFolder(out.Folder(), "");
    EXPECT_EQ(CBatchProcessor(Settings(files, closed, TB_FORMAT_PNG, 1)).Process(report).nDone, 3);
    EXPECT_TRUE(Loads(out.Path("PL_one.png")));
}

// The user's own "a.png" beside the source "a.jpg": a PNG run into that folder without a prefix leaves it byte
// for byte and writes "a (2).png", and its line says so; a second run keeps the first run's output as well, and
// its line names both files it passed over.
TEST(BatchProcessor, FilesThatAreThereAreKept)
{
    CTestDir dir;
    const std::vector<std::string> sources = MakeSources(dir);
    const std::string a = JoinFolder(dir.Folder(), "a.jpg"), own = JoinFolder(dir.Folder(), "a.png");
    std::filesystem::copy_file(sources[0], a);
    const Bytes mine = {'m', 'i', 'n', 'e'};
    WriteBytes(own, mine);
    const struct
    {
        const char* numbered;
        std::string kept;
    } runs[] = {
        {"a (2).png", "(" + own + " was already there and is kept)"},
        {"a (3).png", "(" + own + ", " + JoinFolder(dir.Folder(), "a (2).png") + " were already there and are kept)"}};
    for (const auto& run : runs) {
        const char* numbered = run.numbered;
        SCOPED_TRACE(numbered);
        BatchSettings s = Settings({a}, dir.Folder(), TB_FORMAT_PNG, 1);
        s.strPrefix.clear();
        CRecordingReport report;
        EXPECT_EQ(CBatchProcessor(s).Process(report).nDone, 1);
        const std::string output = JoinFolder(dir.Folder(), numbered);
        ASSERT_EQ(report.lines.size(), 2u);
        EXPECT_EQ(report.lines[0].strText, "Done: " + a + " -> " + output + " " + run.kept);
        EXPECT_EQ(ReadBytes(own), mine);
        EXPECT_TRUE(Loads(output));
    }
    EXPECT_TRUE(Loads(JoinFolder(dir.Folder(), "a (2).png"))) << "the first run's output stays";
}

// An output that passed over several files that are there names each of them in its line, spelt as the folder
// spells them (on Windows a name is found whatever its case), and leaves them as they were.
TEST(BatchProcessor, ALineNamesEveryFileItsOutputPassedOverAsSpeltOnDisk)
{
    CTestDir in, out;
    const std::vector<std::string> sources = MakeSources(in);
#ifdef _WIN32
    const std::vector<std::string> there = {"ONE.PNG", "One (2).PNG"};
#else
    const std::vector<std::string> there = {"one.png", "one (2).png"};
#endif
    for (const std::string& name : there) WriteBytes(out.Path(name), {'u'});
    BatchSettings s = Settings({sources[0]}, out.Folder(), TB_FORMAT_PNG, 1);
    s.strPrefix.clear();
    CRecordingReport report;
    EXPECT_EQ(CBatchProcessor(s).Process(report).nDone, 1);
    ASSERT_EQ(report.lines.size(), 2u);
    EXPECT_EQ(report.lines[0].strText, "Done: " + sources[0] + " -> " + JoinFolder(out.Folder(), "one (3).png") + " (" +
                                           JoinFolder(out.Folder(), there[0]) + ", " +
                                           JoinFolder(out.Folder(), there[1]) + " were already there and are kept)");
    for (const std::string& name : there) EXPECT_EQ(ReadBytes(out.Path(name)), Bytes({'u'})) << name;
}

// Where file 1 of a processor runs out of memory: its decoded picture, the copy that turns it upright, its
// processing (a picture refused, or a container that throws) or the writer's copy of the result.
enum class ShortAt { kOpen, kTurn, kProcess, kProcessThrows, kSave };

// A processor whose file 1 runs out of memory at one step (its first `failures` attempts), while file 0 is in
// flight in another worker when there are two: as four workers on large photographs do in a 32-bit process.
// The step's allocations of file 1's picture size are refused through the image core's seam, on file 1's thread
// only. With two workers file 0 stays in flight until file 1 has failed, and file 2 finishes only after file 0,
// so that for a while file 1 waits for its retry while file 2 is worked on.
class CShortOfMemory : public CBatchProcessor
{
public:
    CShortOfMemory(BatchSettings settings, ShortAt at, unsigned long long pictureBytes, int failures,
                   CRecordingReport& report)
        : CBatchProcessor(std::move(settings)), m_at(at), m_nPictureBytes(pictureBytes), m_failures(failures),
          m_report(report)
    {
        report.onLine = [this](const BatchLogLine& line) {
            if (line.nFile == 0) m_zeroDone = true;
        };
    }
    int Attempts() const { return m_attempts.load(); }
    int FilesDoneOnRetry() const { return m_filesDoneOnRetry; }
    // Ends the refusals of the calling thread (the run's first worker is the thread that called Process).
    static void Disarm()
    {
        delete Armed();
        Armed() = nullptr;
    }

protected:
    void OnFileStep(int index, FileStep step) override
    {
        Disarm();  // a refusal lasts for its step only
        const bool together = GetSettings().nWorkers > 1;
        if (together && index == 0 && step == kStepProcess) {
            m_zeroOpen = true;
            // In flight until file 1 has failed and its worker took the next file.
            WaitFor(m_twoTaken, "file 1's worker to take file 2");
        }
        if (together && index == 2 && step == kStepOpen) m_twoTaken = true;
        if (together && index == 2 && step == kStepProcess) WaitFor(m_zeroDone, "file 0 to be done");
        const FileStep failing = m_at == ShortAt::kOpen || m_at == ShortAt::kTurn ? kStepOpen
                                 : m_at == ShortAt::kSave                         ? kStepSave
                                                                                  : kStepProcess;
        if (index != 1 || step != failing) return;
        const int attempt = ++m_attempts;
        if (attempt == 1 && together) WaitFor(m_zeroOpen, "file 0 to be in flight");
        if (attempt == 2) m_filesDoneOnRetry = m_report.progress.back().nFilesDone;  // no other thread runs now
        if (attempt > m_failures) return;
        if (m_at == ShortAt::kProcessThrows) throw std::bad_alloc();
        // The turn's copy has the opened picture's size: the second picture of that size is refused.
        Armed() = new CRefusedAllocations(m_nPictureBytes, m_at == ShortAt::kTurn ? 1 : 0);
    }

private:
    // A plain pointer: MinGW's thread-local objects with destructors are not to be trusted at a thread's end.
    // Every thread that arms calls the hook again (for its next file) or Disarm before it ends.
    static CRefusedAllocations*& Armed()
    {
        static thread_local CRefusedAllocations* armed = nullptr;
        return armed;
    }
    // Holds this worker until another has reached its point; bounded, so that a point never reached fails the test
    // instead of hanging it.
    static void WaitFor(const std::atomic<bool>& flag, const char* what)
    {
        const auto start = std::chrono::steady_clock::now();
        while (!flag.load()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
                ADD_FAILURE() << "waited 30 s for " << what;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    const ShortAt m_at;
    const unsigned long long m_nPictureBytes;
    const int m_failures;
    CRecordingReport& m_report;
    std::atomic<int> m_attempts{0};
    std::atomic<bool> m_zeroOpen{false}, m_twoTaken{false}, m_zeroDone{false};
    int m_filesDoneOnRetry = -1;
};

// A file that fails for lack of memory at any of its steps while another is in flight is tried again alone
// once the others are finished (its line held back until then, the lines still in file order), and is logged
// as short of memory only when it fails alone too; a file that failed alone is not tried again. While it
// waits, the progress follows the files being worked on.
TEST(BatchProcessor, AFileShortOfMemoryBesideOthersIsTriedAgainAlone)
{
    CTestDir in;
    const std::vector<std::string> sources = MakeSources(in);
    // File 1 is the camera JPEG: stored 40 x 30 and turned upright by its Orientation.
    const std::vector<std::string> files = {sources[1], sources[0], sources[2]};
    const unsigned long long pictureBytes = 40 * 30 * 4;
    const struct
    {
        const char* name;
        int workers, failures;
        int attempts;
        BatchOutcome outcome;  // of file 1
    } runs[] = {
        {"beside another, then alone", 2, 1, 2, kBatchDone},
        {"beside another, and alone too", 2, 2, 2, kBatchNoMemory},
        {"alone from the start", 1, 1, 1, kBatchNoMemory},
    };
    const struct
    {
        const char* name;
        ShortAt at;
    } steps[] = {{"open", ShortAt::kOpen},
                 {"turn", ShortAt::kTurn},
                 {"process", ShortAt::kProcess},
                 {"process, thrown", ShortAt::kProcessThrows},
                 {"save", ShortAt::kSave}};
    for (const auto& step : steps)
        for (const auto& c : runs) {
            SCOPED_TRACE(std::string(step.name) + ": " + c.name);
            CTestDir out;
            CRecordingReport report;
            CShortOfMemory processor(Settings(files, out.Folder(), TB_FORMAT_TIFF, c.workers), step.at, pictureBytes,
                                     c.failures, report);
            const BatchSummary summary = processor.Process(report);
            CShortOfMemory::Disarm();
            EXPECT_EQ(processor.Attempts(), c.attempts);
            if (c.attempts == 2) {
                EXPECT_EQ(processor.FilesDoneOnRetry(), 2) << "every other file finished";
            }
            EXPECT_EQ(report.Outcomes(), std::vector<BatchOutcome>({kBatchDone, c.outcome, kBatchDone, kBatchRunLine}));
            ASSERT_EQ(report.lines.size(), 4u);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(report.lines[(size_t)i].nFile, i);
            const std::string output = JoinFolder(out.Folder(), "PL_one.tif");
            if (c.outcome == kBatchDone) {
                EXPECT_TRUE(Loads(output));
                EXPECT_EQ(summary.nDone, 3);
            } else {
                EXPECT_EQ(report.lines[1].strText, "Failed: " + files[1] + " (not enough memory)");
                EXPECT_FALSE(std::filesystem::exists(output));
                EXPECT_EQ(summary.nFailed, 1);
            }
            EXPECT_TRUE(NoTemporaryFiles(out));
            EXPECT_EQ(report.progress.back().nFilesDone, 3);

            if (c.workers == 1) continue;
            // While file 1 waits, the bar follows file 2 (once file 0 is done); file 1 only on its retry.
            bool followedTwo = false;
            for (const BatchProgress& p : report.progress) {
                if (p.nFile == 1) EXPECT_EQ(p.nFilesDone, 2) << "file 1 followed before its retry";
                if (p.nFile == 2 && p.nFilesDone == 1 && p.nFilePercent == 65) followedTwo = true;
            }
            EXPECT_TRUE(followedTwo);
        }
}

#ifdef _WIN32
// Text marks are drawn with the system's fonts: a mark too large to be drawn is met on Windows only.
TEST(BatchProcessor, AFileSavedWithoutAMarkSaysSoInItsLine)
{
    CTestDir in, out;
    // At 30,000 dpi a 9-point text is 3,750 pixels high: this one would need a canvas beyond the largest picture.
    CTbImage dense = Photo(40, 30, 1);
    dense.SetResolution(30000.0);
    const std::string densePath = in.Path("dense.png"), plainPath = in.Path("plain.png");
    ASSERT_TRUE(SaveImageFile(densePath.c_str(), &dense, 0, TB_FORMAT_PNG));
    const CTbImage small = Photo(40, 30, 2);
    ASSERT_TRUE(SaveImageFile(plainPath.c_str(), &small, 0, TB_FORMAT_PNG));
    BatchSettings s = Settings({densePath, plainPath}, out.Folder(), TB_FORMAT_PNG, 1);
    s.pipeline.frame.bUse = TRUE;
    for (MarkSettings* mark : {&s.pipeline.watermark, &s.pipeline.signature}) {
        mark->bUse = TRUE;
        mark->bText = TRUE;
        mark->strText = "Copyright Pellucine photographs, every right reserved, printing or copying only with "
                        "written permission of the photographer";
    }
    CRecordingReport report;
    CBatchProcessor processor(s);
    const BatchSummary summary = processor.Process(report);
    EXPECT_EQ(summary.nDone, 2);
    ASSERT_EQ(report.Outcomes(), (std::vector<BatchOutcome>{kBatchDone, kBatchDone, kBatchRunLine}));

    // The dense file is saved with its film and frame and without its marks, and its line says so.
    const BatchLogLine& line = report.lines[0];
    EXPECT_EQ(line.nMarksLeftOut, (unsigned)(kWatermarkLeftOut | kSignatureLeftOut));
    EXPECT_EQ(line.strText, "Done: " + densePath + " -> " + line.strOutput + " " + s.texts.strWatermarkLeftOut + " " +
                                s.texts.strSignatureLeftOut);
    PipelineSettings unmarked = s.pipeline;
    unmarked.watermark.bUse = unmarked.signature.bUse = FALSE;
    CTbImage expected, saved;
    ASSERT_TRUE(SingleImageResult(densePath, unmarked, expected));
    ASSERT_TRUE(Loads(line.strOutput, &saved));
    EXPECT_EQ(MaxChannelDiff(saved, expected), 0);
    // The other file is marked as ever.
    EXPECT_EQ(report.lines[1].nMarksLeftOut, 0u);
    EXPECT_EQ(report.lines[1].strText, "Done: " + plainPath + " -> " + report.lines[1].strOutput);
}
#endif
