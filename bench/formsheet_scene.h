#pragma once
// The form-sheet scene the GDI and document-view benchmarks share: 1,000 fields of
// 78 x 23 on 1920 x 1080, each with a solid fill, a 1-pixel frame, one dashed or wide
// side and a label of 8 characters, and the same scene drawn with cairo (its toy text
// API, sans-serif 11 px, grey-scale anti-aliased) as the baseline.
#include <cairo.h>

#include <cstdio>
#include <vector>

#include "platform/win32/gdi.h"

namespace formsheet {

constexpr int kWidth = 1920, kHeight = 1080, kFields = 1000;
constexpr int kFieldW = 78, kFieldH = 23, kCellW = 80, kCellH = 25;

struct Field {
  int x, y;
  win32::COLORREF fill;
  bool dashed;
  char label[9];
};

inline std::vector<Field> Fields() {
  std::vector<Field> f;
  for (int i = 0; i < kFields; ++i) {
    int col = i % (kWidth / kCellW), row = i / (kWidth / kCellW);
    Field field{col * kCellW + 1, row * kCellH + 1,
                win32::RGB(static_cast<win32::BYTE>(200 + i % 50), static_cast<win32::BYTE>(230 - i % 30), 255),
                i % 2 == 0,
                {}};
    std::snprintf(field.label, sizeof field.label, "Field%03d", i % 1000);
    f.push_back(field);
  }
  return f;
}

// The scene on a cairo image surface of kWidth x kHeight.
class CairoSheet {
 public:
  CairoSheet() : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)), cr_(cairo_create(surface_)) {
    cairo_select_font_face(cr_, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, 11);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
  }
  ~CairoSheet() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  CairoSheet(const CairoSheet&) = delete;
  CairoSheet& operator=(const CairoSheet&) = delete;

  void Draw(const std::vector<Field>& fields) {
    static const double dash[2] = {5, 5};
    for (const Field& f : fields) {
      cairo_set_source_rgb(cr_, win32::GetRValue(f.fill) / 255.0, win32::GetGValue(f.fill) / 255.0,
                           win32::GetBValue(f.fill) / 255.0);
      cairo_rectangle(cr_, f.x, f.y, kFieldW, kFieldH);
      cairo_fill(cr_);
      cairo_set_source_rgb(cr_, 0, 0, 0);
      cairo_set_line_width(cr_, 1);
      cairo_rectangle(cr_, f.x + 0.5, f.y + 0.5, kFieldW - 1, kFieldH - 1);
      cairo_stroke(cr_);
      cairo_set_source_rgb(cr_, 0, 0, 0.5);
      cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
      double y = f.y + kFieldH - 3;
      if (f.dashed) {
        cairo_set_line_width(cr_, 2);
        cairo_set_dash(cr_, dash, 2, 0);
        cairo_move_to(cr_, f.x, y);
      } else {
        cairo_set_line_width(cr_, 3);
        cairo_move_to(cr_, f.x, y + 0.5);
      }
      cairo_line_to(cr_, f.x + kFieldW, f.dashed ? y : y + 0.5);
      cairo_stroke(cr_);
      cairo_set_dash(cr_, nullptr, 0, 0);
      cairo_set_source_rgb(cr_, 0, 0, 0);
      cairo_move_to(cr_, f.x + 3, f.y + 3 + 11);
      cairo_show_text(cr_, f.label);
    }
    cairo_surface_flush(surface_);
  }
  unsigned char* Data() const { return cairo_image_surface_get_data(surface_); }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace formsheet
