#pragma once
// The GDI stand-in: device contexts over device-independent bitmaps, pens, brushes, fonts,
// raster operations, lines, shapes, blits and text, with the names, argument orders,
// results and pixel rules of Win32 GDI. Everything draws in software into memory bitmaps;
// there is no screen. docs/gdi.md lists the pixel rules as built.
//
// Handles are distinct pointer types (HDC, HBITMAP, HPEN, HBRUSH, HFONT, HRGN) that all
// convert to HGDIOBJ. A handle stays valid until DeleteDC/DeleteObject; stale and foreign
// handles are refused (the call fails), never dereferenced. The handle table may be used
// from several threads at once; a single DC, like in Win32, belongs to one thread at a time.
#include <cstddef>
#include <cstdint>

#include "kelvraexport.h"
#include "platform/win32/windef.h"

namespace win32 {

using ULONG_PTR = std::uintptr_t;
using CHAR = char;

// ---- Handles --------------------------------------------------------------------------
struct HDC__ { int unused; };
struct HBITMAP__ { int unused; };
struct HPEN__ { int unused; };
struct HBRUSH__ { int unused; };
struct HFONT__ { int unused; };
struct HRGN__ { int unused; };
using HDC = HDC__*;
using HBITMAP = HBITMAP__*;
using HPEN = HPEN__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HRGN = HRGN__*;
using HGDIOBJ = void*;

inline const HGDIOBJ HGDI_ERROR = reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(-1));
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
inline constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

// ---- Object types (GetObjectType, GetCurrentObject) ----------------------------------
inline constexpr DWORD OBJ_PEN = 1;
inline constexpr DWORD OBJ_BRUSH = 2;
inline constexpr DWORD OBJ_DC = 3;
inline constexpr DWORD OBJ_FONT = 6;
inline constexpr DWORD OBJ_BITMAP = 7;
inline constexpr DWORD OBJ_REGION = 8;
inline constexpr DWORD OBJ_MEMDC = 10;
inline constexpr DWORD OBJ_EXTPEN = 11;

// ---- Stock objects (GetStockObject) ---------------------------------------------------
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;

// ---- Bitmaps ----------------------------------------------------------------------------
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: bottom-up rows; negative: top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

// The colour table follows the header: biClrUsed entries (or 2^biBitCount when 0) for
// 1/4/8 bits per pixel, three DWORD masks for BI_BITFIELDS.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};

// ---- Pens and brushes -------------------------------------------------------------------
inline constexpr DWORD PS_SOLID = 0;
inline constexpr DWORD PS_DASH = 1;
inline constexpr DWORD PS_DOT = 2;
inline constexpr DWORD PS_DASHDOT = 3;
inline constexpr DWORD PS_DASHDOTDOT = 4;
inline constexpr DWORD PS_NULL = 5;
inline constexpr DWORD PS_INSIDEFRAME = 6;
inline constexpr DWORD PS_USERSTYLE = 7;
inline constexpr DWORD PS_ALTERNATE = 8;
inline constexpr DWORD PS_STYLE_MASK = 0x0000000F;
inline constexpr DWORD PS_ENDCAP_ROUND = 0x00000000;
inline constexpr DWORD PS_ENDCAP_SQUARE = 0x00000100;
inline constexpr DWORD PS_ENDCAP_FLAT = 0x00000200;
inline constexpr DWORD PS_ENDCAP_MASK = 0x00000F00;
inline constexpr DWORD PS_JOIN_ROUND = 0x00000000;
inline constexpr DWORD PS_JOIN_BEVEL = 0x00001000;
inline constexpr DWORD PS_JOIN_MITER = 0x00002000;
inline constexpr DWORD PS_JOIN_MASK = 0x0000F000;
inline constexpr DWORD PS_COSMETIC = 0x00000000;
inline constexpr DWORD PS_GEOMETRIC = 0x00010000;
inline constexpr DWORD PS_TYPE_MASK = 0x000F0000;

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // only x is used
  COLORREF lopnColor;
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

