// SarnetApi.h - export and import of the Sarnet library's classes and functions.
#pragma once

#ifdef SARNET_BUILD
#define SARNET_API __declspec(dllexport)
#else
#define SARNET_API __declspec(dllimport)
#endif
