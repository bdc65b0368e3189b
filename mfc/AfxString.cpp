// AfxString.cpp - CString: narrow text in the ANSI code page. The buffer is one block (length header, then the
// characters and a terminating zero), owned by one object and allocated and freed only here. Searching and
// trimming step over double-byte characters whole.
#include "afxwin.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <new>
#include <utility>

namespace {

// The shared empty string: never written (its capacity is 0, so every write allocates first).
struct EmptyBlock
{
    // Both fields are read through the header whenever the string is empty, so its length and
    // capacity stay 0 and EnsureCapacity always allocates a real block before any write.
    int nDataLength;
    int nAllocLength;
    char text[4];
};
EmptyBlock g_empty = {0, 0, {0, 0, 0, 0}};

// Every empty CString points here, and the destructor, Empty and the assignments compare against
// this address to decide whether there is a block to free.
char* EmptyData()
{
    return g_empty.text;
}

// A lead byte directly before the terminator is counted as a one-byte character, so stepping never
// runs past the zero.
bool IsLead(const char* p)
{
    return ::IsDBCSLeadByte((BYTE)*p) && p[1] != 0;
}

// Index of the next character start after position i.
int NextChar(const char* s, int i)
{
    // Returns i + 1 or i + 2. Callers scan forward from 0 because a trail byte cannot be told from
    // a single byte when looking backwards.
    return i + (IsLead(s + i) ? 2 : 1);
}

bool IsSpace(char c)
{
    // A fixed ASCII set that does not depend on the locale.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Null counts as length 0. The cap keeps every length at or below 0x3FFFFFFF, so adding two
// lengths (at most 0x7FFFFFFE) cannot overflow an int.
int SafeLength(LPCSTR psz)
{
    if (!psz) return 0;
    size_t n = strlen(psz);
    if (n > 0x3FFFFFFF) AfxThrowMemoryException();
    return (int)n;
}

}  // namespace

// --- Construction ------------------------------------------------------------------------------------------------
CString::CString() : m_pchData(EmptyData()) {}

CString::CString(const CString& src) : m_pchData(EmptyData())
{
    Assign(src.m_pchData, src.GetLength());
}

CString::CString(CString&& src) noexcept : m_pchData(src.m_pchData)
{
    src.m_pchData = EmptyData();
}

CString::CString(LPCSTR psz) : m_pchData(EmptyData())
{
    // A pointer value small enough to be a resource ID is loaded as string resource LOWORD(psz)
    // instead of being read as text.
    if (psz && IS_INTRESOURCE(psz)) LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
    else Assign(psz, SafeLength(psz));
}

CString::CString(LPCSTR pch, int nLength) : m_pchData(EmptyData())
{
    // A null pointer or a length of zero or less gives the empty string.
    Assign(pch, pch && nLength > 0 ? nLength : 0);
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}

// A count of zero or less leaves the string empty without allocating.
CString::CString(char ch, int nRepeat) : m_pchData(EmptyData())
{
    if (nRepeat > 0) {
        EnsureCapacity(nRepeat, false);
        memset(m_pchData, ch, nRepeat);
        SetLength(nRepeat);
    }
}

CString::CString(LPCWSTR pwsz) : m_pchData(EmptyData())
{
    *this = pwsz;
}

CString::~CString()
{
    // Only a block of its own is freed; the shared empty block is never passed to free.
    if (m_pchData != EmptyData()) free(Header());
}

// --- Storage ---------------------------------------------------------------------------------------------------
void CString::EnsureCapacity(int nLength, bool keep)
{
    // Capacity never shrinks here. When it already suffices, nothing changes, even with keep
    // false, and callers then overwrite the old text.
    if (nLength < 0) AfxThrowMemoryException();
    if (nLength <= Header()->nAllocLength) return;
    int nOld = GetLength();
    // Grow geometrically so that appending in a loop stays linear.
    long long want = nLength;
    // Only growth that keeps the text is geometric: with capacity 100, a request for 101 allocates
    // 150.
    if (keep && want < (long long)Header()->nAllocLength * 3 / 2) want = (long long)Header()->nAllocLength * 3 / 2;
    // When 1.5 times the old capacity would pass the cap, only the exact request is allocated.
    if (want > 0x3FFFFFFF) want = nLength;
    // The extra byte is for the terminating zero, so the terminator always fits behind
    // nAllocLength characters.
    Data* p = static_cast<Data*>(malloc(sizeof(Data) + (size_t)want + 1));
    if (!p) AfxThrowMemoryException();
    p->nAllocLength = (int)want;
    p->nDataLength = 0;
    char* text = reinterpret_cast<char*>(p + 1);
    text[0] = 0;
    // Without keep, the new block starts empty and the old text is dropped. With keep, the old
    // text is copied together with its terminator before the old block is freed.
    if (keep && nOld > 0) {
        memcpy(text, m_pchData, (size_t)nOld + 1);
        p->nDataLength = nOld;
    }
    if (m_pchData != EmptyData()) free(Header());
    m_pchData = text;
}

void CString::SetLength(int nLength)
{
    // A caller must allocate before setting a nonzero length. nLength must not exceed the
    // capacity, since the terminator is written at that index.
    if (m_pchData == EmptyData()) return;  // length 0 already
    Header()->nDataLength = nLength;
    m_pchData[nLength] = 0;
}

void CString::Assign(LPCSTR pch, int nLength)
{
    // A length of zero or less frees the block and returns to the shared empty string.
    if (nLength <= 0) {
        Empty();
        return;
    }
    // pch may point into this string.
    if (pch >= m_pchData && pch <= m_pchData + GetLength()) {
        CString copy(pch, nLength);
        *this = std::move(copy);
        return;
    }
    EnsureCapacity(nLength, false);
    memcpy(m_pchData, pch, (size_t)nLength);
    SetLength(nLength);
}

void CString::Append(LPCSTR pch, int nLength)
{
    if (nLength <= 0) return;
    // Same overlap rule as Assign: appending part of itself goes through a copy.
    if (pch >= m_pchData && pch <= m_pchData + GetLength()) {
        CString copy(pch, nLength);
        Append(copy.m_pchData, nLength);
        return;
    }
    int nOld = GetLength();
    if ((long long)nOld + nLength > 0x3FFFFFFF) AfxThrowMemoryException();
    EnsureCapacity(nOld + nLength, true);
    memcpy(m_pchData + nOld, pch, (size_t)nLength);
    SetLength(nOld + nLength);
}

void CString::Empty()
{
    if (m_pchData != EmptyData()) free(Header());
    m_pchData = EmptyData();
}

// Grows only when asked for more than the current length, or when the string is still the shared
// empty block, so a caller never writes into that block. At least one byte is allocated.
LPSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength > GetLength() || m_pchData == EmptyData())
        EnsureCapacity(nMinBufLength < 1 ? 1 : nMinBufLength, true);
    return m_pchData;
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
    // The length is set to the requested size at once; the caller may shorten it afterwards with
    // ReleaseBuffer.
    if (nNewLength < 0) nNewLength = 0;
    GetBuffer(nNewLength);
    SetLength(nNewLength);
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (m_pchData == EmptyData()) return;
    // -1 means the caller wrote a zero-terminated text. strnlen stops at the capacity, so a
    // missing terminator cannot make it read past the block.
    if (nNewLength < 0) nNewLength = (int)strnlen(m_pchData, (size_t)Header()->nAllocLength);
    if (nNewLength > Header()->nAllocLength) nNewLength = Header()->nAllocLength;
    SetLength(nNewLength);
}

