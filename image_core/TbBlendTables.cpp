// TbBlendTables.cpp - BlendTable and LumaTables, computed by the compiler so that all three modules hold the
// same constant bytes and nothing has to run at start-up.
#include "TbBlendTables.h"

namespace {

constexpr TbBlendTable MakeBlendTable()
{
    TbBlendTable table{};
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 256; ++y)
            table.t[x][y] = (BYTE)((2 * x * y + 255) / 510);  // round(x * y / 255); no product is a tie
    return table;
}

constexpr TbLumaTables MakeLumaTables()
{
    TbLumaTables tables{};
    for (int i = 0; i < 256; ++i) {
        tables.red[i] = (float)(i * 0.299);
        tables.green[i] = (float)(i * 0.587);
        tables.blue[i] = (float)(i * 0.114);
    }
    return tables;
}

}  // namespace

constexpr TbBlendTable BlendTable = MakeBlendTable();
constexpr TbLumaTables LumaTables = MakeLumaTables();
