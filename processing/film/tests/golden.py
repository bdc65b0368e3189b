#!/usr/bin/env python3
"""golden.py - independent model of the film imitation engine that writes GoldenFilm.inc, the expected output
of both film pipelines for a small fixed picture, which the C++ tests compare byte for byte.

It works from the formulas alone, pixel by pixel with Python integers and doubles (single precision is
emulated with struct), and never runs the C++ code. Regenerate with:
    python3 processing/film/tests/golden.py > processing/film/tests/GoldenFilm.inc
"""
import math
import struct
import sys

SIDE = 16  # the fixture is SIDE x SIDE pixels
N = SIDE * SIDE


def f32(x):
    """x rounded to single precision."""
    return struct.unpack('<f', struct.pack('<f', x))[0]


def trunc(x):
    return int(x)  # toward zero


def clamp(v, lo, hi):
    return lo if v < lo else hi if v > hi else v


LUMA_R = [f32(i * 0.299) for i in range(256)]
LUMA_G = [f32(i * 0.587) for i in range(256)]
LUMA_B = [f32(i * 0.114) for i in range(256)]

# A pixel is a list [B, G, R, A]. Buffers are lists of pixels.


def colour_op(fn, a, b):
    """New buffer: colour bytes fn(a, b) per channel; the alpha slot is filled by the caller."""
    return [[fn(pa[c], pb[c]) for c in range(3)] + [None] for pa, pb in zip(a, b)]


def into(dst, colours):
    """Writes the colour bytes of colours into dst (alpha kept)."""
    for d, c in zip(dst, colours):
        d[0], d[1], d[2] = c[0], c[1], c[2]


def multiply(a, b):
    return (a * b) >> 8


def screen(a, b):
    return 254 - (((255 - a) * (255 - b)) >> 8)


def overlay(a, b):
    if b < 128:
        return (a * b) >> 7
    return 255 - (((255 - a) * (255 - b)) >> 7)


def soft_light(a, b):
    m = trunc(a * b / 256)
    s = 255 - (255 - a) * (255 - b) / 256
    return trunc(m + (s - m) * b / 256)


def composite_layer(layer, base):
    """base + (al*layer - al*base) / 255 truncating toward zero; alpha 255."""
    out = []
    for pl, pb in zip(layer, base):
        al = pl[3]
        px = []
        for c in range(3):
            diff = al * pl[c] - al * pb[c]
            q = abs(diff) // 255
            px.append(pb[c] + (q if diff >= 0 else -q))
        out.append(px + [255])
    return out


def blend_over(layer, base):
    out = []
    k = f32(1 / 255)
    for pl, pb in zip(layer, base):
        al, ab = pl[3], pb[3]
        if al == 0 and ab == 0:
            out.append([0, 0, 0, 0])
            continue
        ao = f32(al + (1 - al * k) * ab)
        t = al / ao
        out.append([trunc(pb[c] + (pl[c] - pb[c]) * t) for c in range(3)] + [trunc(ao)])
    return out


def set_alpha(buf, value):
    for p in buf:
        p[3] = value


def gamma_table(gamma):
    gamma = f32(clamp(gamma, f32(0.1), f32(9.99)))
    return [trunc(math.pow(i * (1 / 255), 1 / gamma) * 255 + 0.5) for i in range(256)]


MARGINS = []  # distance of every gamma table entry from a rounding edge, checked at the end


def levels(buf, gamma, channel):
    """Levels with the full ranges (every caller passes 0, 255, 0, 255): only the gamma curve acts."""
    g = float(f32(gamma))
    g = clamp(g, 0.1, 9.99)
    g = trunc(g * 100) / 100
    table = gamma_table(f32(g))
    gg = f32(g)
    for i in range(1, 255):
        x = math.pow(i * (1 / 255), 1 / gg) * 255 + 0.5
        MARGINS.append(abs(x - round(x)))
    slots = {0: (0, 1, 2), 'B': (0,), 'G': (1,), 'R': (2,)}[channel]
    for p in buf:
        for c in slots:
            p[c] = table[p[c]]


def mix_separate(src, w):
    """MixChannels into a separate buffer: all three rows read the unchanged source."""
    def term(v, wt):
        return trunc(clamp(v * wt * 0.01, -255, 255))
    out = []
    for p in src:
        b, g, r = p[0], p[1], p[2]
        out.append([clamp(term(r, w[6]) + term(g, w[7]) + term(b, w[8]), 0, 255),
                    clamp(term(r, w[3]) + term(g, w[4]) + term(b, w[5]), 0, 255),
                    clamp(term(r, w[0]) + term(g, w[1]) + term(b, w[2]), 0, 255), None])
    return out


