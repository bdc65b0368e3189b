// DlgExifEditorTest.cpp - the EXIF editor under Wine: its captions from the language file, every field filled
// from a camera-like set (and again by Reset), the fallbacks of a sparse set, the date check, the device lists
// filled on focus, OK and Cancel run modally with typed keys, Modify writing the photograph's file (list entries
// picked with keys, five-digit ISO speeds, cleared fields, zeros and unticked dates, a photograph without EXIF;
// the file read back), and a screenshot of the editor on the camera-like set (build/screenshots/exif-editor.png).
#include <gtest/gtest.h>

#include <afxcmn.h>

#include <functional>
#include <map>
#include <vector>

#include "DlgExifEditor.h"
#include "Exif.h"
#include "ExifItem.h"
#include "ExifJpeg.h"
#include "ExifToolsFixtures.h"
#include "ExifUtil.h"
#include "Resource.h"
#include "TbImage.h"
#include "TestFolder.h"
#include "ToolsWinTest.h"
#include "WindowShot.h"

using namespace Tembra;

namespace {

const WORD kIfd0 = ExifIfd0, kSub = ExifIfdExif;

Bytes RawText(const char* text, size_t length)
{
    return Bytes(text, text + length);
}

FxEntry SRational(tagExifByteOrder order, WORD tag, LONG numerator, LONG denominator)
{
    return FxRaw(tag, ExifTypeSRational, 1, FxRational(order, tag, {{(DWORD)numerator, (DWORD)denominator}}).value);
}

// A JPEG of the EXIF library's Canon camera with the further entries given, read into `exif`.
void ReadCamera(CExif& exif, std::vector<FxEntry> ifd0More, std::vector<FxEntry> exifMore,
                tagExifByteOrder order = ExifOrderII)
{
    FxCamera camera = FxCanonCamera(order);
    camera.ifd0More = std::move(ifd0More);
    camera.exifMore = std::move(exifMore);
    const Bytes picture = FxPicture(32, 24);
    const Bytes jpeg = FxInsert(picture, FxAfterJfif(picture), FxExifSegment(FxCameraBlock(order, camera)));
    ASSERT_EQ(CExifJpeg().ReadFromMem(jpeg.data(), (DWORD)jpeg.size(), exif), 0);
}

// A photograph's set as a camera writes it: shooting data, size, equipment, artist, copyright and comment.
void FullCamera(CExif& exif, tagExifByteOrder order = ExifOrderII)
{
    ReadCamera(exif,
               {FxAscii(0x010E, "Harbour at dawn"), FxAscii(0x013B, "Ann Smith"),
                FxRaw(0x8298, ExifTypeAscii, 23, RawText("Ann Smith\0Studio North\0", 23))},
               {FxRational(order, 0x829D, {{28, 10}}), FxShort(order, 0x8822, {3}),
                FxAscii(0x9004, "2024:05:06 07:30:00"), SRational(order, 0x9204, -1, 3),
                FxRational(order, 0x9205, {{3, 1}}), FxRational(order, 0x9206, {{35, 10}}), FxShort(order, 0x9207, {5}),
                FxShort(order, 0x9208, {1}), FxShort(order, 0x9209, {16}), FxRational(order, 0x920A, {{50, 1}}),
                FxShort(order, 0xA002, {3072}), FxShort(order, 0xA003, {2048}), FxShort(order, 0xA402, {0}),
                FxShort(order, 0xA403, {0}), FxShort(order, 0xA405, {80}),
                FxAscii(ExifTagLens, "Canon EF 50mm f/1.4 USM")},
               order);
    exif.GetItem(kIfd0, 0x0110, 0)->SetValue("Canon EOS 10D", 14, order);
}

std::string ItemText(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return (LPCSTR)text;
}

CComboBox& Combo(CWnd& dialog, int id)
{
    return *(CComboBox*)dialog.GetDlgItem(id);
}

std::string SelectedText(CWnd& dialog, int id)
{
    CComboBox& combo = Combo(dialog, id);
    const int selected = combo.GetCurSel();
    if (selected < 0) return "(none)";
    CString text;
    combo.GetLBText(selected, text);
    return (LPCSTR)text;
}

std::string ListEntry(CWnd& dialog, int id, int index)
{
    CString text;
    Combo(dialog, id).GetLBText(index, text);
    return (LPCSTR)text;
}

// "2024-05-06 07:08:09" of a picker, "(none)" when it shows no date.
std::string PickerText(CWnd& dialog, int id)
{
    SYSTEMTIME st = {};
    if (dialog.SendDlgItemMessage(id, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) != GDT_VALID) return "(none)";
    char text[32];
    snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
             st.wSecond);
    return text;
}

void Command(CWnd& dialog, int id, int code = BN_CLICKED)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)dialog.GetDlgItem(id)->m_hWnd);
}

CFileStatus StatusOf(const char* path)
{
    CFileStatus status;
    strncpy(status.m_szFullName, path, sizeof(status.m_szFullName) - 1);
    return status;
}

// The editor opened modeless, for reading its fields.
struct stuOpenEditor
{
    CDlgExifEditor dialog;
    stuOpenEditor(CExif* exif, CTbImage* image, const CFileStatus* status) : dialog(exif, image, status)
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_DATE_CLASSES};
        ::InitCommonControlsEx(&icc);
        EXPECT_TRUE(dialog.Create(IDD_EXIF_EDITOR, nullptr));
    }
    ~stuOpenEditor() { dialog.DestroyWindow(); }
};

// The editor run modally; `script` runs once the dialog is set up and posts what the user does.
class CScriptedEditor : public CDlgExifEditor
{
public:
    CScriptedEditor(CExif* exif, CTbImage* image, const CFileStatus* status, std::function<void(CWnd&)> script)
        : CDlgExifEditor(exif, image, status), m_script(std::move(script))
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDlgExifEditor::OnInitDialog();
        m_script(*this);
        return result;
    }

private:
    std::function<void(CWnd&)> m_script;
};

