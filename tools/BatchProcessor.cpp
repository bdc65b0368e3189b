// BatchProcessor.cpp - the run: the output plan, the pool of workers taking files in list order, each file
// opened, processed and saved with stop tests between the steps, the files that ran out of memory beside
// others tried again alone at the end, and the report kept in file order.
#include "BatchProcessor.h"
#include "BatchPaths.h"
#include "Exif.h"
#include "LeftOutNotice.h"
#include "PhotoOpen.h"
#include "ProgramData.h"
#include "TbIniFile.h"
#include "TbUtil.h"
#include <algorithm>
#include <memory>
#include <thread>

// What one worker owns: its pipeline with the pictures it reuses from file to file, the open photograph and
// its own copy of the option pages' settings.
struct CBatchProcessor::stuWorker
{
    explicit stuWorker(const PipelineSettings& s) : settings(s) {}
    PipelineSettings settings;
    CProcessPipeline pipeline;
    CTbImage source;
    Tembra::CExif exif;
    stuTbImageMetadata metadata;
    MarkFileInfo file;
};

namespace {

// How far a file is after each of its steps; the save is the last.
const int kPercentOpened = 35, kPercentProcessed = 65;

int WorkerCount(int asked, size_t files)
{
    const int cores = std::max(1, (int)std::thread::hardware_concurrency());
    const int n = asked > 0 ? std::min(asked, cores * 2) : std::min(cores, kBatchMaxWorkers);
    return (int)std::max<size_t>(1, std::min<size_t>((size_t)n, files));
}

}  // namespace

void ReadBatchLogTexts(const CTbIniFile& language, BatchLogTexts& texts)
{
    ReadLanguageTexts(language, "DlgBatchProcess",
                      {{texts.strDone, "LogDone"},
                       {texts.strDoneNoExif, "LogDoneNoExif"},
                       {texts.strRefused, "LogRefused"},
                       {texts.strOpenFailed, "LogOpenFailed"},
                       {texts.strNoMemory, "LogNoMemory"},
                       {texts.strSaveFailed, "LogSaveFailed"},
                       {texts.strStopped, "LogStopped"},
                       {texts.strKept, "LogKept"},
                       {texts.strKeptSeveral, "LogKeptSeveral"},
                       {texts.strNoFolder, "LogNoFolder"},
                       {texts.strSummary, "LogSummary"},
                       {texts.strWatermarkLeftOut, "LogWatermarkLeftOut"},
                       {texts.strSignatureLeftOut, "LogSignatureLeftOut"},
                       {texts.strExifLeftOut, "LogExifLeftOut"},
                       {texts.strExifLeftOutMore, "LogExifLeftOutMore"},
                       {texts.strEndsEarly, "LogEndsEarly"}});
}

BatchLogLine CBatchProcessor::_Line(int index, BatchOutcome outcome, const std::string& reason) const
{
    const BatchLogTexts& t = m_settings.texts;
    BatchLogLine line;
    line.nFile = index;
    line.outcome = outcome;
    line.strSource = m_settings.files[(size_t)index];
    line.strOutput = m_targets[(size_t)index].strPath;
    line.strReason = reason;
    const char* src = line.strSource.c_str();
    const char* out = line.strOutput.c_str();
    switch (outcome) {
    case kBatchDone: line.strText = FormatTypedText(t.strDone.c_str(), {src, out}); break;
    case kBatchDoneNoExif: line.strText = FormatTypedText(t.strDoneNoExif.c_str(), {src, out, reason.c_str()}); break;
    case kBatchRefused: line.strText = FormatTypedText(t.strRefused.c_str(), {src, out}); break;
    case kBatchOpenFailed: line.strText = FormatTypedText(t.strOpenFailed.c_str(), {src}); break;
    case kBatchNoMemory: line.strText = FormatTypedText(t.strNoMemory.c_str(), {src}); break;
    case kBatchSaveFailed: line.strText = FormatTypedText(t.strSaveFailed.c_str(), {src, out}); break;
    case kBatchStopped: line.strText = FormatTypedText(t.strStopped.c_str(), {src}); break;
    default: break;
    }
    // A line that names a numbered output says which files of the names it passed over were left alone.
    const std::vector<std::string>& kept = m_targets[(size_t)index].kept;
    if (!kept.empty() && (outcome == kBatchDone || outcome == kBatchDoneNoExif || outcome == kBatchSaveFailed)) {
        std::string names = kept[0];
        for (size_t i = 1; i < kept.size(); i++) names += ", " + kept[i];
        line.strText +=
            " " + FormatTypedText(kept.size() == 1 ? t.strKept.c_str() : t.strKeptSeveral.c_str(), {names.c_str()});
    }
    return line;
}

