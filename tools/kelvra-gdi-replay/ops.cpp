/*
 * Interprets a line-based drawing script against a device context. Run splits a line into tokens,
 * the first of which picks the operation; small parsers turn the others into numbers, colours and
 * flags, and a GDI call does the drawing. Pen, brush, font, text alignment and the other settings
 * stay in the device context from one line to the next, so the order of lines matters. The player
 * owns the pen, brush and font it created last, and puts the earlier objects back when it is
 * destroyed. A line that fails leaves its message in error_.
 */
#include "ops.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win32/user.h"

namespace kelvra::replay {

using namespace win32;

namespace {

// Maps a script word to its GDI constant. Each table ends with a null name, which is what stops
// Lookup.
struct Name {
  const char* name;
  DWORD value;
};

// Styles, end caps and joins share one table because a script joins them with '|' into one flags
// word, as in GEOMETRIC|ENDCAP_FLAT|DASH.
const Name kPenNames[] = {{"SOLID", PS_SOLID},
                          {"DASH", PS_DASH},
                          {"DOT", PS_DOT},
                          {"DASHDOT", PS_DASHDOT},
                          {"DASHDOTDOT", PS_DASHDOTDOT},
                          {"NULL", PS_NULL},
                          {"INSIDEFRAME", PS_INSIDEFRAME},
                          {"USERSTYLE", PS_USERSTYLE},
                          {"ALTERNATE", PS_ALTERNATE},
                          {"COSMETIC", PS_COSMETIC},
                          {"GEOMETRIC", PS_GEOMETRIC},
                          {"ENDCAP_ROUND", PS_ENDCAP_ROUND},
                          {"ENDCAP_SQUARE", PS_ENDCAP_SQUARE},
                          {"ENDCAP_FLAT", PS_ENDCAP_FLAT},
                          {"JOIN_ROUND", PS_JOIN_ROUND},
                          {"JOIN_BEVEL", PS_JOIN_BEVEL},
                          {"JOIN_MITER", PS_JOIN_MITER},
                          {nullptr, 0}};

const Name kRop2Names[] = {{"BLACK", R2_BLACK},   {"NOTMERGEPEN", R2_NOTMERGEPEN}, {"MASKNOTPEN", R2_MASKNOTPEN},
                           {"NOTCOPYPEN", R2_NOTCOPYPEN}, {"MASKPENNOT", R2_MASKPENNOT}, {"NOT", R2_NOT},
                           {"XORPEN", R2_XORPEN}, {"NOTMASKPEN", R2_NOTMASKPEN}, {"MASKPEN", R2_MASKPEN},
                           {"NOTXORPEN", R2_NOTXORPEN}, {"NOP", R2_NOP},         {"MERGENOTPEN", R2_MERGENOTPEN},
                           {"COPYPEN", R2_COPYPEN}, {"MERGEPENNOT", R2_MERGEPENNOT}, {"MERGEPEN", R2_MERGEPEN},
                           {"WHITE", R2_WHITE},   {nullptr, 0}};

const Name kAlignNames[] = {{"LEFT", TA_LEFT},         {"RIGHT", TA_RIGHT},     {"CENTER", TA_CENTER},
                            {"TOP", TA_TOP},           {"BOTTOM", TA_BOTTOM},   {"BASELINE", TA_BASELINE},
                            {"UPDATECP", TA_UPDATECP}, {"NOUPDATECP", TA_NOUPDATECP}, {nullptr, 0}};

// The values are indexes for GetStockObject, not brush handles.
const Name kStockBrushNames[] = {{"STOCK_BLACK", BLACK_BRUSH},   {"STOCK_WHITE", WHITE_BRUSH},
                                 {"STOCK_GRAY", GRAY_BRUSH},     {"STOCK_LTGRAY", LTGRAY_BRUSH},
                                 {"STOCK_DKGRAY", DKGRAY_BRUSH}, {"STOCK_NULL", NULL_BRUSH},
                                 {nullptr, 0}};

const Name kStretchNames[] = {{"BLACKONWHITE", BLACKONWHITE},
                              {"WHITEONBLACK", WHITEONBLACK},
                              {"COLORONCOLOR", COLORONCOLOR},
                              {"HALFTONE", HALFTONE},
                              {nullptr, 0}};

const Name kQualityNames[] = {{"DEFAULT", DEFAULT_QUALITY},
                              {"NONANTIALIASED", NONANTIALIASED_QUALITY},
                              {"ANTIALIASED", ANTIALIASED_QUALITY},
                              {"CLEARTYPE", CLEARTYPE_QUALITY},
                              {nullptr, 0}};

// UTF-8 to UTF-16 and back; bad bytes become U+FFFD.
std::u16string Utf16(const std::string& s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    // The leading bits of the first byte give the sequence length. Zero marks a byte that cannot
    // start a sequence; such a byte, or a sequence cut off by the end of the string, is skipped
    // one byte at a time.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;
    } else {
      // The mask keeps the payload bits of the first byte. For C3 A9 the length is 2 and the mask
      // 0x1F, which leaves 3; the next byte adds 0x29, giving 0xE9.
      cp = len == 1 ? c : c & (0x7F >> len);
      for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      i += len;
    }
    // Code points above U+FFFF need a surrogate pair: U+1F600 leaves 0xF600 after the subtraction,
    // which splits into D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// Expects a zero-terminated string and stops at the terminator.
std::string Utf8(const char16_t* s) {
  std::string out;
  for (; *s; ++s) {
    char32_t cp = *s;
    // Joins a surrogate pair and steps over its second half. Reading s[1] stays inside the string,
    // since a terminator there fails the range test. A lone surrogate is encoded as it stands, in
    // three bytes.
    if (cp >= 0xD800 && cp < 0xDC00 && s[1] >= 0xDC00 && s[1] < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (*++s - 0xDC00);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Splits at blanks, except inside a token that starts with a double quote. The quotes are dropped,
// so "" gives an empty token and "Two words" a single one. There is no escape for a quote inside
// quotes, and a quote in the middle of a bare token is an ordinary character.
std::vector<std::string> Tokenize(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::strchr(" \t\r\n", line[i])) ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {
      std::size_t end = line.find('"', i + 1);
      // An unclosed quote takes the rest of the line.
      if (end == std::string::npos) end = line.size();
      out.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      std::size_t end = i;
      while (end < line.size() && !std::strchr(" \t\r\n", line[end])) ++end;
      out.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

// Lets a script write PS_DASH or just DASH. One prefix at most is removed, whichever table is
// searched afterwards. The result points into s, so it is valid only as long as s is.
const char* StripPrefix(const std::string& s) {
  for (const char* p : {"PS_", "R2_", "TA_", "HS_"})
    if (s.rfind(p, 0) == 0) return s.c_str() + std::strlen(p);
  return s.c_str();
}

// Matches the whole word, case included, and leaves out unchanged when nothing matches.
bool Lookup(const Name* table, const std::string& s, DWORD& out) {
  const char* key = StripPrefix(s);
  for (int i = 0; table[i].name; ++i)
    if (std::strcmp(table[i].name, key) == 0) return out = table[i].value, true;
  return false;
}

// Combines names joined by '|' with a bitwise or. One unknown part fails the whole word, and by
// then out may already hold the flags of the parts before it.
bool LookupFlags(const Name* table, const std::string& s, DWORD& out) {
  out = 0;
  std::size_t start = 0;
  // The bound includes s.size() so that an empty last part, as in "SOLID|", is still looked up and
  // rejected; an empty word fails the same way.
  while (start <= s.size()) {
    std::size_t bar = s.find('|', start);
    std::string part = s.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    DWORD v;
    if (!Lookup(table, part, v)) return false;
    out |= v;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return true;
}

// Accepts a decimal number only if it fills the whole token: "-5" passes, "12px" does not. The
// empty token needs its own test, because strtol would stop at the terminator and look successful.
bool Number(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end) return false;
  out = static_cast<int>(v);
  return true;
}

// Takes exactly six characters in RRGGBB order. FF8000 becomes RGB(255, 128, 0), and the RGB macro
// puts red in the lowest byte, the reverse of the script's order.
bool Colour(const std::string& s, COLORREF& out) {
  if (s.size() != 6) return false;
  char* end = nullptr;
  unsigned long v = std::strtoul(s.c_str(), &end, 16);
  if (*end) return false;
  out = RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
  return true;
}

// The sources of `stretch`: a 32-bit top-down DIB section. checker: black where x+y is
// even, else white; ids: RGB(16x, 16y, 0x80).
HBITMAP MakeSource(const std::string& pattern, int w, int h, HDC dc) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // A negative height makes the rows run from the top down, so pixel x, y is at p[y * w + x].
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bm) return nullptr;
  // The pixel memory belongs to the bitmap; the caller gets the bitmap and has to delete it.
  auto* p = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t v;
      if (pattern == "checker") {
        v = ((x + y) & 1) ? 0xFFFFFF : 0x000000;
      } else {
        // Colours repeat after 16 pixels in either direction because of the mask. Pixel x=3, y=2
        // is 0x302080.
        v = (std::uint32_t((x * 16) & 255) << 16) | (std::uint32_t((y * 16) & 255) << 8) | 0x80;
      }
      p[y * w + x] = v;
    }
  return bm;
}

}  // namespace

// Remembers what is selected now, so that the destructor can put it back. The device context has
// to outlive the player.
OpsPlayer::OpsPlayer(HDC dc, std::FILE* info) : dc_(dc), info_(info) {
  oldPen_ = GetCurrentObject(dc, OBJ_PEN);
  oldBrush_ = GetCurrentObject(dc, OBJ_BRUSH);
  oldFont_ = GetCurrentObject(dc, OBJ_FONT);
}

// The old objects are selected first, because GDI objects should not be deleted while a device
// context still uses them.
OpsPlayer::~OpsPlayer() {
  SelectObject(dc_, oldPen_);
  SelectObject(dc_, oldBrush_);
  SelectObject(dc_, oldFont_);
  if (pen_) DeleteObject(pen_);
  if (brush_) DeleteObject(brush_);
  if (font_) DeleteObject(font_);
}

// Returns false so that callers can record the message and leave in one statement.
bool OpsPlayer::Fail(const std::string& message) {
  error_ = message;
  return false;
}

// Takes ownership of pen. The previous one is deleted only after the new one has replaced it in
// the device context.
void OpsPlayer::SelectPen(HPEN pen) {
  SelectObject(dc_, pen);
  if (pen_) DeleteObject(pen_);
  pen_ = pen;
}

// Stock brushes are passed with owned false: brush_ then stays null and they are not deleted,
// while a brush created earlier still is.
void OpsPlayer::SelectBrush(HBRUSH brush, bool owned) {
  SelectObject(dc_, brush);
  if (brush_) DeleteObject(brush_);
  brush_ = owned ? brush : nullptr;
}

// Executes one script line and returns false with a message in error_ if it is rejected. Blank
// lines and lines whose first token starts with '#' succeed without doing anything. Since error_
// is not cleared here, a caller should stop at the first failure, as the fallback messages below
// appear only while it is empty.
bool OpsPlayer::Run(const std::string& line) {
  std::vector<std::string> t = Tokenize(line);
  if (t.empty() || t[0][0] == '#') return true;
  const std::string& op = t[0];
  // Checks the token count, operation name included, and has to come before any use of t[1] and
  // beyond.
  auto need = [&](std::size_t n, const char* usage) {
    if (t.size() < n) error_ = std::string("usage: ") + usage;
    return t.size() >= n;
  };
  std::vector<int> n;  // the numeric arguments, where an op has only numbers
  // Fills n from count tokens starting at from. It does not check that they exist, so need comes
  // first in each condition.
  auto numbers = [&](std::size_t from, std::size_t count) {
    n.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i)
      if (!Number(t[from + i], n[i])) return Fail("bad number '" + t[from + i] + "'");
    return true;
  };
  COLORREF c = 0;
  DWORD flags = 0;

