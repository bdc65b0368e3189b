// CameraRaw.h - the entry points of the camera-raw decoder: identify a raw file, develop it into an image.
// The decoder keeps its state at file scope: one call at a time.
#pragma once
#include <string>

class CTbImage;

// Develops the raw file at path into image (8-bit BGRA, alpha 255, 72 dpi). 1 on success; 0 with image
// empty on any failure.
int CameraRaw_Load(const char* path, CTbImage* image);

// 1 when path is a camera raw file the decoder knows; the strings given (any may be null) receive the
// maker, the model and a third identifying text.
int CameraRaw_Identify(const char* path, std::string* make, std::string* model, std::string* extra);

// Hands the two entry points to the image core, whose format detection and RAW file class reach the decoder
// only through them. A program that reads raw files calls this once at start-up.
void CameraRaw_Register();
