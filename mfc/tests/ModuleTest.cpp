// ModuleTest.cpp - runtime classes and the extension-library resource chain: a library's templates, cursors
// and strings are found after the program's own, the layer's split cursors last, and nothing of an unloaded
// library is found any more.
#include <gtest/gtest.h>
#include "afxwin.h"
#include "MfcTestIds.h"

namespace {

// Made by name in the test below. marker keeps its initial 17 only if CreateObject ran the default
// constructor, and the check after CreateObject relies on that.
class CMadeByName : public CWnd
{
    DECLARE_DYNCREATE(CMadeByName)
public:
    int marker = 17;
};

IMPLEMENT_DYNCREATE(CMadeByName, CWnd)

TEST(RuntimeClass, KindsNamesAndDynamicCreation)
{
    CMadeByName obj;
    EXPECT_TRUE(obj.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(obj.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(obj.IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_STREQ(obj.GetRuntimeClass()->m_lpszClassName, "CMadeByName");

    // FromName finds a class by the name its runtime-class entry was registered under, and the
    // pointer returned must be the same entry RUNTIME_CLASS gives.
    CRuntimeClass* rc = CRuntimeClass::FromName("CMadeByName");
    ASSERT_EQ(rc, RUNTIME_CLASS(CMadeByName));
    CObject* made = rc->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<CMadeByName*>(made)->marker, 17);
    delete made;
    EXPECT_EQ(CRuntimeClass::FromName("CDialog"), RUNTIME_CLASS(CDialog));
    EXPECT_EQ(RUNTIME_CLASS(CDialog)->CreateObject(), nullptr);  // not dynamically creatable
    EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
}

CString DialogCaption(UINT nID, CWnd* pParent)
{
    CDialog dlg;
    if (!dlg.Create(nID, pParent)) return "<none>";
    CString caption;
    dlg.GetWindowText(caption);
    dlg.DestroyWindow();
    return caption;
}

TEST(ResourceChain, ExtensionLibraryResourcesAreFoundAfterTheProgramsOwn)
{
    HINSTANCE hProgram = GetModuleHandleA(nullptr);
    // The layer is looked up by module name, so it must already be loaded into the process, and
    // the test stops here otherwise.
    HMODULE hLayer = GetModuleHandleA("Afxlite.dll");
    ASSERT_NE(hLayer, nullptr);
    // The layer's own cursors are at the end of the chain.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(AFX_IDC_HSPLITBAR), RT_GROUP_CURSOR), hLayer);
    HCURSOR hSplit = LoadCursorA(AfxFindResourceHandle(MAKEINTRESOURCEA(AFX_IDC_VSPLITBAR), RT_GROUP_CURSOR),
                                 MAKEINTRESOURCEA(AFX_IDC_VSPLITBAR));
    EXPECT_NE(hSplit, nullptr);

    HMODULE hExt = LoadLibraryA("mfc_test_ext.dll");
    ASSERT_NE(hExt, nullptr);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(IDD_EXT_ONLY), RT_DIALOG), hExt);
    // IDD_SHARED is in both the program and the library, and the search starts with the program,
    // so the program's copy wins; the caption "from the program" confirms it below.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(IDD_SHARED), RT_DIALOG), hProgram);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(IDC_EXT_CURSOR), RT_GROUP_CURSOR), hExt);
    HCURSOR hCursor = LoadCursorA(AfxFindResourceHandle(MAKEINTRESOURCEA(IDC_EXT_CURSOR), RT_GROUP_CURSOR),
                                  MAKEINTRESOURCEA(IDC_EXT_CURSOR));
    EXPECT_NE(hCursor, nullptr);
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_EXT_TEXT));
    EXPECT_EQ(text, "text of the extension library");

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(DialogCaption(IDD_EXT_ONLY, &parent), "library only");
    EXPECT_EQ(DialogCaption(IDD_SHARED, &parent), "from the program");

    FreeLibrary(hExt);
    // After FreeLibrary the lookup answers with the program's handle, which has no IDD_EXT_ONLY,
    // so the dialog cannot be created and the string no longer loads.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(IDD_EXT_ONLY), RT_DIALOG), hProgram);
    EXPECT_EQ(DialogCaption(IDD_EXT_ONLY, &parent), "<none>");
    EXPECT_FALSE(text.LoadString(IDS_EXT_TEXT));
    parent.DestroyWindow();
}

}  // namespace
