#include "platform/win32/font/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GASP_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>
#include <mutex>

namespace win32 {
namespace {

// The process's FreeType library. Opening and closing faces touch it, so those calls
// are serialised; glyph loading works on one face and is serialised per face by the
// glyph cache. Never freed, so faces held in static caches can be closed at exit.
struct FreeTypeLibrary {
  FT_Library library = nullptr;
  std::mutex mutex;
};

FreeTypeLibrary& Library() {
  static FreeTypeLibrary* const ft = [] {
    auto* l = new FreeTypeLibrary();
    if (FT_Init_FreeType(&l->library) != 0) l->library = nullptr;
    return l;
  }();
  return *ft;
}

// The FF_* family of a face, from the PANOSE classification in its OS/2 table.
std::uint8_t FamilyClassOf(const TT_OS2* os2) {
  if (!os2) return 0;
  const FT_Byte familyType = os2->panose[0], serifStyle = os2->panose[1], proportion = os2->panose[3];
  if (familyType == 2 && proportion == 9) return 0x30;  // FF_MODERN: monospaced text
  switch (familyType) {
    case 2:  // Latin text
      return (serifStyle >= 11 && serifStyle <= 15) ? 0x20 : 0x10;  // FF_SWISS : FF_ROMAN
    case 3: return 0x40;           // FF_SCRIPT
    case 4: case 5: return 0x50;   // FF_DECORATIVE (decorative, pictorial)
    default: return 0;             // FF_DONTCARE
  }
}

// The largest rendered bitmap (bytes of coverage) a face's FreeType slot may keep.
constexpr std::size_t kKeptBitmapBytes = 16 * 1024;

// Weights from 600 up are bold, as GDI rounds them when choosing a face.
constexpr int kBoldWeight = 600;

FaceTables ReadTables(FT_Face face) {
  FaceTables t;
  t.unitsPerEm = face->units_per_EM ? face->units_per_EM : 2048;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version == 0xFFFF) os2 = nullptr;  // FreeType's mark for "no OS/2 table"
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));

  t.hheaAscender = hhea ? hhea->Ascender : face->ascender;
  t.hheaDescender = hhea ? hhea->Descender : face->descender;
  t.hheaLineGap = hhea ? hhea->Line_Gap : std::max(0, face->height - (face->ascender - face->descender));
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    t.winAscent = os2->usWinAscent;
    t.winDescent = os2->usWinDescent;
  } else {
    t.winAscent = t.hheaAscender;
    t.winDescent = -t.hheaDescender;
  }
  t.xMin = face->bbox.xMin;
  t.xMax = face->bbox.xMax;
  if (os2) {
    t.avgCharWidth = os2->xAvgCharWidth;
    t.weightClass = os2->usWeightClass ? os2->usWeightClass : 400;
    t.strikeoutPosition = os2->yStrikeoutPosition;
    t.strikeoutSize = os2->yStrikeoutSize;
    t.firstChar = os2->usFirstCharIndex;
    t.lastChar = os2->usLastCharIndex;
  } else {
    t.weightClass = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
    t.strikeoutPosition = t.winAscent / 4;
    t.strikeoutSize = face->underline_thickness;
  }
  if (t.avgCharWidth <= 0) {
    // No average recorded: the width of 'x', as faces without an OS/2 table are measured.
    FT_Fixed advance = 0;
    const FT_UInt x = FT_Get_Char_Index(face, 'x');
    if (x && FT_Get_Advance(face, x, FT_LOAD_NO_SCALE, &advance) == 0) t.avgCharWidth = int(advance);
    if (t.avgCharWidth <= 0) t.avgCharWidth = t.unitsPerEm / 2;
  }
  if (post) {
    t.underlinePosition = post->underlinePosition;
    t.underlineThickness = post->underlineThickness;
  } else {
    t.underlinePosition = face->underline_position;
    t.underlineThickness = face->underline_thickness;
  }
  t.fixedPitch = FT_IS_FIXED_WIDTH(face) != 0;
  t.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  t.familyClass = FamilyClassOf(os2);
  return t;
}

// Copies FreeType's bitmap into coverage bytes, expanding one-bit rows to 0/255.
void CopyCoverage(const FT_Bitmap& bm, Glyph& g) {
  g.width = int(bm.width);
  g.height = int(bm.rows);
  g.coverage.assign(std::size_t(g.width) * std::size_t(g.height), 0);
  const int stride = bm.pitch < 0 ? -bm.pitch : bm.pitch;
  for (int y = 0; y < g.height; ++y) {
    // A negative pitch stores the bottom row first.
    const int srcRow = bm.pitch < 0 ? g.height - 1 - y : y;
    const unsigned char* src = bm.buffer + std::size_t(srcRow) * std::size_t(stride);
    std::uint8_t* dst = g.coverage.data() + std::size_t(y) * std::size_t(g.width);
    if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
      for (int x = 0; x < g.width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
      if (levels == 255) {
        std::memcpy(dst, src, std::size_t(g.width));
      } else {
        for (int x = 0; x < g.width; ++x) dst[x] = std::uint8_t(std::min(255, src[x] * 255 / levels));
      }
    }
  }
}

}  // namespace

