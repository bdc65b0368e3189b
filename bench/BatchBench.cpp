// BatchBench.cpp - a batch run of 100 camera-size JPEGs (12 megapixels each, made here) with the colour film and
// JPEG output, by one worker and by four, side by side in the same run. Prints the wall time of each, the
// process's processor time, the speed-up, and what the machine was doing meanwhile, since a shared machine moves
// these figures: under Wine, the host's load average and processor pressure, and how the run's busy threads
// spent their time (running or waiting for a processor, asleep on a lock or event, waiting for the disk).
//   BatchBench [runs]    runs of each worker count, alternating (default 1); medians are printed
#include <windows.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "BatchProcessor.h"
#include "TbImageLoader.h"

namespace {

const int kWidth = 4000, kHeight = 3000, kFiles = 100;

// Counts what the run reports; prints any file that did not come out.
class CCountingReport : public IBatchReport
{
public:
    int done = 0;
    void OnProgress(const BatchProgress&) override {}
    void OnLogLine(const BatchLogLine& line) override
    {
        if (line.outcome == kBatchDone) done++;
        else if (line.nFile >= 0 || done == 0) printf("  %s\n", line.strText.c_str());
    }
};

// A photograph-like picture: colour fields with soft edges and a little grain.
void MakePhoto(CTbImage& photo, int seed)
{
    photo.CreateEmpty(kWidth, kHeight, 300.0, FALSE);
    DWORD* px = (DWORD*)photo.GetBits();
    unsigned noise = 7u + (unsigned)seed;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) {
            noise = noise * 1103515245u + 12345u;
            const int grain = (int)((noise >> 16) % 13) - 6;
            const double s = std::sin(x * 0.003 + seed) * std::cos(y * 0.004);
            const int r = std::clamp((int)(128 + 90 * s) + grain, 0, 255);
            const int g = std::clamp(y * 200 / kHeight + 30 + grain, 0, 255);
            const int b = std::clamp((int)(200 - 120 * s * s) + ((x / 64 + y / 64) & 1) * 20 + grain, 0, 255);
            *px++ = 0xFF000000u | (DWORD)r << 16 | (DWORD)g << 8 | (DWORD)b;
        }
}

double ProcessSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& t) { return ((unsigned long long)t.dwHighDateTime << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) * 1e-7;
}

