// BatchProcessor.h - CBatchProcessor: a batch run without its window. Every file of the list is opened as the
// single-image page opens a photograph, given film, frame, watermark and signature by the processing pipeline
// and saved in the chosen format (a JPEG with its EXIF when asked), by a small pool of workers that each own a
// pipeline and its pictures. What the run does is reported through IBatchReport: one log line per file, in file
// order, and the progress. The batch-run dialog implements the report by posting to its window; no worker ever
// touches a window.
#pragma once
#include "BatchOutputPlan.h"
#include "ImageSave.h"
#include "ProcessPipeline.h"
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class CTbIniFile;

// The log's texts, formats with printf conversions filled by a checked formatter (so they may come from the
// language file). Arguments: the source path, then the output path, then the reason where one is named.
struct BatchLogTexts
{
    std::string strDone = "Done: %s -> %s";
    std::string strDoneNoExif = "Done without EXIF: %s -> %s (%s)";
    std::string strRefused = "Skipped: %s (its output %s would replace a source file)";
    std::string strOpenFailed = "Failed: %s (not a picture this program can open)";
    std::string strNoMemory = "Failed: %s (not enough memory)";
    std::string strSaveFailed = "Failed: %s (%s could not be written)";
    std::string strStopped = "Stopped: %s";
    // Added after a line that names an output which took a numbered name, because a file that the run did not
    // make was there under a name it passed over: that file's path; for several, their paths joined by ", ".
    std::string strKept = "(%s was already there and is kept)";
    std::string strKeptSeveral = "(%s were already there and are kept)";
    // Added (plain text, after a blank) to the line of a file saved without a mark that could not be drawn.
    std::string strWatermarkLeftOut = "(the watermark could not be drawn and was left out)";
    std::string strSignatureLeftOut = "(the signature could not be drawn and was left out)";
    // Added (after a blank) to the line of a file saved without some of its metadata: the titles of what was left
    // out ("XMP" for the packet).
    std::string strExifLeftOut = "(metadata left out of the saved file: %s)";
    // Follows the first titles, after a blank, when there are more (kLeftOutNamed, LeftOutNotice.h): how many.
    std::string strExifLeftOutMore = "and %d more";
    // Added (plain text, after a blank) to the line of a file saved from a source cut short.
    std::string strEndsEarly = "(the file ends early: part of the picture is missing)";
    std::string strNoFolder = "The output folder %s does not exist; nothing was processed";  // the folder
    std::string strSummary = "%d done, %d skipped, %d failed, %d not processed";
};

// The log's texts of the language file (section "DlgBatchProcess"); a text the file lacks stays built in.
void ReadBatchLogTexts(const CTbIniFile& language, BatchLogTexts& texts);

// Everything a run needs, copied from the batch dialog on the user-interface thread before the run starts.
struct BatchSettings
{
    std::vector<std::string> files;  // full paths, in the list's order
    PipelineSettings pipeline;       // the four option pages
    ImageSaveOptions save;           // format, JPEG quality and save-EXIF, TIFF compression, program name
    std::string strFolder;           // the output folder: must exist, and not depend on the current folder
    std::string strPrefix;           // put before each output's title
    int nWorkers = 0;                // files processed at a time; 0: one per processor, at most kBatchMaxWorkers
    BatchLogTexts texts;
};

// Each worker holds about three pictures of the size being processed. A file that fails for lack of memory
// (for its opened picture, its turned copy, its processing or its save) while other files are in flight is
// tried again alone, once every other file is finished.
const int kBatchMaxWorkers = 4;

enum BatchOutcome {
    kBatchDone = 0,
    kBatchDoneNoExif,  // saved, but its EXIF could not be written into it
    kBatchRefused,     // skipped: the output would replace a source
    kBatchOpenFailed,  // not a picture this program can open (memory left for it or not: kBatchNoMemory)
    kBatchNoMemory,
    kBatchSaveFailed,
    kBatchStopped,  // the run stopped while the file was being processed: no output
    kBatchRunLine,  // a line about the whole run (refused run, summary)
};

struct BatchLogLine
{
    int nFile = -1;  // the file's index in the list; -1 for a line about the whole run
    BatchOutcome outcome = kBatchRunLine;
    std::string strSource;
    std::string strOutput;  // where it was (or would have been) written
    std::string strReason;  // the EXIF library's reason for kBatchDoneNoExif
    std::string strText;    // the line as the log shows it
    // The marks a saved output is without, because they could not be drawn (MarksLeftOut bits).
    unsigned nMarksLeftOut = 0;
    // The EXIF items a saved JPEG is without, because not all of its EXIF fitted (their titles), and "XMP" for a
    // packet too large for it.
    std::vector<std::string> exifLeftOut;
    // The source was cut short: the saved output holds only the part of the picture the file has.
    BOOL bEndsEarly = FALSE;
};