BatchSummary CBatchProcessor::Process(IBatchReport& report)
{
    const int count = (int)m_settings.files.size();
    m_pReport = &report;
    m_summary = BatchSummary();
    m_files.assign((size_t)count, stuFileState());
    m_nNextLine = m_nFilesDone = 0;
    m_nextFile.store(0);
    m_lastProgress = BatchProgress();
    m_lastProgress.nFileCount = count;

    // Outputs go only into a folder that exists, named in full: never into whatever the current folder is.
    if (!IsAbsolutePath(m_settings.strFolder) || !FolderExists(m_settings.strFolder.c_str())) {
        BatchLogLine line;
        line.strText = FormatTypedText(m_settings.texts.strNoFolder.c_str(), {m_settings.strFolder.c_str()});
        report.OnLogLine(line);
        m_summary.bRunRefused = TRUE;
        m_summary.nNotProcessed = count;
        m_pReport = nullptr;
        return m_summary;
    }
    m_targets = PlanBatchOutputs(m_settings.files, m_settings.strFolder, m_settings.strPrefix,
                                 SaveExtension(m_settings.save.nFormat));
    report.OnProgress(m_lastProgress);

    // Every worker gets its own copy of the settings here, before any of them starts.
    const int workerCount = WorkerCount(m_settings.nWorkers, m_settings.files.size());
    std::vector<std::unique_ptr<stuWorker>> workers;
    for (int i = 0; i < workerCount; i++) workers.push_back(std::make_unique<stuWorker>(m_settings.pipeline));
    std::vector<std::thread> helpers;
    for (int i = 1; i < workerCount; i++) {
        try {
            helpers.emplace_back(&CBatchProcessor::_Work, this, std::ref(*workers[(size_t)i]));
        } catch (...) {
            break;  // no more threads: the run goes on with those it has
        }
    }
    _Work(*workers[0]);
    for (std::thread& helper : helpers) helper.join();
    workers.clear();  // their pictures go before a file is tried alone
    _RetryAlone();

    std::lock_guard<std::mutex> hold(m_lock);
    m_summary.bStopped = IsStopRequested();
    m_summary.nNotProcessed = count - m_summary.nDone - m_summary.nSkipped - m_summary.nFailed;
    BatchLogLine summary;
    summary.strText =
        FormatTypedText(m_settings.texts.strSummary.c_str(),
                        {m_summary.nDone, m_summary.nSkipped, m_summary.nFailed, m_summary.nNotProcessed});
    report.OnLogLine(summary);
    m_pReport = nullptr;
    return m_summary;
}

void CBatchProcessor::_Work(stuWorker& worker)
{
    const int count = (int)m_settings.files.size();
    while (!IsStopRequested()) {
        const int index = _TakeFile();
        if (index >= count) break;
        _SetPercent(index, 0);
        BatchLogLine line;
        try {
            line = _ProcessFile(worker, index);
        } catch (...) {  // a container that could not grow: nothing may leave a worker thread
            line = _Line(index, kBatchNoMemory);
        }
        if (line.outcome == kBatchNoMemory) {  // what this worker held is not needed for the next file
            worker.source.Free();
            worker.exif.Release();
            worker.metadata.Clear();
        }
        if (!_DeferIfShared(index, line)) _Finish(index, std::move(line));
    }
}

