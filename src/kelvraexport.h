#pragma once
// KELVRA_API marks what the shared library exports: the classes and functions its public
// headers declare. Everything else is hidden (the library is built with hidden visibility
// on ELF, and on Windows only what carries dllexport leaves kelvra.dll).
//
// - ELF (Linux): default visibility, for the library and its users alike.
// - Windows, building kelvra.dll (KELVRA_BUILDING): dllexport.
// - Windows, a program linking the static form of the library (KELVRA_STATIC): nothing.
// - Windows, a program using kelvra.dll: dllimport.
#if defined(_WIN32)
#if defined(KELVRA_BUILDING)
#define KELVRA_API __declspec(dllexport)
#elif defined(KELVRA_STATIC)
#define KELVRA_API
#else
#define KELVRA_API __declspec(dllimport)
#endif
#else
#define KELVRA_API __attribute__((visibility("default")))
#endif