// Unticks a date picker's check box as a click on it does (its "no date" state).
void UntickPicker(CWnd& dialog, int id)
{
    HWND picker = dialog.GetDlgItem(id)->m_hWnd;
    HWND box = ::FindWindowExA(picker, nullptr, "Button", nullptr);
    ASSERT_NE(box, nullptr) << "the picker's check box";
    ::PostMessageA(box, BM_CLICK, 0, 0);
}

// Posts keys to an editable combo's edit field, as typing them there does.
void PostKeys(CWnd& dialog, int comboId, const char* keys)
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    ::GetComboBoxInfo(dialog.GetDlgItem(comboId)->m_hWnd, &info);
    ::SetWindowTextA(info.hwndItem, "");
    for (const char* key = keys; *key; ++key) ::PostMessageA(info.hwndItem, WM_CHAR, (unsigned char)*key, 1);
}

std::map<DWORD, std::string> Snapshot(CExif& exif)
{
    std::map<DWORD, std::string> out;
    for (CExifItem* item : *exif.GetItemList()) out[item->GetID()] = Describe(item);
    return out;
}

// The edit window of an editable combo, or the field itself.
HWND TypingWindow(CWnd& dialog, int id)
{
    HWND field = dialog.GetDlgItem(id)->m_hWnd;
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    return ::GetComboBoxInfo(field, &info) && info.hwndItem ? info.hwndItem : field;
}

// What the user does to a field, posted to it as the keyboard sends it: the focus moved there, all its text
// selected and deleted (cleared), keys typed over it, a key pressed, a button clicked.
void PostFocus(CWnd& dialog, int id)
{
    dialog.PostMessage(WM_NEXTDLGCTL, (WPARAM)dialog.GetDlgItem(id)->m_hWnd, TRUE);
}

void PostClear(CWnd& dialog, int id)
{
    HWND field = TypingWindow(dialog, id);
    ::PostMessageA(field, EM_SETSEL, 0, -1);
    ::PostMessageA(field, WM_KEYDOWN, VK_DELETE, 1);
    ::PostMessageA(field, WM_KEYUP, VK_DELETE, 0xC0000001);
}

void PostTyped(CWnd& dialog, int id, const char* keys)
{
    PostClear(dialog, id);
    for (const char* key = keys; *key; ++key) ::PostMessageA(TypingWindow(dialog, id), WM_CHAR, (unsigned char)*key, 1);
}

void PostKey(CWnd& dialog, int id, WPARAM key)
{
    ::PostMessageA(TypingWindow(dialog, id), WM_KEYDOWN, key, 1);
    ::PostMessageA(TypingWindow(dialog, id), WM_KEYUP, key, 0xC0000001);
}

void PostButton(CWnd& dialog, int id)
{
    dialog.PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)dialog.GetDlgItem(id)->m_hWnd);
}

// The camera-like photograph, with the APEX values of its time and f-number, as a JPEG file in `dir`; and the
// set the page reads from it.
std::string CameraFile(const CTestDir& dir, CExif& exif)
{
    CExif camera;
    FullCamera(camera);
    CExifUtil::SetSRational(camera.GetItem(kSub, 0x9201, 1)->GetData(), camera.GetByteOrder(), ExifSRational{7, 1});
    CExifUtil::SetRational(camera.GetItem(kSub, 0x9202, 1)->GetData(), camera.GetByteOrder(), ExifRational{3, 1});
    camera.SortExifList();
    const std::string path = dir.Path("camera.jpg");
    WriteBytes(path, FxPicture(32, 24));
    EXPECT_EQ(CExifJpeg().WriteToFile(path.c_str(), camera, camera.GetByteOrder()), 1);
    EXPECT_EQ(CExifJpeg().ReadFromFile(path.c_str(), exif), 0);
    return path;
}

// The editor on the photograph's file: `script` is what the user does, then "Write into the File", answered
// Yes (then Cancel, should the dialog stay open). The set the file holds afterwards is read into `file`.
int ModifyFile(const std::string& path, CExif& exif, const std::function<void(CWnd&)>& script, CExif& file)
{
    CTbImage image;
    image.CreateFilled(32, 24, 300.0, 0xFF808080, FALSE);
    const CFileStatus status = StatusOf(path.c_str());
    CScriptedEditor editor(&exif, &image, &status, [&](CWnd& dlg) {
        script(dlg);
        PostButton(dlg, IDC_EXIF_MODIFY);
        dlg.PostMessage(WM_COMMAND, IDCANCEL);
    });
    const int result = (int)editor.DoModal();
    EXPECT_GE(CExifJpeg().ReadFromFile(path.c_str(), file), -1);
    return result;
}

}  // namespace

// The captions come from section "DlgExifEditor" (and "String"); every one of them is there in English.
TEST(DlgExifEditor, CaptionsFromTheLanguageFile)
{
    ASSERT_TRUE(HasTagDatabase());
    CExif exif;
    stuOpenEditor editor(&exif, nullptr, nullptr);
    CDlgExifEditor& dlg = editor.dialog;
    CString title;
    dlg.GetWindowText(title);
    EXPECT_EQ(std::string((LPCSTR)title), TestText("DlgExifEditor", "DlgTitle"));
    const struct
    {
        int id;
        const char* section;
        const char* key;
    } captions[] = {{IDOK, "String", "Ok"},
                    {IDCANCEL, "String", "Cancel"},
                    {IDC_EXIF_RESET, "String", "Reset"},
                    {IDC_EXIF_MODIFY, "DlgExifEditor", "Modify"},
                    {IDC_EXIF_DELETE, "DlgExifEditor", "Delete"},
                    {IDC_EXIF_SHOOTGROUP, "DlgExifEditor", "ShootInfo"},
                    {IDC_EXIF_COMMENTGROUP, "DlgExifEditor", "CommentInfo"},
                    {IDC_EXIF_FIRSTLABEL, "DlgExifEditor", "Shutter"},
                    {IDC_EXIF_FIRSTLABEL + 16, "DlgExifEditor", "ExifImageWidth"},
                    {IDC_EXIF_HEIGHTLABEL, "DlgExifEditor", "ExifImageHeight"},
                    {IDC_EXIF_FIRSTLABEL + 30, "DlgExifEditor", "UserComment"},
                    {IDC_EXIF_NOTE, "DlgExifEditor", "ModifyTips"}};
    for (const auto& c : captions) {
        EXPECT_FALSE(TestText(c.section, c.key).empty()) << c.key;
        EXPECT_EQ(ItemText(dlg, c.id), TestText(c.section, c.key)) << c.key;
    }
    for (const char* key : {"DlgTitle",
                            "Modify",
                            "Delete",
                            "ShootInfo",
                            "ImageInfo",
                            "DeviceInfo",
                            "CopyrightInfo",
                            "CommentInfo",
                            "Shutter",
                            "Aperture",
                            "ExposureBias",
                            "FocalLength",
                            "FocalLength35",
                            "SubjectDistance",
                            "ISO",
                            "MaxAperture",
                            "Flash",
                            "WhiteBalance",
                            "LightSource",
                            "MeteringMode",
                            "ExposureProgram",
                            "ExposureMode",
                            "ShootTime",
                            "DigitizedTime",
                            "ExifImageWidth",
                            "ExifImageHeight",
                            "Resolution",
                            "ModifyTime",
                            "Maker",
                            "Model",
                            "Lens",
                            "Film",
                            "FilterLens",
                            "Scanner",
                            "FlashLamp",
                            "Artist",
                            "Copyright",
                            "Editor",
                            "ImageDescription",
                            "UserComment",
                            "ModifyTips"})
        EXPECT_FALSE(TestText("DlgExifEditor", key).empty()) << key;
    // Every label shows its caption.
    for (int id = IDC_EXIF_FIRSTLABEL; id <= IDC_EXIF_FIRSTLABEL + 30; ++id)
        EXPECT_FALSE(ItemText(dlg, id).empty()) << id;
}

