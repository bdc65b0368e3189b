// SkinFilesTest.cpp - the generated skin folder beside the library: every skin picture the controls read
// is there, loads through the PNG reader, and has the size its cell layout needs; the engine's language
// file is there too.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TbImage.h"
#include "TbPngFile.h"

namespace {

std::string SkinFolder()
{
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string path(exe);
    return path.substr(0, path.rfind('\\') + 1) + "tbuie\\";
}

}  // namespace

TEST(SkinFiles, EverySkinLoadsWithItsLayoutSize)
{
    struct Skin
    {
        const char* name;
        int width, height;
    };
    const Skin skins[] = {
        {"wnd_skin.png", 32, 40},          {"wnd_skin_inact.png", 32, 40},
        {"wnd_skin_tb.png", 34, 72},       {"wnd_skin_tb_inact.png", 34, 72},
        {"wnd_skin_tbl.png", 34, 95},      {"wnd_skin_tbl_inact.png", 34, 95},
        {"wnd_button.png", 64, 64},        {"wnd_button_tb.png", 64, 64},
        {"button_win_xp.png", 95, 19},     {"button_mac_aqua.png", 200, 23},
        {"button_mac_bevel.png", 220, 46}, {"button_mac_flat.png", 120, 24},
        {"button_mac_glass.png", 120, 24}, {"checkbox.png", 90, 54},
        {"checkbox_small.png", 75, 45},    {"radio.png", 90, 36},
        {"switchbutton.png", 40, 66},      {"tabsheet_l.png", 44, 33},
        {"tabsheet_s.png", 44, 28},        {"progress_l.png", 48, 16},
        {"progress_s.png", 30, 10},        {"silder.png", 26, 89},
        {"dropdown.png", 164, 22},         {"droplist.png", 164, 22},
        {"scrollbar_h.png", 120, 75},      {"scrollbar_v.png", 60, 136},
        {"panel_caption.png", 8, 24},      {"tabpage.png", 120, 44},
        {"headctrl.png", 19, 18},
    };
    for (const Skin& s : skins) {
        CTbImage img;
        CTbPngFile png;
        ASSERT_TRUE(png._LoadFile((SkinFolder() + s.name).c_str(), &img, 0)) << s.name;
        EXPECT_EQ(img.GetWidth(), s.width) << s.name;
        EXPECT_EQ(img.GetHeight(), s.height) << s.name;
    }
    EXPECT_NE(GetFileAttributesA((SkinFolder() + "uiengine-en-US.ini").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The window frames are opaque wherever the frame painter copies them without blending (borders, client
// fill), and the caption's corners are rounded by a region, so their pixels are opaque too.
TEST(SkinFiles, FrameSkinsAreOpaque)
{
    for (const char* name : {"wnd_skin.png", "wnd_skin_tb_inact.png", "wnd_skin_tbl.png"}) {
        CTbImage img;
        CTbPngFile png;
        ASSERT_TRUE(png._LoadFile((SkinFolder() + name).c_str(), &img, 0)) << name;
        const DWORD* px = (const DWORD*)img.GetBits();
        for (size_t i = 0; i < (size_t)img.GetWidth() * img.GetHeight(); ++i) ASSERT_EQ(px[i] >> 24, 0xFFu) << name;
    }
}
