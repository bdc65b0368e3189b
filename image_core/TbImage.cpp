// TbImage.cpp - CTbImage: creation, release and pixel access.
#include "TbImage.h"

CTbImage::CTbImage() = default;
CTbImage::~CTbImage() = default;