// Every field of a camera-like set: the items' texts, the numbers of the shooting data, the selected values,
// the dates in the pickers, and the lists each field offers; Reset puts back what was typed over.
TEST(DlgExifEditor, FillsEveryFieldFromACameraSet)
{
    ASSERT_TRUE(HasTagDatabase());
    CExif exif;
    FullCamera(exif);
    CTbImage image;
    image.CreateFilled(32, 24, 96.0, 0xFF808080, FALSE);
    const CFileStatus status = StatusOf("C:\\photos\\camera.jpg");
    stuOpenEditor editor(&exif, &image, &status);
    CDlgExifEditor& dlg = editor.dialog;

    const struct
    {
        int id;
        const char* text;
    } fields[] = {
        {IDC_EXIF_SHUTTER, "1/125"},
        {IDC_EXIF_APERTURE, "2.8"},
        {IDC_EXIF_EXPOSUREBIAS, "-0.33"},
        {IDC_EXIF_FOCALLENGTH, "50"},
        {IDC_EXIF_FOCALLENGTH35, "80"},
        {IDC_EXIF_SUBJECTDISTANCE, "3.5"},
        {IDC_EXIF_ISO, "200"},
        {IDC_EXIF_MAXAPERTURE, "2.83"},
        {IDC_EXIF_WIDTH, "3072"},
        {IDC_EXIF_HEIGHT, "2048"},
        {IDC_EXIF_RESOLUTION, "300"},
        {IDC_EXIF_MAKER, "Canon"},
        {IDC_EXIF_MODEL, "Canon EOS 10D"},
        {IDC_EXIF_LENS, "Canon EF 50mm f/1.4 USM"},
        {IDC_EXIF_FILM, ""},
        {IDC_EXIF_ARTIST, "Ann Smith"},
        {IDC_EXIF_COPYRIGHT, "Ann Smith"},
        {IDC_EXIF_EDITOR, "Studio North"},
        {IDC_EXIF_DESCRIPTION, "Harbour at dawn"},
        {IDC_EXIF_COMMENT, "A comment"},
    };
    for (const auto& f : fields) EXPECT_EQ(ItemText(dlg, f.id), f.text) << f.id;

    const struct
    {
        int id;
        const char* selected;
    } lists[] = {
        {IDC_EXIF_FLASH, "16 - Flash did not fire, compulsory mode"},
        {IDC_EXIF_WHITEBALANCE, "0 - Auto white balance"},
        {IDC_EXIF_LIGHTSOURCE, "1 - Daylight"},
        {IDC_EXIF_METERINGMODE, "5 - Pattern"},
        {IDC_EXIF_EXPOSUREPROGRAM, "3 - Aperture priority"},
        {IDC_EXIF_RESOLUTIONUNIT, TestText("String", "PixPerInch").c_str()},
    };
    for (const auto& l : lists) EXPECT_EQ(SelectedText(dlg, l.id), l.selected) << l.id;
    EXPECT_EQ(Combo(dlg, IDC_EXIF_FLASH).GetItemData(Combo(dlg, IDC_EXIF_FLASH).GetCurSel()), 16u);
    EXPECT_EQ(Combo(dlg, IDC_EXIF_RESOLUTIONUNIT).GetCount(), 2);
    EXPECT_EQ(Combo(dlg, IDC_EXIF_RESOLUTIONUNIT).GetItemData(1), 3u);

    EXPECT_EQ(PickerText(dlg, IDC_EXIF_SHOOTTIME), "2024-05-06 07:08:09");
    EXPECT_EQ(PickerText(dlg, IDC_EXIF_DIGITIZEDTIME), "2024-05-06 07:30:00");
    EXPECT_EQ(PickerText(dlg, IDC_EXIF_MODIFYTIME), "2024-05-06 07:08:09");

    // The lists: the tag's suggestions behind the numbers, the makers, and no device list before its focus.
    EXPECT_EQ(Combo(dlg, IDC_EXIF_SHUTTER).GetCount(), 18);
    EXPECT_EQ(ListEntry(dlg, IDC_EXIF_SHUTTER, 4), "1/250");
    EXPECT_EQ(Combo(dlg, IDC_EXIF_EXPOSUREBIAS).GetCount(), 13);
    EXPECT_EQ(Combo(dlg, IDC_EXIF_ISO).GetCount(), 0);
    EXPECT_EQ(Combo(dlg, IDC_EXIF_FOCALLENGTH).GetCount(), 0);
    EXPECT_EQ(Combo(dlg, IDC_EXIF_MAKER).GetCount(), 37);
    EXPECT_EQ(ListEntry(dlg, IDC_EXIF_MAKER, 2), "Canon");
    EXPECT_EQ(Combo(dlg, IDC_EXIF_MODEL).GetCount(), 0);
    EXPECT_EQ(Combo(dlg, IDC_EXIF_LENS).GetCount(), 0);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_EXIF_MODIFY)->IsWindowEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_EXIF_DELETE)->IsWindowEnabled());

    // Reset: what was typed over comes back from the set, which has not changed.
    const std::map<DWORD, std::string> before = Snapshot(exif);
    dlg.SetDlgItemText(IDC_EXIF_SHUTTER, "1/4000");
    dlg.SetDlgItemText(IDC_EXIF_ARTIST, "Somebody else");
    dlg.SetDlgItemText(IDC_EXIF_EDITOR, "");
    Combo(dlg, IDC_EXIF_FLASH).SetCurSel(0);
    Command(dlg, IDC_EXIF_RESET);
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_SHUTTER), "1/125");
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_ARTIST), "Ann Smith");
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_EDITOR), "Studio North");
    EXPECT_EQ(SelectedText(dlg, IDC_EXIF_FLASH), "16 - Flash did not fire, compulsory mode");
    EXPECT_EQ(Combo(dlg, IDC_EXIF_MAKER).GetCount(), 37) << "the maker list is built again, not doubled";
    EXPECT_EQ(Snapshot(exif), before);

    // The fields bound to the template check pastes as well: a word into the Shutter field is refused.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 5);
    memcpy(::GlobalLock(block), "fast", 5);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    ::GetComboBoxInfo(dlg.GetDlgItem(IDC_EXIF_SHUTTER)->m_hWnd, &info);
    ::SendMessageA(info.hwndItem, EM_SETSEL, 0, -1);
    ::SendMessageA(info.hwndItem, WM_PASTE, 0, 0);
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_SHUTTER), "1/125");
    dlg.SendDlgItemMessage(IDC_EXIF_ARTIST, EM_SETSEL, 0, -1);
    dlg.SendDlgItemMessage(IDC_EXIF_ARTIST, WM_PASTE);
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_ARTIST), "fast") << "a text field takes it";
}

