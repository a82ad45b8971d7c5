// Font objects and what GDI reports about the selected font.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "platform/win32/codepage.h"
#include "platform/win32/font/font_realize.h"
#include "platform/win32/gdi/gdi_internal.h"

namespace win32 {
namespace {

// The face of the font selected into a DC, or null (no such DC, or no font installed).
const FontFace* SelectedFace(HDC hdc) {
  gdi::DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc || !dc->state.font) return nullptr;
  return RealizeFont(*dc->state.font);
}

// Gives the font object rather than the face, for callers that also need its logFont. The pointer
// is borrowed from the DC's state, which holds the owner, so use it at once and don't store it.
const gdi::FontObject* SelectedFont(HDC hdc) {
  gdi::DeviceContext* dc = gdi::FindDC(hdc);
  return dc ? dc->state.font.get() : nullptr;
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* lplf) {
  if (!lplf) return nullptr;
  LOGFONTW lf = *lplf;
  lf.lfFaceName[LF_FACESIZE - 1] = 0;  // a name filling the array is cut, as GDI does
  return static_cast<HFONT>(gdi::RegisterObject(std::make_shared<gdi::FontObject>(lf)));
}

HFONT CreateFontIndirectA(const LOGFONTA* lplf) {
  if (!lplf) return nullptr;
  LOGFONTW lf{};
  // LOGFONTA and LOGFONTW have the same layout up to lfFaceName, so one copy carries over every
  // numeric field; the name has a different character width and is converted below.
  std::memcpy(&lf, lplf, offsetof(LOGFONTA, lfFaceName));
  int length = 0;
  while (length < LF_FACESIZE - 1 && lplf->lfFaceName[length] != 0) ++length;
  if (length > 0) {
    // The length is passed explicitly and leaves out the terminator, so the converted name has
    // none and the next line adds it. The capacity of LF_FACESIZE - 1 keeps index n inside the
    // array, and a result of 0 or less leaves an empty name.
    const int n = MultiByteToWideChar(CP_ACP, 0, lplf->lfFaceName, length, lf.lfFaceName, LF_FACESIZE - 1);
    lf.lfFaceName[std::max(0, n)] = 0;
  }
  return CreateFontIndirectW(&lf);
}

HFONT CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName) {
  LOGFONTW lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  // Compared with 0 before narrowing, because a plain cast to BYTE would turn a nonzero value such
  // as 256 into 0.
  lf.lfItalic = BYTE(bItalic != 0);
  lf.lfUnderline = BYTE(bUnderline != 0);
  lf.lfStrikeOut = BYTE(bStrikeOut != 0);
  lf.lfCharSet = BYTE(iCharSet);
  lf.lfOutPrecision = BYTE(iOutPrecision);
  lf.lfClipPrecision = BYTE(iClipPrecision);
  lf.lfQuality = BYTE(iQuality);
  lf.lfPitchAndFamily = BYTE(iPitchAndFamily);
  // Stops one short of the array's end, so the zero from the initialisation stays as terminator. A
  // null name leaves the face name empty.
  for (int i = 0; pszFaceName && i < LF_FACESIZE - 1 && pszFaceName[i]; ++i) lf.lfFaceName[i] = pszFaceName[i];
  return CreateFontIndirectW(&lf);
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm) {
  // The font object is kept beside the face because underline, strikeout and character set are
  // reported from the requested LOGFONT, not from the face's metrics.
  const gdi::FontObject* font = SelectedFont(hdc);
  const FontFace* face = font ? RealizeFont(*font) : nullptr;
  if (!face || !tm) return FALSE;
  const FontMetrics& m = face->Metrics();
  *tm = TEXTMETRICW{};
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internalLeading;
  tm->tmExternalLeading = m.externalLeading;
  tm->tmAveCharWidth = m.aveCharWidth;
  tm->tmMaxCharWidth = m.maxCharWidth;
  tm->tmWeight = m.weight;
  tm->tmOverhang = m.overhang;
  tm->tmDigitizedAspectX = 96;  // the screen's pixels per inch
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = WCHAR(m.firstChar);
  tm->tmLastChar = WCHAR(m.lastChar);
  tm->tmDefaultChar = WCHAR(m.defaultChar);
  tm->tmBreakChar = WCHAR(m.breakChar);
  tm->tmItalic = m.italic ? 255 : 0;
  tm->tmUnderlined = font->logFont.lfUnderline ? 255 : 0;
  tm->tmStruckOut = font->logFont.lfStrikeOut ? 255 : 0;
  tm->tmPitchAndFamily = m.pitchAndFamily;
  // DEFAULT_CHARSET is only a request value, so ANSI_CHARSET is reported in its place.
  tm->tmCharSet = font->logFont.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : font->logFont.lfCharSet;
  return TRUE;
}

int GetTextFaceW(HDC hdc, int count, LPWSTR name) {
  const FontFace* face = SelectedFace(hdc);
  if (!face) return 0;
  WCHAR wide[LF_FACESIZE];
  const std::string& family = face->Family();
  int length = family.empty() ? 0
                              : MultiByteToWideChar(CP_UTF8, 0, family.data(), int(family.size()), wide, LF_FACESIZE - 1);
  length = std::max(0, length);
  // Both forms count the terminator: the length needed, or the characters copied.
  if (!name) return length + 1;
  if (count <= 0) return 0;
  // One place is kept for the terminator: for "Arial" with count 4, copied is min(5, 3) = 3, name
  // receives "Ari" and a zero, and the result is 4.
  const int copied = std::min(length, count - 1);
  std::copy(wide, wide + copied, name);
  name[copied] = 0;
  return copied + 1;
}

}  // namespace win32
