#include "docobject/kvdocmemo.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/fielddesign.h"
#include "docobject/fontrecord.h"
#include "docobject/gdiscope.h"
#include "docobject/recordio.h"

namespace kelvra {

using namespace win32;

namespace {

// The versions from which each item is stored.
constexpr std::int32_t kHostDataVersion = 5;
constexpr std::int32_t kHostData2Version = 8;

// size x num div den, truncated; a value that was not 0 stays at least 1 away from 0
// (0 would ask for the default size).
int ScaleByView(int value, const TViewStatus& view) {
  const std::int32_t scaled = viewmap::Scale(value, view.ZoomNum, view.ZoomDen);
  if (value == 0 || scaled != 0) return scaled;
  return value > 0 ? 1 : -1;
}

// The memo text's font at the view's zoom for the length of a paint: the memo font scaled
// by ZoomNum div ZoomDen, or the element's font through ScaleFontSize. The exact height
// is given back at the end.
class ZoomedFont {
 public:
  ZoomedFont(vcl::TFont& font, bool memoFont, const TViewStatus& view) : font_(font), height_(font.Height()) {
    if (!memoFont) {
      ScaleFontSize(font, ZoomOf(view));
      return;
    }
    if (font.Size() > 0) {
      const int scaled = ScaleByView(font.Size(), view);
      if (scaled != font.Size()) font.SetSize(scaled);
    } else {
      font.SetHeight(ScaleByView(font.Height(), view));
    }
  }
  ~ZoomedFont() {
    if (font_.Height() != height_) font_.SetHeight(height_);
  }
  ZoomedFont(const ZoomedFont&) = delete;
  ZoomedFont& operator=(const ZoomedFont&) = delete;

 private:
  vcl::TFont& font_;
  int height_;
};

// Where the lines start across, and the text alignment that goes with it. Only the
// horizontal part of the code counts; codes above 8 are drawn from the left.
struct Across {
  int x;
  UINT align;
};

Across PlaceAcross(std::uint8_t alignment, const vcl::TRect& r, int averageWidth, double z) {
  const int column = alignment <= TextAlign::RightBottom ? alignment % 3 : 0;
  switch (column) {
    case 1: {
      const std::int64_t half = (std::int64_t{r.right} - r.left - averageWidth) / 2;
      return {ToPixel(static_cast<double>(half) + r.left + 2 * z), TA_CENTER};
    }
    case 2: return {ToPixel(static_cast<double>(r.right) - averageWidth + 2 * z), TA_RIGHT};
    default: return {ToPixel(r.left + 2 * z), TA_LEFT};
  }
}

void Line(HDC dc, int x, int y, const vcl::TRect& clip, std::u16string_view line) {
  ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, reinterpret_cast<LPCWSTR>(line.data()), static_cast<UINT>(line.size()),
              nullptr);
}

}  // namespace

KvDocMemo::KvDocMemo(KvDocObject* owner, std::uint8_t alignment, std::int32_t left, std::int32_t top,
                     std::int32_t right, std::int32_t bottom)
    : KvDocText(owner, ElementKind::Memo, alignment, left, top, right, bottom) {}

KvDocMemo::~KvDocMemo() = default;

vcl::TFont* KvDocMemo::GetFont() { return memoFont_ ? memoFont_.get() : Font(); }

void KvDocMemo::SetMemoFont(const vcl::TFont* font) {
  if (font == nullptr) {
    memoFont_.reset();
    return;
  }
  if (!memoFont_) memoFont_ = std::make_unique<vcl::TFont>();
  memoFont_->Assign(font);
}

void KvDocMemo::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  const vcl::TRect r = ControlRect(&view);
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), r);
  if (!Caption.IsEmpty()) PaintText(this, dc, nullptr, false, Caption, Alignment, ZoomOf(view), r);
}

void KvDocMemo::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool selected,
                            int viewMode, bool) {
  // The memo text starts below one caption line, measured at the font's own size.
  if (Handle == TrackHandle::None && !Caption.IsEmpty()) TextTop = FontTextHeight(dc, *Font());
  const DesignLabel label{this, memoFont_.get(), u"Memo"};
  PaintFieldDesign(*this, sheet, dc, view, suppress, selected, viewMode, &label);
}