// A sparse set: missing items leave their fields empty (a number field too, and a value list without a
// selection), and the fallbacks of size, resolution and unit apply.
TEST(DlgExifEditor, SparseSetFallbacks)
{
    ASSERT_TRUE(HasTagDatabase());
    CExif exif;
    ReadCamera(exif, {FxShort(ExifOrderII, 0x0101, {480}), FxRaw(0x8298, ExifTypeAscii, 4, RawText("Ann\0", 4))},
               {FxShort(ExifOrderII, 0x9209, {80})});
    exif.DelItem(kSub, 0x829A);                                            // no exposure time
    exif.DelItem(kIfd0, 0x011A);                                           // no resolution
    exif.GetItem(kIfd0, 0x0128, 0)->SetValue("\x01\x00", 2, ExifOrderII);  // unit 1: none
    exif.GetItem(kSub, 0x9003, 0)->SetValue("0000:00:00 00:00:00", 20, ExifOrderII);
    exif.GetItem(kSub, 0x9004, 1)->SetValue("2004:02:30 10:00:00", 20, ExifOrderII);
    CTbImage image;
    image.CreateFilled(640, 480, 96.0, 0xFF808080, FALSE);
    stuOpenEditor editor(&exif, &image, nullptr);
    CDlgExifEditor& dlg = editor.dialog;

    EXPECT_EQ(ItemText(dlg, IDC_EXIF_SHUTTER), "");
    EXPECT_EQ(Combo(dlg, IDC_EXIF_SHUTTER).GetCount(), 18) << "the suggestions are there";
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_FOCALLENGTH), "");
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_SUBJECTDISTANCE), "");
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_EXPOSUREBIAS), "");
    EXPECT_EQ(SelectedText(dlg, IDC_EXIF_WHITEBALANCE), "(none)");
    EXPECT_EQ(Combo(dlg, IDC_EXIF_WHITEBALANCE).GetCount(), 2);
    CComboBox& flash = Combo(dlg, IDC_EXIF_FLASH);
    EXPECT_EQ(flash.GetCurSel(), flash.GetCount() - 1) << "a value the list lacks is added last";
    EXPECT_EQ(SelectedText(dlg, IDC_EXIF_FLASH), "80");
    EXPECT_EQ(flash.GetItemData(flash.GetCurSel()), 80u);
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_WIDTH), "640") << "the photograph's width";
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_HEIGHT), "480") << "IFD0's image length";
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_RESOLUTION), "96") << "the photograph's resolution";
    EXPECT_EQ(SelectedText(dlg, IDC_EXIF_RESOLUTIONUNIT), TestText("String", "PixPerInch"));
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_COPYRIGHT), "Ann");
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_EDITOR), "");
    EXPECT_EQ(PickerText(dlg, IDC_EXIF_SHOOTTIME), "(none)") << "no date";
    EXPECT_EQ(PickerText(dlg, IDC_EXIF_DIGITIZEDTIME), "(none)") << "the 30th of February";
    EXPECT_FALSE(dlg.GetDlgItem(IDC_EXIF_MODIFY)->IsWindowEnabled()) << "no file";
    EXPECT_FALSE(dlg.GetDlgItem(IDC_EXIF_DELETE)->IsWindowEnabled());

    // Without resolution anywhere the field shows 72, and leaving it at 0 shows 72 again.
    CExif empty;
    stuOpenEditor bare(&empty, nullptr, nullptr);
    EXPECT_EQ(ItemText(bare.dialog, IDC_EXIF_RESOLUTION), "72");
    EXPECT_EQ(ItemText(bare.dialog, IDC_EXIF_WIDTH), "0");
    bare.dialog.SetDlgItemText(IDC_EXIF_RESOLUTION, "0");
    Command(bare.dialog, IDC_EXIF_RESOLUTION, EN_KILLFOCUS);
    EXPECT_EQ(ItemText(bare.dialog, IDC_EXIF_RESOLUTION), "72");
    bare.dialog.SetDlgItemText(IDC_EXIF_RESOLUTION, "240.5");
    Command(bare.dialog, IDC_EXIF_RESOLUTION, EN_KILLFOCUS);
    EXPECT_EQ(ItemText(bare.dialog, IDC_EXIF_RESOLUTION), "240.5");
}

