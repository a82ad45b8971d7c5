#pragma once
// Internal to the library: GdiObjectPass, one pass of painting during which the solid
// brushes and the pens that elements' backgrounds and frames are drawn with are made once
// per look and shared, instead of made and deleted by every element. A sheet's fields
// mostly share a handful of looks (one frame colour, a few fill colours), so a repaint
// then makes a handful of objects, not four per field.
//
// A view opens one pass around painting its elements. The objects live until the pass
// ends, when all are deleted; the pixels are those of objects made per call. Passes may
// nest: an inner one uses the outer one's objects. Without a pass every request makes a
// new object that the caller owns and deletes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "docobject/gdiscope.h"
#include "platform/win32/gdi.h"

namespace kelvra {

// What makes a pen: CreatePen's style, width and colour, or (extended) ExtCreatePen's
// style, width, solid brush colour and up to kMaxDashes user style lengths.
struct PenLook {
  static constexpr std::size_t kMaxDashes = 8;
  bool extended = false;
  win32::DWORD style = 0;
  win32::DWORD width = 0;
  win32::COLORREF color = 0;
  std::uint32_t dashCount = 0;
  std::array<win32::DWORD, kMaxDashes> dashes{};

  friend bool operator==(const PenLook&, const PenLook&) = default;
  struct Hash {
    std::size_t operator()(const PenLook& p) const;
  };
};

class GdiObjectPass {
 public:
  GdiObjectPass();
  ~GdiObjectPass();
  GdiObjectPass(const GdiObjectPass&) = delete;
  GdiObjectPass& operator=(const GdiObjectPass&) = delete;

  // A solid brush of `color`, or a pen of `look`: the open pass's (kept until it ends),
  // or, without a pass, a new one put in `owned`. None when it cannot be made.
  static win32::HBRUSH SolidBrush(win32::COLORREF color, gdiscope::GdiObject& owned);
  static win32::HPEN Pen(const PenLook& look, gdiscope::GdiObject& owned);

 private:
  // The objects of one kind by look. A small table indexed by the look's hash answers
  // first; the map holds them all (a sheet mostly uses a few dozen looks).
  template <class Key, class Hash = std::hash<Key>>
  class Kept {
   public:
    template <class Make>
    win32::HGDIOBJ Get(const Key& key, Make make) {
      Recent& r = recent_[Hash{}(key) % recent_.size()];
      if (r.object != nullptr && r.key == key) return r.object;
      gdiscope::GdiObject& kept = objects_[key];
      if (!kept) kept.reset(make());
      if (kept) r = {key, kept.get()};
      return kept.get();
    }

   private:
    struct Recent {
      Key key{};
      win32::HGDIOBJ object = nullptr;
    };
    std::unordered_map<Key, gdiscope::GdiObject, Hash> objects_;
    std::array<Recent, 64> recent_{};
  };

  Kept<win32::COLORREF> brushes_;
  Kept<PenLook, PenLook::Hash> pens_;
};

}  // namespace kelvra