void KvDocMemo::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int, int) {
  const vcl::TRect r = ControlRect(&view);
  if (!MemoText.IsEmpty()) {
    vcl::TFont& font = memoFont_ ? *memoFont_ : *Font();
    const double z = ZoomOf(view);
    const ZoomedFont zoomed(font, memoFont_ != nullptr, view);
    const gdiscope::ScopedSelect useFont(dc, font.Handle());
    const int bkMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF color = SetTextColor(dc, vcl::ColorToRGB(font.Color()));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const Across across = PlaceAcross(Alignment, r, tm.tmAveCharWidth, z);
    const UINT align = SetTextAlign(dc, across.align | TA_TOP);
    // One line per line feed, each without the carriage return before its line feed; the
    // piece after the last line feed only when it holds something.
    const std::u16string_view text = MemoText.view();
    int y = ToPixel(r.top + TextTop * z);
    std::size_t start = 0;
    for (std::size_t lf = text.find(u'\n'); lf != std::u16string_view::npos; lf = text.find(u'\n', start)) {
      std::u16string_view line = text.substr(start, lf - start);
      if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
      Line(dc, across.x, y, r, line);
      start = lf + 1;
      y = ToPixel(static_cast<double>(y) + tm.tmHeight);
    }
    if (start < text.size()) Line(dc, across.x, y, r, text.substr(start));
    if (align != GDI_ERROR) SetTextAlign(dc, align);
    if (color != CLR_INVALID) SetTextColor(dc, color);
    if (bkMode != 0) SetBkMode(dc, bkMode);
  }
  if (Highlight) PaintHighlight(dc, r);
}

bool KvDocMemo::LoadFromFile(HANDLE file, std::int32_t version) {
  if (!KvDocText::LoadFromFile(file, version)) return false;
  StreamReader in(file);
  vcl::WideString caption, memoText;  // an empty stored text gives an empty one
  if (!in.Text(caption)) return false;
  Caption = std::move(caption);
  if (!in.Text(memoText)) return false;
  MemoText = std::move(memoText);
  if (!in.Int32(TextTop)) return false;
  if (version < kHostDataVersion) return true;
  if (!in.Int32(HostData1)) return false;
  if (version >= kHostData2Version && !in.Int32(HostData2)) return false;
  bool own = false;
  if (!in.Bool(own)) return false;
  if (!own) {
    memoFont_.reset();
    return true;
  }
  FontFields fields;
  if (!ReadFontFields(in, fields)) return false;
  memoFont_ = MakeFont(fields);
  return true;
}

bool KvDocMemo::SaveToFile(HANDLE file) {
  if (!KvDocText::SaveToFile(file)) return false;
  StreamWriter out(file);
  if (!out.Text(Caption) || !out.Text(MemoText) || !out.Int32(TextTop) || !out.Int32(HostData1) ||
      !out.Int32(HostData2) || !out.Bool(OwnMemoFont()))
    return false;
  return !memoFont_ || WriteFontFields(out, FieldsOf(*memoFont_));
}

int KvDocMemo::BufferSize() {
  const int size = KvDocText::BufferSize() + TextSize(Caption) + TextSize(MemoText) + 5;
  return memoFont_ ? size + FontFieldsSize(FieldsOf(*memoFont_)) : size;
}

std::uint8_t* KvDocMemo::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(KvDocText::SaveToBuffer(buffer));
  out.Text(Caption);
  out.Text(MemoText);
  out.Int32(TextTop);
  out.Bool(OwnMemoFont());
  if (memoFont_) PutFontFields(out, FieldsOf(*memoFont_));
  return out.pos();
}

const std::uint8_t* KvDocMemo::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(KvDocText::LoadFromBuffer(buffer));
  // An empty stored text leaves its destination alone: start from empty ones.
  Caption = vcl::WideString();
  MemoText = vcl::WideString();
  in.Text(Caption);
  in.Text(MemoText);
  TextTop = in.Int32();
  if (in.Bool()) {
    memoFont_ = MakeFont(GetFontFields(in));
  } else {
    memoFont_.reset();
  }
  return in.pos();
}

}  // namespace kelvra