// EXIF date-time texts: real dates and times only.
TEST(DlgExifEditor, ParseExifDateTime)
{
    const struct
    {
        const char* text;
        BOOL ok;
        WORD year, month, day, hour, minute, second;
    } cases[] = {
        {"2004:05:12 10:20:30", TRUE, 2004, 5, 12, 10, 20, 30},
        {"2024:02:29 23:59:59 and more", TRUE, 2024, 2, 29, 23, 59, 59},
        {"1602:01:01 00:00:00", TRUE, 1602, 1, 1, 0, 0, 0},
        {"2038:12:31 00:00:00", TRUE, 2038, 12, 31, 0, 0, 0},
        {"1601:12:31 00:00:00", FALSE},
        {"2039:01:01 00:00:00", FALSE},
        {"0000:00:00 00:00:00", FALSE},
        {"2004:13:01 00:00:00", FALSE},
        {"2004:02:30 10:00:00", FALSE},
        {"2023:02:29 10:00:00", FALSE},
        {"2004:05:12 24:00:00", FALSE},
        {"2004:05:12 10:60:00", FALSE},
        {"2004:05:12 10:20:61", FALSE},
        {"2004:05:12 10:20", FALSE},
        {"", FALSE},
    };
    for (const auto& c : cases) {
        SYSTEMTIME st;
        memset(&st, 0xCC, sizeof(st));
        EXPECT_EQ(CDlgExifEditor::ParseExifDateTime(&st, c.text), c.ok) << c.text;
        const SYSTEMTIME expected = {c.year, c.month, 0, c.day, c.hour, c.minute, c.second, 0};
        EXPECT_EQ(memcmp(&st, &expected, sizeof(st)), 0) << c.text;
    }
}

// The Model list follows the maker on every focus; the accessory lists fill once, in table order.
TEST(DlgExifEditor, DeviceListsOnFocus)
{
    ASSERT_TRUE(HasTagDatabase());
    CExif exif;
    ReadCamera(exif, {}, {});
    stuOpenEditor editor(&exif, nullptr, nullptr);
    CDlgExifEditor& dlg = editor.dialog;
    EXPECT_EQ(ItemText(dlg, IDC_EXIF_MODEL), "Model 1");
    const struct
    {
        const char* maker;
        int rows;
        const char* first;
    } makers[] = {{"canon", 120, "Canon "},
                  {"  Canon EOS 1D ", 4, "Canon EOS 1D"},
                  {"", 1005, "Arca Swiss F 6x9"},
                  {"Zeiss Ikon", 0, ""},
                  {"Nikon", 108, "Nikon "}};
    for (const auto& m : makers) {
        SCOPED_TRACE(m.maker);
        dlg.SetDlgItemText(IDC_EXIF_MAKER, m.maker);
        dlg.SetDlgItemText(IDC_EXIF_MODEL, "typed model");
        Command(dlg, IDC_EXIF_MODEL, CBN_SETFOCUS);
        CComboBox& model = Combo(dlg, IDC_EXIF_MODEL);
        EXPECT_EQ(model.GetCount(), m.rows);
        if (m.rows > 0) {
            EXPECT_EQ(ListEntry(dlg, IDC_EXIF_MODEL, 0).rfind(m.first, 0), 0u);
        }
        EXPECT_EQ(model.GetCurSel(), -1);
        EXPECT_EQ(ItemText(dlg, IDC_EXIF_MODEL), "typed model") << "the model text is kept";
    }

    const struct
    {
        int id;
        size_t rows;
        const char* first;
    } accessories[] = {{IDC_EXIF_LENS, 1554, "Arca Swiss F 6x9"},
                       {IDC_EXIF_FILM, 113, "Agfa Agfachrome CT-precisa 100"},
                       {IDC_EXIF_FILTERLENS, 341, "B+W 021 light yellow"},
                       {IDC_EXIF_SCANNER, 17, "Canon FS2710"},
                       {IDC_EXIF_FLASHLAMP, 85, "Canon Macro Lite MT-24EX"}};
    for (const auto& a : accessories) {
        SCOPED_TRACE(a.first);
        Command(dlg, a.id, CBN_SETFOCUS);
        Command(dlg, a.id, CBN_SETFOCUS);
        EXPECT_EQ((size_t)Combo(dlg, a.id).GetCount(), a.rows) << "filled once";
        EXPECT_EQ(ListEntry(dlg, a.id, 0), a.first);
    }
    // Reset leaves the accessory lists as they are.
    Command(dlg, IDC_EXIF_RESET);
    EXPECT_EQ(Combo(dlg, IDC_EXIF_LENS).GetCount(), 1554);
}

