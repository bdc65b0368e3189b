// TbSetjmp.h - setjmp for the error recovery of libpng and libjpeg, which report errors by longjmp.
// On MinGW x86_64 the stock setjmp records the caller's frame, and longjmp then unwinds through SEH; with
// C frames of the libraries in between that unwind has crashed real programs. Passing a null frame makes
// msvcrt's longjmp restore the registers directly. Include this header instead of <setjmp.h>, after png.h
// or jpeglib.h, and keep every frame between setjmp and longjmp free of objects with destructors.
#pragma once
#include <setjmp.h>

#if defined(__MINGW32__) && defined(__x86_64__)
#undef setjmp
#define setjmp(buf) _setjmp((buf), NULL)
#endif