struct BatchProgress
{
    int nFilesDone = 0;    // files finished, whatever their outcome
    int nFileCount = 0;    // files in the list
    int nFile = -1;        // the oldest file in flight (one waiting to be tried again is not); -1 when none
    int nFilePercent = 0;  // how far that file is, 0 to 100
};

class IBatchReport
{
public:
    virtual ~IBatchReport() {}
    // Called from the run's threads, one call at a time: post what is needed and return, never wait for the
    // user-interface thread.
    virtual void OnProgress(const BatchProgress& progress) = 0;
    virtual void OnLogLine(const BatchLogLine& line) = 0;
};

struct BatchSummary
{
    int nDone = 0;  // saved (with or without EXIF)
    int nSkipped = 0;
    int nFailed = 0;
    int nNotProcessed = 0;     // stopped in flight or never started
    BOOL bStopped = FALSE;     // the run was asked to stop
    BOOL bRunRefused = FALSE;  // no output folder: nothing was processed
};

class CBatchProcessor
{
public:
    explicit CBatchProcessor(BatchSettings settings) : m_settings(std::move(settings)) {}

    // Runs the whole batch on the calling thread and its helper threads; returns when every file is finished
    // or the run has stopped. One run per object at a time.
    BatchSummary Process(IBatchReport& report);

    // Asks a running (or the next) run to stop, from any thread: no further file is started, files in
    // flight stop before their next step and leave no output; finished outputs stay as they are.
    void RequestStop() { m_stop.store(true); }
    BOOL IsStopRequested() const { return m_stop.load() ? TRUE : FALSE; }

    const BatchSettings& GetSettings() const { return m_settings; }

    CBatchProcessor(const CBatchProcessor&) = delete;
    CBatchProcessor& operator=(const CBatchProcessor&) = delete;
    virtual ~CBatchProcessor() {}

protected:
    // The steps of a file, in their order.
    enum FileStep { kStepOpen, kStepProcess, kStepSave };
    // Called on the worker's thread before each step of a file; what it throws counts as the step's (tests
    // make a step run out of memory here).
    virtual void OnFileStep(int index, FileStep step) {}

private:
    struct stuWorker;
    struct stuFileState
    {
        bool started = false;
        bool finished = false;
        bool running = false;  // a worker has it now
        bool shared = false;   // another file ran at some time while this one did
        bool waiting = false;  // failed for lack of memory beside others: kept to be tried again alone
        int percent = 0;
        BatchLogLine line;
    };

    void _Work(stuWorker& worker);
    // The next file of the list for a worker, marked started in the same step (so that the file the progress
    // follows only moves on); the file count or more when none is left.
    int _TakeFile();
    // A file that failed for lack of memory beside others: kept for the run's end (TRUE), when it is tried again.
    BOOL _DeferIfShared(int index, const BatchLogLine& line);
    void _RetryAlone();
    BatchLogLine _ProcessFile(stuWorker& worker, int index);
    BatchLogLine _Line(int index, BatchOutcome outcome, const std::string& reason = std::string()) const;
    // A saved file's line with the marks its output is without.
    void _AddMarksLeftOut(BatchLogLine& line, unsigned marksLeftOut) const;
    void _AddExifLeftOut(BatchLogLine& line, const std::vector<std::string>& leftOut) const;
    void _AddEndsEarly(BatchLogLine& line, BOOL endsEarly) const;
    // The report's side of the run, under m_lock: progress of a file, a finished file, the log in order.
    void _SetPercent(int index, int percent);
    void _Finish(int index, BatchLogLine line);
    void _ReportProgress();
    int _OldestInFlight() const;

    const BatchSettings m_settings;
    std::atomic<bool> m_stop{false};
    std::vector<BatchTarget> m_targets;
    std::atomic<int> m_nextFile{0};

    std::mutex m_lock;  // guards what follows and keeps the report's calls one at a time
    IBatchReport* m_pReport = nullptr;
    std::vector<stuFileState> m_files;
    std::vector<int> m_deferred;  // files to try again alone, in the order they failed
    int m_nNextLine = 0;          // the first file whose log line is not yet out
    int m_nFilesDone = 0;
    BatchProgress m_lastProgress;
    BatchSummary m_summary;
};
