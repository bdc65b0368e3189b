// ListEx.h - CListEx: the report list of the program's pages: the EXIF item list of the single-image page and
// the file lists of the batch and index photo dialogs. Every list gets the engine's font, the skinned header
// and dark-grey text on white; an EXIF list (m_nInfoList 1) also colours its group rows and offers a context
// menu that copies rows, changes the selection and exports the EXIF set as XML or text.
#pragma once
#include <afxcmn.h>

#include <string>

#include "SkinHeaderCtrl.h"
#include "TbImageFile.h"

namespace Tembra {
class CExif;
class CExifItem;
}  // namespace Tembra

class CListEx : public CListCtrl
{
public:
    CListEx();
    ~CListEx() override;

    // The item data of a row tells its kind: 0 a group row (an IFD's title), kPlainRow a label and a value that
    // are not EXIF items (file facts), anything else the CExifItem the row shows (owned by m_pExif).
    static const LPARAM kPlainRow = 0xFFFFFF;
    // The icon of a picture format in the file lists' strip (bitmap 240: JPEG, TIFF, PSD, GIF, BMP, PNG, camera
    // RAW); -1 for a format the batch and the index photo do not take.
    static int FileTypeIcon(ImageFormat format);

    // Rows appended by the owner; each returns the new row's index. An item row shows the item's title, its
    // meaning on one line (line breaks as spaces, cut after 255 characters with " ..."), its tag in
    // hexadecimal and its type's abbreviation.
    int AddGroupRow(const char* title, int image = -1);
    int AddItemRow(Tembra::CExifItem* item, int image = -1);
    int AddPlainRow(const char* label, const char* value);
    // The set's rows: a group per IFD (IFD0, Exif, GPS, Interoperability, IFD1, thumbnail; groups without items
    // left out), then the maker note's group. Nothing for an empty set.
    void AddExifRows(Tembra::CExif& exif);

    // The texts the copy commands put on the clipboard: the selected rows (or every row) as "title = meaning"
    // lines, or their values alone; a group row as "[title]" after an empty line.
    std::string BuildCopyText(BOOL selectedOnly, BOOL valuesOnly);

    // Set by the owner: the set the item rows belong to (not owned; the owner refills or clears the rows before
    // it changes), and 1 for an EXIF list.
    Tembra::CExif* m_pExif;
    int m_nInfoList;

protected:
    void PreSubclassWindow() override;
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg void OnRClick(NMHDR* header, LRESULT* result);
    afx_msg void OnCopy();
    afx_msg void OnCopyValue();
    afx_msg void OnCopyAll();
    afx_msg void OnSelectAll();
    afx_msg void OnInvertSelect();
    afx_msg void OnExportExifAs();
    DECLARE_MESSAGE_MAP()

private:
    // The engine's font and the skinned header, once the list and its header exist.
    void _Dress();
    void _Copy(BOOL selectedOnly, BOOL valuesOnly);

    CSkinHeaderCtrl m_header;
};
