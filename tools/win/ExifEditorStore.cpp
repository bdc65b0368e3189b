// ExifEditorStore.cpp - CExifEditorStore: keeping, writing and removing the edited EXIF.
#include "ExifEditorStore.h"

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "Exif.h"
#include "ExifJpeg.h"
#include "ExifTiff.h"
#include "ImageExif.h"
#include "LeftOutNotice.h"
#include "TbImage.h"
#include "TbUtil.h"
#include "ToolsText.h"
#include "UserShell.h"

using Tembra::CExif;

namespace {

int Show(HWND owner, const std::string& text, UINT type)
{
    return UserMessageBox(owner, text.c_str(), AfxGetAppName(), type);
}

// The question of "Message"/key before a change to the user's file that cannot be undone, answered Yes: a
// warning, and No is the default, so that Enter changes nothing. `going`: what the change takes out of the file
// besides, named after the question.
bool Agreed(HWND owner, const char* key, const std::vector<std::string>& going = {})
{
    std::string question = ToolsText("Message", key);
    if (!going.empty())
        question += "\r\n\r\n" + ToolsText("Message", "ExifUnreadGoes") + ": \r\n" +
                    LeftOutTitles(going, ToolsText("Message", "ExifLeftOutMore").c_str());
    return Show(owner, question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void Fail(HWND owner, const std::string& text)
{
    Show(owner, text, MB_OK | MB_ICONERROR);
}

}  // namespace

CExifEditorStore::CExifEditorStore(CExif* exif, const CTbImage* image, const char* path,
                                   const stuExifEditorFields* shown)
    : m_pExif(exif), m_pShown(shown), m_strPath(path ? path : "")
{
    if (image && !image->IsEmpty()) {
        m_source.width = (DWORD)image->GetWidth();
        m_source.height = (DWORD)image->GetHeight();
        m_source.resolution = image->GetResolution();
    }
    m_source.software = ToolsText("Software", "Name");
}

void CExifEditorStore::Keep(const stuExifEditorFields& fields)
{
    if (m_pExif) BuildExif(*m_pExif, fields, m_source, m_pShown);
}

std::string CExifEditorStore::_TextWithPath(const char* key) const
{
    return ToolsText("Message", key) + ": \r\n" + m_strPath;
}

Tembra::CExifFileBase* CExifEditorStore::_Container(HWND owner)
{
    if (m_strPath.empty()) {
        Fail(owner, ToolsText("Message", "SourceFileNoExist"));
        return nullptr;
    }
    std::string title, extension;
    SplitFileExt(title, extension, m_strPath.c_str(), '\\');
    auto is = [&](const char* name) { return CompareText(extension.c_str(), name, TRUE) == 0; };
    if (is("JPG") || is("JPEG")) return new (std::nothrow) Tembra::CExifJpeg;
    if (is("TIF") || is("TIFF")) return new (std::nothrow) Tembra::CExifTiff;
    Fail(owner, ToolsText("Message", "UnSupportExifFormat"));
    return nullptr;
}

BOOL CExifEditorStore::Modify(const stuExifEditorFields& fields, HWND owner)
{
    if (!m_pExif) return FALSE;
    // Whether the file can take EXIF at all is said before the user is asked to change it.
    std::unique_ptr<Tembra::CExifFileBase> container(_Container(owner));
    // What the read of the file's block could not make items of cannot be written back: the user hears it first.
    const std::vector<std::string> unread =
        UnreadExifTitles(*m_pExif, ToolsText("Metadata", "Directory").c_str(), false);
    if (!container || !Agreed(owner, "ExifSaveWarning", unread)) return FALSE;
    // The set itself changes only once the file holds the fields: the page's list points at its items.
    CExif built;
    built = *m_pExif;
    BuildExif(built, fields, m_source, m_pShown);
    if (!container->WriteToFile(m_strPath.c_str(), built, built.GetByteOrder())) {
        Fail(owner, _TextWithPath("SaveExifFail"));
        return FALSE;
    }
    container->ReadFromFile(m_strPath.c_str(), *m_pExif);
    return TRUE;
}

BOOL CExifEditorStore::Delete(HWND owner)
{
    if (!m_pExif) return FALSE;
    std::unique_ptr<Tembra::CExifFileBase> container(_Container(owner));
    if (!container || !Agreed(owner, "ExifDeleteWarning")) return FALSE;
    if (!container->RemoveFromFile(m_strPath.c_str())) {
        Fail(owner, _TextWithPath("RemoveExifFail"));
        return FALSE;
    }
    container->ReadFromFile(m_strPath.c_str(), *m_pExif);
    return TRUE;
}