// What GetObject returns for a pen made by ExtCreatePen; elpStyleEntry holds
// elpNumEntries dash lengths (the struct is allocated longer when there are more).
struct EXTLOGPEN {
  DWORD elpPenStyle;
  DWORD elpWidth;
  UINT elpBrushStyle;
  COLORREF elpColor;
  ULONG_PTR elpHatch;
  DWORD elpNumEntries;
  DWORD elpStyleEntry[1];
};

// ---- Raster operations --------------------------------------------------------------------
// Binary (pen and brush against the destination), SetROP2.
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Ternary (pattern, source, destination), BitBlt/StretchBlt/PatBlt. Bits 16..23 hold the
// truth table: bit (P<<2 | S<<1 | D) is the result for those three input bits. Every one
// of the 256 codes is evaluated.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Stretch modes.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
inline constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
inline constexpr int STRETCH_ORSCANS = WHITEONBLACK;
inline constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
inline constexpr int STRETCH_HALFTONE = HALFTONE;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// ---- Regions and clipping ------------------------------------------------------------------
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// ---- Device capabilities -------------------------------------------------------------------
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

// ---- Text ------------------------------------------------------------------------------------
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT TA_RTLREADING = 256;
inline constexpr UINT TA_MASK = TA_BASELINE | TA_CENTER | TA_UPDATECP | TA_RTLREADING;

inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

inline constexpr int LF_FACESIZE = 32;

inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_THIN = 100;
inline constexpr LONG FW_EXTRALIGHT = 200;
inline constexpr LONG FW_LIGHT = 300;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_MEDIUM = 500;
inline constexpr LONG FW_SEMIBOLD = 600;
inline constexpr LONG FW_BOLD = 700;
inline constexpr LONG FW_EXTRABOLD = 800;
inline constexpr LONG FW_HEAVY = 900;

inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;
inline constexpr BYTE SHIFTJIS_CHARSET = 128;
inline constexpr BYTE HANGUL_CHARSET = 129;
inline constexpr BYTE GB2312_CHARSET = 134;
inline constexpr BYTE CHINESEBIG5_CHARSET = 136;
inline constexpr BYTE OEM_CHARSET = 255;
inline constexpr BYTE GREEK_CHARSET = 161;
inline constexpr BYTE TURKISH_CHARSET = 162;
inline constexpr BYTE HEBREW_CHARSET = 177;
inline constexpr BYTE ARABIC_CHARSET = 178;
inline constexpr BYTE BALTIC_CHARSET = 186;
inline constexpr BYTE RUSSIAN_CHARSET = 204;
inline constexpr BYTE THAI_CHARSET = 222;
inline constexpr BYTE EASTEUROPE_CHARSET = 238;

inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE OUT_TT_PRECIS = 4;
inline constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE CLEARTYPE_QUALITY = 5;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;
inline constexpr BYTE FF_SCRIPT = 0x40;
inline constexpr BYTE FF_DECORATIVE = 0x50;

struct LOGFONTW {
  LONG lfHeight;  // < 0: character height in pixels; > 0: cell height; 0: default size
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};

struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};

// ---- Device contexts ----------------------------------------------------------------------
// A memory DC; hdc is only a hint (NULL means the display). It starts with a 1x1
// monochrome bitmap, BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT, R2_COPYPEN, OPAQUE with a white
// background, black text, TA_LEFT|TA_TOP, BLACKONWHITE stretching, origins at 0 and no clip.
KELVRA_API HDC CreateCompatibleDC(HDC hdc);
KELVRA_API BOOL DeleteDC(HDC hdc);
// Pushes pen, brush, font, bitmap, colours, modes, origins, position and clip; returns
// the new depth (>= 1) or 0. RestoreDC(hdc, -1) pops one; a positive n returns to that
// depth.
KELVRA_API int SaveDC(HDC hdc);
KELVRA_API BOOL RestoreDC(HDC hdc, int nSavedDC);
// HORZRES/VERTRES (the selected bitmap's size), BITSPIXEL, PLANES, LOGPIXELSX/Y (96).
KELVRA_API int GetDeviceCaps(HDC hdc, int index);