// The FreeType face behind a FontFace, rendering glyphs for its cache.
class FontFace::Source : public GlyphSource {
 public:
  Source(FT_Face face, int ppem) : face_(face), ppem_(ppem) {}
  // How glyphs are drawn, settled once the face's own tables are read.
  void SetStyle(bool antialiased, const FaceSynthesis& synth) {
    antialiased_ = antialiased;
    synth_ = synth;
  }
  ~Source() override {
    FreeTypeLibrary& ft = Library();
    std::lock_guard lock(ft.mutex);
    FT_Done_Face(face_);
  }

  std::uint32_t GlyphIndex(char32_t ch) override {
    FT_UInt index = FT_Get_Char_Index(face_, ch);
    // Symbol faces map their characters to U+F020..U+F0FF; GDI reaches them by byte.
    if (index == 0 && ch < 0x100 && face_->charmap && face_->charmap->encoding == FT_ENCODING_MS_SYMBOL)
      index = FT_Get_Char_Index(face_, 0xF000 | ch);
    return index;
  }

  Glyph Render(std::uint32_t glyphIndex) override {
    Glyph g;
    // Advances come from outlines hinted at normal strength for both qualities, so
    // two-level text measures the same as grey text. Embedded bitmap strikes are not
    // used: they exist at a few sizes only and would change widths between sizes.
    constexpr FT_Int32 kNormal = FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(face_, glyphIndex, kNormal) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    const FT_Pos advance = slot->advance.x;
    // Two-level images are drawn from outlines hinted for one-bit output, which keeps
    // thin stems one pixel wide instead of rounding them up to two.
    if (!antialiased_ && FT_Load_Glyph(face_, glyphIndex, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0) return g;
    int extraAdvance = 0;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (synth_.italic) {
        // Slant by about 12 degrees (x += 0.21 y), as an oblique face would be drawn.
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &shear);
      }
      if (synth_.bold) {
        // Widen the strokes by a pixel per 24 pixels of size (at least one) and move the
        // pen on by the same amount, keeping the height.
        const int px = std::max(1, (ppem_ + 12) / 24);
        FT_Outline_EmboldenXY(&slot->outline, px * 64, 0);
        extraAdvance = px;
      }
    }
    g.advance = int((advance + 32) >> 6) + extraAdvance;
    const FT_Render_Mode mode = antialiased_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
    if (FT_Render_Glyph(slot, mode) != 0) return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    CopyCoverage(slot->bitmap, g);
    // The slot keeps its bitmap until the face's next load. A large one is let go at once
    // (loading the first glyph unscaled costs far less than rendering it), so a face not
    // drawn any more keeps no copy of a big glyph outside the glyph budget.
    if (std::size_t(g.width) * std::size_t(g.height) > kKeptBitmapBytes)
      FT_Load_Glyph(face_, 0, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP);
    // Blank images (spaces) are dropped, so drawing skips them.
    if (std::all_of(g.coverage.begin(), g.coverage.end(), [](std::uint8_t v) { return v == 0; })) {
      g.coverage = {};
      g.width = g.height = 0;
    }
    return g;
  }

 private:
  FT_Face face_;  // owned
  int ppem_;
  bool antialiased_ = true;
  FaceSynthesis synth_;
};

std::unique_ptr<FontFace> FontFace::Open(const FaceKey& key, std::string family) {
  FreeTypeLibrary& ft = Library();
  FT_Face face = nullptr;
  {
    std::lock_guard lock(ft.mutex);
    if (!ft.library || FT_New_Face(ft.library, key.path.c_str(), key.index, &face) != 0) return nullptr;
  }
  if (!FT_IS_SCALABLE(face)) {
    std::lock_guard lock(ft.mutex);
    FT_Done_Face(face);
    return nullptr;
  }
  const FaceTables tables = ReadTables(face);
  const int ppem = PixelsPerEm(tables, key.requestedHeight);
  auto source = std::make_unique<Source>(face, ppem);  // owns face from here on
  if (FT_Set_Pixel_Sizes(face, FT_UInt(ppem), FT_UInt(ppem)) != 0) return nullptr;
  // Judged from the file itself: fontconfig's answer may already pretend a style
  // (its configuration marks upright faces oblique when italic was asked for).
  FaceSynthesis synth;
  synth.bold = key.bold && tables.weightClass < kBoldWeight;
  synth.italic = key.italic && !tables.italic;
  // Grey levels unless the face asks for none at this size (its gasp table), as small
  // sizes of hinted screen faces are meant to be drawn crisp.
  const FT_Int gasp = FT_Get_Gasp(face, FT_UInt(ppem));
  const bool grey = key.antialiased && (gasp == FT_GASP_NO_TABLE || (gasp & FT_GASP_DO_GRAY) != 0);
  source->SetStyle(grey, synth);
  FontMetrics metrics = ComputeFontMetrics(tables, ppem, synth);
  if (family.empty() && face->family_name) family = face->family_name;
  return std::unique_ptr<FontFace>(new FontFace(std::move(source), metrics, std::move(family)));
}

FontFace::FontFace(std::unique_ptr<Source> source, FontMetrics metrics, std::string family)
    : source_(std::move(source)), metrics_(metrics), family_(std::move(family)), cache_(*source_) {}

FontFace::~FontFace() = default;

long FontFace::Advance(std::u16string_view text) const {
  long width = 0;
  const GlyphCache::Reader glyphs = Glyphs();
  for (std::size_t i = 0; i < text.size();) width += glyphs.Get(NextCodePoint(text, i)).advance;
  return width;
}

}  // namespace win32
