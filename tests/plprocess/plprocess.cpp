// plprocess.cpp - a test utility: one photograph (or a batch of them) along the processing road of the program,
// through the program's own open function, pipeline, save routine and batch processor, with the settings the
// option pages start with and a few choices of the command line.
//   plprocess [options] SRC DST
//     opens SRC as the single-image page does, processes it, saves DST as the page's Save does and prints
//     "open=<0|1> apply=<0|1> save=<done|failed|exif-failed|no-memory>", then "damaged=ends-early" when SRC
//     was cut short (it opens with the part of the picture it holds) and "left-out=<names>" when the saved
//     file could not hold all of the photograph's metadata (the EXIF items and the XMP packet, the first few
//     named and the rest counted as the page names them); exit 0 only when all three succeeded.
//   plprocess --batch OUTDIR [options] [--prefix P] SRC...
//     runs the batch processor over the files into OUTDIR, prints each log line; exit 0 when every file was
//     done. The run's own rules hold: no output replaces a source.
// Options: --film N (0 none, 1 colour reversal film, 5 black-and-white film; 1 by default, as the film page
// starts), --frame (the frame page's first templet), --mark TEXT (a text signature at the signature page's
// default place, its macros expanded), --format jpg|tif|png|bmp (by DST's extension; JPEG for a batch),
// --quality N (JPEG, 85 by default), --no-exif (no EXIF in a JPEG).
// The program's data (system data and language file) is read from the folder of this program or the one above
// it (the installed dist/<target>/tests/ lies in the program's folder); the EXIF library's data lies beside it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BatchProcessor.h"
#include "CameraRaw.h"
#include "Exif.h"
#include "ExifLib.h"
#include "FrameSettings.h"
#include "ImageSave.h"
#include "LeftOutNotice.h"
#include "MarkMacros.h"
#include "PhotoOpen.h"
#include "ProcessPipeline.h"
#include "ProgramData.h"
#include "TbImageFormat.h"
#include "TbIniFile.h"
#include "TbUtil.h"

namespace {

const BYTE kSystemDataKey[16] = {PL_SYSTEM_DATA_KEY};
const char kLanguage[] = "en-US";

const char kUsage[] = "usage: plprocess [options] SRC DST\n"
                      "       plprocess --batch OUTDIR [options] [--prefix P] SRC...\n"
                      "options: --film N (0, 1, 5)  --frame  --mark TEXT  --format jpg|tif|png|bmp  --quality N"
                      "  --no-exif\n";

struct CommandLine
{
    bool batch = false;
    std::string strOutFolder;
    std::vector<std::string> paths;  // SRC DST, or the batch's sources
    int nFilm = kFilmFujiRVP;
    bool frame = false;
    bool mark = false;
    std::string strMark;
    ImageFormat nFormat = TB_FORMAT_NONE;  // none: by DST's extension, JPEG for a batch
    int nQuality = 85;
    bool exif = true;
    bool prefix = false;
    std::string strPrefix;
};

// The format a picture is saved in by the extension of the path: JPEG, TIFF, PNG or BMP, else none.
ImageFormat SaveFormatOf(const std::string& path)
{
    const ImageFormat format = GetImageFileFormat(path.c_str(), FALSE, TRUE);
    return format == TB_FORMAT_JPEG || format == TB_FORMAT_TIFF || format == TB_FORMAT_PNG || format == TB_FORMAT_BMP
               ? format
               : TB_FORMAT_NONE;
}

// The path in full, as the batch takes its paths ("" when the system cannot make it so).
std::string FullPath(const std::string& path)
{
    char full[MAX_PATH * 2];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return n > 0 && n < sizeof full ? std::string(full, n) : std::string();
}

bool ReadNumber(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    const long n = strtol(text, &end, 10);
    if (!*text || *end || n < low || n > high) return false;
    value = (int)n;
    return true;
}

bool ParseCommandLine(int argc, char** argv, CommandLine& cl)
{
    int i = 1;
    if (i < argc && strcmp(argv[i], "--batch") == 0) {
        if (i + 1 >= argc) return false;
        cl.batch = true;
        cl.strOutFolder = argv[i + 1];
        i += 2;
    }
    for (; i < argc; i++) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--film" && hasValue) {
            if (!ReadNumber(argv[++i], 0, 5, cl.nFilm) ||
                (cl.nFilm != kFilmNone && cl.nFilm != kFilmFujiRVP && cl.nFilm != kFilmKodakTMax100))
                return false;
        } else if (arg == "--frame") {
            cl.frame = true;
        } else if (arg == "--mark" && hasValue) {
            cl.mark = true;
            cl.strMark = argv[++i];
        } else if (arg == "--format" && hasValue) {
            cl.nFormat = SaveFormatOf(std::string("picture.") + argv[++i]);
            if (cl.nFormat == TB_FORMAT_NONE) return false;
        } else if (arg == "--quality" && hasValue) {
            if (!ReadNumber(argv[++i], 1, 100, cl.nQuality)) return false;
        } else if (arg == "--no-exif") {
            cl.exif = false;
        } else if (arg == "--prefix" && hasValue && cl.batch) {
            cl.prefix = true;
            cl.strPrefix = argv[++i];
        } else if (arg.compare(0, 2, "--") == 0) {
            return false;
        } else {
            cl.paths.push_back(arg);
        }
    }
    return cl.batch ? !cl.paths.empty() : cl.paths.size() == 2;
}