void CString::Preallocate(int nLength)
{
    EnsureCapacity(nLength, true);
}

void CString::FreeExtra()
{
    // The copy is allocated at exactly its length, because Assign grows without keep, and is then
    // moved over the larger block.
    if (m_pchData != EmptyData() && Header()->nAllocLength > GetLength()) {
        CString copy(m_pchData, GetLength());
        *this = std::move(copy);
    }
}

// --- Assignment and concatenation ---------------------------------------------------------------------------------
CString& CString::operator=(const CString& src)
{
    if (this != &src) Assign(src.m_pchData, src.GetLength());
    return *this;
}

CString& CString::operator=(CString&& src) noexcept
{
    if (this != &src) {
        if (m_pchData != EmptyData()) free(Header());
        m_pchData = src.m_pchData;
        src.m_pchData = EmptyData();
    }
    return *this;
}

CString& CString::operator=(LPCSTR psz)
{
    Assign(psz, SafeLength(psz));
    return *this;
}

CString& CString::operator=(char ch)
{
    // ch is a local, so it can never lie inside this string's buffer.
    Assign(&ch, 1);
    return *this;
}

CString& CString::operator=(LPCWSTR pwsz)
{
    if (!pwsz || !*pwsz) {
        Empty();
        return *this;
    }
    // The first call only measures. n includes the terminator, and 0 means the conversion failed.
    // For a three-character text n is 4.
    int n = ::WideCharToMultiByte(CP_ACP, 0, pwsz, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) {
        Empty();
        return *this;
    }
    CString tmp;
    ::WideCharToMultiByte(CP_ACP, 0, pwsz, -1, tmp.GetBufferSetLength(n - 1), n, nullptr, nullptr);
    tmp.ReleaseBuffer(n - 1);
    *this = std::move(tmp);
    return *this;
}