int CBatchProcessor::_TakeFile()
{
    std::lock_guard<std::mutex> hold(m_lock);
    // After Stop no file is taken; those left are counted as not processed. A file taken goes through to its
    // line, so that the lines have no gap.
    if (IsStopRequested()) return (int)m_files.size();
    const int index = m_nextFile.fetch_add(1);
    if (index < (int)m_files.size()) m_files[(size_t)index].started = true;
    return index;
}

BOOL CBatchProcessor::_DeferIfShared(int index, const BatchLogLine& line)
{
    if (line.outcome != kBatchNoMemory) return FALSE;
    std::lock_guard<std::mutex> hold(m_lock);
    stuFileState& file = m_files[(size_t)index];
    file.running = false;
    if (!file.shared) return FALSE;  // it failed alone: alone again it would fail the same way
    m_deferred.push_back(index);
    file.waiting = true;
    _ReportProgress();  // the file followed is now one being worked on
    return TRUE;
}

// The files that ran out of memory beside others, each on its own now that every other file is finished and
// the workers' pictures are freed; their lines were held back until now.
void CBatchProcessor::_RetryAlone()
{
    std::vector<int> deferred;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        deferred.swap(m_deferred);
    }
    std::sort(deferred.begin(), deferred.end());
    std::unique_ptr<stuWorker> alone;
    for (const int index : deferred) {
        BatchLogLine line;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_files[(size_t)index].waiting = false;
        }
        if (IsStopRequested()) {
            line = _Line(index, kBatchStopped);
        } else {
            _SetPercent(index, 0);
            try {
                if (!alone) alone = std::make_unique<stuWorker>(m_settings.pipeline);
                line = _ProcessFile(*alone, index);
            } catch (...) {
                line = _Line(index, kBatchNoMemory);
            }
        }
        _Finish(index, std::move(line));
    }
}

BatchLogLine CBatchProcessor::_ProcessFile(stuWorker& worker, int index)
{
    const BatchTarget& target = m_targets[(size_t)index];
    if (target.bRefused) return _Line(index, kBatchRefused);

    OnFileStep(index, kStepOpen);
    BOOL reoriented = FALSE;  // turned upright by its EXIF Orientation: the saved EXIF says 1
    BOOL noMemory = FALSE;    // no memory for the opened picture or its turned copy
    BOOL endsEarly = FALSE;   // the file was cut short: the output lacks what it lacks
    if (!OpenPhotograph(m_settings.files[(size_t)index].c_str(), worker.source, worker.exif, worker.metadata,
                        worker.file, nullptr, &reoriented, &noMemory, &endsEarly)) {
        worker.exif.Release();
        worker.metadata.Clear();
        return _Line(index, noMemory ? kBatchNoMemory : kBatchOpenFailed);
    }
    _SetPercent(index, kPercentOpened);
    if (IsStopRequested()) return _Line(index, kBatchStopped);

    OnFileStep(index, kStepProcess);
    const PipelineResult processed =
        worker.pipeline.ProcessImage(worker.source, worker.settings, &worker.file, &worker.exif, nullptr, &m_stop);
    worker.source.Free();  // the result is all that is needed now: less memory held during the save
    if (processed == kPipelineStopped) return _Line(index, kBatchStopped);
    if (processed == kPipelineNoMemory) return _Line(index, kBatchNoMemory);
    if (processed != kPipelineDone) return _Line(index, kBatchOpenFailed);
    _SetPercent(index, kPercentProcessed);
    if (IsStopRequested()) return _Line(index, kBatchStopped);

    OnFileStep(index, kStepSave);
    std::string exifError;
    std::vector<std::string> exifLeftOut;
    const ImageSaveResult saved =
        SaveProcessedImage(target.strPath.c_str(), worker.pipeline.GetResult(), m_settings.save, &worker.exif,
                           &worker.metadata, reoriented, &exifError, &exifLeftOut);
    worker.exif.Release();
    worker.metadata.Clear();
    BatchLogLine line;
    switch (saved) {
    case kSaveDone: line = _Line(index, kBatchDone); break;
    case kSaveExifFailed: line = _Line(index, kBatchDoneNoExif, exifError); break;
    case kSaveNoMemory: return _Line(index, kBatchNoMemory);
    default: return _Line(index, kBatchSaveFailed);
    }
    _AddEndsEarly(line, endsEarly);
    _AddMarksLeftOut(line, worker.pipeline.GetMarksLeftOut());
    _AddExifLeftOut(line, exifLeftOut);
    return line;
}