// The first line of a file of the host, read through drive Z: under Wine; "" when there is none.
std::string HostLine(const std::string& path)
{
    FILE* f = fopen(("Z:" + path).c_str(), "r");
    if (!f) return std::string();
    char line[512] = "";
    if (!fgets(line, sizeof line, f)) line[0] = 0;
    fclose(f);
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Microseconds in which some task of the host waited for a processor (the "some" line of its pressure file).
long long CpuPressureMicroseconds()
{
    const std::string line = HostLine("\\proc\\pressure\\cpu");
    const size_t at = line.find("total=");
    return at == std::string::npos ? -1 : atoll(line.c_str() + at + 6);
}

// The host's process id of this program: drive Z: opens files through the Wine server, so /proc/self is the
// server's; this program is the process that the host names after its file.
std::string HostProcessFolder()
{
    static std::string folder;
    if (!folder.empty()) return folder;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA("Z:\\proc\\*", &found);
    if (find == INVALID_HANDLE_VALUE) return folder;
    do {
        if (found.cFileName[0] < '0' || found.cFileName[0] > '9') continue;
        const std::string candidate = std::string("\\proc\\") + found.cFileName;
        if (HostLine(candidate + "\\stat").find("(BatchBench.exe)") != std::string::npos) folder = candidate;
    } while (folder.empty() && FindNextFileA(find, &found));
    FindClose(find);
    return folder;
}

// Samples the states of this process's threads every 20 ms (Linux tasks, seen through drive Z: under Wine).
// Threads that used at least a second of processor time are the run's workers; their samples say how they
// spent the run.
class CThreadStates
{
public:
    void Start()
    {
        m_stop = false;
        m_tasks.clear();
        m_folder = HostProcessFolder();
        m_thread = std::thread([this] {
            while (!m_stop) {
                Sample();
                Sleep(20);
            }
        });
    }

    // How the busy threads spent the run: their number and the shares of their samples in each state.
    struct stuSpent
    {
        int threads = 0;
        double running = 0, asleep = 0, disk = 0;  // running or waiting for a processor; asleep; disk wait
    };
    stuSpent Stop()
    {
        m_stop = true;
        m_thread.join();
        stuSpent spent;
        long long r = 0, s = 0, d = 0;
        for (const auto& t : m_tasks) {
            if (t.second.lastTicks - t.second.firstTicks < 100) continue;  // under a second at 100 ticks a second
            spent.threads++, r += t.second.r, s += t.second.s, d += t.second.d;
        }
        if (const long long all = r + s + d) {
            spent.running = (double)r / all, spent.asleep = (double)s / all, spent.disk = (double)d / all;
        }
        return spent;
    }

private:
    struct stuTask
    {
        long long firstTicks = -1, lastTicks = 0;
        long long r = 0, s = 0, d = 0;
    };

    void Sample()
    {
        if (m_folder.empty()) return;
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA(("Z:" + m_folder + "\\task\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) return;
        do {
            if (found.cFileName[0] == '.') continue;
            const std::string stat = HostLine(m_folder + "\\task\\" + found.cFileName + "\\stat");
            const size_t close = stat.rfind(')');
            if (close == std::string::npos || close + 2 >= stat.size()) continue;
            // After the name: state, then fields 4 to 13, then utime and stime (fields 14 and 15).
            const char state = stat[close + 2];
            const char* p = stat.c_str() + close + 3;
            for (int field = 4; field <= 13 && p; field++) p = strchr(p + 1, ' ');
            if (!p) continue;
            char* end = nullptr;
            const long long utime = strtoll(p + 1, &end, 10);
            const long long ticks = utime + strtoll(end, nullptr, 10);
            stuTask& t = m_tasks[found.cFileName];
            if (t.firstTicks < 0) t.firstTicks = ticks;
            t.lastTicks = ticks;
            if (state == 'R') t.r++;
            else if (state == 'D') t.d++;
            else t.s++;
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }

    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::string m_folder;
    std::map<std::string, stuTask> m_tasks;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string LoadAverage()
{
    const std::string line = HostLine("\\proc\\loadavg");
    return line.empty() ? "not shown by this system" : line;
}

struct RunTime
{
    double wall, cpu;
    std::string host;  // what the threads and the host did meanwhile, one line each
};

RunTime RunBatch(const std::vector<std::string>& files, const std::string& out, int workers)
{
    BatchSettings s;
    s.files = files;
    s.strFolder = out;
    s.strPrefix = "PL_";
    s.nWorkers = workers;
    s.save.nFormat = TB_FORMAT_JPEG;
    s.save.nJpegQuality = 90;
    s.pipeline.film.nFilm = kFilmFujiRVP;  // the colour film
    CCountingReport report;
    CThreadStates states;
    states.Start();
    const long long pressure = CpuPressureMicroseconds();
    const double cpu = ProcessSeconds();
    const auto start = std::chrono::steady_clock::now();
    CBatchProcessor(s).Process(report);
    RunTime t = {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                 ProcessSeconds() - cpu, std::string()};
    const CThreadStates::stuSpent spent = states.Stop();
    char line[240];
    if (spent.threads && spent.running > 0) {
        // The time the busy threads could run, against the processor time they were given.
        const double runnable = t.wall * spent.threads * spent.running;
        snprintf(line, sizeof line,
                 "    %d busy threads: runnable %.0f%% of the time (on a processor for %.0f%% of that), asleep %.0f%%, "
                 "waiting for the disk %.0f%%\n",
                 spent.threads, 100 * spent.running, 100 * std::min(1.0, t.cpu / runnable), 100 * spent.asleep,
                 100 * spent.disk);
        t.host += line;
    }
    if (pressure >= 0) {
        snprintf(line, sizeof line, "    the host had tasks waiting for a processor %.0f%% of the time\n",
                 (CpuPressureMicroseconds() - pressure) * 1e-4 / t.wall);
        t.host += line;
    }
    if (report.done != (int)files.size()) {
        printf("only %d of %zu files were done\n", report.done, files.size());
        exit(1);
    }
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    const std::string dir = std::string(temp) + "pellucine-batch-bench\\";
    const std::string out = dir + "out\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    CreateDirectoryA(out.c_str(), nullptr);
    SYSTEM_INFO info;
    GetSystemInfo(&info);

    // Four different photographs, each written 25 times: 100 files to read, as a camera's card would give.
    printf("making %d JPEG files of %d x %d...\n", kFiles, kWidth, kHeight);
    std::vector<std::string> files;
    for (int i = 0; i < kFiles; i++) files.push_back(dir + "IMG_" + std::to_string(1000 + i) + ".jpg");
    for (int k = 0; k < 4; k++) {
        CTbImage photo;
        MakePhoto(photo, k);
        if (!SaveImageFile(files[(size_t)k].c_str(), &photo, 92, TB_FORMAT_JPEG)) {
            printf("cannot write %s\n", files[(size_t)k].c_str());
            return 1;
        }
    }
    for (int i = 4; i < kFiles; i++) CopyFileA(files[(size_t)(i % 4)].c_str(), files[(size_t)i].c_str(), FALSE);
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (GetFileAttributesExA(files[0].c_str(), GetFileExInfoStandard, &fa))
        printf("%.1f MB per file; %lu processors\n", fa.nFileSizeLow / 1048576.0, info.dwNumberOfProcessors);

    std::vector<double> wall1, wall4, cpu1, cpu4;
    for (int r = 0; r < runs; r++) {
        printf("run %d: load average before: %s\n", r + 1, LoadAverage().c_str());
        const RunTime one = RunBatch(files, out, 1);
        printf("  1 worker  %7.2f s wall, %7.2f s processor; load average: %s\n%s", one.wall, one.cpu,
               LoadAverage().c_str(), one.host.c_str());
        const RunTime four = RunBatch(files, out, 4);
        printf("  4 workers %7.2f s wall, %7.2f s processor; load average: %s\n%s", four.wall, four.cpu,
               LoadAverage().c_str(), four.host.c_str());
        wall1.push_back(one.wall), cpu1.push_back(one.cpu), wall4.push_back(four.wall), cpu4.push_back(four.cpu);
    }
    const double w1 = Median(wall1), w4 = Median(wall4);
    printf("medians of %d runs, %d files: 1 worker %.2f s (%.3f s per file), 4 workers %.2f s (%.3f s per file)\n",
           runs, kFiles, w1, w1 / kFiles, w4, w4 / kFiles);
    printf("speed-up with 4 workers: %.2f x (target at least 2.5 x on 4 free cores)\n", w1 / w4);

    for (const std::string& f : files) DeleteFileA(f.c_str());
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((out + "*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((out + found.cFileName).c_str());
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA(out.c_str());
    RemoveDirectoryA(dir.c_str());
    return w1 / w4 >= 2.5 ? 0 : 2;
}