// ---- Objects --------------------------------------------------------------------------------
// Returns the previous object of that kind, or NULL on failure. Selecting an HRGN sets
// the clip (as SelectClipRgn) and returns its region type. A bitmap can be selected into
// one DC at a time and must have a format the DC can draw on.
KELVRA_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// Stock objects are never deleted (the call succeeds and does nothing). A bitmap selected
// into a DC cannot be deleted (FALSE). A pen, brush or font selected into a DC is freed
// when the DC lets go of it; its handle is invalid at once.
KELVRA_API BOOL DeleteObject(HGDIOBJ h);
KELVRA_API HGDIOBJ GetStockObject(int index);
KELVRA_API HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
KELVRA_API DWORD GetObjectType(HGDIOBJ h);
// BITMAP or DIBSECTION for bitmaps, LOGPEN or EXTLOGPEN for pens, LOGBRUSH for brushes,
// LOGFONTW/LOGFONTA for fonts. With out == NULL returns the size needed.
KELVRA_API int GetObjectW(HGDIOBJ h, int size, LPVOID out);
KELVRA_API int GetObjectA(HGDIOBJ h, int size, LPVOID out);
inline int GetObject(HGDIOBJ h, int size, LPVOID out) { return GetObjectW(h, size, out); }

// Number of GDI objects (DCs, bitmaps, pens, brushes, fonts, regions) created and not yet
// freed, stock objects excluded. Our own addition, for tests that check nothing leaks.
KELVRA_API int GdiLiveObjectCount();

// ---- Bitmaps --------------------------------------------------------------------------------
// A bitmap in the display format: 32-bit BGRX, top-down, zero-filled (black).
KELVRA_API HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
// 1, 4, 8, 16, 24 or 32 bits per pixel, BI_RGB (16-bit is 5-5-5) or BI_BITFIELDS for 16
// and 32 bits; top-down when biHeight < 0. Rows are padded to 4 bytes. *ppvBits receives
// the pixels, owned by the bitmap (hSection must be NULL) and zero-filled. Returns NULL
// for bad or oversized headers.
KELVRA_API HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                         DWORD offset);
// Copies scan lines [start, start+lines) (counted from the bottom for a bottom-up
// request) into bits in the format of *pbmi, converting as needed. With bits == NULL fills
// in the header of the bitmap (biBitCount == 0) or the colour table. Returns the number of
// lines copied, 0 on failure. The bitmap should not be selected into a DC at the time.
KELVRA_API int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, LPVOID bits, BITMAPINFO* pbmi, UINT usage);
KELVRA_API int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* pbmi,
              UINT usage);
// Draws a packed DIB (header + colours + bits given separately) into the DC.
KELVRA_API int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* pbmi, UINT usage, DWORD rop);
KELVRA_API int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* pbmi, UINT usage);

// ---- Pens and brushes -------------------------------------------------------------------------
// width 0 or 1: a cosmetic pen; wider: a geometric pen with round caps and joins.
KELVRA_API HPEN CreatePen(int style, int width, COLORREF color);
KELVRA_API HPEN CreatePenIndirect(const LOGPEN* plp);
// PS_COSMETIC (width 1, solid brush) or PS_GEOMETRIC (any width, BS_SOLID or BS_NULL
// brush), with end caps, joins and PS_USERSTYLE dash lengths (count entries in style).
KELVRA_API HPEN ExtCreatePen(DWORD penStyle, DWORD width, const LOGBRUSH* plbrush, DWORD count, const DWORD* style);
KELVRA_API HBRUSH CreateSolidBrush(COLORREF color);
KELVRA_API HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush);  // BS_SOLID and BS_NULL

