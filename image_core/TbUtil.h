// TbUtil.h - the image core's text, number and path utilities: paths, numbers and hexadecimal text, C
// escapes, code-page conversion, comparison and formatting, trimming and replacing, and rectangle fitting.
// Narrow text is multibyte text in the ANSI code page; where a function walks it character by character it
// steps over whole double-byte characters.
#pragma once
#include "TbPlatform.h"
#include <cstdarg>
#include <cstddef>
#include <initializer_list>
#include <string>

#ifndef _WIN32
#define CP_ACP 0
#define CP_UTF8 65001
#endif

// [Paths]
// Splits at the last separator: folder keeps the separator, file is the rest ("C:" gives "C:\" and "").
void SplitPath(std::string& folder, std::string& file, const char* path, char separator = '\\');
// The file name's title and extension (without the dot); the folder is dropped.
void SplitFileExt(std::string& title, std::string& extension, const char* path, char separator = '\\');
// TRUE for an address that starts with "http://" or "https://" (any case) and has something after it: the
// only links the system hands to the shell.
BOOL IsWebAddress(const char* address);

// [Numbers and hexadecimal text]
std::string ULongToString(DWORD value, int radix);  // radix 2..36, lower-case digits; "" otherwise
std::string ByteToHex(BYTE value, int keepLeadingZero, int upperCase);
std::string WordToHex(WORD value, int keepLeadingZeros, int upperCase);
std::string DWordToHex(DWORD value, int keepLeadingZeros, int upperCase);
DWORD StrToULong(const char* text, int radix);  // strtoul's rules, saturating at 32 bits
double StrToDouble(const char* text);
// Fixed-point text; stripZeros == 1 removes trailing zeros (and a bare "."), plusSign prefixes "+" above 0.
std::string FormatDecimal(double value, int decimals, int stripZeros, int plusSign);
bool HexPairToByte(BYTE& out, char high, char low);
// length hex characters into length / 2 bytes of out, which holds outSize bytes. 0 for a null pointer, an
// odd or negative length, too small an output, or a pair that is not hexadecimal (bytes before it written).
int HexToBytes(BYTE* out, size_t outSize, const char* hex, int length);

// [Escapes]
// Replaces C escapes (\" \' \? \\ \a \b \f \n \r \t \v, octal, \x hex); unknown ones stay as they are.
size_t UnescapeString(std::string& text);
// The in-place worker: returns the new length and zeroes the bytes freed at the end.
size_t UnescapeBuffer(char* buffer, size_t length);
size_t _ParseHexEscape(BYTE& out, const char* text, size_t available);    // characters consumed
size_t _ParseOctalEscape(BYTE& out, const char* text, size_t available);  // characters consumed

// [Code pages, comparison, formatting]
// length -1 (or less) for NUL-terminated input; the result is the output length, -1 on failure (empty
// output). Natively (the sanitizer build) the code pages are UTF-8 and Windows-1252 (also for CP_ACP).
int ToWideString(std::wstring& out, const char* text, int length, UINT codePage, DWORD flags = 0);
int ToNarrowString(std::string& out, const wchar_t* text, int length, UINT codePage, DWORD flags = 0);
int CompareText(const char* a, const char* b, int ignoreCase);
// printf into out, sized by _FormatLength: the length written, or -1 (empty output) for a null or empty
// format or a result longer than the estimate. The format must be the program's own text, never a text
// read from a language or data file.
int FormatString(std::string& out, const char* format, ...);
int FormatStringV(std::string& out, const char* format, va_list args);
// An upper bound of the formatted length in bytes (args is read through a copy).
long long _FormatLength(const char* format, va_list args);

// One argument of FormatTypedText: a whole number, a real number or a text.
struct TbFormatArg
{
    enum Kind { kInteger, kReal, kText } kind;
    long long integer = 0;
    double real = 0;
    const char* text = nullptr;
    TbFormatArg(int v) : kind(kInteger), integer(v) {}
    TbFormatArg(unsigned v) : kind(kInteger), integer(v) {}
    TbFormatArg(long long v) : kind(kInteger), integer(v) {}
    TbFormatArg(double v) : kind(kReal), real(v) {}
    TbFormatArg(const char* v) : kind(kText), text(v) {}
};
// printf for a format read from a language or data file: each conversion prints the next argument as the
// conversion asks (numbers change between whole and real, %s prints a number's text), so no format can read
// an argument of the wrong type. "%n", "%p", unknown conversions and conversions left without an argument
// print nothing; "*" is ignored; widths and precisions are cut to 64.
std::string FormatTypedText(const char* format, std::initializer_list<TbFormatArg> args);

#ifdef _WIN32
// [Windows only]
int GetSystemErrorText(std::string& out, DWORD code);          // the system's text, or 0 with out unchanged
int CopyTextToClipboard(const std::string& text, HWND owner);  // as CF_TEXT; 1 or 0
#endif

// [Trimming and replacing]  side: negative left only, 0 both ends, positive right only.
void TrimChars(std::string& text, const char* set, int side);
void TrimSpace(std::string& text, int side);
int ReplaceAll(std::string& text, const char* find, const char* replacement);  // number replaced
int ReplaceChar(std::string& text, char from, char to);                        // number replaced

// [Rectangles]
// The content's aspect ratio placed in the container: 0 fit inside, 1 full width, 2 full height, 3 cover;
// other modes, or an empty content, give the container.
RECT FitRect(const RECT& container, const RECT& content, int mode);

// True when c starts a double-byte character in the ANSI code page (never natively).
bool TbIsLeadByte(BYTE c);
