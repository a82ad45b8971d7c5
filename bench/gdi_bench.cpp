// GDI speed, each against a baseline measured in the same run:
//  - a form sheet (1,000 fields of 78 x 23 on 1920 x 1080: solid fill, 1-pixel frame, one
//    dashed or wide side, a label of 8 characters) drawn with the project's GDI and with
//    cairo (its toy text API, sans-serif 11 px, grey-scale anti-aliased);
//  - BitBlt SRCCOPY of a 1920 x 1080 frame against memcpy of the same bytes;
//  - StretchBlt COLORONCOLOR of a 4096^2 24-bit picture into 1024^2 32-bit.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/user.h"

using namespace win32;

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kFields = 1000;
constexpr int kFieldW = 78, kFieldH = 23, kCellW = 80, kCellH = 25;

struct Field {
  int x, y;
  COLORREF fill;
  bool dashed;
  char label[9];
};

std::vector<Field> Fields() {
  std::vector<Field> f;
  for (int i = 0; i < kFields; ++i) {
    int col = i % (kWidth / kCellW), row = i / (kWidth / kCellW);
    Field field{col * kCellW + 1, row * kCellH + 1,
                RGB(static_cast<BYTE>(200 + i % 50), static_cast<BYTE>(230 - i % 30), 255), i % 2 == 0, {}};
    std::snprintf(field.label, sizeof field.label, "Field%03d", i % 1000);
    f.push_back(field);
  }
  return f;
}

HBITMAP MakeDib(int w, int h, int bits, void** pixels) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = static_cast<WORD>(bits);
  return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, pixels, nullptr, 0);
}

void BM_FormSheet_Gdi(benchmark::State& state) {
  std::vector<Field> fields = Fields();
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bm = MakeDib(kWidth, kHeight, 32, &bits);
  HGDIOBJ oldBitmap = SelectObject(dc, bm);
  HPEN frame = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 128), 0};
  DWORD dashes[2] = {5, 5};
  HPEN dashed = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 2, &lb, 2, dashes);
  HPEN wide = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 3, &lb, 0, nullptr);
  HGDIOBJ oldPen = GetCurrentObject(dc, OBJ_PEN);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  LOGFONTW lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  const char16_t face[] = u"Tahoma";
  std::copy(face, face + 7, lf.lfFaceName);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  for (auto _ : state) {
    for (const Field& f : fields) {
      RECT r{f.x, f.y, f.x + kFieldW, f.y + kFieldH};
      HBRUSH fill = CreateSolidBrush(f.fill);
      FillRect(dc, &r, fill);
      DeleteObject(fill);
      SelectObject(dc, frame);
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      SelectObject(dc, f.dashed ? dashed : wide);
      MoveToEx(dc, r.left, r.bottom - 3, nullptr);
      LineTo(dc, r.right, r.bottom - 3);
      char16_t text[8];
      std::copy(f.label, f.label + 8, text);
      TextOutW(dc, r.left + 3, r.top + 3, text, 8);
    }
    benchmark::DoNotOptimize(bits);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(font);
  DeleteObject(frame);
  DeleteObject(dashed);
  DeleteObject(wide);
  DeleteObject(bm);
  DeleteDC(dc);
}
BENCHMARK(BM_FormSheet_Gdi)->Unit(benchmark::kMillisecond);

