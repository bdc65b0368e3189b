#!/usr/bin/env python3
# des_reference.py - an independent, slow model of the data-file cipher, used to work out the known-answer
# blocks in DesTest.cpp. It first proves its tables on the classic DES test vectors (most significant bit
# first, halves exchanged, S-box values most significant bit first), then prints blocks of our variant:
# bits least significant first, no exchange before the final permutation, S-box values least significant
# bit first.
import sys

IP = [58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4, 62, 54, 46, 38, 30, 22, 14, 6,
      64, 56, 48, 40, 32, 24, 16, 8, 57, 49, 41, 33, 25, 17, 9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
      61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7]
E = [32, 1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9, 8, 9, 10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
     16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1]
P = [16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
     2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25]
PC1 = [57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18, 10, 2, 59, 51, 43, 35, 27,
       19, 11, 3, 60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22,
       14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4]
PC2 = [14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10, 23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
       41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32]
SHIFTS = [1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1]
S = [
    [14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7, 0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
     4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0, 15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13],
    [15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10, 3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15, 13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9],
    [10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8, 13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
     13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7, 1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12],
    [7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15, 13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
     10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4, 3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14],
    [2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9, 14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
     4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14, 11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3],
    [12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11, 10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
     9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6, 4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13],
    [4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1, 13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
     1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2, 6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12],
    [13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
     7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8, 2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11],
]
FP = [IP.index(i + 1) + 1 for i in range(64)]  # the inverse of IP


def bits(data, lsb_first):
    return [(b >> (i if lsb_first else 7 - i)) & 1 for b in data for i in range(8)]


def pack(bs, lsb_first):
    return bytes(sum(bs[8 * k + i] << (i if lsb_first else 7 - i) for i in range(8)) for k in range(len(bs) // 8))


def permute(table, src):
    return [src[t - 1] for t in table]


def schedule(key, lsb_first):
    kb = permute(PC1, bits(key, lsb_first))
    c, d, out = kb[:28], kb[28:], []
    for s in SHIFTS:
        c, d = c[s:] + c[:s], d[s:] + d[:s]
        out.append(permute(PC2, c + d))
    return out


def f(r, k, sbox_lsb):
    x = [a ^ b for a, b in zip(permute(E, r), k)]
    out = []
    for g in range(8):
        b = x[6 * g:6 * g + 6]
        v = S[g][16 * (2 * b[0] + b[5]) + 8 * b[1] + 4 * b[2] + 2 * b[3] + b[4]]
        out += [(v >> (i if sbox_lsb else 3 - i)) & 1 for i in range(4)]
    return permute(P, out)


def block(data, subkeys, decipher, variant):
    x = permute(IP, bits(data, variant))
    l, r = x[:32], x[32:]
    if not decipher:
        for k in subkeys:
            l, r = r, [a ^ b for a, b in zip(l, f(r, k, variant))]
    else:
        for k in reversed(subkeys):
            l, r = [a ^ b for a, b in zip(r, f(l, k, variant))], l
    return pack(permute(FP, l + r if variant else r + l), variant)


def standard(key, data):
    return block(data, schedule(key, False), False, False)


def variant(key, data, decipher=False):
    if len(key) == 8:
        return block(data, schedule(key, True), decipher, True)
    k1, k2 = schedule(key[:8], True), schedule(key[8:16], True)
    x = block(data, k1, decipher, True)
    x = block(x, k2, not decipher, True)
    return block(x, k1, decipher, True)


def hx(s):
    return bytes.fromhex(s)


# The tables are right when the classic vectors come out.
for k, p, c in [("133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"),
                ("0E329232EA6D0D73", "8787878787878787", "0000000000000000"),
                ("0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815")]:
    got = standard(hx(k), hx(p)).hex().upper()
    if got != c:
        sys.exit("table error: %s %s gives %s, expected %s" % (k, p, got, c))
print("standard DES vectors: ok")

for k, p in [("133457799BBCDFF1", "0123456789ABCDEF"), ("0000000000000000", "0000000000000000"),
             ("0123456789ABCDEFFEDCBA9876543210", "0123456789ABCDEF"),
             ("0123456789ABCDEFFEDCBA9876543210", "5B5B5B5B5B5B5B5B")]:
    c = variant(hx(k), hx(p))
    assert variant(hx(k), c, True) == hx(p)
    print(k, p, c.hex().upper())
