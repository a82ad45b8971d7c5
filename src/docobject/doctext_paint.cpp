// Text placed in an element's rectangle by its alignment code.
#include <string_view>

#include "docobject/docpaint.h"
#include "docobject/gdiscope.h"
#include "docobject/kvdoctext.h"
#include "platform/vcl/font.h"

namespace kelvra {

using namespace win32;

namespace {

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Marks that belong to the character before them: the combining blocks, variation
// selectors and the zero-width joiner with what it joins.
bool Combines(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
         (c >= 0xE0100 && c <= 0xE01EF) || c == 0x200D;
}

// The code point at `i` and the index after it.
char32_t CodePointAt(std::u16string_view s, std::size_t& i) {
  const char16_t u = s[i++];
  if (IsHighSurrogate(u) && i < s.size() && IsLowSurrogate(s[i])) {
    return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (static_cast<char32_t>(s[i++]) - 0xDC00);
  }
  return u;
}

// The index after the character starting at `i`: a surrogate pair stays together, and so
// does a base character with the marks that follow it.
std::size_t NextCharacter(std::u16string_view s, std::size_t i) {
  char32_t c = CodePointAt(s, i);
  while (i < s.size()) {
    std::size_t next = i;
    const char32_t following = CodePointAt(s, next);
    if (!Combines(following) && c != 0x200D) break;
    c = following;
    i = next;
  }
  return i;
}

std::size_t CountCharacters(std::u16string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i = NextCharacter(s, i)) ++n;
  return n;
}

void Piece(HDC dc, int x, int y, const vcl::TRect& clip, std::u16string_view piece) {
  ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, reinterpret_cast<LPCWSTR>(piece.data()),
              static_cast<UINT>(piece.size()), nullptr);
}

// The text settings PaintText changes, given back when it ends.
class TextState {
 public:
  TextState(HDC dc, HFONT font)
      : dc_(dc),
        font_(dc, font),
        bkMode_(SetBkMode(dc, TRANSPARENT)),
        align_(GetTextAlign(dc)),
        color_(GetTextColor(dc)) {}
  ~TextState() {
    if (color_ != CLR_INVALID) SetTextColor(dc_, color_);
    if (align_ != GDI_ERROR) SetTextAlign(dc_, align_);
    if (bkMode_ != 0) SetBkMode(dc_, bkMode_);
  }
  TextState(const TextState&) = delete;
  TextState& operator=(const TextState&) = delete;

 private:
  HDC dc_;
  gdiscope::ScopedSelect font_;
  int bkMode_;
  UINT align_;
  COLORREF color_;
};

// Where the text goes: the reference point and the text alignment flags.
struct Placement {
  int x, y;
  UINT align;
};

Placement PlaceText(std::uint8_t alignment, const vcl::TRect& r, int h) {
  const int centerX = (r.left + r.right) / 2;
  int column = 0, row = 0;  // 0 left/top, 1 centre/middle, 2 right/bottom
  if (alignment <= TextAlign::RightBottom) {
    column = alignment % 3;
    row = alignment / 3;
  }
  Placement p{};
  switch (column) {
    case 0: p.x = r.left + 2, p.align = TA_LEFT; break;
    case 1: p.x = centerX, p.align = TA_CENTER; break;
    default: p.x = r.right - 2, p.align = TA_RIGHT; break;
  }
  switch (row) {
    case 0: p.y = r.top + 2; break;
    case 1: p.y = (r.top + r.bottom - h) / 2; break;
    default: p.y = r.bottom - h - 2; break;
  }
  p.align |= TA_TOP;
  return p;
}

}  // namespace

void PaintText(KvDocText* element, HDC dc, vcl::TFont* font, bool multiLine, const vcl::WideString& text,
               std::uint8_t alignment, double zoom, const vcl::TRect& r) {
  vcl::TFont* f = font != nullptr ? font : (element != nullptr ? element->Font() : nullptr);
  if (f == nullptr) return;
  // The exact height is given back at the end: restoring through the point size alone
  // can land a pixel away from a height that was not made from a point size.
  const int savedHeight = f->Height();
  const int old = ScaleFontSize(*f, zoom);
  {
    TextState state(dc, f->Handle());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const int h = tm.tmHeight;
    SetTextColor(dc, vcl::ColorToRGB(f->Color()));
    const std::u16string_view s = text.view();
    if (alignment == TextAlign::Vertical) {
      SetTextAlign(dc, TA_CENTER | TA_TOP);
      const int x = (r.left + r.right) / 2;
      const int n = static_cast<int>(CountCharacters(s));
      int y = (r.top + r.bottom - n * h) / 2;
      for (std::size_t i = 0; i < s.size(); y += h) {
        const std::size_t next = NextCharacter(s, i);
        Piece(dc, x, y, r, s.substr(i, next - i));
        i = next;
      }
    } else {
      const Placement p = PlaceText(alignment, r, h);
      SetTextAlign(dc, p.align);
      if (!multiLine) {
        Piece(dc, p.x, p.y, r, s);
      } else {
        // Split at line feeds; carriage returns stay in the pieces. The piece after the
        // last line feed is drawn only when it holds something.
        int y = p.y;
        std::size_t start = 0;
        for (std::size_t lf = s.find(u'\n'); lf != std::u16string_view::npos; lf = s.find(u'\n', start)) {
          Piece(dc, p.x, y, r, s.substr(start, lf - start));
          start = lf + 1;
          y += h;
        }
        if (start < s.size()) Piece(dc, p.x, y, r, s.substr(start));
      }
    }
  }
  RestoreFontSize(*f, old);
  if (f->Height() != savedHeight) f->SetHeight(savedHeight);
}

}  // namespace kelvra