def mix_in_place(buf, w):
    def term(v, wt):
        return trunc(clamp(v * wt * 0.01, -255, 255))
    for p in buf:
        p[2] = clamp(term(p[2], w[0]) + term(p[1], w[1]) + term(p[0], w[2]), 0, 255)
        p[1] = clamp(term(p[2], w[3]) + term(p[1], w[4]) + term(p[0], w[5]), 0, 255)
        p[0] = clamp(term(p[2], w[6]) + term(p[1], w[7]) + term(p[0], w[8]), 0, 255)


def rgb_to_hsv(r, g, b):
    mx, mn = max(r, g, b), min(r, g, b)
    v = trunc(mx * (100 / 255) + 0.5)
    s = 0 if mx == 0 else trunc((mx - mn) * 100 / mx + 0.5)
    if s == 0:
        return 0, s, v
    d = mx - mn
    if r == mx:
        h = (g - b) / d
    elif g == mx:
        h = 2 + (b - r) / d
    else:
        h = 4 + (r - g) / d
    h = h * 60
    if h < 0:
        h += 360
    if h >= 360:
        h = 0
    return trunc(h + 0.5), s, v


def hsv_to_rgb(p, h, s, v):
    p[3] = 255
    if s == 0:
        p[0] = p[1] = p[2] = trunc(v * 2.55 + 0.5)
        return
    V = f32(v / 100)
    m = v * (1 - s / 100) / 100
    if h <= 60:
        r, g, b = V, m + (V - m) * h / 60, m
    elif h <= 120:
        r, g, b = V + (m - V) * (h - 60) / 60, V, m
    elif h <= 180:
        r, g, b = m, V, m + (V - m) * (h - 120) / 60
    elif h <= 240:
        r, g, b = m, V + (m - V) * (h - 180) / 60, V
    elif h <= 300:
        r, g, b = m + (V - m) * (h - 240) / 60, m, V
    elif h <= 360:
        r, g, b = V, m, V + (m - V) * (h - 300) / 60
    else:
        return
    p[0], p[1], p[2] = trunc(b * 255 + 0.5), trunc(g * 255 + 0.5), trunc(r * 255 + 0.5)


def adjust_hsv(buf, sat, val, low, high):
    """In place, hue shift 0, low < high, both within 0..359 (all this system uses)."""
    mid, half = (low + high) // 2, (high - low) // 2
    for p in buf:
        h, s, v = rgb_to_hsv(p[2], p[1], p[0])
        if h < low or h > high:
            continue
        w = clamp((half - abs(mid - h) + 30) / 30, 0, 1)
        s2 = clamp(trunc((w * sat * 0.01 + 1) * s), 0, 100)
        v2 = clamp(trunc((w * val * 0.01 + 1) * v), 0, 100)
        hsv_to_rgb(p, trunc(0 * w + h), s2, v2)