// The folder of this program, ending in a backslash.
std::string ProgramFolder()
{
    char path[MAX_PATH * 2];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path) return std::string();
    std::string folder, file;
    SplitPath(folder, file, path, '\\');
    return folder;
}

// The program's data beside this program, else in the folder above it. Then the EXIF library, with the key the
// system data names and its own data beside this program.
bool LoadProgramData(CTbIniFile& ini)
{
    const std::string here = ProgramFolder();
    std::string folder = here;
    if (!LoadSystemDataFile(ini, folder, kSystemDataKey)) {
        std::string above, name;
        SplitPath(above, name, here.substr(0, here.empty() ? 0 : here.size() - 1).c_str(), '\\');
        folder = above;
        if (!LoadSystemDataFile(ini, folder, kSystemDataKey)) return false;
    }
    if (!MergeLanguageFile(ini, folder, kLanguage)) return false;
    BYTE exifKey[16];
    GetExifDataKey(ini, exifKey);
    return Tembra::ExifInitialize(exifKey, kLanguage) == 1;
}

// The pipeline's settings: the option pages' first values, with the command line's choices.
PipelineSettings MakePipelineSettings(const CommandLine& cl, const CTbIniFile& ini)
{
    PipelineSettings settings;
    settings.film.nFilm = cl.nFilm;
    if (cl.frame) {
        SetFrameTemplet(settings.frame, kTempletWhiteOnBlack);
        settings.frame.bUse = TRUE;
    }
    if (cl.mark) {
        settings.signature.bUse = TRUE;
        settings.signature.strText = cl.strMark;
        auto macros = std::make_shared<CMacroTable>();
        macros->Build(ini, Tembra::ExifGetApp());
        settings.signature.pMacros = macros;
    }
    return settings;
}

ImageSaveOptions MakeSaveOptions(const CommandLine& cl, ImageFormat format, const CTbIniFile& ini)
{
    ImageSaveOptions save;
    save.nFormat = format;
    save.nJpegQuality = cl.nQuality;
    save.bSaveExif = cl.exif ? TRUE : FALSE;
    save.strSoftware = ini.GetString("Software", "Name");
    ReadMetadataTitles(ini, save.titles);
    return save;
}

