// SarnetResource.h - resource ids of the Sarnet library (cursors; the split-bar ids are the class
// library's standard ones, found through the resource chain).
#pragma once

#define IDC_UI_HAND 7000
#define IDC_UI_PAN 7001
#define IDC_UI_ZOOMIN 7002
#define IDC_UI_ZOOMOUT 7003
#define IDC_UI_PICKER 7004
#define IDC_UI_MOVE 7005
#define IDC_UI_CROP 7006