CString& CString::operator+=(const CString& s)
{
    Append(s.m_pchData, s.GetLength());
    return *this;
}

CString& CString::operator+=(LPCSTR psz)
{
    Append(psz, SafeLength(psz));
    return *this;
}

CString& CString::operator+=(char ch)
{
    Append(&ch, 1);
    return *this;
}

CString AFXAPI operator+(const CString& s1, const CString& s2)
{
    CString r;
    // Reserving the sum first means one allocation for both parts. Each length is capped, so the
    // sum cannot overflow.
    r.Preallocate(s1.GetLength() + s2.GetLength());
    r += s1;
    r += s2;
    return r;
}

CString AFXAPI operator+(const CString& s, LPCSTR psz)
{
    CString r(s);
    r += psz;
    return r;
}

CString AFXAPI operator+(LPCSTR psz, const CString& s)
{
    CString r(psz);
    r += s;
    return r;
}

CString AFXAPI operator+(const CString& s, char ch)
{
    CString r(s);
    r += ch;
    return r;
}

CString AFXAPI operator+(char ch, const CString& s)
{
    CString r(ch);
    r += s;
    return r;
}

void CString::SetAt(int nIndex, char ch)
{
    // An index outside the text is ignored without any error.
    if (nIndex >= 0 && nIndex < GetLength()) m_pchData[nIndex] = ch;
}

// --- Comparison -----------------------------------------------------------------------------------------------------
int CString::Compare(LPCSTR psz) const
{
    // A null argument compares as the empty string; bytes are compared with strcmp.
    return strcmp(m_pchData, psz ? psz : "");
}

int CString::CompareNoCase(LPCSTR psz) const
{
    // Both sides are lowered as copies, with the system's locale-aware case mapping, then compared
    // bytewise; this string is not changed.
    CString a(*this), b(psz);
    if (!a.IsEmpty()) ::CharLowerBuffA(a.m_pchData, (DWORD)a.GetLength());
    if (!b.IsEmpty()) ::CharLowerBuffA(b.m_pchData, (DWORD)b.GetLength());
    return strcmp(a.m_pchData, b.m_pchData);
}

int CString::Collate(LPCSTR psz) const
{
    // lstrcmpA gives the system's locale ordering, not byte order.
    return ::lstrcmpA(m_pchData, psz ? psz : "");
}

// --- Extraction
// -------------------------------------------------------------------------------------------------------
CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    // Offsets and counts are bytes and are clamped to the text. For "hello", Mid(3, 10) gives
    // "lo", and a start past the end gives an empty string.
    if (nFirst < 0) nFirst = 0;
    if (nCount < 0) nCount = 0;
    if (nFirst > GetLength()) nFirst = GetLength();
    if (nCount > GetLength() - nFirst) nCount = GetLength() - nFirst;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    if (nCount < 0) nCount = 0;
    if (nCount > GetLength()) nCount = GetLength();
    return CString(m_pchData + GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR pszCharSet) const
{
    // Keeps the leading run of bytes that are in the set; no attention is paid to double-byte
    // characters.
    return Left((int)strspn(m_pchData, pszCharSet));
}