def alpha_from_average(buf, curve):
    for p in buf:
        p[3] = curve((p[0] + p[1] + p[2]) // 3)


def exposure_gamma(e):
    k = clamp(e, -8, 8) + 1
    if k >= 0:
        return f32(1 + 0.25 * k)
    if k >= -4:
        return f32(1 + 0.125 * k)
    return f32(0.5 + 0.0625 * (k + 4))


class Bar:
    """Records what a pipeline does to a progress bar of range 0..100."""

    def __init__(self, pos):
        self.pos = pos
        self.calls = []

    def offset(self, d):
        self.calls.append(('offset', d))
        self.pos = clamp(self.pos + d, 0, 100)

    def set(self, p):
        self.calls.append(('set', p))
        self.pos = clamp(p, 0, 100)


class Share:
    def __init__(self, bar, share):
        self.bar, self.share = bar, share
        self.f = f32(share * 0.01)
        self.start = bar.pos

    def part(self, k):
        return trunc(self.f * k)

    def advance(self, k):
        self.bar.offset(self.part(k))

    def finish(self):
        self.bar.set(self.start + self.share)


def copy(buf):
    return [list(p) for p in buf]


def tone_pass(dst, src, gamma, portrait, bar, share):
    sh = Share(bar, share)
    sh.advance(5)
    into(dst, colour_op(soft_light, src, src))
    sh.advance(10)
    tmp = colour_op(overlay, src, dst)
    set_alpha(tmp, 128)
    into_all(dst, composite_layer(tmp, dst))
    sh.advance(10)
    tmp = colour_op(screen, src, src)
    alpha_from_average(tmp, lambda avg: ((255 - avg) ** 3 >> 16) + 2)
    sh.advance(10)
    levels(tmp, 0.8, 0)
    into_all(dst, composite_layer(tmp, dst))
    sh.advance(10)
    tmp = colour_op(multiply, src, dst)
    set_alpha(tmp, 128)
    into_all(dst, composite_layer(tmp, dst))
    sh.advance(10)
    tmp = colour_op(multiply, src, src)
    alpha_from_average(tmp, lambda avg: (min(avg + 16, 255) ** 2 >> 8) + 1)
    sh.advance(5)
    into_all(dst, composite_layer(tmp, dst))
    sh.advance(10)
    adjust_hsv(dst, 20, 0, 45, 75)
    sh.advance(5)
    adjust_hsv(dst, 20, 0, 105, 135)
    sh.advance(10)
    adjust_hsv(dst, 20, 0, 165, 195)
    sh.advance(5)
    levels(dst, gamma, 0)
    sh.advance(5)
    mix_in_place(dst, [100, 0, 0, 10, 90, 0, 20, 5, 75] if portrait else [104, -2, -2, -2, 104, -2, -2, -2, 104])
    sh.finish()


def into_all(dst, pixels):
    for d, p in zip(dst, pixels):
        d[:] = p


def reversal(src, exposure, chroma, portrait, bar, share):
    dst = [[255, 255, 255, 255] for _ in src]
    sh = Share(bar, share)
    gamma = exposure_gamma(exposure)
    if chroma < 0:
        tone_pass(dst, src, gamma, portrait, bar, sh.part(95))
        adjust_hsv(dst, clamp(5 * chroma, -100, 100), 0, 0, 359)
    elif chroma > 0:
        a = clamp(10 * chroma, -100, 100)
        p = sh.part(45)
        tone_pass(dst, src, gamma, portrait, bar, p)
        tmp = [[0, 0, 0, 0] for _ in src]
        sh.advance(5)
        tone_pass(tmp, dst, f32(1.375), portrait, bar, p)
        set_alpha(tmp, trunc(f32(a * f32(2.55))))  # the product in single precision: chroma 10 gives 255
        into_all(dst, composite_layer(tmp, dst))
    else:
        tone_pass(dst, src, gamma, portrait, bar, sh.part(100))
    sh.finish()
    return dst


def black_and_white(src, exposure, chroma, light_priority, proof_black, bar, share):
    dst = [[255, 255, 255, 255] for _ in src]
    sh = Share(bar, share)
    sh.advance(5)
    tmp = mix_separate(src, [44, 33, 24] * 3)
    sh.advance(10)
    if light_priority:
        into(dst, colour_op(soft_light, src, tmp))
        sh.advance(5)
        tmp = colour_op(screen, src, dst)
        set_alpha(tmp, 16)
        into_all(dst, blend_over(tmp, dst))
        sh.advance(10)
        tmp = colour_op(overlay, src, dst)
        set_alpha(tmp, 128)
        into_all(dst, blend_over(tmp, dst))
        sh.advance(10)
        tmp = colour_op(screen, src, src)
        alpha_from_average(tmp, lambda avg: ((255 - avg) ** 3 >> 16) + 2)
        sh.advance(10)
        levels(tmp, 0.9, 0)
        into_all(dst, composite_layer(tmp, dst))
        sh.advance(10)
        tmp = colour_op(multiply, src, dst)
        set_alpha(tmp, 128)
        into_all(dst, blend_over(tmp, dst))
        sh.advance(10)
        tmp = colour_op(multiply, src, src)
        alpha_from_average(tmp, lambda avg: (avg ** 3 >> 16) + 2)
        into_all(dst, composite_layer(tmp, dst))
        sh.advance(10)
    else:
        into(dst, colour_op(soft_light, src, tmp))
        sh.advance(15)
        tmp = colour_op(overlay, src, dst)
        set_alpha(tmp, 128)
        into_all(dst, blend_over(tmp, dst))
        sh.advance(20)
        tmp = colour_op(screen, src, dst)
        set_alpha(tmp, 128)
        into_all(dst, blend_over(tmp, dst))
        sh.advance(25)
    for p in dst:
        y = trunc(LUMA_B[p[0]] + LUMA_R[p[2]] + LUMA_G[p[1]] + 0.5)
        p[0] = p[1] = p[2] = y
    sh.advance(10)
    levels(dst, exposure_gamma(exposure), 0)
    sh.advance(10)
    if proof_black:
        levels(dst, 1.2, 'G')
    v = clamp(5 * chroma, -100, 100)
    if v != 0:
        adjust_hsv(dst, 0, v, 0, 359)
    sh.finish()
    return dst


# [SECTION] The fixture

def with_hue(target, first):
    """The first (R, G, B) from a fixed walk whose hue is target, with saturation and value well inside."""
    for mx in range(first, 256):
        for mn in range(0, mx):
            for mid in range(mn, mx + 1):
                for r, g, b in ((mx, mid, mn), (mid, mx, mn), (mn, mx, mid), (mn, mid, mx), (mid, mn, mx),
                                (mx, mn, mid)):
                    if rgb_to_hsv(r, g, b)[0] == target and rgb_to_hsv(r, g, b)[1] > 20:
                        return r, g, b
    raise ValueError(target)


def fixture():
    pixels = []  # (R, G, B) from the top-left, row by row (storage order is irrelevant here)
    for v in (0, 1, 5, 64, 127, 128, 200, 254, 255):
        pixels.append((v, v, v))
    pixels += [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255), (255, 0, 255)]
    pixels += [(150, 0, 1),  # hue 359.6 rounds to 360
               (255, 254, 254), (201, 200, 200)]  # saturation rounds to 0
    for hue in (44, 45, 60, 75, 76, 104, 105, 135, 136, 164, 165, 195, 196, 0, 359):
        pixels.append(with_hue(hue, 120))
        pixels.append(with_hue(hue, 200))
    seed = 12345
    while len(pixels) < N:
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        pixels.append(((seed >> 4) & 255, (seed >> 12) & 255, (seed >> 20) & 255))
    # Alpha varies too: the pipelines never read the source's alpha.
    return [[b, g, r, (i * 37) & 255] for i, (r, g, b) in enumerate(pixels)]