// ---- DC state -------------------------------------------------------------------------------
KELVRA_API int SetROP2(HDC hdc, int rop2);  // returns the previous mode, 0 on failure
KELVRA_API int GetROP2(HDC hdc);
KELVRA_API int SetBkMode(HDC hdc, int mode);
KELVRA_API int GetBkMode(HDC hdc);
KELVRA_API COLORREF SetBkColor(HDC hdc, COLORREF color);  // returns the previous colour, CLR_INVALID on failure
KELVRA_API COLORREF GetBkColor(HDC hdc);
KELVRA_API COLORREF SetTextColor(HDC hdc, COLORREF color);
KELVRA_API COLORREF GetTextColor(HDC hdc);
KELVRA_API UINT SetTextAlign(HDC hdc, UINT align);  // returns the previous alignment, GDI_ERROR on failure
KELVRA_API UINT GetTextAlign(HDC hdc);
KELVRA_API int SetStretchBltMode(HDC hdc, int mode);
KELVRA_API int GetStretchBltMode(HDC hdc);

// ---- Coordinates ------------------------------------------------------------------------------
// Device = logical - window origin + viewport origin (the mapping mode is MM_TEXT).
KELVRA_API BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
KELVRA_API BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt);
KELVRA_API BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
KELVRA_API BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
KELVRA_API BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt);
KELVRA_API BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
KELVRA_API BOOL LPtoDP(HDC hdc, LPPOINT pts, int count);
KELVRA_API BOOL DPtoLP(HDC hdc, LPPOINT pts, int count);

// ---- Clipping (the clip is a list of device rectangles) ---------------------------------------
// Each returns the new region type (NULLREGION, SIMPLEREGION, COMPLEXREGION) or ERROR.
// Rectangles are in logical units, half-open.
KELVRA_API int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
KELVRA_API int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
// Copies the region as the new clip; NULL removes the clip.
KELVRA_API int SelectClipRgn(HDC hdc, HRGN hrgn);
// The bounding box of what can be drawn, in logical units.
KELVRA_API int GetClipBox(HDC hdc, LPRECT rect);
KELVRA_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
KELVRA_API HRGN CreateRectRgnIndirect(const RECT* rect);
KELVRA_API BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom);
KELVRA_API int GetRgnBox(HRGN hrgn, LPRECT rect);

// ---- Drawing ---------------------------------------------------------------------------------
KELVRA_API BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
KELVRA_API BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt);
// Draws from the current position to (x, y), leaving out (x, y), and moves there.
KELVRA_API BOOL LineTo(HDC hdc, int x, int y);
KELVRA_API BOOL Polyline(HDC hdc, const POINT* pts, int count);
// Outline with the pen, inside with the brush; with a 1-pixel pen covers the same pixels
// as FillRect of the same rectangle.
KELVRA_API BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
KELVRA_API BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
// SetPixel returns the colour actually set (the nearest the bitmap holds), or -1 (as
// COLORREF) when the point is clipped; GetPixel returns CLR_INVALID outside the bitmap.
KELVRA_API COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
KELVRA_API BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color);
KELVRA_API COLORREF GetPixel(HDC hdc, int x, int y);
// Pattern-only raster operations with the selected brush (PATCOPY, PATINVERT, DSTINVERT,
// BLACKNESS, WHITENESS, ...).
KELVRA_API BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
KELVRA_API BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
// Negative extents mirror. COLORONCOLOR (and the AND/OR modes) pick pixels; HALFTONE
// averages the source pixels each destination pixel covers.
KELVRA_API BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop);
KELVRA_API BOOL GdiFlush();

// ---- Fonts and text (gdi_text*.cpp) -----------------------------------------------------------
KELVRA_API HFONT CreateFontIndirectW(const LOGFONTW* lplf);
KELVRA_API HFONT CreateFontIndirectA(const LOGFONTA* lplf);
KELVRA_API HFONT CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName);
KELVRA_API BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm);
// The face actually used by the selected font; returns the number of characters copied
// or, when name is NULL, the length needed, both counting the terminator.
KELVRA_API int GetTextFaceW(HDC hdc, int count, LPWSTR name);
KELVRA_API BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR str, int count, LPSIZE size);
KELVRA_API BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR str, int count);
// options: ETO_CLIPPED clips to *rect, ETO_OPAQUE fills *rect with the background colour.
// dx, when given, holds the advance of each character.
KELVRA_API BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR str, UINT count, const INT* dx);

}  // namespace win32