// OK run modally: keys typed into the Shutter field through the modal loop (a refused one among them) reach
// the set; nothing the set lacked is invented. Cancel leaves the set as it was.
TEST(DlgExifEditor, OkKeepsTheFieldsCancelKeepsTheSet)
{
    ASSERT_TRUE(HasTagDatabase());
    CExif exif;
    ReadCamera(exif, {}, {});
    const std::map<DWORD, std::string> before = Snapshot(exif);
    CTbImage image;
    image.CreateFilled(32, 24, 300.0, 0xFF808080, FALSE);

    CScriptedEditor cancel(&exif, &image, nullptr, [](CWnd& dlg) {
        PostKeys(dlg, IDC_EXIF_SHUTTER, "1/8");
        dlg.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(cancel.DoModal(), IDCANCEL);
    EXPECT_EQ(Snapshot(exif), before);

    CScriptedEditor ok(&exif, &image, nullptr, [](CWnd& dlg) {
        PostKeys(dlg, IDC_EXIF_SHUTTER, "1/25x0");
        PostKeys(dlg, IDC_EXIF_ISO, "4OO0");  // letters O refused
        dlg.PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(ok.DoModal(), IDOK);
    EXPECT_EQ(Describe(exif, kSub, 0x829A), "R1 1/250");
    EXPECT_EQ(Describe(exif, kSub, 0x8827), "S1 40");
    EXPECT_EQ(Describe(exif, kIfd0, 0x010F), "A6 Canon\\0");
    EXPECT_EQ(Describe(exif, kSub, 0x9003), "A20 2024:05:06 07:08:09\\0") << "the date as it was";
    for (WORD tag : {0x829D, 0x920A, 0xA405, 0x9206, 0x9204, 0xA403, 0x9208, 0x9207, 0x8822, 0xA402})
        EXPECT_EQ(exif.GetItem(kSub, tag, 0), nullptr) << std::hex << tag << " was not there and is not made";
    EXPECT_EQ(Describe(exif, kIfd0, 0x011A), "R1 300/1");
}

// Modify run modally writes the fields into the photograph's file after asking; the set is what the file holds.
TEST(DlgExifEditor, ModifyWritesThePhotographsFile)
{
    ASSERT_TRUE(HasTagDatabase());
    CTestDir dir;
    const std::string path = dir.Path("camera.jpg");
    WriteBytes(path, FxCameraJpeg(ExifOrderMM));
    CExif exif;
    ASSERT_EQ(CExifJpeg().ReadFromFile(path.c_str(), exif), 0);
    CTbImage image;
    image.CreateFilled(32, 24, 300.0, 0xFF808080, FALSE);
    const CFileStatus status = StatusOf(path.c_str());
    CMessageRecorder messages(IDYES);
    CScriptedEditor modify(&exif, &image, &status, [](CWnd& dlg) {
        PostKeys(dlg, IDC_EXIF_SHUTTER, "1/60");
        dlg.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_EXIF_MODIFY, BN_CLICKED),
                        (LPARAM)dlg.GetDlgItem(IDC_EXIF_MODIFY)->m_hWnd);
    });
    EXPECT_EQ(modify.DoModal(), IDOK);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, TestText("Message", "ExifSaveWarning"));
    CExif reread;
    ASSERT_EQ(CExifJpeg().ReadFromFile(path.c_str(), reread), 0);
    EXPECT_EQ(Describe(reread, kSub, 0x829A), "R1 1/60");
    EXPECT_EQ(reread.GetByteOrder(), ExifOrderMM);
    EXPECT_EQ(Snapshot(reread), Snapshot(exif));
}

// Every item of a set by id (type, count and values) but those whose values are places in the file.
std::map<DWORD, std::string> ItemsBesideOffsets(CExif& exif)
{
    static const DWORD kOffsets[] = {0x01018769, 0x01018825, 0x0102A005, 0x02010201};
    std::map<DWORD, std::string> out = Snapshot(exif);
    for (DWORD id : kOffsets) out.erase(id);
    return out;
}

// A camera's photograph whose items the editor's fields show rounded: an exposure of 0.6 s with its APEX speed
// 0.75, an f-number with its APEX value 2.97, a maximum aperture of APEX 1.6, and an empty user comment beside
// ExifVersion 0230, the maker note and the rest. Only Artist is typed over, then OK (the set) or Modify (the
// file): every other item stays as it was, and the set is signed with the program's name.
TEST(DlgExifEditor, OnlyTheChangedFieldIsWritten)
{
    ASSERT_TRUE(HasTagDatabase());
    CTestDir dir;
    const std::string path = dir.Path("camera.jpg");
    {
        WriteBytes(path, FxCameraJpeg(ExifOrderII));
        CExif camera;
        ASSERT_EQ(CExifJpeg().ReadFromFile(path.c_str(), camera), 0);
        SetRoundedExposure(camera, ExifOrderII);
        camera.SortExifList();
        ASSERT_EQ(CExifJpeg().WriteToFile(path.c_str(), camera, ExifOrderII), 1);
    }
    CExif original;
    ASSERT_EQ(CExifJpeg().ReadFromFile(path.c_str(), original), 0);
    ASSERT_EQ(Describe(original, kSub, 0x9000), "U4 0230");
    ASSERT_EQ(Describe(original, kSub, 0x9201), "SR1 3/4");
    ASSERT_EQ(Describe(original, kSub, 0x9286), "U8 \\0\\0\\0\\0\\0\\0\\0\\0");
    ASSERT_EQ(Describe(original, kSub, 0xA002), "") << "the width field shows the picture's width";
    std::map<DWORD, std::string> expected = ItemsBesideOffsets(original);
    expected[0x0101013B] = "A10 Bob Jones\\0";
    expected[0x01010131] = "A10 Pellucine\\0";
    expected[0x0102AFC0] = "A10 Pellucine\\0";

    CTbImage image;
    image.CreateFilled(32, 24, 300.0, 0xFF808080, FALSE);
    const CFileStatus status = StatusOf(path.c_str());
    auto typeArtist = [](CWnd& dlg) {
        CWnd* artist = dlg.GetDlgItem(IDC_EXIF_ARTIST);
        artist->SetWindowText("");
        for (const char* key = "Bob Jones"; *key; ++key) artist->PostMessage(WM_CHAR, (unsigned char)*key, 1);
    };
    for (const int button : {IDOK, IDC_EXIF_MODIFY}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Modify");
        CExif exif;
        ASSERT_EQ(CExifJpeg().ReadFromFile(path.c_str(), exif), 0);
        CMessageRecorder messages(IDYES);
        CScriptedEditor editor(&exif, &image, &status, [&](CWnd& dlg) {
            typeArtist(dlg);
            dlg.PostMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)dlg.GetDlgItem(button)->m_hWnd);
        });
        EXPECT_EQ(editor.DoModal(), IDOK);
        EXPECT_EQ(ItemsBesideOffsets(exif), expected);
        CExif file;
        ASSERT_EQ(CExifJpeg().ReadFromFile(path.c_str(), file), 0);
        EXPECT_EQ(ItemsBesideOffsets(file), button == IDOK ? ItemsBesideOffsets(original) : expected);
    }
}

