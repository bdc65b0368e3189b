// MulTable.cpp - CMulTable: the product table and the global instance that builds it at start-up.
#include "MulTable.h"

// 0xFFFF in the first entry marks the table as not yet built.
WORD CMulTable::s_awProducts[65536] = {0xFFFF};

CMulTable g_mulTable;

CMulTable::CMulTable()
{
    if (s_awProducts[0] != 0xFFFF) return;
    for (int a = 0; a < 256; a++)
        for (int b = 0; b < 256; b++) s_awProducts[a * 256 + b] = (WORD)(a * b);
}

// The table outlives every instance: nothing to release.
CMulTable::~CMulTable() {}
