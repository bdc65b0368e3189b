// ImageFilesBench.cpp - loads and saves a 24-megapixel picture as JPEG and PNG through the image-file
// classes, beside libjpeg-turbo's own decode (in this process) and its djpeg and cjpeg programs of the same
// build (bench/jpeg-tools.sh), on the same files in the same run. Prints medians in milliseconds.
//   ImageFilesBench [runs] [folder of djpeg.exe and cjpeg.exe]
#include <windows.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include <jpeglib.h>
#include <png.h>
#include "TbImageLoader.h"
#include "TbJpegFile.h"
#include "TbPngFile.h"

namespace {

const int kWidth = 6000, kHeight = 4000;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median wall-clock time of runs calls, in milliseconds; each call must succeed.
double Time(int runs, const std::function<bool()>& work, const char* what)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; i++) {
        auto t0 = std::chrono::steady_clock::now();
        if (!work()) {
            printf("%s failed\n", what);
            exit(1);
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return Median(ms);
}

// The same for several pieces of work measured in turn (a, b, c, a, b, c...), so that a machine whose speed
// drifts during the run treats them alike.
std::vector<double> TimeInTurn(int runs, const std::vector<std::function<bool()>>& works)
{
    std::vector<std::vector<double>> ms(works.size());
    for (int i = 0; i < runs; i++)
        for (size_t w = 0; w < works.size(); w++) ms[w].push_back(Time(1, works[w], "measurement"));
    std::vector<double> medians;
    for (auto& m : ms) medians.push_back(Median(m));
    return medians;
}

// Runs a command line to its end; true when it exited with 0.
bool Run(const std::string& commandLine)
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::vector<char> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back('\0');
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code == 0;
}

// A photograph-like test picture: smooth gradients with texture and some fine detail.
void MakePhoto(CTbImage& image)
{
    image.CreateEmpty(kWidth, kHeight, 300.0, TRUE);
    DWORD* px = (DWORD*)image.GetBits();
    unsigned seed = 12345;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) {
            seed = seed * 1103515245u + 12345u;
            int noise = (int)((seed >> 16) & 15) - 8;
            int r = (x * 255 / kWidth + ((x / 40 + y / 40) & 1) * 30 + noise) & 0xFF;
            int g = (y * 255 / kHeight + noise) & 0xFF;
            int b = ((x + y) * 255 / (kWidth + kHeight) + ((x * y) >> 12 & 31)) & 0xFF;
            *px++ = 0xFF000000u | (DWORD)r << 16 | (DWORD)g << 8 | (DWORD)b;
        }
}

bool WritePpm(const std::string& path, const CTbImage& image)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    std::vector<BYTE> rgb((size_t)kWidth * kHeight * 3);
    ImageToRgb24(rgb.data(), image.GetBits(), kWidth, kHeight);
    fprintf(f, "P6\n%d %d\n255\n", kWidth, kHeight);
    bool ok = fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
    return fclose(f) == 0 && ok;
}

// libjpeg's own decode of the file into one reused row: the cost any reader built on the library pays.
bool LibraryDecode(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    JSAMPARRAY row =
        (*cinfo.mem->alloc_sarray)((j_common_ptr)&cinfo, JPOOL_IMAGE, cinfo.output_width * cinfo.output_components, 1);
    while (cinfo.output_scanline < cinfo.output_height) jpeg_read_scanlines(&cinfo, row, 1);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    fclose(f);
    return true;
}