void CBatchProcessor::_AddEndsEarly(BatchLogLine& line, BOOL endsEarly) const
{
    line.bEndsEarly = endsEarly;
    if (endsEarly) line.strText += " " + m_settings.texts.strEndsEarly;
}

void CBatchProcessor::_AddMarksLeftOut(BatchLogLine& line, unsigned marksLeftOut) const
{
    line.nMarksLeftOut = marksLeftOut;
    if (marksLeftOut & kWatermarkLeftOut) line.strText += " " + m_settings.texts.strWatermarkLeftOut;
    if (marksLeftOut & kSignatureLeftOut) line.strText += " " + m_settings.texts.strSignatureLeftOut;
}

void CBatchProcessor::_AddExifLeftOut(BatchLogLine& line, const std::vector<std::string>& leftOut) const
{
    line.exifLeftOut = leftOut;
    if (leftOut.empty()) return;
    const std::string titles = LeftOutTitles(leftOut, m_settings.texts.strExifLeftOutMore.c_str());
    line.strText += " " + FormatTypedText(m_settings.texts.strExifLeftOut.c_str(), {titles.c_str()});
}

int CBatchProcessor::_OldestInFlight() const
{
    const int started = std::min((int)m_files.size(), m_nextFile.load());
    for (int i = m_nNextLine; i < started; i++) {
        const stuFileState& file = m_files[(size_t)i];
        if (file.started && !file.finished && !file.waiting) return i;
    }
    return -1;
}

void CBatchProcessor::_ReportProgress()
{
    BatchProgress progress = m_lastProgress;
    progress.nFilesDone = m_nFilesDone;
    progress.nFile = _OldestInFlight();
    progress.nFilePercent = progress.nFile >= 0 ? m_files[(size_t)progress.nFile].percent : 0;
    if (progress.nFilesDone == m_lastProgress.nFilesDone && progress.nFile == m_lastProgress.nFile &&
        progress.nFilePercent == m_lastProgress.nFilePercent)
        return;
    m_lastProgress = progress;
    m_pReport->OnProgress(progress);
}

void CBatchProcessor::_SetPercent(int index, int percent)
{
    std::lock_guard<std::mutex> hold(m_lock);
    stuFileState& file = m_files[(size_t)index];
    if (!file.running) {
        file.running = true;
        // Files that run together share the memory: should one of them run out, it may get through alone.
        const int started = std::min((int)m_files.size(), m_nextFile.load());
        for (int i = m_nNextLine; i < started; i++) {
            stuFileState& other = m_files[(size_t)i];
            if (i != index && other.running) other.shared = file.shared = true;
        }
    }
    file.started = true;
    file.percent = percent;
    _ReportProgress();
}

void CBatchProcessor::_Finish(int index, BatchLogLine line)
{
    std::lock_guard<std::mutex> hold(m_lock);
    switch (line.outcome) {
    case kBatchDone:
    case kBatchDoneNoExif: m_summary.nDone++; break;
    case kBatchRefused: m_summary.nSkipped++; break;
    case kBatchStopped:
    case kBatchRunLine: break;
    default: m_summary.nFailed++; break;
    }
    stuFileState& file = m_files[(size_t)index];
    file.finished = true;
    file.running = false;
    file.percent = 100;
    m_nFilesDone++;
    file.line = std::move(line);
    // Lines leave in file order: a file finished early waits for the ones before it.
    while (m_nNextLine < (int)m_files.size() && m_files[(size_t)m_nNextLine].finished) {
        m_pReport->OnLogLine(m_files[(size_t)m_nNextLine].line);
        m_nNextLine++;
    }
    _ReportProgress();
}
