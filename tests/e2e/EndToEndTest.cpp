// EndToEndTest.cpp - the whole road of a photograph through the built program, driven from outside by
// messages to its windows as a user's clicks and keys would reach them: Pellucine.exe starts with a camera's
// JPEG on its command line; the film page gets a colour film and Apply runs; the frame and a text watermark
// with a macro follow and Apply runs again; the image size dialog halves the photograph, Rotate turns it and
// Apply makes the result; Save As writes it as JPEG (quality 85, EXIF kept) through the system's save dialog
// and the JPEG option dialog, then as TIFF (EXIF kept), PNG and BMP. Each file is read back: sizes, the JPEG's
// and the TIFF's EXIF and pixels close to what the after view shows. Numbered screenshots of every step go to
// build/screenshots/ (e2e-01-opened.png ...).
#include <gtest/gtest.h>

#include <windows.h>
#include <dlgs.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CameraExifFixture.h"
#include "ExifTiff.h"
#include "FilmRender.h"
#include "Resource.h"
#include "RunningProgram.h"
#include "SarnetResource.h"
#include "TbImageLoader.h"
#include "TbTestFiles.h"
#include "WindowWaits.h"

using namespace Tembra;

namespace {

struct TopSearch
{
    DWORD process;
    int childId;
    HWND found;
};

BOOL CALLBACK MatchTop(HWND wnd, LPARAM param)
{
    TopSearch* search = (TopSearch*)param;
    DWORD process = 0;
    GetWindowThreadProcessId(wnd, &process);
    if (process != search->process || !IsWindowVisible(wnd) || !GetDlgItem(wnd, search->childId)) return TRUE;
    search->found = wnd;
    return FALSE;
}

// Waits for a visible top-level window of the program that has a child with this id (a modal dialog), which
// `dialog` then receives.
testing::AssertionResult WaitForDialogWith(DWORD process, int childId, HWND& dialog)
{
    TopSearch search = {process, childId, nullptr};
    const testing::AssertionResult shown = WaitUntil(
        "a dialog of the program with a control " + std::to_string(childId),
        [&] {
            EnumWindows(MatchTop, (LPARAM)&search);
            return search.found != nullptr;
        },
        [process] { return TopWindowsOf(process); });
    dialog = search.found;
    return shown;
}

// A click as the button receives it; posted when the click opens a modal window (a sent one would not return
// before that window closes).
void Click(HWND button, bool opensModal = false)
{
    if (opensModal) PostMessageA(button, BM_CLICK, 0, 0);
    else SendMessageA(button, BM_CLICK, 0, 0);
}

void CALLBACK NoteAnswer(HWND, UINT, ULONG_PTR handled, LRESULT)
{
    *(bool*)handled = true;
}

// A click on a button whose handler may refuse it with a message box of the program. The click is sent with a
// callback, which comes once the button's handler has returned: the click was refused when a box showed before
// that (the box is answered, and the handler then returns), and taken otherwise.
testing::AssertionResult ClickUnlessRefused(const CRunningProgram& program, HWND button, bool& taken)
{
    // Where the callback notes the answer; left to it should the answer not come while the test waits.
    bool* handled = new bool(false);
    HWND box = nullptr;
    if (!SendMessageCallbackA(button, BM_CLICK, 0, 0, &NoteAnswer, (ULONG_PTR)handled)) {
        delete handled;
        return testing::AssertionFailure() << "the click could not be sent";
    }
    const testing::AssertionResult seen = WaitUntil(
        "the click handled or refused", [&] { return *handled || !program.FindMessageBox(box).empty(); },
        [&] { return TopWindowsOf(program.Id()); });
    taken = *handled && !box;
    if (!*handled && box) PostMessageA(box, WM_COMMAND, IDOK, 0);
    const testing::AssertionResult answered = WaitUntil("the click's handler to return", [&] { return *handled; });
    if (answered) delete handled;
    return seen ? answered : seen;
}

// Types into an edit as a user does: a click puts the focus in it (its change handlers act only then), all of
// its text is selected and the characters replace it.
void TypeInto(HWND edit, const std::string& text)
{
    RECT rc;
    GetClientRect(edit, &rc);
    const LPARAM at = MAKELPARAM(rc.right / 2, rc.bottom / 2);
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(edit, WM_LBUTTONUP, 0, at);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    for (char c : text) SendMessageA(edit, WM_CHAR, (WPARAM)(BYTE)c, 1);
}

// Chooses the list item whose data is `data`, as the list tells its parent after a choice.
bool ChooseByData(HWND combo, LPARAM data)
{
    const int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        if (SendMessageA(combo, CB_GETITEMDATA, i, 0) != data) continue;
        SendMessageA(combo, CB_SETCURSEL, i, 0);
        SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), (LPARAM)combo);
        return true;
    }
    return false;
}

