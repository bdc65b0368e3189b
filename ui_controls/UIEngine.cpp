// UIEngine.cpp - CUIEngine: set-up of the engine's fonts, pens, colours and cursor, the window classes of
// the controls, the skin folder and the engine's language file.
#include "UIEngine.h"

#include "SarnetResource.h"
#include "TbUtil.h"
#include "UHexEditEx.h"
#include "UImgView.h"
#include "UListEdit.h"
#include "UScrollBar.h"
#include "UTabPage.h"
#include "UTabSheet.h"

namespace Tembra {

namespace {

// A language code goes into a file name only when it is a plain tag such as "en-US".
bool IsSafeLangCode(const char* code)
{
    const size_t n = strlen(code);
    if (n < 1 || n > 16) return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = code[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return true;
}

// Arial at a negative character height, the engine's one font family.
void MakeArial(CFont& font, int height, int weight, BOOL underline = FALSE, int escapement = 0)
{
    font.DeleteObject();
    font.CreateFont(-height, 0, escapement, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                    CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
}

}  // namespace

CUIEngine::CUIEngine(AFX_EXTENSION_MODULE& module)
    : m_pModule(&module), m_osvi(), m_hHandCursor(nullptr), m_clrCaptionText(0), m_clrDarkGray(0), m_clrText(0),
      m_clrDisabledText(0), m_clrInactiveCaptionText(0), m_clrBackground(0), m_clrLightGray(0), m_clr3DLight(0),
      m_clr3DShadow(0), m_nCodePage(0)
{
}

CUIEngine::~CUIEngine()
{
    for (CFont* f : {&m_fontBold13, &m_fontNormal12, &m_fontUnderline12, &m_fontBold12, &m_fontNormal11, &m_fontBold11,
                     &m_fontVert11, &m_fontNormal8})
        f->DeleteObject();
    m_penWhite.DeleteObject();
    m_penGray.DeleteObject();
    m_penBlack.DeleteObject();
    if (m_hHandCursor) DestroyCursor(m_hHandCursor);
    m_hHandCursor = nullptr;
    m_iniLang.Clear();
}

int CUIEngine::Initialize(const char* langCode)
{
    m_osvi.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&m_osvi)) return 0;
#pragma GCC diagnostic pop

    m_clrCaptionText = 0x101010;
    m_clrDarkGray = 0x404040;
    m_clrText = 0x000000;
    m_clrDisabledText = 0x92A1A1;
    m_clrInactiveCaptionText = 0x7F7F7F;
    m_clrBackground = 0xFFFFFF;
    m_clrLightGray = 0xF3F3F3;
    m_clr3DLight = 0xFFFFFF;
    m_clr3DShadow = 0x99A8AC;

    // A font that cannot be made is left empty; the controls then use the system font.
    MakeArial(m_fontBold13, 13, FW_BOLD);
    MakeArial(m_fontNormal12, 12, FW_NORMAL);
    MakeArial(m_fontUnderline12, 12, FW_NORMAL, TRUE);
    MakeArial(m_fontBold12, 12, FW_BOLD);
    MakeArial(m_fontNormal11, 11, FW_NORMAL);
    MakeArial(m_fontBold11, 11, FW_BOLD);
    MakeArial(m_fontVert11, 11, FW_NORMAL, FALSE, 2700);
    MakeArial(m_fontNormal8, 8, FW_NORMAL);

    // A second start (another language) makes them again.
    m_penWhite.DeleteObject();
    m_penGray.DeleteObject();
    m_penBlack.DeleteObject();
    if (!m_penWhite.CreatePen(PS_SOLID, 1, 0xFFFFFF) || !m_penGray.CreatePen(PS_SOLID, 1, 0x7F7F7F) ||
        !m_penBlack.CreatePen(PS_SOLID, 1, 0x000000))
        return 0;

    m_hHandCursor = LoadCursor(m_pModule->hResource, MAKEINTRESOURCE(IDC_UI_HAND));
    if (!m_hHandCursor) return 0;

    _RegisterWindowClasses();

    char path[2048];
    const DWORD n = GetModuleFileNameA(m_pModule->hModule, path, sizeof(path));
    if (n == 0 || n >= sizeof(path)) return 0;
    std::string folder, file;
    SplitPath(folder, file, path, '\\');
    m_strModuleFolder = folder.c_str();
    m_strResFolder = m_strModuleFolder + "tbuie\\";

    return _LoadLangFile(langCode);
}

// The controls' window classes are global classes, so that dialog templates of the program can name them.
// Registration throws on failure; a class that cannot be registered must not stop the program. Each
// control with a window class of its own (scroll bar, tab page, image view, list editor, tab sheet, hex
// editor) adds its RegisterWindowClass to this table.
void CUIEngine::_RegisterWindowClasses()
{
    using Register = BOOL (*)();
    static const Register s_classes[] = {
        &CUScrollBar::RegisterWindowClass, &CUTabPage::RegisterWindowClass,  &CUImgView::RegisterWindowClass,
        &CUListEdit::RegisterWindowClass,  &CUTabSheet::RegisterWindowClass,
        &CUHexEditEx::RegisterWindowClass,  // "TembraHexEditEx" and "TembraHexEditEx_SC"
    };
    for (Register reg : s_classes) {
        if (!reg) continue;
        try {
            reg();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

int CUIEngine::_LoadLangFile(const char* langCode)
{
    if (langCode) m_strLangCode = langCode;
    if (m_strLangCode.IsEmpty()) m_strLangCode = "en-US";
    if (!IsSafeLangCode(m_strLangCode)) return 0;

    const CString file = m_strResFolder + "uiengine-" + m_strLangCode + ".ini";
    if (!m_iniLang.Load(file, nullptr, CTbIniFile::kReplaceAll)) return 0;

    m_strName = m_iniLang.GetString("Software", "Name", "", -1).c_str();
    m_strVersion = m_iniLang.GetString("Software", "Version", "", -1).c_str();
    m_strEdition = m_iniLang.GetString("Software", "Edition", "", -1).c_str();
    m_strLangCode = m_iniLang.GetString("Language", "Code", "", -1).c_str();
    m_strCharset = m_iniLang.GetString("Language", "Charset", "", -1).c_str();
    m_nCodePage = m_iniLang.GetInt("Language", "CodePage", 0, -1);
    return 1;
}

CString CUIEngine::GetLangText(const char* section, const char* key) const
{
    return CString(m_iniLang.GetString(section, key, "", -1).c_str());
}

}  // namespace Tembra
