// TagwellApi.h - export and import of the Tagwell library's classes and functions.
#pragma once

#if defined(_WIN32) && !defined(TAGWELL_STATIC)
#ifdef TAGWELL_BUILD
#define TAGWELL_API __declspec(dllexport)
#else
#define TAGWELL_API __declspec(dllimport)
#endif
#else
#define TAGWELL_API
#endif