// A photograph whose format holds no EXIF: Modify and Delete say so, and ask nothing.
TEST(DlgExifEditor, AFileWithoutExifIsToldNotAsked)
{
    ASSERT_TRUE(HasTagDatabase());
    CExif exif;
    ReadCamera(exif, {}, {});
    const CFileStatus status = StatusOf("C:\\photos\\picture.png");
    for (const int button : {IDC_EXIF_MODIFY, IDC_EXIF_DELETE}) {
        CMessageRecorder messages(IDYES);
        CScriptedEditor editor(&exif, nullptr, &status, [button](CWnd& dlg) {
            dlg.PostMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)dlg.GetDlgItem(button)->m_hWnd);
            dlg.PostMessage(WM_COMMAND, IDCANCEL);
        });
        EXPECT_EQ(editor.DoModal(), IDCANCEL);
        ASSERT_EQ(messages.Shown().size(), 1u) << button;
        EXPECT_EQ(messages.Shown()[0].text, TestText("Message", "UnSupportExifFormat"));
        EXPECT_EQ(messages.Shown()[0].type, (UINT)(MB_OK | MB_ICONERROR));
    }
}

// A list entry picked with the keyboard is the field's text and what is written, also where the field's mask
// would not let it be typed: the exposure bias list's "+0.33" after "0", stepped to with Down through the list,
// or with F4 (the dropped list starts at the "-0.33" shown), Down, Down and Enter.
TEST(DlgExifEditor, ListEntriesPickedWithTheKeyboardAreWritten)
{
    ASSERT_TRUE(HasTagDatabase());
    const struct
    {
        const char* name;
        std::vector<WPARAM> keys;
    } routes[] = {{"Down", std::vector<WPARAM>(8, VK_DOWN)},  // from no entry: "-2", "-1.67", ... "0", "+0.33"
                  {"F4, Down, Enter", {VK_F4, VK_DOWN, VK_DOWN, VK_RETURN}}};
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        CTestDir dir;
        CExif exif;
        const std::string path = CameraFile(dir, exif);
        ASSERT_EQ(Describe(exif, kSub, 0x9204), "SR1 -1/3");
        CMessageRecorder messages(IDYES);
        CExif file;
        EXPECT_EQ(ModifyFile(
                      path, exif,
                      [&](CWnd& dlg) {
                          PostFocus(dlg, IDC_EXIF_EXPOSUREBIAS);
                          for (WPARAM key : r.keys) PostKey(dlg, IDC_EXIF_EXPOSUREBIAS, key);
                      },
                      file),
                  IDOK);
        EXPECT_EQ(Describe(file, kSub, 0x9204), "SR1 33/100");
    }
}

