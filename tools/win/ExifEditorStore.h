// ExifEditorStore.h - CExifEditorStore: what the EXIF editor's closing buttons do with its fields. OK keeps
// them in the photograph's EXIF set; Modify writes them into the photograph's JPEG or TIFF file; Delete removes
// the EXIF block from that file. Modify and Delete ask first (a warning, with No as the default answer: the
// change to the user's own file cannot be undone) and report failures in message boxes (texts of section
// "Message"); the file is replaced only by a complete new one, so a failure leaves it as it was.
#pragma once
#include <windows.h>

#include <string>

#include "ExifEditorFields.h"

class CTbImage;
namespace Tembra {
class CExif;
class CExifFileBase;
}  // namespace Tembra

class CExifEditorStore
{
public:
    // exif: the photograph's set (the caller's, not owned); image: the photograph (its size and resolution make
    // an empty set); path: its file, "" for a picture that was not read from a file; shown: the fields as the
    // editor filled them from the set (not owned; those still showing it leave their items as they are), null to
    // write every field. The software name comes from section "Software", key "Name" of the program's settings.
    CExifEditorStore(Tembra::CExif* exif, const CTbImage* image, const char* path,
                     const stuExifEditorFields* shown = nullptr);

    // OK: the fields into the set.
    void Keep(const stuExifEditorFields& fields);
    // Modify: for a file that can hold EXIF (a JPEG or TIFF; otherwise only the message why not) and once the
    // user agreed, the fields are built into a copy of the set and written into the file; on success the set
    // becomes what the file now holds and the result is TRUE (the dialog ends with IDOK). On any failure the set
    // and the file stay as they were (the fields stay in the dialog).
    BOOL Modify(const stuExifEditorFields& fields, HWND owner);
    // Delete: for a JPEG or TIFF file and once the user agreed, the EXIF block is taken out of the file and the
    // set re-read from it (empty once the block is gone): TRUE. On failure the set and the file stay as they were.
    BOOL Delete(HWND owner);

    const stuExifEditorSource& GetSource() const { return m_source; }

private:
    // The container for the file's extension (JPG, JPEG, TIF, TIFF), after the checks of the path; null with
    // the message shown when there is no path or the extension is another.
    Tembra::CExifFileBase* _Container(HWND owner);
    // The "Message" text for `key`, then ": ", a line break and the file's path.
    std::string _TextWithPath(const char* key) const;

    Tembra::CExif* m_pExif;
    const stuExifEditorFields* m_pShown;
    stuExifEditorSource m_source;
    std::string m_strPath;
};
