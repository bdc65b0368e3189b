// MulTable.h - CMulTable: the film engine's 256 x 256 table of 16-bit products a * b, built once during the
// program's static initialisation (before any thread starts) and only read afterwards.
#pragma once
#include "TbPlatform.h"

class CMulTable
{
public:
    // Builds the table unless it is built already (the first entry is 0xFFFF until then).
    CMulTable();
    virtual ~CMulTable();

    // a * b.
    static WORD Product(BYTE a, BYTE b) { return s_awProducts[a * 256 + b]; }
    // (255 - a) * (255 - b), the same table read from its far end.
    static WORD InverseProduct(BYTE a, BYTE b) { return s_awProducts[65535 - (a * 256 + b)]; }
    static BOOL IsBuilt() { return s_awProducts[0] != 0xFFFF; }

private:
    static WORD s_awProducts[65536];
};

// The program's one instance; its construction builds the table.
extern CMulTable g_mulTable;