  if (op == "pen") {
    // need and numbers record their own message, while LookupFlags and Colour do not. An empty
    // error_ therefore means a bad style or colour, which gets the general text.
    if (!need(4, "pen STYLE WIDTH RRGGBB") || !LookupFlags(kPenNames, t[1], flags) || !numbers(2, 1) ||
        !Colour(t[3], c))
      return error_.empty() ? Fail("bad pen") : false;
    HPEN pen = CreatePen(static_cast<int>(flags), n[0], c);
    if (!pen) return Fail("pen creation failed");
    SelectPen(pen);
  } else if (op == "extpen") {
    if (!need(4, "extpen FLAGS WIDTH RRGGBB [dash gap ...]") || !LookupFlags(kPenNames, t[1], flags) ||
        !numbers(2, 1) || !Colour(t[3], c))
      return error_.empty() ? Fail("bad extpen") : false;
    int width = n[0];
    std::vector<DWORD> dashes;
    // Dash lengths start at the fifth token; reading stops after 32, and later tokens are not even
    // parsed.
    for (std::size_t i = 4; i < t.size() && dashes.size() < 32; ++i) {
      int v;
      if (!Number(t[i], v)) return Fail("bad dash '" + t[i] + "'");
      dashes.push_back(static_cast<DWORD>(v));
    }
    LOGBRUSH lb{BS_SOLID, c, 0};
    HPEN pen = ExtCreatePen(flags, static_cast<DWORD>(width), &lb, static_cast<DWORD>(dashes.size()),
                            dashes.empty() ? nullptr : dashes.data());
    if (!pen) return Fail("ExtCreatePen failed");
    SelectPen(pen);
  } else if (op == "brush") {
    if (!need(2, "brush NULL | SOLID RRGGBB | STOCK_x")) return false;
    if (t[1] == "NULL") {
      SelectBrush(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), false);
    } else if (t[1] == "SOLID") {
      if (!need(3, "brush SOLID RRGGBB") || !Colour(t[2], c)) return error_.empty() ? Fail("bad colour") : false;
      SelectBrush(CreateSolidBrush(c), true);
    } else if (t[1] == "HATCH") {
      return Fail("hatch brushes are not supported");
    } else {
      if (!Lookup(kStockBrushNames, t[1], flags)) return Fail("unknown brush '" + t[1] + "'");
      SelectBrush(static_cast<HBRUSH>(GetStockObject(static_cast<int>(flags))), false);
    }
  } else if (op == "rop2") {
    if (!need(2, "rop2 R2_x") || !Lookup(kRop2Names, t[1], flags)) return error_.empty() ? Fail("bad rop2") : false;
    SetROP2(dc_, static_cast<int>(flags));
  } else if (op == "bkmode") {
    if (!need(2, "bkmode OPAQUE|TRANSPARENT")) return false;
    // Any word other than TRANSPARENT selects OPAQUE.
    SetBkMode(dc_, t[1] == "TRANSPARENT" ? TRANSPARENT : OPAQUE);
  } else if (op == "bkcolor" || op == "textcolor") {
    if (!need(2, "bkcolor|textcolor RRGGBB") || !Colour(t[1], c)) return error_.empty() ? Fail("bad colour") : false;
    if (op == "bkcolor") {
      SetBkColor(dc_, c);
    } else {
      SetTextColor(dc_, c);
    }
  } else if (op == "polyfillmode") {
    // Only polygons use the fill mode, and the library draws none: accepted and ignored.
  } else if (op == "stretchmode") {
    if (!need(2, "stretchmode MODE") || !Lookup(kStretchNames, t[1], flags))
      return error_.empty() ? Fail("bad stretch mode") : false;
    SetStretchBltMode(dc_, static_cast<int>(flags));
  } else if (op == "origin") {
    if (!need(3, "origin X Y") || !numbers(1, 2)) return false;
    // Shifts the drawing that follows: after "origin 10 20", pixel 1, 1 lands on 11, 21 of the
    // canvas.
    SetViewportOrgEx(dc_, n[0], n[1], nullptr);
  } else if (op == "rect" || op == "ellipse") {
    if (!need(5, "rect|ellipse L T R B") || !numbers(1, 4)) return false;
    if (op == "rect") {
      Rectangle(dc_, n[0], n[1], n[2], n[3]);
    } else {
      Ellipse(dc_, n[0], n[1], n[2], n[3]);
    }
  } else if (op == "moveto" || op == "lineto") {
    if (!need(3, "moveto|lineto X Y") || !numbers(1, 2)) return false;
    if (op == "moveto") {
      MoveToEx(dc_, n[0], n[1], nullptr);
    } else {
      LineTo(dc_, n[0], n[1]);
    }
  } else if (op == "line") {
    if (!need(5, "line X0 Y0 X1 Y1") || !numbers(1, 4)) return false;
    MoveToEx(dc_, n[0], n[1], nullptr);
    LineTo(dc_, n[2], n[3]);
  } else if (op == "polyline") {
    if (!need(5, "polyline X Y X Y ...")) return false;
    // At most 32 points are drawn, and an unpaired last number is dropped: "polyline 0 0 10 5 7"
    // has six tokens, so (6 - 1) / 2 gives two points.
    std::size_t count = std::min<std::size_t>((t.size() - 1) / 2, 32);
    if (!numbers(1, count * 2)) return false;
    std::vector<POINT> pts;
    for (std::size_t i = 0; i < count; ++i) pts.push_back({n[2 * i], n[2 * i + 1]});
    Polyline(dc_, pts.data(), static_cast<int>(pts.size()));
  } else if (op == "fillrect" || op == "framerect") {
    if (!need(6, "fillrect|framerect L T R B RRGGBB") || !numbers(1, 4) || !Colour(t[5], c))
      return error_.empty() ? Fail("bad colour") : false;
    RECT r{n[0], n[1], n[2], n[3]};
    // A temporary brush handed straight to the call, so the brush selected by the script stays in
    // place.
    HBRUSH b = CreateSolidBrush(c);
    if (op == "fillrect") {
      FillRect(dc_, &r, b);
    } else {
      FrameRect(dc_, &r, b);
    }
    DeleteObject(b);
  } else if (op == "setpixel") {
    if (!need(4, "setpixel X Y RRGGBB") || !numbers(1, 2) || !Colour(t[3], c))
      return error_.empty() ? Fail("bad colour") : false;
    SetPixel(dc_, n[0], n[1], c);
  } else if (op == "stretch") {
    // n[0] and n[1] are the source size, n[2] to n[5] the destination position and size.
    if (!need(8, "stretch checker|ids SW SH DX DY DW DH") || !numbers(2, 6)) return false;
    if (t[1] != "checker" && t[1] != "ids") return Fail("unknown stretch pattern '" + t[1] + "'");
    HDC src = CreateCompatibleDC(dc_);
    HBITMAP bm = MakeSource(t[1], n[0], n[1], src);
    if (!bm) {
      DeleteDC(src);
      return Fail("source CreateDIBSection failed");
    }
    HGDIOBJ old = SelectObject(src, bm);
    StretchBlt(dc_, n[2], n[3], n[4], n[5], src, 0, 0, n[0], n[1], SRCCOPY);
    // The bitmap is taken out of the source context before either is deleted.
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(bm);
  } else if (op == "font") {
    if (!need(3, "font \"FACE\" HEIGHT [WEIGHT [QUALITY]]") || !numbers(2, 1)) return false;
    int height = n[0], weight = FW_NORMAL;
    if (t.size() > 3 && !Number(t[3], weight)) return Fail("bad weight '" + t[3] + "'");
    DWORD quality = DEFAULT_QUALITY;
    if (t.size() > 4 && !Lookup(kQualityNames, t[4], quality)) return Fail("unknown quality '" + t[4] + "'");
    std::u16string face = Utf16(t[1]);
    // The face name limit counts the terminator, so a longer name is cut to LF_FACESIZE - 1 units.
    if (face.size() >= LF_FACESIZE) face.resize(LF_FACESIZE - 1);
    HFONT font = CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH, face.c_str());
    if (!font) return Fail("CreateFont failed");
    // Same order as in SelectPen: replace first, then delete the previous font.
    SelectObject(dc_, font);
    if (font_) DeleteObject(font_);
    font_ = font;
  } else if (op == "textout") {
    if (!need(5, "textout X Y ALIGN \"TEXT\"") || !numbers(1, 2)) return false;
    if (!LookupFlags(kAlignNames, t[3], flags)) return Fail("bad alignment '" + t[3] + "'");
    std::u16string text = Utf16(t[4]);
    // The alignment decides which point of the text X and Y refer to; with UPDATECP, GDI starts
    // from the current position instead, as set by moveto.
    SetTextAlign(dc_, flags);
    TextOutW(dc_, n[0], n[1], text.c_str(), static_cast<int>(text.size()));
  } else if (op == "textinfo") {
    // Reports on the font selected at this moment, then prints the extent of each further token as
    // measured in that font.
    TEXTMETRICW tm{};
    WCHAR face[LF_FACESIZE] = {};
    GetTextMetricsW(dc_, &tm);
    GetTextFaceW(dc_, LF_FACESIZE, face);
    std::fprintf(info_,
                 "font face=%s height=%ld ascent=%ld descent=%ld internal=%ld external=%ld avecharw=%ld "
                 "maxcharw=%ld\n",
                 Utf8(face).c_str(), long{tm.tmHeight}, long{tm.tmAscent}, long{tm.tmDescent},
                 long{tm.tmInternalLeading}, long{tm.tmExternalLeading}, long{tm.tmAveCharWidth},
                 long{tm.tmMaxCharWidth});
    for (std::size_t i = 1; i < t.size(); ++i) {
      std::u16string text = Utf16(t[i]);
      SIZE size{};
      GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
      std::fprintf(info_, "extent \"%s\" = %ld x %ld\n", t[i].c_str(), long{size.cx}, long{size.cy});
    }
  } else if (op == "roundrect" || op == "polygon" || op == "focusrect") {
    // Known operations without an implementation get their own message, to tell them apart from a
    // misspelt name.
    return Fail("'" + op + "' is not supported: the library does not draw it");
  } else {
    return Fail("unknown op '" + op + "'");
  }
  return true;
}

}  // namespace kelvra::replay
