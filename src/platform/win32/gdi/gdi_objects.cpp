// The calls common to every kind of object: DeleteObject, GetObject, GetObjectType; and
// what GetObject reports for fonts and regions.
#include <algorithm>
#include <cstring>

#include "platform/win32/gdi/gdi_internal.h"

namespace win32::gdi {
namespace {

// A null out returns the full size, so a caller can size its buffer first. Otherwise the leading
// bytes that fit are copied and counted: a LOGFONTW cut to 28 bytes gives the numeric fields
// without the face name. The bytes go by memcpy, so T must be trivially copyable.
template <class T>
int CopyOut(const T& value, int size, void* out) {
  if (!out) return sizeof value;
  // The comparison is done in int, so a negative size stays negative and returns 0 below instead
  // of turning into a huge unsigned length.
  int n = std::min<int>(size, sizeof value);
  if (n <= 0) return 0;
  std::memcpy(out, &value, static_cast<std::size_t>(n));
  return n;
}

}  // namespace

int FontObject::DescribeW(int size, void* out) const { return CopyOut(logFont, size, out); }

// The A form carries the face name narrowed: characters above 0xFF become '?'.
int FontObject::DescribeA(int size, void* out) const {
  // Zeroed first because the loop below stops at the terminator, and the whole struct, with the
  // rest of lfFaceName, is copied out.
  LOGFONTA a{};
  a.lfHeight = logFont.lfHeight;
  a.lfWidth = logFont.lfWidth;
  a.lfEscapement = logFont.lfEscapement;
  a.lfOrientation = logFont.lfOrientation;
  a.lfWeight = logFont.lfWeight;
  a.lfItalic = logFont.lfItalic;
  a.lfUnderline = logFont.lfUnderline;
  a.lfStrikeOut = logFont.lfStrikeOut;
  a.lfCharSet = logFont.lfCharSet;
  a.lfOutPrecision = logFont.lfOutPrecision;
  a.lfClipPrecision = logFont.lfClipPrecision;
  a.lfQuality = logFont.lfQuality;
  a.lfPitchAndFamily = logFont.lfPitchAndFamily;
  for (int i = 0; i < LF_FACESIZE; ++i) {
    WCHAR c = logFont.lfFaceName[i];
    // 0xE9 keeps its value as one byte, while 0x30B4 becomes '?'. The terminator is stored before
    // the loop ends.
    a.lfFaceName[i] = static_cast<CHAR>(c <= 0xFF ? c : u'?');
    if (c == 0) break;
  }
  return CopyOut(a, size, out);
}

// GetObject does not describe regions (as in Win32).
int RegionObject::DescribeW(int, void*) const { return 0; }

}  // namespace win32::gdi

namespace win32 {

using gdi::ObjectKind;

BOOL DeleteObject(HGDIOBJ h) {
  std::shared_ptr<gdi::GdiObject> object = gdi::FindObject(h);
  if (!object) return FALSE;
  // Reports success without touching the table, so the stock handle keeps working.
  if (object->IsStock()) return TRUE;
  if (object->Kind() == ObjectKind::Dc) return FALSE;
  if (object->Kind() == ObjectKind::Bitmap && static_cast<gdi::BitmapObject&>(*object).selectedInDc.load())
    return FALSE;
  // Another thread may have removed the handle since FindObject; then this returns FALSE, so one
  // of two racing deletes succeeds.
  return gdi::UnregisterObject(h) ? TRUE : FALSE;
}

int GetObjectW(HGDIOBJ h, int size, LPVOID out) {
  std::shared_ptr<gdi::GdiObject> object = gdi::FindObject(h);
  if (!object || (out && size <= 0)) return 0;
  return object->DescribeW(size, out);
}

int GetObjectA(HGDIOBJ h, int size, LPVOID out) {
  std::shared_ptr<gdi::GdiObject> object = gdi::FindObject(h);
  // A null out passes whatever the size, as it asks for the size needed.
  if (!object || (out && size <= 0)) return 0;
  return object->DescribeA(size, out);
}

DWORD GetObjectType(HGDIOBJ h) {
  std::shared_ptr<gdi::GdiObject> object = gdi::FindObject(h);
  if (!object) return 0;
  switch (object->Kind()) {
    case ObjectKind::Dc: return OBJ_MEMDC;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    // Both pen kinds share ObjectKind::Pen; the extended flag alone tells them apart.
    case ObjectKind::Pen: return static_cast<gdi::PenObject&>(*object).extended ? OBJ_EXTPEN : OBJ_PEN;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Region: return OBJ_REGION;
  }
  return 0;
}

}  // namespace win32