COLOUR_CASES = [  # exposure, chroma, portrait
    (0, 0, 0), (0, 0, 1), (0, -3, 0), (0, -3, 1), (0, 3, 0), (0, 3, 1), (-8, -10, 0), (8, 10, 1), (-1, 1, 0)]
BW_CASES = [  # exposure, chroma, light priority, proof black
    (0, 0, 0, 0), (0, 0, 0, 1), (0, 0, 1, 0), (0, 0, 1, 1), (-8, -10, 1, 0), (8, 10, 0, 1), (2, 3, 1, 1)]
SHARE, START = 92, 3


def emit_bytes(name, buf):
    flat = [x for p in buf for x in p]
    assert all(0 <= x <= 255 for x in flat), name
    lines = ['static const unsigned char %s[%d] = {' % (name, len(flat))]
    for i in range(0, len(flat), 32):
        lines.append('    ' + ','.join('%d' % x for x in flat[i:i + 32]) + ',')
    lines.append('};')
    return lines


def emit_calls(calls):
    return '{' + ', '.join('{%d, %d}' % (1 if kind == 'set' else 0, v) for kind, v in calls) + '}'


def main():
    src = fixture()
    out = ['// GoldenFilm.inc - generated by golden.py from the film formulas; do not edit.',
           '// The %dx%d fixture (B, G, R, A per pixel) and each pipeline variant\'s expected output (the' % (SIDE, SIDE),
           '// destination starts opaque white), with the progress calls each makes on a bar of range',
           '// 0..100 that stands at %d, for a share of %d ({1, pos} = SetPos, {0, delta} = OffsetPos).' % (START, SHARE),
           '#pragma once',
           '#include <vector>',
           '',
           'static const int kGoldenSide = %d;' % SIDE,
           'static const int kGoldenShare = %d;' % SHARE,
           'static const int kGoldenStart = %d;' % START]
    out += emit_bytes('kGoldenSource', src)
    colour, bw = [], []
    for i, (e, c, portrait) in enumerate(COLOUR_CASES):
        bar = Bar(START)
        res = reversal(copy(src), e, c, portrait, bar, SHARE)
        out += emit_bytes('kGoldenColour%d' % i, res)
        colour.append('    {%d, %d, %d, kGoldenColour%d, %s, %d},' % (e, c, portrait, i, emit_calls(bar.calls), bar.pos))
    for i, (e, c, lp, pb) in enumerate(BW_CASES):
        bar = Bar(START)
        res = black_and_white(copy(src), e, c, lp, pb, bar, SHARE)
        out += emit_bytes('kGoldenBW%d' % i, res)
        bw.append('    {%d, %d, %d, %d, kGoldenBW%d, %s, %d},' % (e, c, lp, pb, i, emit_calls(bar.calls), bar.pos))
    out += ['',
            'struct GoldenCall { int isSet; int value; };',
            'struct GoldenColourCase { int exposure, chroma, portrait; const unsigned char* expected;',
            '                          std::vector<GoldenCall> calls; int endPos; };',
            'static const GoldenColourCase kGoldenColourCases[] = {'] + colour + ['};']
    out += ['struct GoldenBWCase { int exposure, chroma, lightPriority, proofBlack; const unsigned char* expected;',
            '                      std::vector<GoldenCall> calls; int endPos; };',
            'static const GoldenBWCase kGoldenBWCases[] = {'] + bw + ['};']
    # Every gamma-table entry must lie well away from a rounding edge, so that any faithful pow() (the C++
    # run-time's on each platform, or this one) gives the same table.
    assert min(MARGINS) > 1e-9, min(MARGINS)
    print('\n'.join(out))


if __name__ == '__main__':
    sys.exit(main())