void BM_FormSheet_Cairo(benchmark::State& state) {
  std::vector<Field> fields = Fields();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  const double dash[2] = {5, 5};
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  for (auto _ : state) {
    for (const Field& f : fields) {
      cairo_set_source_rgb(cr, GetRValue(f.fill) / 255.0, GetGValue(f.fill) / 255.0, GetBValue(f.fill) / 255.0);
      cairo_rectangle(cr, f.x, f.y, kFieldW, kFieldH);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 1);
      cairo_rectangle(cr, f.x + 0.5, f.y + 0.5, kFieldW - 1, kFieldH - 1);
      cairo_stroke(cr);
      cairo_set_source_rgb(cr, 0, 0, 0.5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      double y = f.y + kFieldH - 3;
      if (f.dashed) {
        cairo_set_line_width(cr, 2);
        cairo_set_dash(cr, dash, 2, 0);
        cairo_move_to(cr, f.x, y);
      } else {
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, f.x, y + 0.5);
      }
      cairo_line_to(cr, f.x + kFieldW, f.dashed ? y : y + 0.5);
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, f.x + 3, f.y + 3 + 11);
      cairo_show_text(cr, f.label);
    }
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_FormSheet_Cairo)->Unit(benchmark::kMillisecond);

void BM_BitBltFrame_Gdi(benchmark::State& state) {
  HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
  void *a = nullptr, *b = nullptr;
  HBITMAP sa = MakeDib(kWidth, kHeight, 32, &a), sb = MakeDib(kWidth, kHeight, 32, &b);
  std::memset(a, 0x5A, std::size_t{kWidth} * kHeight * 4);
  HGDIOBJ oldA = SelectObject(src, sa), oldB = SelectObject(dst, sb);
  for (auto _ : state) {
    BitBlt(dst, 0, 0, kWidth, kHeight, src, 0, 0, SRCCOPY);
    benchmark::DoNotOptimize(b);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight * 4);
  SelectObject(src, oldA);
  SelectObject(dst, oldB);
  DeleteObject(sa);
  DeleteObject(sb);
  DeleteDC(src);
  DeleteDC(dst);
}
BENCHMARK(BM_BitBltFrame_Gdi);

// Part of a frame: row by row, not one block.
void BM_BitBltPart_Gdi(benchmark::State& state) {
  HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
  void *a = nullptr, *b = nullptr;
  HBITMAP sa = MakeDib(kWidth, kHeight, 32, &a), sb = MakeDib(kWidth, kHeight, 32, &b);
  std::memset(a, 0x5A, std::size_t{kWidth} * kHeight * 4);
  HGDIOBJ oldA = SelectObject(src, sa), oldB = SelectObject(dst, sb);
  for (auto _ : state) {
    BitBlt(dst, 10, 10, kWidth - 20, kHeight - 20, src, 10, 10, SRCCOPY);
    benchmark::DoNotOptimize(b);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (kWidth - 20) * (kHeight - 20) * 4);
  SelectObject(src, oldA);
  SelectObject(dst, oldB);
  DeleteObject(sa);
  DeleteObject(sb);
  DeleteDC(src);
  DeleteDC(dst);
}
BENCHMARK(BM_BitBltPart_Gdi);

void BM_BitBltFrame_Memcpy(benchmark::State& state) {
  std::vector<std::uint8_t> a(std::size_t{kWidth} * kHeight * 4, 0x5A), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(a.size()));
}
BENCHMARK(BM_BitBltFrame_Memcpy);

void BM_StretchBlt4096To1024(benchmark::State& state) {
  HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
  void *a = nullptr, *b = nullptr;
  HBITMAP sa = MakeDib(4096, 4096, 24, &a), sb = MakeDib(1024, 1024, 32, &b);
  std::memset(a, 0x33, std::size_t{4096} * 4096 * 3);
  HGDIOBJ oldA = SelectObject(src, sa), oldB = SelectObject(dst, sb);
  SetStretchBltMode(dst, COLORONCOLOR);
  for (auto _ : state) {
    StretchBlt(dst, 0, 0, 1024, 1024, src, 0, 0, 4096, 4096, SRCCOPY);
    benchmark::DoNotOptimize(b);
  }
  SelectObject(src, oldA);
  SelectObject(dst, oldB);
  DeleteObject(sa);
  DeleteObject(sb);
  DeleteDC(src);
  DeleteDC(dst);
}
BENCHMARK(BM_StretchBlt4096To1024)->Unit(benchmark::kMillisecond);

}  // namespace
