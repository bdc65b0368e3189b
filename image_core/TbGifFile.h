// TbGifFile.h - CTbGifFile: GIF files (format 4) through giflib: the first image of the file. Read only.
// LoadGifFrames reads every image of an animated GIF as a list of CTbGifFrame records.
#pragma once
#include <vector>
#include "TbImageFile.h"

class CTbGifFile : public CTbImageFile
{
public:
    CTbGifFile() { m_nFormat = TB_FORMAT_GIF; }
    ~CTbGifFile() override { Clear(); }

    BOOL _LoadFile(const char* path, CTbImage* image, unsigned options) override;
    BOOL _SaveFile(const char* path, const CTbImage* image, unsigned options) override;
};

// One image of an animated GIF: its pixels (alpha 0 where transparent), its place on the logical screen, how
// long it shows and what becomes of it afterwards. Copies are deep.
class CTbGifFrame
{
public:
    CTbGifFrame() : m_nLeft(0), m_nTop(0), m_nRight(0), m_nBottom(0), m_nDelay(0), m_nDisposal(0) {}
    virtual ~CTbGifFrame() {}
    CTbGifFrame(const CTbGifFrame& other) = default;
    CTbGifFrame& operator=(const CTbGifFrame& other) = default;

    CTbImage m_image;
    int m_nLeft;
    int m_nTop;
    int m_nRight;
    int m_nBottom;
    int m_nDelay;     // hundredths of a second; -1 for a still picture
    int m_nDisposal;  // the GIF disposal method, 0..7
};

// Reads every image of the GIF file at `path` into `frames` (emptied first), with the logical screen's size
// and its background colour (a COLORREF; 0 without a global colour map). The graphic control extension in
// force gives each frame its delay, disposal and transparent index. The result is the number of frames; 0
// for a missing or broken file, which leaves `frames` empty.
int LoadGifFrames(const char* path, int& width, int& height, std::vector<CTbGifFrame>& frames, COLORREF& background);