// ISO speeds take five digits, up to 65535: 25600 typed over 200 is written whole; 70000 is refused with a
// message when the fields are written, the field set to 65535, which the next Write writes.
TEST(DlgExifEditor, IsoSpeedsOfFiveDigits)
{
    ASSERT_TRUE(HasTagDatabase());
    const struct
    {
        const char* typed;
        int writes;  // the number of times Write is pressed
        const char* written;
        bool told;
    } cases[] = {{"25600", 1, "S1 25600", false}, {"70000", 2, "S1 65535", true}, {"65535", 1, "S1 65535", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CTestDir dir;
        CExif exif;
        const std::string path = CameraFile(dir, exif);
        CMessageRecorder messages(IDYES);
        CExif file;
        EXPECT_EQ(ModifyFile(
                      path, exif,
                      [&](CWnd& dlg) {
                          PostTyped(dlg, IDC_EXIF_ISO, c.typed);
                          for (int i = 1; i < c.writes; ++i) PostButton(dlg, IDC_EXIF_MODIFY);
                      },
                      file),
                  IDOK);
        EXPECT_EQ(Describe(file, kSub, 0x8827), c.written);
        ASSERT_EQ(messages.Shown().size(), c.told ? 2u : 1u);
        if (c.told) {
            EXPECT_EQ(messages.Shown()[0].text, TestText("Message", "ExifIsoRange"));
            EXPECT_EQ(messages.Shown()[0].type, (UINT)(MB_OK | MB_ICONINFORMATION));
        }
        EXPECT_EQ(messages.Shown().back().text, TestText("Message", "ExifSaveWarning"));
    }
}

// A cleared shooting field, and a zero that is no value, remove their items from the file (with the APEX values
// worked out from them); an exposure bias of 0 is a value. A fraction over 0 is refused with a message and the
// file stays as it was.
TEST(DlgExifEditor, ClearedFieldsAndZerosRemoveTheirItems)
{
    ASSERT_TRUE(HasTagDatabase());
    const struct
    {
        const char* name;
        int id;
        const char* typed;                                  // null: cleared
        std::vector<std::pair<WORD, const char*>> written;  // Exif IFD tag, "" for no item
    } cases[] = {
        {"shutter cleared", IDC_EXIF_SHUTTER, nullptr, {{0x829A, ""}, {0x9201, ""}}},
        {"shutter 0", IDC_EXIF_SHUTTER, "0", {{0x829A, ""}, {0x9201, ""}}},
        {"aperture 0", IDC_EXIF_APERTURE, "0", {{0x829D, ""}, {0x9202, ""}}},
        {"aperture cleared", IDC_EXIF_APERTURE, nullptr, {{0x829D, ""}, {0x9202, ""}}},
        {"focal length 0", IDC_EXIF_FOCALLENGTH, "0", {{0x920A, ""}}},
        {"focal length (35 mm) cleared", IDC_EXIF_FOCALLENGTH35, nullptr, {{0xA405, ""}}},
        {"subject distance cleared", IDC_EXIF_SUBJECTDISTANCE, nullptr, {{0x9206, ""}}},
        {"ISO cleared", IDC_EXIF_ISO, nullptr, {{0x8827, ""}}},
        {"exposure bias 0", IDC_EXIF_EXPOSUREBIAS, "0", {{0x9204, "SR1 0/1"}}},
        {"exposure bias cleared", IDC_EXIF_EXPOSUREBIAS, nullptr, {{0x9204, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDir dir;
        CExif exif;
        const std::string path = CameraFile(dir, exif);
        for (const auto& w : c.written) ASSERT_NE(exif.GetItem(kSub, w.first, 0), nullptr) << std::hex << w.first;
        CMessageRecorder messages(IDYES);
        CExif file;
        EXPECT_EQ(ModifyFile(
                      path, exif,
                      [&](CWnd& dlg) {
                          if (c.typed) PostTyped(dlg, c.id, c.typed);
                          else PostClear(dlg, c.id);
                      },
                      file),
                  IDOK);
        for (const auto& w : c.written) EXPECT_EQ(Describe(file, kSub, w.first), w.second) << std::hex << w.first;
        EXPECT_EQ(Describe(file, kSub, 0x829D), c.id == IDC_EXIF_APERTURE ? "" : "R1 28/10") << "the rest stays";
    }

    for (const char* fraction : {"1/0", "1/"}) {
        SCOPED_TRACE(fraction);
        CTestDir dir;
        CExif exif;
        const std::string path = CameraFile(dir, exif);
        const Bytes before = ReadBytes(path);
        CMessageRecorder messages(IDYES);
        CExif file;
        EXPECT_EQ(ModifyFile(
                      path, exif, [&](CWnd& dlg) { PostTyped(dlg, IDC_EXIF_SHUTTER, fraction); }, file),
                  IDCANCEL);
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, TestText("Message", "ExifNumberInvalid"));
        EXPECT_EQ(ReadBytes(path), before) << "the file as it was";
    }
}

// Unticking a date picker removes its date from the file: taken, digitised and changed.
TEST(DlgExifEditor, UntickedDatesRemoveTheirItems)
{
    ASSERT_TRUE(HasTagDatabase());
    CTestDir dir;
    CExif exif;
    const std::string path = CameraFile(dir, exif);
    const struct
    {
        int id;
        WORD ifd, tag;
    } dates[] = {{IDC_EXIF_SHOOTTIME, kSub, 0x9003},
                 {IDC_EXIF_DIGITIZEDTIME, kSub, 0x9004},
                 {IDC_EXIF_MODIFYTIME, kIfd0, 0x0132}};
    for (const auto& d : dates) ASSERT_NE(exif.GetItem(d.ifd, d.tag, 0), nullptr) << d.id;
    CMessageRecorder messages(IDYES);
    CExif file;
    EXPECT_EQ(ModifyFile(
                  path, exif,
                  [&](CWnd& dlg) {
                      for (const auto& d : dates) UntickPicker(dlg, d.id);
                  },
                  file),
              IDOK);
    for (const auto& d : dates) EXPECT_EQ(Describe(file, d.ifd, d.tag), "") << d.id;
    EXPECT_EQ(Describe(file, kSub, 0x829D), "R1 28/10") << "the rest stays";
}

// A JPEG without EXIF and only an Artist typed: the file then holds the items the EXIF format requires (version,
// colour space, sizes, resolution), the program's name and the artist; no shooting data the editor did not show
// or the user did not enter.
TEST(DlgExifEditor, APhotographWithoutExifGainsOnlyWhatWasEntered)
{
    ASSERT_TRUE(HasTagDatabase());
    CTestDir dir;
    const std::string path = dir.Path("plain.jpg");
    WriteBytes(path, FxPicture(32, 24));
    CExif exif;
    ASSERT_EQ(CExifJpeg().ReadFromFile(path.c_str(), exif), -1);
    ASSERT_TRUE(exif.IsEmpty());
    CMessageRecorder messages(IDYES);
    CExif file;
    EXPECT_EQ(ModifyFile(
                  path, exif, [](CWnd& dlg) { PostTyped(dlg, IDC_EXIF_ARTIST, "Ann"); }, file),
              IDOK);
    std::map<DWORD, std::string> items = Snapshot(file);
    for (DWORD offset : {0x01018769u, 0x0102A005u}) items.erase(offset);  // places in the file
    const std::map<DWORD, std::string> expected = {{0x0101011A, "R1 300/1"},
                                                   {0x0101011B, "R1 300/1"},
                                                   {0x01010128, "S1 2"},
                                                   {0x01010131, "A10 Pellucine\\0"},
                                                   {0x0101013B, "A4 Ann\\0"},
                                                   {0x01010213, "S1 1"},
                                                   {0x01029000, "U4 0221"},
                                                   {0x01029101, "U4 \\x01\\x02\\x03\\0"},
                                                   {0x0102A000, "U4 0100"},
                                                   {0x0102A001, "S1 1"},
                                                   {0x0102A002, "L1 32"},
                                                   {0x0102A003, "L1 24"},
                                                   {0x0102AFC0, "A10 Pellucine\\0"}};
    EXPECT_EQ(items, expected);
}

// The editor on a camera-like set, for looking at: build/screenshots/exif-editor.png.
TEST(DlgExifEditor, Screenshot)
{
    ASSERT_TRUE(HasTagDatabase());
    CExif exif;
    FullCamera(exif);
    CTbImage image;
    image.CreateFilled(3072, 2048, 300.0, 0xFF808080, FALSE);
    const CFileStatus status = StatusOf("C:\\photos\\IMG_0042.JPG");
    stuOpenEditor editor(&exif, &image, &status);
    CDlgExifEditor& dlg = editor.dialog;
    CRect frame;
    dlg.GetWindowRect(&frame);
    dlg.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_FRAME);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);

    // The dialog's colour under the labels, and white in the fields.
    HDC dc = ::GetDC(dlg.m_hWnd);
    CRect label, field;
    dlg.GetDlgItem(IDC_EXIF_NOTE)->GetWindowRect(&label);
    dlg.ScreenToClient(&label);
    dlg.GetDlgItem(IDC_EXIF_ARTIST)->GetWindowRect(&field);
    dlg.ScreenToClient(&field);
    EXPECT_EQ(::GetPixel(dc, label.right - 2, label.bottom - 2), RGB(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(::GetPixel(dc, field.right - 4, field.CenterPoint().y), RGB(0xFF, 0xFF, 0xFF));
    ::ReleaseDC(dlg.m_hWnd, dc);

    const CTbImage shot = CaptureOnScreen(dlg.m_hWnd);
    EXPECT_TRUE(SaveShot(shot, ScreenshotPath("exif-editor.png").c_str()));
}
