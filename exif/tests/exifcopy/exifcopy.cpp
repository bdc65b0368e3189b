// exifcopy.cpp - a test utility: copies the EXIF of one JPEG or TIFF file into another, or removes it, through
// Tagwell's containers (each file's kind is chosen by its content):
//   exifcopy SRC DST       reads the EXIF of SRC and writes it into DST in the set's own byte order; prints
//                          "read=<0|-1|-2> items=<n>" and, when the read succeeded, "write=<1|0>"
//   exifcopy --remove DST  removes the EXIF from DST; prints "remove=<1|0>"
// Exits 0 only when every step succeeded; the containers' error texts go to the standard error stream. The tag
// database is loaded from beside the program (the TIFF rebuild and the messages need it).
#include "Exif.h"
#include "ToolContainer.h"
#include <cstdio>
#include <cstring>
#include <string>

using namespace Tembra;

namespace {

void ReportError(Tembra::CExifFileBase& container)
{
    std::string text = container.GetErrMsg();
    if (!text.empty()) fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: exifcopy SRC DST | exifcopy --remove DST\n");
        return 2;
    }
    UseDatabaseBesideProgram();
    int status = 1;
    if (std::strcmp(argv[1], "--remove") == 0) {
        std::unique_ptr<CExifFileBase> target = ContainerFor(argv[2]);
        int removed = target->RemoveFromFile(argv[2]);
        printf("remove=%d\n", removed);
        if (!removed) ReportError(*target);
        status = removed ? 0 : 1;
    } else {
        CExif exif;
        std::unique_ptr<CExifFileBase> source = ContainerFor(argv[1]);
        int read = source->ReadFromFile(argv[1], exif);
        printf("read=%d items=%u\n", read, (unsigned)exif.GetItemList()->size());
        if (read != 0) {
            ReportError(*source);
        } else {
            std::unique_ptr<CExifFileBase> target = ContainerFor(argv[2]);
            int written = target->WriteToFile(argv[2], exif, exif.GetByteOrder());
            printf("write=%d\n", written);
            if (!written) ReportError(*target);
            status = written ? 0 : 1;
        }
    }
    ExifUnInitialize();
    return status;
}
