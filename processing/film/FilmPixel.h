// FilmPixel.h - the film engine's per-pixel rules (blends of two bytes, layer compositing, alpha-over, the
// hue/saturation/value adjustment), shared by the buffer functions and the fused film pipelines so that both
// compute every byte the same way. Internal to the engine.
#pragma once
#include "TbPlatform.h"
#include "MulTable.h"

namespace FilmPixel {

inline int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// factor * chroma held to -100..100 (the films' chroma in percent); chroma is held first so that no chroma,
// however far beyond the slider, overflows the product.
inline int ChromaPercent(int chroma, int factor)
{
    return Clamp(Clamp(chroma, -100, 100) * factor, -100, 100);
}

// trunc(v) as a byte. Values outside 0..255 come only from direct calls with out-of-range input; they are held
// to the byte range instead of wrapping.
inline BYTE TruncToByte(double v)
{
    return v <= 0 ? 0 : (v >= 255 ? 255 : (BYTE)(int)v);
}

// (a * b) >> 8.
inline BYTE Multiply(BYTE a, BYTE b)
{
    return (BYTE)(CMulTable::Product(a, b) >> 8);
}

// 254 - (((255 - a) * (255 - b)) >> 8).
inline BYTE Screen(BYTE a, BYTE b)
{
    return (BYTE)(254 - (CMulTable::InverseProduct(a, b) >> 8));
}

// Keyed on b: (a * b) >> 7 below 128, else 255 - (((255 - a) * (255 - b)) >> 7).
inline BYTE Overlay(BYTE a, BYTE b)
{
    return b < 128 ? (BYTE)(CMulTable::Product(a, b) >> 7) : (BYTE)(255 - (CMulTable::InverseProduct(a, b) >> 7));
}

// trunc(m + (s - m) * b / 256) with m = trunc(a * b / 256) and s = 255 - (255 - a)(255 - b) / 256. In units of
// 1/256, s is the integer 65280 - (255 - a)(255 - b), never below 256 m, so the real formula is exact in
// integers: m + floor((256 s - 256 m) * b / 65536).
inline BYTE SoftLight(BYTE a, BYTE b)
{
    const int m = CMulTable::Product(a, b) >> 8;
    const int s256 = 65280 - CMulTable::InverseProduct(a, b);
    return (BYTE)((m * 65536 + (s256 - m * 256) * b) >> 16);
}

// base + (alpha * layer - alpha * base) / 255, the division truncating toward zero.
inline BYTE Composite(BYTE alpha, BYTE layer, BYTE base)
{
    const int diff = (int)CMulTable::Product(alpha, layer) - (int)CMulTable::Product(alpha, base);
    return (BYTE)(base + diff / 255);
}

// Composite(alpha, layer, base) of every colour byte of n pixels with one alpha, into base; alpha bytes 255.
void CompositeRun(BYTE* base, const BYTE* layer, BYTE alpha, DWORD n);

// Alpha-over of a layer of alpha al onto a base of alpha ab (not both 0): the result alpha
// ao = al + (1 - al / 255) * ab rounded to single precision (1/255 itself single precision), and the weight
// t = al / ao of the layer's colour.
struct Over
{
    float ao = 0;
    double t = 0;
    Over() = default;
    Over(int al, int ab)
    {
        static const float kInv255 = 1.0f / 255.0f;
        ao = (float)(al + (1.0 - al * (double)kInv255) * ab);
        t = al / (double)ao;
    }
    BYTE Colour(BYTE layer, BYTE base) const { return (BYTE)(int)(base + (layer - base) * t); }
    BYTE Alpha() const { return (BYTE)(int)ao; }
};

// One hue/saturation/value adjustment with its parameters clamped and its hue range prepared.
class HsvAdjust
{
public:
    // What the adjustment does at one hue of the range: the new hue, and the factors (w * percent * 0.01 + 1)
    // by which saturation and value are multiplied before truncation, w being the hue's weight.
    struct Scale
    {
        int hue;
        double saturation, value;
        // hsv (inside the range, at this scale's hue) adjusted.
        void Adjust(int* out, const int* hsv) const
        {
            out[0] = hue;
            out[1] = Clamp((int)(saturation * hsv[1]), 0, 100);
            out[2] = Clamp((int)(value * hsv[2]), 0, 100);
        }
    };

    HsvAdjust(int hueShift, int saturation, int value, int hueLow, int hueHigh);
    bool Contains(int hue) const { return hue >= m_nLow && hue <= m_nHigh; }
    // The hue's weight w is WeightStep(hue) / 30: full inside the range, fading over 30 degrees beyond its
    // half-width.
    int WeightStep(int hue) const;
    Scale ScaleAt(int hue) const;
    // Writes the adjusted colour of a pixel whose hsv lies in the range (alpha becomes 255).
    void Apply(BYTE* dst, const int* hsv) const;

private:
    int m_nShift, m_nSaturation, m_nValue, m_nLow, m_nHigh, m_nMid, m_nHalf;
};

// The channel mixer's terms: term[k][v] = trunc(v * w_k * 0.01 held to -255..255), weights held to -200..200.
struct MixTerms
{
    int term[9][256];
    explicit MixTerms(const int* weights);
    // Rows red, green, blue, each stored before the next is read (in place the new red feeds green and blue).
    void Apply(BYTE* dst, const BYTE* src) const
    {
        dst[2] = (BYTE)Clamp(term[0][src[2]] + term[1][src[1]] + term[2][src[0]], 0, 255);
        dst[1] = (BYTE)Clamp(term[3][src[2]] + term[4][src[1]] + term[5][src[0]], 0, 255);
        dst[0] = (BYTE)Clamp(term[6][src[2]] + term[7][src[1]] + term[8][src[0]], 0, 255);
    }
};

// The lookup of AdjustLevels: input clip, then the gamma curve (gamma cut to hundredths) limited to
// low1..high1.
void BuildLevelsLut(BYTE* lut, int low1, int high1, int low2, int high2, float gamma);

}  // namespace FilmPixel