CString CString::SpanExcluding(LPCSTR pszCharSet) const
{
    return Left((int)strcspn(m_pchData, pszCharSet));
}

// --- Case, reversal, trimming
// -----------------------------------------------------------------------------------------
CString& CString::MakeUpper()
{
    // The shared empty block is never handed to the case-mapping call.
    if (!IsEmpty()) ::CharUpperBuffA(m_pchData, (DWORD)GetLength());
    return *this;
}

CString& CString::MakeLower()
{
    if (!IsEmpty()) ::CharLowerBuffA(m_pchData, (DWORD)GetLength());
    return *this;
}

CString& CString::MakeReverse()
{
    // Reverse by characters, keeping each double-byte pair in order.
    CString r;
    r.Preallocate(GetLength());
    // For each end position i, a forward scan finds where the last character before i starts; that
    // character is then copied whole. This costs time quadratic in the length.
    for (int i = GetLength(); i > 0;) {
        int start = 0, last = 0;
        while (start < i) {
            last = start;
            start = NextChar(m_pchData, start);
        }
        r.Append(m_pchData + last, i - last);
        i = last;
    }
    *this = std::move(r);
    return *this;
}

namespace {

// Byte ranges [begin, end) of the text without the leading/trailing characters that `drop` selects.
template <typename Drop> void TrimRange(const char* s, int len, bool left, bool right, Drop drop, int& begin, int& end)
{
    // Only single-byte characters can be dropped; a double-byte character always ends the leading
    // run and counts as kept.
    begin = 0;
    end = len;
    int i = 0, lastKeepEnd = 0;
    bool leading = true;
    while (i < len) {
        int next = NextChar(s, i);
        bool single = next == i + 1;
        bool d = single && drop(s[i]);
        if (leading && left && d) {
            begin = next;
        } else {
            leading = false;
            if (!d) lastKeepEnd = next;
        }
        i = next;
    }
    // For "  ab " with both sides trimmed, begin is 2 and lastKeepEnd is 4, giving "ab". For "
    // ", begin is 3 and lastKeepEnd is 0, so end becomes 3 and the result is empty.
    if (right) end = lastKeepEnd > begin ? lastKeepEnd : begin;
}

}  // namespace

// A new string is built only when the range changed, so trimming that removes nothing does not
// reallocate.
#define AFX_TRIM(name, left, right, pred)                                                                              \
    {                                                                                                                  \
        int b, e;                                                                                                      \
        TrimRange(m_pchData, GetLength(), left, right, pred, b, e);                                                    \
        if (b != 0 || e != GetLength()) {                                                                              \
            CString r(m_pchData + b, e - b);                                                                           \
            *this = std::move(r);                                                                                      \
        }                                                                                                              \
        return *this;                                                                                                  \
    }

CString& CString::Trim() AFX_TRIM(Trim, true, true, IsSpace) CString& CString::TrimLeft()
    AFX_TRIM(TrimLeft, true, false, IsSpace) CString& CString::TrimRight()
        AFX_TRIM(TrimRight, false, true, IsSpace) CString& CString::Trim(char ch)
            AFX_TRIM(Trim, true, true, [ch](char c) { return c == ch; }) CString& CString::TrimLeft(char ch)
                AFX_TRIM(TrimLeft, true, false, [ch](char c) { return c == ch; }) CString& CString::TrimRight(char ch)
                    AFX_TRIM(TrimRight, false, true,
                             [ch](char c) { return c == ch; }) CString& CString::Trim(LPCSTR set)
                        AFX_TRIM(Trim, true, true,
                                 [set](char c) {
                                     // strchr finds a zero at the set's own terminator, so c must
                                     // be nonzero. A null set drops nothing.
                                     return c && set && strchr(set, c);
                                 }) CString& CString::TrimLeft(LPCSTR set)
                            AFX_TRIM(TrimLeft, true, false,
                                     [set](char c) {
                                         return c && set && strchr(set, c);
                                     }) CString& CString::TrimRight(LPCSTR set)
                                AFX_TRIM(TrimRight, false, true, [set](char c) { return c && set && strchr(set, c); })