// The whole number an edit shows.
int NumberIn(HWND edit)
{
    char text[32] = "";
    SendMessageA(edit, WM_GETTEXT, sizeof text, (LPARAM)text);
    return atoi(text);
}

// Checks a check box (or a radio button) by clicking it when it is not checked; true when it is checked then.
bool Check(HWND box)
{
    if (SendMessageA(box, BM_GETCHECK, 0, 0) != BST_CHECKED) Click(box);
    return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The program's window, driven step by step.
class CProgramDriver
{
public:
    // The single-image page is the parent of the tab sheet (the main window's own buttons share ids with it).
    CProgramDriver(const CRunningProgram& program, HWND main)
        : m_program(program), m_main(main), m_page(GetParent(FindDescendant(main, IDC_FILM_TABS)))
    {
    }

    // A control of the single-image page.
    HWND Item(int id) const { return GetDlgItem(m_page, id); }

    // Clicks the tab sheet's tabs from left to right until the page holding `pageItem` shows; `skip` pages that
    // hold it are passed over first (the watermark and signature pages share their controls' ids).
    HWND ShowPage(int pageItem, int skip = 0)
    {
        HWND tabs = Item(IDC_FILM_TABS);
        RECT rc;
        GetClientRect(tabs, &rc);
        HWND last = nullptr;
        for (int x = 2; x < rc.right; x += 6) {
            const LPARAM at = MAKELPARAM(x, 10);
            SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageA(tabs, WM_LBUTTONUP, 0, at);
            HWND item = FindDescendant(m_page, pageItem, true);
            if (!item || item == last) continue;
            last = item;
            if (skip-- == 0) return GetParent(item);
        }
        return nullptr;
    }

    // Apply, and the wait for its result: the page is disabled from the click until the after view shows the
    // result, and Save is enabled then.
    testing::AssertionResult Apply()
    {
        HWND apply = Item(IDC_FILM_APPLY), page = GetParent(apply), save = Item(IDC_FILM_SAVE);
        Click(apply);
        return WaitUntil(
            "Apply's result: the page and Save enabled", [&] { return IsWindowEnabled(page) && IsWindowEnabled(save); },
            [&] { return TopWindowsOf(m_program.Id()); }, 60000);
    }

    // Save As through the system's save dialog: the name typed, the format's filter chosen, OK; then
    // `options` answers the format's option dialog, if it has one. Succeeds when the file is there and every
    // dialog has closed.
    testing::AssertionResult SaveAs(const std::string& path, int filterIndex, const char* shot,
                                    const std::function<void(HWND)>& options = nullptr)
    {
        Click(Item(IDC_FILM_SAVE), true);
        HWND dialog = nullptr;
        const testing::AssertionResult shown = WaitForDialogWith(m_program.Id(), cmb1, dialog);
        if (!shown) return shown;
        HWND types = GetDlgItem(dialog, cmb1);
        SendMessageA(types, CB_SETCURSEL, filterIndex - 1, 0);
        for (WORD note : {CBN_SELCHANGE, CBN_SELENDOK})  // what the list tells as a choice is made and confirmed
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, note), (LPARAM)types);
        HWND name = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
        SendMessageA(name, WM_SETTEXT, 0, (LPARAM)path.c_str());
        if (shot) Shot(dialog, shot);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        if (options) options(dialog);
        return WaitUntil(
            path + " saved and every dialog closed",
            [&] { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES && IsWindowEnabled(m_main); },
            [&] { return TopWindowsOf(m_program.Id()); });
    }

    // What the window shows once its painting has settled, saved as build/screenshots/<name>.
    static CTbImage Shot(HWND wnd, const char* name)
    {
        CTbImage shot;
        EXPECT_TRUE(CaptureSettled(wnd, shot)) << name;
        EXPECT_TRUE(SaveShot(shot, ScreenshotPath(name).c_str())) << name;
        return shot;
    }
    CTbImage Shot(const char* name) const { return Shot(m_main, name); }

    const CRunningProgram& m_program;
    HWND m_main;
    HWND m_page;
};