int ProcessOne(const CommandLine& cl, const CTbIniFile& ini)
{
    const std::string& source = cl.paths[0];
    const ImageFormat format = cl.nFormat != TB_FORMAT_NONE ? cl.nFormat : SaveFormatOf(cl.paths[1]);
    if (format == TB_FORMAT_NONE) {
        fprintf(stderr, "plprocess: no format for %s (name one with --format)\n", cl.paths[1].c_str());
        return 2;
    }
    CTbImage picture;
    Tembra::CExif exif;
    stuTbImageMetadata metadata;
    MarkFileInfo file;
    BOOL reoriented = FALSE, endsEarly = FALSE;
    const bool opened = OpenPhotograph(source.c_str(), picture, exif, metadata, file, nullptr, &reoriented, nullptr,
                                       &endsEarly) != FALSE;
    bool applied = false;
    ImageSaveResult saved = kSaveFailed;
    std::string exifError;
    std::vector<std::string> leftOut;
    if (opened) {
        CProcessPipeline pipeline;
        applied = pipeline.ProcessImage(picture, MakePipelineSettings(cl, ini), &file, &exif, nullptr) == kPipelineDone;
        if (applied)
            saved = SaveProcessedImage(PathForFormat(cl.paths[1], format).c_str(), pipeline.GetResult(),
                                       MakeSaveOptions(cl, format, ini), &exif, &metadata, reoriented, &exifError,
                                       &leftOut);
    }
    const char* const kSaved[] = {"done", "failed", "exif-failed", "no-memory"};
    printf("open=%d apply=%d save=%s\n", opened ? 1 : 0, applied ? 1 : 0, kSaved[saved]);
    if (endsEarly) printf("damaged=ends-early\n");  // the source was cut short: the output lacks what it lacks
    // What the saved file could not hold, as the page and the batch name it.
    if (!leftOut.empty()) {
        BatchLogTexts texts;
        ReadBatchLogTexts(ini, texts);
        printf("left-out=%s\n", LeftOutTitles(leftOut, texts.strExifLeftOutMore.c_str()).c_str());
    }
    if (saved == kSaveExifFailed) fprintf(stderr, "plprocess: %s\n", exifError.c_str());
    return opened && applied && saved == kSaveDone ? 0 : 1;
}

// The batch's log, line by line as the run reports it.
class CPrintedLog : public IBatchReport
{
public:
    void OnProgress(const BatchProgress&) override {}
    void OnLogLine(const BatchLogLine& line) override
    {
        printf("%s\n", line.strText.c_str());
        fflush(stdout);
    }
};

int ProcessBatch(const CommandLine& cl, const CTbIniFile& ini)
{
    BatchSettings settings;
    // The batch reads its paths as given in full, as its dialog hands them over.
    for (const std::string& path : cl.paths) settings.files.push_back(FullPath(path));
    settings.strFolder = FullPath(cl.strOutFolder);
    settings.pipeline = MakePipelineSettings(cl, ini);
    settings.save = MakeSaveOptions(cl, cl.nFormat != TB_FORMAT_NONE ? cl.nFormat : TB_FORMAT_JPEG, ini);
    settings.strPrefix = cl.prefix ? cl.strPrefix : ini.GetString("DlgBatch", "PrefixChar");
    ReadBatchLogTexts(ini, settings.texts);
    CPrintedLog log;
    const BatchSummary summary = CBatchProcessor(settings).Process(log);
    return !summary.bRunRefused && summary.nDone == (int)settings.files.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    CommandLine cl;
    if (!ParseCommandLine(argc, argv, cl)) {
        fputs(kUsage, stderr);
        return 2;
    }
    CTbIniFile ini;
    if (!LoadProgramData(ini)) {
        fprintf(stderr, "plprocess: the program's data is neither beside this program nor in the folder above\n");
        return 2;
    }
    CameraRaw_Register();  // camera raw files open as in the program
    const int result = cl.batch ? ProcessBatch(cl, ini) : ProcessOne(cl, ini);
    Tembra::ExifUnInitialize();
    return result;
}