#undef AFX_TRIM

    // --- Editing
    // -----------------------------------------------------------------------------------------------------------
    int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (int i = 0; i < GetLength(); i = NextChar(m_pchData, i)) {
        // Only single-byte characters are replaced, so a trail byte with the same value is never
        // changed.
        if (m_pchData[i] == chOld && NextChar(m_pchData, i) == i + 1) {
            m_pchData[i] = chNew;
            n++;
        }
    }
    return n;
}

int CString::Replace(LPCSTR pszOld, LPCSTR pszNew)
{
    int nOld = SafeLength(pszOld);
    // An empty pattern replaces nothing and returns 0.
    if (nOld == 0) return 0;
    int nNew = SafeLength(pszNew);
    CString r;
    int count = 0, i = 0, copied = 0;
    while (i < GetLength()) {
        // Matches are tried only at character starts. The result is built in a separate string, so
        // pszNew may point into this one. Replacing "X" with "YY" in "aXbX" gives "aYYbYY" and
        // returns 2.
        if (i + nOld <= GetLength() && memcmp(m_pchData + i, pszOld, (size_t)nOld) == 0) {
            r.Append(m_pchData + copied, i - copied);
            r.Append(pszNew, nNew);
            i += nOld;
            copied = i;
            count++;
        } else {
            i = NextChar(m_pchData, i);
        }
    }
    // When nothing matched, the string and its block are left as they were.
    if (count) {
        r.Append(m_pchData + copied, GetLength() - copied);
        *this = std::move(r);
    }
    return count;
}

int CString::Remove(char ch)
{
    // The text is compacted in place, with w as the write index. Double-byte pairs are copied
    // whole, and the length is set only when something was removed.
    int w = 0, n = 0, len = GetLength();
    for (int i = 0; i < len;) {
        int next = NextChar(m_pchData, i);
        if (next == i + 1 && m_pchData[i] == ch) {
            n++;
        } else {
            while (i < next) m_pchData[w++] = m_pchData[i++];
        }
        i = next;
    }
    if (n) SetLength(w);
    return n;
}

int CString::Insert(int nIndex, char ch)
{
    return Insert(nIndex, CString(ch));
}

int CString::Insert(int nIndex, LPCSTR psz)
{
    // The index is clamped to 0 through the length. The new length is returned.
    if (nIndex < 0) nIndex = 0;
    if (nIndex > GetLength()) nIndex = GetLength();
    CString r(m_pchData, nIndex);
    r += psz;
    r.Append(m_pchData + nIndex, GetLength() - nIndex);
    *this = std::move(r);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0) nIndex = 0;
    // The condition is false for the empty string, so the shared block is never written. The move
    // includes the terminator.
    if (nCount > 0 && nIndex < GetLength()) {
        if (nCount > GetLength() - nIndex) nCount = GetLength() - nIndex;
        memmove(m_pchData + nIndex, m_pchData + nIndex + nCount, (size_t)(GetLength() - nIndex - nCount) + 1);
        Header()->nDataLength -= nCount;
    }
    return GetLength();
}

// --- Searching
// ---------------------------------------------------------------------------------------------------------
int CString::Find(char ch, int nStart) const
{
    if (nStart < 0) nStart = 0;
    // The scan starts at 0, not nStart, so that character starts are known. Returns the first
    // single-byte match at or after nStart.
    for (int i = 0; i < GetLength(); i = NextChar(m_pchData, i)) {
        if (i >= nStart && m_pchData[i] == ch && NextChar(m_pchData, i) == i + 1) return i;
    }
    return -1;
}

int CString::Find(LPCSTR pszSub, int nStart) const
{
    int nSub = SafeLength(pszSub);
    if (nStart < 0) nStart = 0;
    if (nStart > GetLength()) return -1;
    for (int i = 0; i + nSub <= GetLength(); i = NextChar(m_pchData, i)) {
        if (i >= nStart && memcmp(m_pchData + i, pszSub, (size_t)nSub) == 0) return i;
        // With an empty pattern, i can reach the length itself. "ab".Find("", 2) returns 2, and
        // the break stops stepping past the terminator.
        if (i >= GetLength()) break;
    }
    return -1;
}

