// exifdump.cpp - a test utility: reads one JPEG or TIFF file through Tagwell's containers and prints what it
// read, one line per item sorted by item id (IFD0 ... IFD1, the thumbnail record, IPTC and maker-note items):
//   result=<0|-1|-2>
//   <IFD id hex4> <tag hex4> <type> <count> <value bytes in hex>
// The tag database is loaded from beside the program when it is there (IPTC types come from it).
#include "Exif.h"
#include "ExifItem.h"
#include "ExifMakerNote.h"
#include "ToolContainer.h"
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Tembra;

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: exifdump <file.jpg|file.tif>\n");
        return 2;
    }
    UseDatabaseBesideProgram();
    CExif exif;
    int result = ContainerFor(argv[1])->ReadFromFile(argv[1], exif);

    std::vector<CExifItem*> all(exif.GetItemList()->begin(), exif.GetItemList()->end());
    all.insert(all.end(), exif.GetIptcList()->begin(), exif.GetIptcList()->end());
    if (CExifMN* note = exif.GetMakerNote())
        if (std::vector<CExifItem*>* items = note->GetItemList()) all.insert(all.end(), items->begin(), items->end());
    std::stable_sort(all.begin(), all.end(),
                     [](const CExifItem* a, const CExifItem* b) { return a->GetID() < b->GetID(); });

    printf("result=%d\n", result);
    for (const CExifItem* item : all) {
        printf("%04X %04X %u %u ", item->GetIFD(), item->GetTag(), item->GetType(), (unsigned)item->GetCount());
        const BYTE* value = item->GetValue();
        for (DWORD i = 0; i < item->GetSize(); ++i) printf("%02X", value[i]);
        printf("\n");
    }
    ExifUnInitialize();
    return 0;
}
