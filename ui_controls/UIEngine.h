// UIEngine.h - CUIEngine: the one UI engine of the library (GetUIEngine): fonts, pens, colours, the hand
// cursor, the skin folder "tbuie\" beside Sarnet and the engine's own language file. The program reads
// some fields in place, so their order is part of the interface.
#pragma once
#include <afxwin.h>

#include "Sarnet.h"
#include "TbIniFile.h"

namespace Tembra {

class SARNET_API CUIEngine
{
public:
    explicit CUIEngine(AFX_EXTENSION_MODULE& module);
    virtual ~CUIEngine();

    // Colours, fonts, pens, cursor, window classes, skin folder and language file; 1 or 0. Called once.
    int Initialize(const char* langCode);

    const char* GetVersion() const { return "1.00"; }
    const char* GetName() const { return "Tembra User Interface Engine"; }
    HINSTANCE GetInstance() const { return m_pModule->hModule; }
    // A whole value of the engine's language file; empty when the key is missing.
    CString GetLangText(const char* section, const char* key) const;

private:
    int _LoadLangFile(const char* langCode);
    void _RegisterWindowClasses();

    AFX_EXTENSION_MODULE* m_pModule;

public:
    OSVERSIONINFOA m_osvi;
    CFont m_fontBold13;    // captions
    CFont m_fontNormal12;  // the default font of every control
    CFont m_fontUnderline12;
    CFont m_fontBold12;
    CFont m_fontNormal11;
    CFont m_fontBold11;
    CFont m_fontVert11;  // text running downwards
    CFont m_fontNormal8;
    CPen m_penWhite;
    CPen m_penGray;
    CPen m_penBlack;
    HCURSOR m_hHandCursor;
    COLORREF m_clrCaptionText;
    COLORREF m_clrDarkGray;
    COLORREF m_clrText;
    COLORREF m_clrDisabledText;
    COLORREF m_clrInactiveCaptionText;
    COLORREF m_clrBackground;
    COLORREF m_clrLightGray;
    COLORREF m_clr3DLight;
    COLORREF m_clr3DShadow;
    CTbIniFile m_iniLang;  // texts of the library's dialogs and menus
    CString m_strModuleFolder;
    CString m_strName;
    CString m_strVersion;
    CString m_strEdition;
    CString m_strResFolder;  // m_strModuleFolder + "tbuie\"
    CString m_strLangCode;
    CString m_strCharset;
    int m_nCodePage;
};

}  // namespace Tembra