// The photograph's file name: short enough that a watermark of it, drawn at the photograph's 300 dpi, fits the
// finished picture whole, so that the whole of the file-name macro's value is seen.
const char kPhotoName[] = "Roll 7.jpg";

// A camera's photograph: smooth colour ramps (JPEG keeps them closely) with the camera's EXIF.
std::string WriteCameraPhoto(const CTestDir& dir, int width, int height)
{
    std::vector<DWORD> pixels;
    pixels.reserve((size_t)width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const DWORD red = 200 - 100 * (x + y) / (width + height), green = 60 + 120 * x / width,
                        blue = 40 + 160 * y / height;
            pixels.push_back(0xFF000000 | red << 16 | green << 8 | blue);
        }
    CTbImage photo;
    EXPECT_TRUE(photo.Create(width, height, 72.0, pixels.data(), FALSE));
    CExif camera;
    MakeCameraExif(camera, width, height);
    const std::string path = dir.Path(kPhotoName);
    EXPECT_TRUE(WriteCameraJpeg(path, photo, camera));
    return path;
}

bool LoadPicture(const std::string& path, CTbImage& picture)
{
    CTbImageLoader loader;
    if (!loader.Open(path.c_str(), 0, (ImageFormat)0)) return false;
    picture.Swap(*loader.GetImage());
    return true;
}

// The mean difference per channel between `picture` and the part of `shot` whose top-left corner is (left, top).
double MeanDiffAt(const CTbImage& shot, int left, int top, const CTbImage& picture)
{
    if (left < 0 || top < 0 || left + picture.GetWidth() > shot.GetWidth() ||
        top + picture.GetHeight() > shot.GetHeight())
        return 1e9;
    double sum = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const DWORD a = PixelAt(shot, left + x, top + y), b = PixelAt(picture, x, y);
            for (int shift = 0; shift < 24; shift += 8)
                sum += abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF));
        }
    return sum / (3.0 * picture.GetWidth() * picture.GetHeight());
}

// The smallest mean difference of the picture against the view's part of the capture, near the view's centre
// where a picture smaller than the view is shown at 1:1.
double ShownDiff(const CTbImage& shot, const RECT& view, const CTbImage& picture)
{
    const int left = (view.left + view.right - picture.GetWidth()) / 2;
    const int top = (view.top + view.bottom - picture.GetHeight()) / 2;
    double best = 1e9;
    for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -8; dx <= 8; ++dx) best = std::min(best, MeanDiffAt(shot, left + dx, top + dy, picture));
    return best;
}

}  // namespace

