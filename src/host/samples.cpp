#include "host/samples.h"

#include <array>
#include <vector>

#include "host/docwriter.h"
#include "platform/win32/gdi.h"
#include "platform/win32/user.h"

namespace kelvra {

using namespace win32;

namespace {

struct Stripe {
  COLORREF Color;
  int Threads;
};

// Half a sett; the other half mirrors it, as tartans repeat about a pivot.
constexpr std::array<Stripe, 7> kHalfSett = {{
    {RGB(20, 32, 84), 24},   // navy
    {RGB(12, 12, 16), 4},    // black
    {RGB(18, 86, 48), 24},   // green
    {RGB(12, 12, 16), 4},    // black
    {RGB(168, 24, 32), 8},   // red
    {RGB(230, 200, 60), 2},  // yellow
    {RGB(168, 24, 32), 8},   // red
}};
constexpr int kPixelsPerThread = 2;

// The colour of each thread position along the cloth, repeating the mirrored sett.
std::vector<COLORREF> ThreadColors(int length) {
  std::vector<COLORREF> sett;
  for (const Stripe& s : kHalfSett) sett.insert(sett.end(), s.Threads * kPixelsPerThread, s.Color);
  for (auto it = kHalfSett.rbegin(); it != kHalfSett.rend(); ++it)
    sett.insert(sett.end(), it->Threads * kPixelsPerThread, it->Color);
  std::vector<COLORREF> colors(length);
  for (int i = 0; i < length; ++i) colors[i] = sett[i % sett.size()];
  return colors;
}

// Runs of equal colour, as [start, end) with the colour.
template <typename F>
void ForEachRun(const std::vector<COLORREF>& colors, F f) {
  for (std::size_t start = 0; start < colors.size();) {
    std::size_t end = start + 1;
    while (end < colors.size() && colors[end] == colors[start]) ++end;
    f(int(start), int(end), colors[start]);
    start = end;
  }
}

// Weft: the horizontal threads, one band per run.
void DrawWeft(HDC dc, int width, const std::vector<COLORREF>& rows) {
  ForEachRun(rows, [&](int top, int bottom, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    const RECT band{0, top, width, bottom};
    FillRect(dc, &band, brush);
    DeleteObject(brush);
  });
}

// Warp: in 2/2 twill a vertical thread lies on top where (x + y) mod 4 is 0 or 1, so each
// warp band is hatched with anti-diagonal lines two pixels wide, clipped to the band.
void DrawWarp(HDC dc, int height, const std::vector<COLORREF>& columns) {
  ForEachRun(columns, [&](int left, int right, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, left, 0, right, height);
    const HGDIOBJ old = SelectObject(dc, pen);
    for (int c = left - (left % 4); c < right + height; c += 4) {
      for (int d = 0; d < 2; ++d) {
        MoveToEx(dc, c + d, 0, nullptr);
        LineTo(dc, c + d - height - 1, height + 1);
      }
    }
    SelectObject(dc, old);
    RestoreDC(dc, saved);
    DeleteObject(pen);
  });
}

void DrawSelvedge(HDC dc, int width, int height) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(8, 8, 8));
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 0, 0, width, height);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace

std::unique_ptr<TKelvraBitmap> MakeSamplePicture(std::int32_t width, std::int32_t height) {
  auto image = std::make_unique<TKelvraBitmap>();
  if (!image->Create(width, height, nullptr, 24)) return nullptr;
  const HDC dc = image->GetDC();
  if (dc == nullptr) return nullptr;
  DrawWeft(dc, width, ThreadColors(height));
  DrawWarp(dc, height, ThreadColors(width));
  DrawSelvedge(dc, width, height);
  image->ReleaseDC(dc);
  return image;
}

bool WriteSampleDocument(const char* path) {
  const std::unique_ptr<TKelvraBitmap> picture = MakeSamplePicture(640, 480);
  if (!picture) return false;
  DocumentFile document;
  document.Version = 12;
  document.Strings = {"Tartan sample", "Kelvra", "wool, 2/2 twill", "", ""};
  document.ImageCount = 1;
  document.Image = picture.get();
  return WriteDocumentFile(path, document);
}

}  // namespace kelvra
