// DlgExifEditor.cpp - CDlgExifEditor: its controls and captions, the fields filled from the EXIF set, the
// value and device lists, and the closing buttons handed to the store path.
#include "DlgExifEditor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Exif.h"
#include "ExifEditorStore.h"
#include "ExifUtil.h"
#include "ExifValueList.h"
#include "FitDialogToDpi.h"
#include "Resource.h"
#include "TbImage.h"
#include "TbUtil.h"
#include "ToolsText.h"
#include "UserShell.h"

using namespace Tembra;

namespace {

// Language section for the dialog's title and every caption in kCaptions; the OK, Cancel and Reset
// buttons take their texts from the "String" section instead.
const char* const kSection = "DlgExifEditor";
// Short names for the two directories the fields read and write: kIfd0 for the main image items,
// kSub for the shooting items.
const WORD kIfd0 = ExifIfd0, kSub = ExifIfdExif;
// Display format given to every date picker once it has been filled, so its date and time show to
// the second.
const char* const kPickerFormat = "yyyy-MM-dd HH:mm:ss";
// Used only in _FieldsWritable, where a changed ISO above it is replaced by this value and OK is
// refused.
const long kMaxIso = 65535;  // the largest ISO speed a SHORT holds

// The captions the dialog sets from its language section.
const struct
{
    // The labels are numbered from IDC_EXIF_FIRSTLABEL in table order; the height label alone has
    // its own id.
    int id;
    const char* key;
} kCaptions[] = {
    {IDC_EXIF_MODIFY, "Modify"},
    {IDC_EXIF_DELETE, "Delete"},
    {IDC_EXIF_SHOOTGROUP, "ShootInfo"},
    {IDC_EXIF_IMAGEGROUP, "ImageInfo"},
    {IDC_EXIF_DEVICEGROUP, "DeviceInfo"},
    {IDC_EXIF_COPYRIGHTGROUP, "CopyrightInfo"},
    {IDC_EXIF_COMMENTGROUP, "CommentInfo"},
    {IDC_EXIF_FIRSTLABEL + 0, "Shutter"},
    {IDC_EXIF_FIRSTLABEL + 1, "Aperture"},
    {IDC_EXIF_FIRSTLABEL + 2, "ExposureBias"},
    {IDC_EXIF_FIRSTLABEL + 3, "FocalLength"},
    {IDC_EXIF_FIRSTLABEL + 4, "FocalLength35"},
    {IDC_EXIF_FIRSTLABEL + 5, "SubjectDistance"},
    {IDC_EXIF_FIRSTLABEL + 6, "ISO"},
    {IDC_EXIF_FIRSTLABEL + 7, "MaxAperture"},
    {IDC_EXIF_FIRSTLABEL + 8, "Flash"},
    {IDC_EXIF_FIRSTLABEL + 9, "WhiteBalance"},
    {IDC_EXIF_FIRSTLABEL + 10, "LightSource"},
    {IDC_EXIF_FIRSTLABEL + 11, "MeteringMode"},
    {IDC_EXIF_FIRSTLABEL + 12, "ExposureProgram"},
    {IDC_EXIF_FIRSTLABEL + 13, "ExposureMode"},
    {IDC_EXIF_FIRSTLABEL + 14, "ShootTime"},
    {IDC_EXIF_FIRSTLABEL + 15, "DigitizedTime"},
    {IDC_EXIF_FIRSTLABEL + 16, "ExifImageWidth"},
    {IDC_EXIF_HEIGHTLABEL, "ExifImageHeight"},
    {IDC_EXIF_FIRSTLABEL + 17, "Resolution"},
    {IDC_EXIF_FIRSTLABEL + 18, "ModifyTime"},
    {IDC_EXIF_FIRSTLABEL + 19, "Maker"},
    {IDC_EXIF_FIRSTLABEL + 20, "Model"},
    {IDC_EXIF_FIRSTLABEL + 21, "Lens"},
    {IDC_EXIF_FIRSTLABEL + 22, "Film"},
    {IDC_EXIF_FIRSTLABEL + 23, "FilterLens"},
    {IDC_EXIF_FIRSTLABEL + 24, "Scanner"},
    {IDC_EXIF_FIRSTLABEL + 25, "FlashLamp"},
    {IDC_EXIF_FIRSTLABEL + 26, "Artist"},
    {IDC_EXIF_FIRSTLABEL + 27, "Copyright"},
    {IDC_EXIF_FIRSTLABEL + 28, "Editor"},
    {IDC_EXIF_FIRSTLABEL + 29, "ImageDescription"},
    {IDC_EXIF_FIRSTLABEL + 30, "UserComment"},
    {IDC_EXIF_NOTE, "ModifyTips"},
};

// Reads the text the control shows, not any item data, through the narrow-character cast of
// CString.
std::string Text(const CWnd& control)
{
    CString text;
    control.GetWindowText(text);
    return (LPCSTR)text;
}

// Two or four digits of a date-time text as atoi reads them.
int Field(const char* text, int at, int length)
{
    // The zeroed buffer holds at most 7 characters plus its terminator, so the 2 or 4 copied
    // characters always end in NUL for atoi, which gives 0 when they hold no leading digits.
    char part[8] = {};
    std::memcpy(part, text + at, (size_t)length);
    return std::atoi(part);
}

// Month must be 1 to 12, because it indexes kDays; ParseExifDateTime checks the month before it
// calls this.
int DaysIn(int year, int month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 1900 is divisible by 100 but not 400, so its February has 28 days; 2000 is
    // divisible by 400, so its February has 29.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

stuExifEditorDate PickerDate(const CDateTimeCtrl& picker)
{
    stuExifEditorDate date;
    SYSTEMTIME st = {};
    // GetTime gives GDT_NONE when the picker shows no date; the date then stays default-built, and
    // only a read date gets true in its first field.
    if (picker.GetTime(&st) != GDT_VALID) return date;
    date = {true, st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
    return date;
}

// The item data of the selected entry; -1 when none is selected.
long SelectedData(const CComboBox& combo)
{
    // GetCurSel returns CB_ERR, which is -1, when nothing is selected, so -1 passes through
    // unchanged.
    const int selected = combo.GetCurSel();
    return selected >= 0 ? (long)combo.GetItemData(selected) : -1;
}

}  // namespace

// Reset calls FillFromExif directly, so it discards every edit and also renews m_shown, the
// baseline for later validation.
BEGIN_MESSAGE_MAP(CDlgExifEditor, CUDialog)
    ON_BN_CLICKED(IDC_EXIF_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_EXIF_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_EXIF_RESET, FillFromExif)
    ON_EN_KILLFOCUS(IDC_EXIF_RESOLUTION, OnKillFocusResolution)
    ON_CBN_SETFOCUS(IDC_EXIF_MODEL, OnSetFocusModel)
    ON_CBN_SETFOCUS(IDC_EXIF_LENS, OnSetFocusLens)
    ON_CBN_SETFOCUS(IDC_EXIF_FILTERLENS, OnSetFocusFilterLens)
    ON_CBN_SETFOCUS(IDC_EXIF_FILM, OnSetFocusFilm)
    ON_CBN_SETFOCUS(IDC_EXIF_FLASHLAMP, OnSetFocusFlashLamp)
    ON_CBN_SETFOCUS(IDC_EXIF_SCANNER, OnSetFocusScanner)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDlgExifEditor::CDlgExifEditor(CExif* exif, CTbImage* image, const CFileStatus* status, CWnd* parent)
    : CUDialog(IDD_EXIF_EDITOR, parent), m_crDialog(RGB(0xF0, 0xF0, 0xF0)), m_pExif(exif), m_pImgSource(image),
      m_pFileStatus(status)
{
    // One brush for the dialog's life; OnCtlColor hands out its handle, so it must outlive every
    // paint.
    m_brDialog.CreateSolidBrush(m_crDialog);
}

CDlgExifEditor::~CDlgExifEditor() {}

void CDlgExifEditor::DoDataExchange(CDataExchange* pDX)
{
    CUDialog::DoDataExchange(pDX);
    // Binds each member to its control on the first data exchange; FillFromExif and GetFields use
    // these members, so this binding must come before either runs.
    DDX_Control(pDX, IDC_EXIF_SHUTTER, m_cbShutter);
    DDX_Control(pDX, IDC_EXIF_APERTURE, m_cbAperture);
    DDX_Control(pDX, IDC_EXIF_EXPOSUREBIAS, m_cbExposureBias);
    DDX_Control(pDX, IDC_EXIF_FOCALLENGTH, m_cbFocalLength);
    DDX_Control(pDX, IDC_EXIF_FOCALLENGTH35, m_cbFocalLength35);
    DDX_Control(pDX, IDC_EXIF_SUBJECTDISTANCE, m_cbSubjectDistance);
    DDX_Control(pDX, IDC_EXIF_ISO, m_cbISO);
    DDX_Control(pDX, IDC_EXIF_MAXAPERTURE, m_cbMaxAperture);
    DDX_Control(pDX, IDC_EXIF_FLASH, m_cbFlash);
    DDX_Control(pDX, IDC_EXIF_WHITEBALANCE, m_cbWhiteBalance);
    DDX_Control(pDX, IDC_EXIF_LIGHTSOURCE, m_cbLightSource);
    DDX_Control(pDX, IDC_EXIF_METERINGMODE, m_cbMeteringMode);
    DDX_Control(pDX, IDC_EXIF_EXPOSUREPROGRAM, m_cbExposureProgram);
    DDX_Control(pDX, IDC_EXIF_EXPOSUREMODE, m_cbExposureMode);
    DDX_Control(pDX, IDC_EXIF_SHOOTTIME, m_dtShootTime);
    DDX_Control(pDX, IDC_EXIF_DIGITIZEDTIME, m_dtDigitizedTime);
    DDX_Control(pDX, IDC_EXIF_WIDTH, m_edWidth);
    DDX_Control(pDX, IDC_EXIF_HEIGHT, m_edHeight);
    DDX_Control(pDX, IDC_EXIF_RESOLUTION, m_edResolution);
    DDX_Control(pDX, IDC_EXIF_RESOLUTIONUNIT, m_cbResolutionUnit);
    DDX_Control(pDX, IDC_EXIF_MODIFYTIME, m_dtModifyTime);
    DDX_Control(pDX, IDC_EXIF_MAKER, m_cbMaker);
    DDX_Control(pDX, IDC_EXIF_MODEL, m_cbModel);
    DDX_Control(pDX, IDC_EXIF_LENS, m_cbLens);
    DDX_Control(pDX, IDC_EXIF_FILM, m_cbFilm);
    DDX_Control(pDX, IDC_EXIF_FILTERLENS, m_cbFilterLens);
    DDX_Control(pDX, IDC_EXIF_SCANNER, m_cbScanner);
    DDX_Control(pDX, IDC_EXIF_FLASHLAMP, m_cbFlashLamp);
    DDX_Control(pDX, IDC_EXIF_ARTIST, m_edArtist);
    DDX_Control(pDX, IDC_EXIF_COPYRIGHT, m_edCopyright);
    DDX_Control(pDX, IDC_EXIF_EDITOR, m_edEditor);
    DDX_Control(pDX, IDC_EXIF_DESCRIPTION, m_edDescription);
    DDX_Control(pDX, IDC_EXIF_COMMENT, m_edComment);
    DDX_Control(pDX, IDC_EXIF_MODIFY, m_btnModify);
    DDX_Control(pDX, IDC_EXIF_DELETE, m_btnDelete);
}

BOOL CDlgExifEditor::OnInitDialog()
{
    // The base initialisation runs first so the controls are bound before FitDialogToDpi, the
    // captions and FillFromExif touch them.
    CUDialog::OnInitDialog();
    FitDialogToDpi(this);
    SetWindowText(ToolsText(kSection, "DlgTitle").c_str());
    SetDlgItemText(IDOK, ToolsText("String", "Ok").c_str());
    SetDlgItemText(IDCANCEL, ToolsText("String", "Cancel").c_str());
    SetDlgItemText(IDC_EXIF_RESET, ToolsText("String", "Reset").c_str());
    for (const auto& caption : kCaptions) SetDlgItemText(caption.id, ToolsText(kSection, caption.key).c_str());
    FillFromExif();
    // TRUE lets the system put the focus on the first tab-stop control.
    return TRUE;
}

std::string CDlgExifEditor::_Meaning(WORD ifd, WORD tag) const
{
    std::string value, meaning;
    // The readable text of the item; it stays empty when there is no EXIF set.
    if (m_pExif) m_pExif->GetItemStrMeaning(value, meaning, ifd, tag);
    return meaning;
}

std::string CDlgExifEditor::_SourcePath() const
{
    // An empty path disables Modify and Delete in FillFromExif and is what the store is handed.
    return m_pFileStatus ? std::string(m_pFileStatus->m_szFullName) : std::string();
}

void CDlgExifEditor::FillFromExif()
{
    CExif* exif = m_pExif;
    // Every lambda guards a null EXIF set and reads component 0 of the item.
    auto has = [exif](WORD ifd, WORD tag) { return exif && exif->GetItem(ifd, tag, 0) != nullptr; };
    auto number = [exif](WORD ifd, WORD tag) { return exif ? exif->GetItemNumValue(ifd, tag, 0) : 0.0; };
    auto valueText = [exif](WORD ifd, WORD tag) { return exif ? exif->GetItemStrValue(ifd, tag) : std::string(); };
    // A number field of an item that is missing stays empty, so that OK does not invent the item.
    auto decimalText = [&](WORD ifd, WORD tag) {
        // has() is asked first because number() cannot tell a missing item from a real zero.
        return has(ifd, tag) ? FormatDecimal(number(ifd, tag), 4, TRUE, FALSE) : std::string();
    };

    // Equipment: the Maker list is the camera makers; the other lists fill when their field gets the focus.
    m_cbMaker.ResetContent();
    // CameraMakerList ends with a null pointer, which stops the loop.
    for (const char* const* maker = CameraMakerList; *maker; ++maker) m_cbMaker.AddString(*maker);
    const struct
    {
        CInputComboBox& combo;
        WORD ifd, tag;
    } devices[] = {{m_cbMaker, kIfd0, 0x010F},
                   {m_cbModel, kIfd0, 0x0110},
                   {m_cbLens, kSub, ExifTagLens},
                   {m_cbFilm, kSub, ExifTagFilm},
                   {m_cbFilterLens, kSub, ExifTagFilterLens},
                   {m_cbScanner, kSub, ExifTagScanner},
                   {m_cbFlashLamp, kSub, ExifTagFlashLamp}};
    for (const auto& device : devices) {
        // SetText leaves the list itself alone, so every list but Maker stays empty until its
        // field gets the focus.
        device.combo.SetText(_Meaning(device.ifd, device.tag).c_str());
        device.combo.SetInputMode(kInputNone, 128, 0, TRUE);
    }

    // Artist and copyright: the copyright's value is the photographer's part, NUL, the editor's part.
    m_edArtist.SetWindowText(_Meaning(kIfd0, 0x013B).c_str());
    m_edArtist.SetInputMode(kInputNone, 128, 0, TRUE);
    // The value is kept as a std::string so the NULs inside it survive for the split below.
    const std::string copyright = valueText(kIfd0, 0x8298);
    const size_t nul = copyright.find('\0');
    // Example: a value "A", NUL, "B", NUL gives photographer "A" and editor "B"; a value without
    // NUL gives the whole text to the photographer and an empty editor.
    std::string photographer = copyright.substr(0, nul);
    std::string editor = nul == std::string::npos ? std::string() : copyright.substr(nul + 1);
    // Cuts the editor part at its first NUL, so trailing NUL padding is dropped.
    editor = editor.substr(0, editor.find('\0'));
    TrimSpace(photographer, 0);
    TrimSpace(editor, 0);
    m_edCopyright.SetWindowText(photographer.c_str());
    m_edEditor.SetWindowText(editor.c_str());
    m_edCopyright.SetInputMode(kInputNone, 128, 0, TRUE);
    m_edEditor.SetInputMode(kInputNone, 128, 0, TRUE);
    m_edDescription.SetWindowText(_Meaning(kIfd0, 0x010E).c_str());
    m_edDescription.SetInputMode(kInputNone, 128, 0, TRUE);
    m_edComment.SetWindowText(_Meaning(kSub, 0x9286).c_str());
    m_edComment.SetInputMode(kInputNone, 10240, 0, TRUE);

    _FillDate(m_dtShootTime, kSub, 0x9003);
    _FillDate(m_dtDigitizedTime, kSub, 0x9004);

    // Shooting data.
    m_cbShutter.SetInputMode(kInputFraction, 9, 4, FALSE);
    // FillNumericCombo loads the suggested values and keeps only the digits and "./+-" of the
    // meaning, so a shutter meaning of "1/250 sec" becomes "1/250".
    FillNumericCombo(m_cbShutter, _Meaning(kSub, 0x829A).c_str(), kSub, 0x829A);
    m_cbAperture.SetInputMode(kInputDecimal, 5, 2, FALSE);
    FillNumericCombo(m_cbAperture, _Meaning(kSub, 0x829D).c_str(), kSub, 0x829D);
    m_cbMaxAperture.SetInputMode(kInputDecimal, 5, 2, FALSE);
    FillNumericCombo(m_cbMaxAperture, _Meaning(kSub, 0x9205).c_str(), kSub, 0x9205);
    m_cbExposureBias.SetInputMode(kInputFraction, 6, 2, TRUE);
    FillNumericCombo(m_cbExposureBias, _Meaning(kSub, 0x9204).c_str(), kSub, 0x9204);
    m_cbISO.SetInputMode(kInputDecimal, 5, 0, FALSE);
    // The ISO text is the meaning as it is, with no filtering.
    m_cbISO.SetText(_Meaning(kSub, 0x8827).c_str());
    m_cbFocalLength.SetInputMode(kInputDecimal, 7, 2, FALSE);
    m_cbFocalLength.SetText(decimalText(kSub, 0x920A).c_str());
    m_cbFocalLength35.SetInputMode(kInputDecimal, 5, 0, FALSE);
    m_cbFocalLength35.SetText(decimalText(kSub, 0xA405).c_str());
    m_cbSubjectDistance.SetInputMode(kInputDecimal, 9, 4, FALSE);
    FillNumericCombo(m_cbSubjectDistance, _Meaning(kSub, 0x9206).c_str(), kSub, 0x9206);
    // Overwrites the filtered text FillNumericCombo set with the formatted number, so a missing
    // distance leaves the field empty while its suggestion list stays.
    m_cbSubjectDistance.SetText(decimalText(kSub, 0x9206).c_str());

    // The value lists; a missing item selects nothing, so that OK does not invent it either.
    const struct
    {
        CInputComboBox& combo;
        WORD tag;
    } lists[] = {{m_cbFlash, 0x9209},        {m_cbWhiteBalance, 0xA403},    {m_cbLightSource, 0x9208},
                 {m_cbMeteringMode, 0x9207}, {m_cbExposureProgram, 0x8822}, {m_cbExposureMode, 0xA402}};
    for (const auto& list : lists) {
        // A missing item reads as 0, which is selected or added as an entry here; the next line
        // then clears the selection, so GetFields reports -1.
        FillComboFromValueList(list.combo, (WORD)(long)number(kSub, list.tag), kSub, list.tag);
        if (!has(kSub, list.tag)) list.combo.SetCurSel(-1);
    }

    // Image size: the EXIF's pixel dimensions, else the image's size items, else the photograph's size.
    const struct
    {
        CInputEdit& edit;
        WORD exifTag, ifd0Tag;
        DWORD pixels;
    } sizes[] = {{m_edWidth, 0xA002, 0x0100, m_pImgSource ? (DWORD)m_pImgSource->GetWidth() : 0},
                 {m_edHeight, 0xA003, 0x0101, m_pImgSource ? (DWORD)m_pImgSource->GetHeight() : 0}};
    for (const auto& size : sizes) {
        std::string text = valueText(kSub, size.exifTag);
        if (text.empty()) text = valueText(kIfd0, size.ifd0Tag);
        // With no image the pixel count is 0, so the field shows "0".
        if (text.empty()) text = ULongToString(size.pixels, 10);
        size.edit.SetWindowText(text.c_str());
        size.edit.SetInputMode(kInputDecimal, 5, 0, FALSE);
    }

    // Resolution and its unit (per inch unless the EXIF says per centimetre).
    m_edResolution.SetInputMode(kInputDecimal, 9, 3, FALSE);
    double resolution = number(kIfd0, 0x011A);
    if (resolution == 0.0 && m_pImgSource) resolution = m_pImgSource->GetResolution();
    // Falls back from the EXIF value to the image's resolution and then to 72 when each gives
    // zero.
    if (resolution == 0.0) resolution = 72.0;
    m_edResolution.SetValue(resolution, 2);
    // A missing unit reads as 0, and every unit other than 3 selects per inch; the item data 2 and
    // 3 become resolutionUnit through SelectedData.
    const WORD unit = (WORD)(long)number(kIfd0, 0x0128);
    m_cbResolutionUnit.ResetContent();
    m_cbResolutionUnit.SetItemData(m_cbResolutionUnit.AddString(ToolsText("String", "PixPerInch").c_str()), 2);
    m_cbResolutionUnit.SetItemData(m_cbResolutionUnit.AddString(ToolsText("String", "PixPerCm").c_str()), 3);
    m_cbResolutionUnit.SetCurSel(unit == 3 ? 1 : 0);

    _FillDate(m_dtModifyTime, kIfd0, 0x0132);

    // Values longer than their fields show whole in the dropped lists.
    for (CInputComboBox* combo :
         {&m_cbShutter, &m_cbAperture, &m_cbMaxAperture, &m_cbExposureBias, &m_cbSubjectDistance, &m_cbFlash,
          &m_cbWhiteBalance, &m_cbLightSource, &m_cbMeteringMode, &m_cbExposureProgram, &m_cbExposureMode,
          &m_cbResolutionUnit, &m_cbMaker})
        combo->FitDroppedWidth();

    // Without a source file only OK can store the changes.
    if (_SourcePath().empty()) {
        m_btnModify.EnableWindow(FALSE);
        m_btnDelete.EnableWindow(FALSE);
    }
    // The snapshot of what was shown: _FieldsWritable skips unchanged texts, and the store
    // receives it as the baseline.
    m_shown = GetFields();
}

void CDlgExifEditor::FillNumericCombo(CInputComboBox& combo, const char* meaning, WORD ifd, WORD tag)
{
    std::vector<std::string> entries;
    // The suggested entries come from the tag's "InputList" information.
    CExifUtil::GetTagInfo(entries, ifd, tag, "InputList");
    combo.ResetContent();
    for (const std::string& entry : entries) combo.AddString(entry.c_str());
    std::string number;
    // The terminator is never passed to strchr, because the loop stops on it first.
    for (const char* p = meaning ? meaning : ""; *p; ++p)
        if ((*p >= '0' && *p <= '9') || std::strchr("./+-", *p)) number.push_back(*p);
    combo.SetText(number.c_str());
}

void CDlgExifEditor::FillComboFromValueList(CInputComboBox& combo, WORD current, WORD ifd, WORD tag)
{
    CExifValueList list(ifd, tag);
    const std::vector<std::string>& values = *list.GetValueList();
    const std::vector<std::string>& descs = *list.GetValueDesc();
    combo.ResetContent();
    int selected = -1;
    for (size_t i = 0; i < values.size(); ++i) {
        // An entry without a description shows as "value - ".
        const std::string desc = i < descs.size() ? descs[i] : std::string();
        const int index = combo.AddString((values[i] + " - " + desc).c_str());
        // strtoul with base 0 reads "0x10" as hex 16, "010" as octal 8 and "16" as decimal, and
        // the result is cut to a WORD.
        const WORD value = (WORD)std::strtoul(values[i].c_str(), nullptr, 0);
        // The index AddString returned is used, so the data stays with its string even in a sorted
        // list.
        combo.SetItemData(index, value);
        // If two entries share a value, the later one is selected.
        if (value == current) selected = index;
    }
    // A current value not in the list is added as its decimal text, so it still shows and is kept
    // as item data.
    if (selected < 0) {
        selected = combo.AddString(ULongToString(current, 10).c_str());
        combo.SetItemData(selected, current);
    }
    combo.SetCurSel(selected);
}

BOOL CDlgExifEditor::ParseExifDateTime(SYSTEMTIME* out, const char* text)
{
    if (!out) return FALSE;
    *out = SYSTEMTIME{};
    // Needs at least "yyyy?MM?dd?hh?mm?ss": the fields are read at fixed offsets, and the
    // separator characters are never checked.
    if (!text || std::strlen(text) < 19) return FALSE;
    const int year = Field(text, 0, 4), month = Field(text, 5, 2), day = Field(text, 8, 2);
    const int hour = Field(text, 11, 2), minute = Field(text, 14, 2), second = Field(text, 17, 2);
    // A real date and time only: the pickers would otherwise keep what they showed, and OK would store it.
    if (year <= 1601 || year > 2038 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) return FALSE;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return FALSE;
    out->wYear = (WORD)year;
    out->wMonth = (WORD)month;
    out->wDay = (WORD)day;
    out->wHour = (WORD)hour;
    out->wMinute = (WORD)minute;
    out->wSecond = (WORD)second;
    return TRUE;
}

void CDlgExifEditor::_FillDate(CDateTimeCtrl& picker, WORD ifd, WORD tag)
{
    SYSTEMTIME time;
    const std::string meaning = _Meaning(ifd, tag);
    // SetTime can also refuse a parsed time, for example one outside the picker's range, and that
    // too falls to no date.
    if (!ParseExifDateTime(&time, meaning.c_str()) || !picker.SetTime(&time))
        picker.SetTime((const SYSTEMTIME*)nullptr);  // "no date": OK leaves the item as it is
    picker.SetFormat(kPickerFormat);
}

stuExifEditorFields CDlgExifEditor::GetFields() const
{
    stuExifEditorFields f;
    f.shutter = Text(m_cbShutter);
    f.aperture = Text(m_cbAperture);
    f.exposureBias = Text(m_cbExposureBias);
    f.focalLength = Text(m_cbFocalLength);
    f.focalLength35 = Text(m_cbFocalLength35);
    f.subjectDistance = Text(m_cbSubjectDistance);
    f.iso = Text(m_cbISO);
    f.maxAperture = Text(m_cbMaxAperture);
    f.flash = SelectedData(m_cbFlash);
    f.whiteBalance = SelectedData(m_cbWhiteBalance);
    f.lightSource = SelectedData(m_cbLightSource);
    f.meteringMode = SelectedData(m_cbMeteringMode);
    f.exposureProgram = SelectedData(m_cbExposureProgram);
    f.exposureMode = SelectedData(m_cbExposureMode);
    f.shootTime = PickerDate(m_dtShootTime);
    f.digitizedTime = PickerDate(m_dtDigitizedTime);
    f.exifImageWidth = Text(m_edWidth);
    f.exifImageHeight = Text(m_edHeight);
    f.resolution = Text(m_edResolution);
    // 2 for per inch, 3 for per centimetre, -1 with nothing selected.
    f.resolutionUnit = (int)SelectedData(m_cbResolutionUnit);
    f.modifyTime = PickerDate(m_dtModifyTime);
    f.maker = Text(m_cbMaker);
    f.model = Text(m_cbModel);
    f.lens = Text(m_cbLens);
    f.film = Text(m_cbFilm);
    f.filterLens = Text(m_cbFilterLens);
    f.scanner = Text(m_cbScanner);
    f.flashLamp = Text(m_cbFlashLamp);
    f.artist = Text(m_edArtist);
    f.copyright = Text(m_edCopyright);
    f.editor = Text(m_edEditor);
    f.imageDescription = Text(m_edDescription);
    f.userComment = Text(m_edComment);
    return f;
}

BOOL CDlgExifEditor::_FieldsWritable()
{
    const stuExifEditorFields fields = GetFields();
    using F = stuExifEditorFields;
    const struct
    {
        CWnd* field;
        // A member pointer picks the same field from both the current fields and m_shown.
        std::string F::*text;
        bool fraction;
    } numbers[] = {{&m_cbShutter, &F::shutter, true},
                   {&m_cbAperture, &F::aperture, false},
                   {&m_cbExposureBias, &F::exposureBias, true},
                   {&m_cbFocalLength, &F::focalLength, false},
                   {&m_cbFocalLength35, &F::focalLength35, false},
                   {&m_cbSubjectDistance, &F::subjectDistance, false},
                   {&m_cbISO, &F::iso, false},
                   {&m_cbMaxAperture, &F::maxAperture, false},
                   {&m_edWidth, &F::exifImageWidth, false},
                   {&m_edHeight, &F::exifImageHeight, false}};
    // Shows the message, moves the focus to the field and returns FALSE, which the caller returns
    // at once.
    auto refuse = [&](CWnd& field, const char* key, UINT icon) {
        UserMessageBox(m_hWnd, ToolsText("Message", key).c_str(), AfxGetAppName(), MB_OK | icon);
        GotoDlgCtrl(&field);  // the field's text selected, ready to be typed over
        return FALSE;
    };
    // Only what the user changed: a text the editor showed is written back as it was.
    for (const auto& number : numbers) {
        const std::string& text = fields.*number.text;
        // A text shown unchanged passes even when ExifFieldWritable would reject it; shutter and
        // exposure bias are checked as fractions.
        if (text == m_shown.*number.text || ExifFieldWritable(text.c_str(), number.fraction)) continue;
        // The first invalid field stops the check, so later fields are not examined.
        return refuse(*number.field, "ExifNumberInvalid", MB_ICONERROR);
    }
    // ISO speeds are SHORT values: one above 65535 would be stored cut to its low 16 bits.
    if (fields.iso != m_shown.iso && std::strtol(fields.iso.c_str(), nullptr, 10) > kMaxIso) {
        m_cbISO.SetText(ULongToString(kMaxIso, 10).c_str());
        return refuse(m_cbISO, "ExifIsoRange", MB_ICONINFORMATION);
    }
    return TRUE;
}

void CDlgExifEditor::OnOK()
{
    if (!_FieldsWritable()) return;
    // Without an EXIF set the dialog closes and stores nothing.
    if (m_pExif) CExifEditorStore(m_pExif, m_pImgSource, _SourcePath().c_str(), &m_shown).Keep(GetFields());
    CUDialog::OnOK();
}

void CDlgExifEditor::OnModify()
{
    if (!m_pExif || !_FieldsWritable()) return;
    CExifEditorStore store(m_pExif, m_pImgSource, _SourcePath().c_str(), &m_shown);
    // The dialog closes only when the store reports success; otherwise it stays open with the
    // edits.
    if (store.Modify(GetFields(), m_hWnd)) CUDialog::OnOK();
}

void CDlgExifEditor::OnDelete()
{
    if (!m_pExif) return;
    // Delete neither validates the fields nor passes the baseline.
    if (CExifEditorStore(m_pExif, m_pImgSource, _SourcePath().c_str()).Delete(m_hWnd)) CUDialog::OnOK();
}

void CDlgExifEditor::OnKillFocusResolution()
{
    // A resolution of zero is put back to 72, the same fallback FillFromExif uses.
    if (m_edResolution.GetValue() == 0.0) m_edResolution.SetValue(72.0, 2);
}

void CDlgExifEditor::OnSetFocusModel()
{
    // The model list is rebuilt on every focus from the current maker text, while the typed model
    // text is kept.
    const CString kept = m_cbModel.GetText();
    m_cbModel.ResetContent();
    for (const std::string& entry : CameraModelTexts(m_cbMaker.GetText())) m_cbModel.AddString(entry.c_str());
    m_cbModel.FitDroppedWidth();
    // Clears the selection before the kept text is restored, and then selects all of that text for
    // typing over.
    m_cbModel.SetCurSel(-1);
    m_cbModel.SetText(kept);
    m_cbModel.SetEditSel(0, -1);
}

void CDlgExifEditor::_FillDeviceListOnce(CInputComboBox& combo, const DeviceEntry* table)
{
    // The device tables are fixed, so a list that already has entries is left as it is.
    if (combo.GetCount() > 0) return;
    for (const std::string& entry : DeviceListTexts(table)) combo.AddString(entry.c_str());
    combo.FitDroppedWidth();
}

void CDlgExifEditor::OnSetFocusLens()
{
    _FillDeviceListOnce(m_cbLens, LensTable);
}

void CDlgExifEditor::OnSetFocusFilm()
{
    _FillDeviceListOnce(m_cbFilm, FilmTable);
}

void CDlgExifEditor::OnSetFocusFilterLens()
{
    _FillDeviceListOnce(m_cbFilterLens, FilterTable);
}

void CDlgExifEditor::OnSetFocusScanner()
{
    _FillDeviceListOnce(m_cbScanner, ScannerTable);
}

void CDlgExifEditor::OnSetFocusFlashLamp()
{
    _FillDeviceListOnce(m_cbFlashLamp, FlashTable);
}

HBRUSH CDlgExifEditor::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Only static controls, the labels and group boxes, get the dialog colour; all other controls
    // keep the base colours.
    if (nCtlColor != CTLCOLOR_STATIC) return CUDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkColor(m_crDialog);  // labels and group boxes on the dialog's colour
    return (HBRUSH)m_brDialog.GetSafeHandle();
}

BOOL CDlgExifEditor::OnEraseBkgnd(CDC* pDC)
{
    CRect area;
    // Fills only the area that needs repainting, and TRUE tells Windows the background is already
    // erased.
    pDC->GetClipBox(&area);
    pDC->FillSolidRect(&area, m_crDialog);
    return TRUE;
}
