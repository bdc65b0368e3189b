// MfcTestIds.h - resource identifiers of the layer's test program and its test extension library.
#pragma once

#define IDD_TEST_MODAL 100   // modal dialog: an edit, an owner-drawn button, OK and Cancel
#define IDD_TEST_PAGE 101    // child page (DS_CONTROL) with an edit
#define IDD_SHARED 300       // in the program and in the extension library: the program's wins
#define IDD_EXT_ONLY 301     // only in the extension library
#define IDC_EXT_CURSOR 7001  // cursor only in the extension library
#define IDS_EXT_TEXT 7002    // string only in the extension library

#define IDC_EDIT 1001
#define IDC_DRAWN 1002
#define IDC_MISSING 1999
