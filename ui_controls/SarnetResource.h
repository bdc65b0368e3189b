// SarnetResource.h - resource ids of the Sarnet library: its cursors, and its dialog templates with their
// controls (the split-bar cursor ids are the class library's standard ones, found through the resource
// chain).
#pragma once

#define IDC_UI_HAND 7000
#define IDC_UI_PAN 7001
#define IDC_UI_ZOOMIN 7002
#define IDC_UI_ZOOMOUT 7003
#define IDC_UI_PICKER 7004
#define IDC_UI_MOVE 7005
#define IDC_UI_CROP 7006

// The colour palette: the no-colour cell, twenty colour cells, Custom and the screen picker.
#define IDD_UI_COLORSELECT 7010
#define IDC_UI_COLOR_NONE 5100
#define IDC_UI_COLOR_FIRST 5101
#define IDC_UI_COLOR_LAST 5120
#define IDC_UI_COLOR_CUSTOM 5121
#define IDC_UI_COLOR_PICKER 5122

// The JPEG and TIFF save-option dialogs.
#define IDD_UI_SAVEJPEGOPT 2006
#define IDD_UI_SAVETIFFOPT 2007
#define IDC_UI_SAVE_EXIF 2000
#define IDC_UI_QUALITY_SLIDER 2001
#define IDC_UI_QUALITY_EDIT 2002
#define IDC_UI_QUALITY_PRESET 2004
#define IDC_UI_SAVE_GROUP 2005
#define IDC_UI_TIFF_NONE 2008
#define IDC_UI_TIFF_LZW 2009
#define IDC_UI_QUALITY_LABEL 7000
#define IDC_UI_SMALL_FILE 7001
#define IDC_UI_LARGE_FILE 7002