int CString::ReverseFind(char ch) const
{
    int found = -1;
    // A forward scan that remembers the last match, since stepping backwards could land on a trail
    // byte.
    for (int i = 0; i < GetLength(); i = NextChar(m_pchData, i)) {
        if (m_pchData[i] == ch && NextChar(m_pchData, i) == i + 1) found = i;
    }
    return found;
}

int CString::FindOneOf(LPCSTR pszCharSet) const
{
    if (!pszCharSet) return -1;
    for (int i = 0; i < GetLength(); i = NextChar(m_pchData, i)) {
        if (NextChar(m_pchData, i) == i + 1 && strchr(pszCharSet, m_pchData[i])) return i;
    }
    return -1;
}

CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const
{
    // iStart -1 marks that no token is left, so a loop ends after its last token.
    if (iStart < 0 || !pszTokens) {
        iStart = -1;
        return CString();
    }
    int len = GetLength();
    int i = iStart;
    while (i < len && strchr(pszTokens, m_pchData[i]) && m_pchData[i]) i++;
    // For "a,,b" with ",": the first call returns "a" and sets iStart to 2. The next call skips
    // the comma at 2 and returns "b" with iStart 4. The call after that returns empty and sets -1.
    if (i >= len) {
        iStart = -1;
        return CString();
    }
    int end = i;
    while (end < len && !strchr(pszTokens, m_pchData[end])) end = NextChar(m_pchData, end);
    if (end > len) end = len;
    // The delimiter that ended the token is skipped for the next call.
    iStart = end < len ? end + 1 : end;
    return CString(m_pchData + i, end - i);
}

// --- Formatting ----------------------------------------------------------------------------------------------------
void CString::FormatV(LPCSTR pszFormat, va_list args)
{
    if (!pszFormat) {
        Empty();
        return;
    }
    va_list count;
    // Measuring uses up a va_list, so a copy is measured and the original is kept for the real
    // write.
    va_copy(count, args);
    int n = _vscprintf(pszFormat, count);
    va_end(count);
    if (n < 0) {
        Empty();
        return;
    }
    // The text is formatted into a separate string, so the arguments may point into this one.
    CString r;
    char* buf = r.GetBufferSetLength(n);
    _vsnprintf(buf, (size_t)n + 1, pszFormat, args);
    r.ReleaseBuffer(n);
    *this = std::move(r);
}

void CString::Format(LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::Format(UINT nFormatID, ...)
{
    CString format;
    format.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(LPCSTR pszFormat, ...)
{
    CString part;
    va_list args;
    va_start(args, pszFormat);
    part.FormatV(pszFormat, args);
    va_end(args);
    *this += part;
}

void CString::FormatMessage(LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    char* out = nullptr;
    // The arguments are passed as a va_list for inserts such as %1. The system allocates the
    // result, and it must be released with LocalFree.
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, pszFormat, 0, 0,
                               reinterpret_cast<LPSTR>(&out), 0, &args);
    va_end(args);
    // n counts the characters without the terminator. A failure leaves the string empty.
    if (n && out) Assign(out, (int)n);
    else Empty();
    if (out) ::LocalFree(out);
}

BOOL CString::LoadString(UINT nID)
{
    // String resources live in blocks of 16; find the module that holds this one's block.
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA((nID >> 4) + 1), RT_STRING);
    int cap = 256;
    for (;;) {
        CString r;
        char* buf = r.GetBufferSetLength(cap);
        // LoadStringA copies at most cap characters plus the terminator, and returns 0 for a
        // missing or empty string.
        int got = ::LoadStringA(hInst, nID, buf, cap + 1);
        if (got <= 0) {
            Empty();
            return FALSE;
        }
        // A count below cap cannot have been cut. A count equal to cap might have been, so the
        // buffer is doubled.
        if (got < cap) {
            r.ReleaseBuffer(got);
            *this = std::move(r);
            return TRUE;
        }
        cap *= 2;  // possibly cut: try a larger buffer
        // The largest buffer tried holds 0x100000 characters; what it returns is kept even if cut.
        if (cap > 0x100000) {
            r.ReleaseBuffer(got);
            *this = std::move(r);
            return TRUE;
        }
    }
}