TEST(EndToEnd, FinishesAPhotographAndSavesItInEveryFormat)
{
    CTestDir dir;
    // Stored 480 x 360 by a camera held upright (Orientation 6): the photograph opens upright, 360 x 480.
    const int kWidth = 480, kHeight = 360;
    const std::string photo = WriteCameraPhoto(dir, kWidth, kHeight);

    // Start: the photograph on the command line, the window made as large as the screen (so that the views show
    // the result at 1:1) by a user dragging its corner.
    CRunningProgram program(ExeFolder(), "Pellucine.exe", "\"" + photo + "\"");
    ASSERT_TRUE(program.Started()) << "CreateProcess failed with error " << program.Error();
    WaitForInputIdle(program.Process(), 60000);
    HWND main = nullptr;
    ASSERT_TRUE(WaitForTopWindow(("Pellucine - [" + photo + "]").c_str(), program.Id(), main, 90000))
        << "the program did not open the photograph";
    SetWindowPos(main, nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), SWP_NOZORDER);
    SetForegroundWindow(main);
    CProgramDriver driver(program, main);
    driver.Shot("e2e-01-opened.png");

    // A colour film, applied.
    HWND filmPage = driver.ShowPage(IDC_SIM_USE);
    ASSERT_NE(filmPage, nullptr) << "no tab shows the film page";
    ASSERT_TRUE(Check(GetDlgItem(filmPage, IDC_SIM_USE)));
    ASSERT_TRUE(ChooseByData(GetDlgItem(filmPage, IDC_SIM_FILM), kFilmFujiRVP)) << "the film list has no colour film";
    ASSERT_TRUE(driver.Apply()) << "Apply with the film gave no result";
    driver.Shot("e2e-02-film.png");

    // The frame, and a text watermark of the file-name macro; applied.
    HWND framePage = driver.ShowPage(IDC_FRAME_USE);
    ASSERT_NE(framePage, nullptr) << "no tab shows the frame page";
    ASSERT_TRUE(Check(GetDlgItem(framePage, IDC_FRAME_USE)));
    ASSERT_EQ(SendMessageA(GetDlgItem(framePage, IDC_FRAME_INNER), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // The frame's margins as the page shows them (in pixels): the underlay's (the border lies within it).
    const int frameWidth = NumberIn(GetDlgItem(framePage, IDC_FRAME_UNDERLAYLEFT)) +
                           NumberIn(GetDlgItem(framePage, IDC_FRAME_UNDERLAYRIGHT));
    const int frameHeight = NumberIn(GetDlgItem(framePage, IDC_FRAME_UNDERLAYTOP)) +
                            NumberIn(GetDlgItem(framePage, IDC_FRAME_UNDERLAYBOTTOM));
    ASSERT_GT(frameWidth, 0);
    driver.Shot("e2e-03-frame-page.png");
    HWND markPage = driver.ShowPage(IDC_MARK_USE);
    ASSERT_NE(markPage, nullptr) << "no tab shows the watermark page";
    ASSERT_TRUE(Check(GetDlgItem(markPage, IDC_MARK_USE)));
    ASSERT_TRUE(Check(GetDlgItem(markPage, IDC_MARK_TEXTMODE)));
    TypeInto(GetDlgItem(markPage, IDC_MARK_TEXT), "<FileName/>");
    driver.Shot("e2e-04-watermark-page.png");
    ASSERT_TRUE(driver.Apply()) << "Apply with the frame and the watermark gave no result";
    driver.Shot("e2e-05-framed-marked.png");

    // Half the size, in the image size dialog (proportions kept: the height follows the width).
    Click(driver.Item(IDC_FILM_RESIZE), true);
    HWND sizeDialog = nullptr;
    ASSERT_TRUE(WaitForDialogWith(program.Id(), IDC_SIZE_PIXELWIDTH, sizeDialog)) << "the image size dialog";
    ASSERT_EQ(SendMessageA(GetDlgItem(sizeDialog, IDC_SIZE_CONSTRAIN), BM_GETCHECK, 0, 0), BST_CHECKED);
    TypeInto(GetDlgItem(sizeDialog, IDC_SIZE_PIXELWIDTH), std::to_string(kHeight / 2));
    driver.Shot(sizeDialog, "e2e-06-image-size.png");
    PostMessageA(sizeDialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil(
        "the image size dialog to close", [&] { return !IsWindow(sizeDialog) && IsWindowEnabled(main); },
        [&] { return TopWindowsOf(program.Id()); }));
    driver.Shot("e2e-07-resized.png");

    // Rotate: refused (with a message) while the histogram counts the new size, so tried until it is taken.
    int refusals = 0;
    ASSERT_TRUE(WaitUntil(
        "Rotate to be taken",
        [&] {
            bool taken = false;
            const testing::AssertionResult clicked = ClickUnlessRefused(program, driver.Item(IDC_FILM_ROTATE), taken);
            EXPECT_TRUE(clicked);
            refusals += clicked && !taken;
            return !clicked || taken;
        },
        [&] { return std::to_string(refusals) + " refusals"; }));
    driver.Shot("e2e-08-rotated.png");
    ASSERT_TRUE(driver.Apply()) << "Apply after the rotation gave no result";
    Click(driver.Item(IDC_FILM_FULLSIZE));  // the result at 1:1, to be compared with the saved files
    const CTbImage shown = driver.Shot("e2e-09-result.png");
    const RECT afterView = ClientInShot(main, driver.Item(IDC_FILM_VIEWAFTER));

    // JPEG at quality 85 with the EXIF kept.
    const std::string jpeg = dir.Path("finished.jpg");
    ASSERT_TRUE(driver.SaveAs(jpeg, 1, "e2e-10-save-dialog.png", [&](HWND) {
        HWND options = nullptr;
        ASSERT_TRUE(WaitForDialogWith(program.Id(), IDC_UI_QUALITY_EDIT, options)) << "the JPEG options";
        EXPECT_EQ(SendMessageA(GetDlgItem(options, IDC_UI_SAVE_EXIF), BM_GETCHECK, 0, 0), BST_CHECKED);
        TypeInto(GetDlgItem(options, IDC_UI_QUALITY_EDIT), "85");
        CProgramDriver::Shot(options, "e2e-11-jpeg-options.png");
        PostMessageA(options, WM_COMMAND, IDOK, 0);
    })) << "no JPEG was saved";

    // Read back: a turned half-size photograph in its frame, the camera's EXIF kept and brought up to date.
    CTbImage saved;
    ASSERT_TRUE(LoadPicture(jpeg, saved));
    const int w = saved.GetWidth(), h = saved.GetHeight();
    EXPECT_EQ(w, kWidth / 2 + frameWidth) << "not the turned half-size photograph in its frame";
    EXPECT_EQ(h, kHeight / 2 + frameHeight);
    CExif exif;
    ASSERT_TRUE(ReadJpegExif(jpeg, exif)) << "the EXIF was not kept";
    EXPECT_EQ(ExifText(exif, ExifIfd0, TiffTag::Make), kFixtureMake);
    EXPECT_EQ(ExifText(exif, ExifIfd0, TiffTag::Software), "Pellucine");
    EXPECT_EQ(exif.GetItemNumValue(ExifIfd0, TiffTag::Orientation, 0), 1.0);
    EXPECT_EQ(exif.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), (double)w);
    EXPECT_EQ(exif.GetItemNumValue(ExifIfdExif, TiffTag::PixelYDimension, 0), (double)h);
    // Quality 85 of smooth ramps keeps every channel within a few levels on average.
    EXPECT_LT(ShownDiff(shown, afterView, saved), 4.0) << "the JPEG does not show what the after view showed";

    // The same result as TIFF (the options' defaults), PNG and BMP: each reads back as the same picture.
    const std::string tiff = dir.Path("finished.tif"), png = dir.Path("finished.png"), bmp = dir.Path("finished.bmp");
    ASSERT_TRUE(driver.SaveAs(tiff, 2, nullptr, [&](HWND) {
        HWND options = nullptr;
        ASSERT_TRUE(WaitForDialogWith(program.Id(), IDC_UI_TIFF_LZW, options)) << "the TIFF options";
        CProgramDriver::Shot(options, "e2e-12-tiff-options.png");
        PostMessageA(options, WM_COMMAND, IDOK, 0);
    })) << "no TIFF was saved";
    ASSERT_TRUE(driver.SaveAs(png, 3, nullptr)) << "no PNG was saved";
    ASSERT_TRUE(driver.SaveAs(bmp, 4, nullptr)) << "no BMP was saved";
    CTbImage fromPng, fromTiff, fromBmp;
    ASSERT_TRUE(LoadPicture(png, fromPng));
    ASSERT_TRUE(LoadPicture(tiff, fromTiff));
    ASSERT_TRUE(LoadPicture(bmp, fromBmp));
    EXPECT_EQ(fromPng.GetWidth(), w);
    EXPECT_EQ(fromPng.GetHeight(), h);
    EXPECT_EQ(MaxChannelDiff(fromPng, fromTiff), 0);
    EXPECT_EQ(MaxChannelDiff(fromPng, fromBmp), 0);
    CExif tiffExif;  // the TIFF dialog's box was left ticked
    ASSERT_GE(CExifTiff().ReadFromFile(tiff.c_str(), tiffExif), 0);
    EXPECT_EQ(ExifText(tiffExif, ExifIfd0, TiffTag::Make), kFixtureMake) << "the TIFF did not keep the EXIF";
    EXPECT_EQ(ExifText(tiffExif, ExifIfd0, TiffTag::Software), "Pellucine");
    EXPECT_EQ(tiffExif.GetItemNumValue(ExifIfd0, TiffTag::Orientation, 0), 1.0);
    EXPECT_EQ(tiffExif.GetItemNumValue(ExifIfdExif, TiffTag::PixelXDimension, 0), (double)w);
    EXPECT_LT(ShownDiff(shown, afterView, fromPng), 1.0) << "the PNG does not show what the after view showed";
    driver.Shot("e2e-13-saved.png");

    // The watermark reached the saved file with its macro expanded: marked with the text the macro stands for
    // (the photograph's file name), the result is the same picture; without the mark it differs, and only in a
    // box at the watermark's place (its near corner, 22 pixels in from the top and the left) that ends inside
    // the picture, so that the whole of the value was compared.
    markPage = driver.ShowPage(IDC_MARK_USE);
    ASSERT_NE(markPage, nullptr);
    TypeInto(GetDlgItem(markPage, IDC_MARK_TEXT), kPhotoName);
    ASSERT_TRUE(driver.Apply());
    const std::string literal = dir.Path("literal.png"), unmarked = dir.Path("unmarked.png");
    ASSERT_TRUE(driver.SaveAs(literal, 3, nullptr)) << "no PNG was saved";
    Click(GetDlgItem(markPage, IDC_MARK_USE));
    ASSERT_EQ(SendMessageA(GetDlgItem(markPage, IDC_MARK_USE), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    ASSERT_TRUE(driver.Apply());
    ASSERT_TRUE(driver.SaveAs(unmarked, 3, nullptr)) << "no PNG was saved";
    CTbImage fromLiteral, fromUnmarked;
    ASSERT_TRUE(LoadPicture(literal, fromLiteral));
    ASSERT_TRUE(LoadPicture(unmarked, fromUnmarked));
    EXPECT_EQ(MaxChannelDiff(fromPng, fromLiteral), 0) << "the macro did not give the photograph's file name";
    ASSERT_EQ(fromUnmarked.GetWidth(), w);
    ASSERT_EQ(fromUnmarked.GetHeight(), h);
    RECT marked = {w, h, 0, 0};  // the pixels the mark changed
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((PixelAt(fromPng, x, y) & 0xFFFFFF) != (PixelAt(fromUnmarked, x, y) & 0xFFFFFF)) {
                marked.left = std::min<LONG>(marked.left, x), marked.top = std::min<LONG>(marked.top, y);
                marked.right = std::max<LONG>(marked.right, x + 1),
                marked.bottom = std::max<LONG>(marked.bottom, y + 1);
            }
    ASSERT_LT(marked.left, marked.right) << "the saved picture shows no watermark";
    EXPECT_GE(marked.left, 22);
    EXPECT_GE(marked.top, 22);
    EXPECT_LT(marked.bottom, 22 + h / 4) << "the mark reaches far below its place";
    // A text cut at the picture's edge would leave less than a letter's room there: the room left is at least
    // the mark's own height.
    EXPECT_LE(marked.right + (marked.bottom - marked.top), w) << "the picture does not show the whole mark";

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(30), 0u) << "the program did not end cleanly";
}
