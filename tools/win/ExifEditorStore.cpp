// ExifEditorStore.cpp - CExifEditorStore: keeping, writing and removing the edited EXIF.
#include "ExifEditorStore.h"

#include <memory>

#include "Exif.h"
#include "ExifJpeg.h"
#include "ExifTiff.h"
#include "TbImage.h"
#include "TbUtil.h"
#include "ToolsHost.h"

using Tembra::CExif;

CExifEditorStore::CExifEditorStore(CExif* exif, const CTbImage* image, const char* path)
    : m_pExif(exif), m_strPath(path ? path : "")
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
    if (m_pExif) BuildExif(*m_pExif, fields, m_source);
}

std::string CExifEditorStore::_TextWithPath(const char* key) const
{
    return ToolsText("Message", key) + ": \r\n" + m_strPath;
}

Tembra::CExifFileBase* CExifEditorStore::_Container(HWND owner)
{
    if (m_strPath.empty()) {
        ToolsMessageBox(owner, ToolsText("Message", "SourceFileNoExist").c_str(), MB_OK | MB_ICONERROR);
        return nullptr;
    }
    std::string title, extension;
    SplitFileExt(title, extension, m_strPath.c_str(), '\\');
    auto is = [&](const char* name) { return CompareText(extension.c_str(), name, TRUE) == 0; };
    if (is("JPG") || is("JPEG")) return new (std::nothrow) Tembra::CExifJpeg;
    if (is("TIF") || is("TIFF")) return new (std::nothrow) Tembra::CExifTiff;
    ToolsMessageBox(owner, ToolsText("Message", "UnSupportExifFormat").c_str(), MB_OK | MB_ICONERROR);
    return nullptr;
}

BOOL CExifEditorStore::Modify(const stuExifEditorFields& fields, HWND owner)
{
    if (!m_pExif) return FALSE;
    if (ToolsMessageBox(owner, ToolsText("Message", "ExifSaveWarning").c_str(), MB_YESNO) != IDYES) return FALSE;
    std::unique_ptr<Tembra::CExifFileBase> container(_Container(owner));
    if (!container) return FALSE;
    // The set itself changes only once the file holds the fields: the page's list points at its items.
    CExif built;
    built = *m_pExif;
    BuildExif(built, fields, m_source);
    if (!container->WriteToFile(m_strPath.c_str(), built, built.GetByteOrder())) {
        ToolsMessageBox(owner, _TextWithPath("SaveExifFail").c_str(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    container->ReadFromFile(m_strPath.c_str(), *m_pExif);
    return TRUE;
}

BOOL CExifEditorStore::Delete(HWND owner)
{
    if (!m_pExif) return FALSE;
    if (ToolsMessageBox(owner, ToolsText("Message", "ExifDeleteWarning").c_str(), MB_YESNO) != IDYES) return FALSE;
    std::unique_ptr<Tembra::CExifFileBase> container(_Container(owner));
    if (!container) return FALSE;
    if (!container->RemoveFromFile(m_strPath.c_str())) {
        ToolsMessageBox(owner, _TextWithPath("RemoveExifFail").c_str(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    container->ReadFromFile(m_strPath.c_str(), *m_pExif);
    return TRUE;
}