// libpng's own decode of the file into one reused row (8-bit RGBA as written).
bool LibraryPngDecode(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_read_info(png, info);
    std::vector<BYTE> row(png_get_rowbytes(png, info));
    for (png_uint_32 y = 0; y < png_get_image_height(png, info); y++) png_read_row(png, row.data(), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return true;
}

std::string ExeFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.find_last_of("\\/") + 1);
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::string tools = argc > 2 ? std::string(argv[2]) + "\\" : ExeFolder() + "..\\jpeg-tools\\";
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    std::string dir = std::string(temp) + "pellucine-bench\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    std::string jpg = dir + "photo.jpg", png = dir + "photo.png", ppm = dir + "photo.ppm", cj = dir + "cjpeg.jpg";
    std::string djpeg = tools + "djpeg.exe", cjpeg = tools + "cjpeg.exe";
    bool haveTools = GetFileAttributesA(djpeg.c_str()) != INVALID_FILE_ATTRIBUTES &&
                     GetFileAttributesA(cjpeg.c_str()) != INVALID_FILE_ATTRIBUTES;

    CTbImage photo;
    MakePhoto(photo);
    printf("%d x %d pixels, %d runs each, medians in ms\n", kWidth, kHeight, runs);

    double saveJpeg = Time(
        runs, [&] { return SaveImageFile(jpg.c_str(), &photo, 90, TB_FORMAT_JPEG) != 0; }, "save JPEG");
    // Every load writes a new picture: the first touch of its pages is a cost of the machine, not of the
    // decoder (it is large under some sandboxes and under Wine), so it is measured on its own.
    std::vector<double> jpegLoads = TimeInTurn(runs, {[&] {
                                                          CTbImage image;
                                                          return CTbJpegFile()._LoadFile(jpg.c_str(), &image, 0) != 0;
                                                      },
                                                      [&] { return LibraryDecode(jpg); },
                                                      [&] {
                                                          CTbImage image;
                                                          if (!image.CreateEmpty(kWidth, kHeight, 72.0, TRUE))
                                                              return false;
                                                          memset(image.GetBits(), 0xFF, image.GetBitsSize());
                                                          return true;
                                                      }});
    double loadJpeg = jpegLoads[0], libDecode = jpegLoads[1], touch = jpegLoads[2];
    double savePng = Time(
        runs, [&] { return SaveImageFile(png.c_str(), &photo, 0, TB_FORMAT_PNG) != 0; }, "save PNG");
    double loadPng = Time(
        runs,
        [&] {
            CTbImage image;
            return CTbPngFile()._LoadFile(png.c_str(), &image, 0) != 0;
        },
        "load PNG");
    double libPng = Time(
        runs, [&] { return LibraryPngDecode(png); }, "libpng decode");

    printf("JPEG save (quality 90)        %8.1f\n", saveJpeg);
    printf("JPEG load                     %8.1f\n", loadJpeg);
    printf("  libjpeg decode, in process  %8.1f   load / decode = %.2f\n", libDecode, loadJpeg / libDecode);
    printf("  first touch of a new picture%8.1f   load / (decode + touch) = %.2f\n", touch,
           loadJpeg / (libDecode + touch));
    if (haveTools && WritePpm(ppm, photo)) {
        std::vector<double> tools =
            TimeInTurn(runs, {[&] { return Run("\"" + djpeg + "\" -version"); },
                              [&] { return Run("\"" + djpeg + "\" -outfile NUL \"" + jpg + "\""); },
                              [&] {
                                  return Run("\"" + cjpeg + "\" -quality 90 -dct fast -optimize -outfile \"" + cj +
                                             "\" \"" + ppm + "\"");
                              },
                              [&] { return SaveImageFile(jpg.c_str(), &photo, 90, TB_FORMAT_JPEG) != 0; }});
        double start = tools[0], dj = tools[1], cjt = tools[2];
        saveJpeg = tools[3];
        printf("  djpeg (process start %.1f)  %8.1f   load / (djpeg - start) = %.2f\n", start, dj,
               loadJpeg / std::max(1.0, dj - start));
        printf("JPEG save, in turn with cjpeg %8.1f\n", saveJpeg);
        printf("  cjpeg from PPM               %8.1f   save / (cjpeg - start) = %.2f\n", cjt,
               saveJpeg / std::max(1.0, cjt - start));
    } else {
        printf("  (no djpeg/cjpeg in %s: run bench/jpeg-tools.sh)\n", tools.c_str());
    }
    printf("PNG save                      %8.1f\n", savePng);
    printf("PNG load                      %8.1f\n", loadPng);
    printf("  libpng decode, in process   %8.1f   load / decode = %.2f\n", libPng, loadPng / libPng);
    for (const std::string& f : {jpg, png, ppm, cj}) DeleteFileA(f.c_str());
    RemoveDirectoryA(dir.c_str());
    return 0;
}
