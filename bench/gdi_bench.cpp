// GDI speed, each against a baseline measured in the same run:
//  - the form sheet of formsheet_scene.h drawn with the project's GDI and with cairo;
//  - BitBlt SRCCOPY of a 1920 x 1080 frame against memcpy of the same bytes;
//  - StretchBlt COLORONCOLOR of a 4096^2 24-bit picture into 1024^2 32-bit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "formsheet_scene.h"
#include "platform/win32/gdi.h"
#include "platform/win32/user.h"

using namespace win32;

namespace {

using formsheet::Field;
using formsheet::Fields;
using formsheet::kFieldH;
using formsheet::kFieldW;
using formsheet::kHeight;
using formsheet::kWidth;

// The section owns its pixel memory: `pixels` receives a pointer that stays valid until the bitmap
// is deleted, so callers never free it themselves.
HBITMAP MakeDib(int w, int h, int bits, void** pixels) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // A negative height makes the rows run top-down, so row 0 comes first in memory.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = static_cast<WORD>(bits);
  return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, pixels, nullptr, 0);
}

// Pens, font and bitmap are made once, outside the timed loop; only the fill brush is made per
// field, as its colour varies.
void BM_FormSheet_Gdi(benchmark::State& state) {
  std::vector<Field> fields = Fields();
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bm = MakeDib(kWidth, kHeight, 32, &bits);
  HGDIOBJ oldBitmap = SelectObject(dc, bm);
  HPEN frame = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 128), 0};
  // Five units on, five off, as in the cairo scene. Flat caps keep the gaps at 5; square caps on a
  // 2-wide pen would add 1 at each end and leave 3.
  DWORD dashes[2] = {5, 5};
  HPEN dashed = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 2, &lb, 2, dashes);
  HPEN wide = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 3, &lb, 0, nullptr);
  // Saved here because the pen selections inside the loop drop their return values.
  HGDIOBJ oldPen = GetCurrentObject(dc, OBJ_PEN);
  // Rectangle also fills its interior with the current brush; without the null brush it would
  // paint over the FillRect colour.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  LOGFONTW lf{};
  // Negative asks for a character height of 11 pixels rather than a cell height of 11.
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  const char16_t face[] = u"Tahoma";
  // Seven units: the six letters and the terminating zero.
  std::copy(face, face + 7, lf.lfFaceName);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  for (auto _ : state) {
    for (const Field& f : fields) {
      // Right and bottom are exclusive: the field at (1, 1) gives 1, 1, 79, 24, and its frame
      // covers columns 1 to 78.
      RECT r{f.x, f.y, f.x + kFieldW, f.y + kFieldH};
      HBRUSH fill = CreateSolidBrush(f.fill);
      FillRect(dc, &r, fill);
      DeleteObject(fill);
      // Needed for each field, since the previous one left the dashed or wide pen selected.
      SelectObject(dc, frame);
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      SelectObject(dc, f.dashed ? dashed : wide);
      MoveToEx(dc, r.left, r.bottom - 3, nullptr);
      LineTo(dc, r.right, r.bottom - 3);
      char16_t text[8];
      // Widens the 8 label characters without their terminator, which is why TextOutW gets an
      // explicit length.
      std::copy(f.label, f.label + 8, text);
      TextOutW(dc, r.left + 3, r.top + 3, text, 8);
    }
    benchmark::DoNotOptimize(bits);
  }
  // The old objects go back first, because a GDI object should not be deleted while a device
  // context still has it selected.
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

// The sheet is built outside the timing, and Draw flushes the surface, so each iteration ends with
// finished pixels.
void BM_FormSheet_Cairo(benchmark::State& state) {
  std::vector<Field> fields = Fields();
  formsheet::CairoSheet sheet;
  for (auto _ : state) {
    sheet.Draw(fields);
    benchmark::DoNotOptimize(sheet.Data());
  }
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
  // 1920 * 1080 * 4 = 8,294,400 bytes per iteration; widening the iteration count first keeps the
  // product in 64 bits.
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
    // Leaves a 10-pixel border on every side, so 1900 x 1060 pixels are copied and counted.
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
    // Makes the compiler treat the copied bytes as observed, so the memcpy cannot be dropped.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(a.size()));
}
BENCHMARK(BM_BitBltFrame_Memcpy);

void BM_StretchBlt4096To1024(benchmark::State& state) {
  HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
  void *a = nullptr, *b = nullptr;
  HBITMAP sa = MakeDib(4096, 4096, 24, &a), sb = MakeDib(1024, 1024, 32, &b);
  // A row takes 4096 * 3 = 12,288 bytes, already a multiple of 4, so there is no padding to count.
  std::memset(a, 0x33, std::size_t{4096} * 4096 * 3);
  HGDIOBJ oldA = SelectObject(src, sa), oldB = SelectObject(dst, sb);
  // The mode is read from the destination context. It drops surplus pixels instead of blending
  // them, so at 4:1 each way about one source pixel in 16 is kept.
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
