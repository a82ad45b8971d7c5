// Handles, stock objects, selection and deletion, the live-object count, and the handle
// table under several threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/user.h"

using namespace win32;

namespace {

// Compares handles rather than attributes where it can: a stock object has one fixed handle, so
// equality proves that the DC holds that very pen, brush or font. Later tests lean on these
// defaults, for instance when they expect BLACK_PEN back from the first SelectObject.
TEST(GdiObjects, NewDcStartsWithTheDocumentedDefaults) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  BITMAP bm{};
  // GetObjectW returns the bytes it wrote. Asserting the full size first keeps the field checks
  // from reading a struct that was never filled.
  ASSERT_EQ(GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetTextAlign(dc), TA_LEFT | TA_TOP);
  EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, LiveCountFollowsCreateAndDelete) {
  // The count covers objects made elsewhere as well, so the checks compare against this starting
  // value and not against zero.
  int before = GdiLiveObjectCount();
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  HBITMAP bm = CreateCompatibleBitmap(dc, 8, 8);
  HRGN rgn = CreateRectRgn(0, 0, 4, 4);
  // DC, pen, brush, bitmap and region make five; the 1x1 bitmap that comes with the DC adds
  // nothing.
  EXPECT_EQ(GdiLiveObjectCount(), before + 5);
  GetStockObject(GRAY_BRUSH);  // stock objects never count
  EXPECT_EQ(GdiLiveObjectCount(), before + 5);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(bm));
  EXPECT_TRUE(DeleteObject(rgn));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(GdiLiveObjectCount(), before);
}

TEST(GdiObjects, StaleAndWrongHandlesAreRefused) {
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  ASSERT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));  // twice
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(dc, pen), nullptr);
#ifdef _WIN32
  // Real GDI's DeleteObject deletes a DC as DeleteDC does.
  EXPECT_TRUE(DeleteObject(dc));
  // The checks below need a live DC: on a dead one SetROP2(dc, 17) would return 0 whatever the
  // mode, and the test would prove nothing about modes.
  dc = CreateCompatibleDC(nullptr);
#else
  EXPECT_FALSE(DeleteObject(dc));  // the stand-in's DeleteObject takes no DC
#endif
  EXPECT_EQ(GetObjectType(pen), 0u);
  // 0 can only mean failure here, since the valid ROP2 modes run from 1 to 16. That also makes 17
  // on the next line the first value past the range, as 3 is for SetBkMode, which knows 1 and 2.
  EXPECT_EQ(SetROP2(reinterpret_cast<HDC>(pen), R2_NOT), 0);
  EXPECT_EQ(SetROP2(dc, 17), 0);
  EXPECT_EQ(SetBkMode(dc, 3), 0);
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  // Failure needs a value that is no colour: 0 would be read as black.
  EXPECT_EQ(GetBkColor(dc), CLR_INVALID);
}

TEST(GdiObjects, StockObjectsSurviveDeleteObject) {
  HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  // Deleting a stock object reports success but has no effect, so the proof lies in the following
  // lines, where the handle still has its type and contents.
  EXPECT_TRUE(DeleteObject(black));
  EXPECT_EQ(GetObjectType(black), OBJ_BRUSH);
  LOGBRUSH lb{};
  // lb starts zeroed and the expected black is also 0, so without this size check the colour test
  // would pass even if nothing had been written.
  ASSERT_EQ(GetObjectW(black, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(0, 0, 0));
  EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(GdiObjects, SelectReturnsThePreviousObjectOfThatKind) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_DASH, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  // Selecting the stock pen does two jobs: its return value shows that pen was current, and it
  // frees pen from the DC so that it can be deleted below.
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), pen);
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteDC(dc);
}

// Counts are relative to before: DC plus pen is 2, the DC alone is 1. The two platforms differ in
// when the pen stops counting, but agree once the old pen is selected back.
TEST(GdiObjects, DeletingASelectedPenFreesItWhenTheDcLetsGo) {
  int before = GdiLiveObjectCount();
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 3, 0);
  HGDIOBJ old = SelectObject(dc, pen);
  EXPECT_TRUE(DeleteObject(pen));
#ifdef _WIN32
  // Real GDI keeps the handle until the DC lets go; the backend's count drops at the call.
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
  EXPECT_EQ(GdiLiveObjectCount(), before + 1);
  SelectObject(dc, old);
  EXPECT_EQ(GetObjectType(pen), 0u);
#else
  EXPECT_EQ(GetObjectType(pen), 0u);           // the stand-in's handle is gone at once
  EXPECT_EQ(GdiLiveObjectCount(), before + 2);  // the pen lives while selected
  SelectObject(dc, old);
#endif
  EXPECT_EQ(GdiLiveObjectCount(), before + 1);
  DeleteDC(dc);
  EXPECT_EQ(GdiLiveObjectCount(), before);
}

TEST(GdiObjects, ABitmapIsSelectedIntoOneDcAndCannotBeDeletedThere) {
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(a, 4, 4);
  HGDIOBJ oldA = SelectObject(a, bm);
  ASSERT_NE(oldA, nullptr);
  // The refusal comes from a still holding bm; b keeps its own bitmap, so there is nothing to undo
  // on b.
  EXPECT_EQ(SelectObject(b, bm), nullptr);
#ifdef _WIN32
  // Real GDI deletes a selected bitmap as it deletes a selected pen: the call succeeds and
  // the bitmap goes when its DC lets go.
  EXPECT_TRUE(DeleteObject(bm));
  // Putting the old bitmap back is what makes a let go of bm, and only then does the handle die.
  SelectObject(a, oldA);
  EXPECT_EQ(GetObjectType(bm), 0u);
  DeleteDC(b);
#else
  EXPECT_FALSE(DeleteObject(bm));  // the stand-in refuses to delete a selected bitmap
  SelectObject(a, oldA);
  EXPECT_NE(SelectObject(b, bm), nullptr);
  DeleteDC(b);  // deleting the DC lets go of the bitmap
  EXPECT_TRUE(DeleteObject(bm));
#endif
  DeleteDC(a);
}

TEST(GdiObjects, GetObjectDescribesEachKind) {
  HPEN pen = CreatePen(PS_DOT, 0, RGB(1, 2, 3));
  LOGPEN lp{};
  ASSERT_EQ(GetObjectW(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, PS_DOT);
  EXPECT_EQ(lp.lopnWidth.x, 0);
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);

  LOGBRUSH lb{BS_SOLID, RGB(9, 8, 7), 0};
  DWORD dashes[3] = {5, 2, 1};
  HPEN ext = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 4, &lb, 3, dashes);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(GetObjectType(ext), OBJ_EXTPEN);
  // With a null buffer GetObjectW only reports the size needed. An EXTLOGPEN ends in a variable
  // number of style entries, so a plain sizeof would not do for three dashes.
  int need = GetObjectW(ext, 0, nullptr);
  std::vector<std::uint8_t> buf(static_cast<std::size_t>(need));
  ASSERT_EQ(GetObjectW(ext, need, buf.data()), need);
  const auto* elp = reinterpret_cast<const EXTLOGPEN*>(buf.data());
  EXPECT_EQ(elp->elpWidth, 4u);
  EXPECT_EQ(elp->elpColor, RGB(9, 8, 7));
  ASSERT_EQ(elp->elpNumEntries, 3u);
  EXPECT_EQ(elp->elpStyleEntry[2], 1u);

  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 10, 6, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  DIBSECTION ds{};
  // The same handle answers with a DIBSECTION or, further down, a plain BITMAP, depending on the
  // buffer size passed in.
  ASSERT_EQ(GetObjectW(dib, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 10);
  EXPECT_EQ(ds.dsBm.bmHeight, 6);
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 32);  // 30 bytes padded to 4
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  EXPECT_EQ(ds.dsBmih.biHeight, 6);
  BITMAP bm{};
  EXPECT_EQ(GetObjectW(dib, sizeof bm, &bm), static_cast<int>(sizeof bm));

  DeleteObject(pen);
  DeleteObject(ext);
  DeleteObject(dib);
}

// The pens are all created while the array is initialised; the loop merely checks the results.
// Each must be null, so there is nothing to delete afterwards.
TEST(GdiObjects, PenAndBitmapCreationRefusesBadArguments) {
  LOGBRUSH solid{BS_SOLID, 0, 0};
  DWORD zero[2] = {0, 0};
  struct Case {
    const char* name;
    HPEN pen;
  } cases[] = {
      {"cosmetic wider than 1", ExtCreatePen(PS_COSMETIC | PS_SOLID, 2, &solid, 0, nullptr)},
      {"user style without entries", ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, &solid, 0, nullptr)},
      {"user style of zeros", ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, &solid, 2, zero)},
      {"entries without user style", ExtCreatePen(PS_GEOMETRIC | PS_DASH, 2, &solid, 2, zero)},
      {"alternate is cosmetic only", ExtCreatePen(PS_GEOMETRIC | PS_ALTERNATE, 2, &solid, 0, nullptr)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.pen, nullptr);
  }
  const HPEN unknownStyle = CreatePen(9, 1, 0);
#ifdef _WIN32
  // Real GDI makes a pen of an unknown CreatePen style too.
  EXPECT_NE(unknownStyle, nullptr);
  DeleteObject(unknownStyle);
#else
  EXPECT_EQ(unknownStyle, nullptr);
#endif
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 100000, 100000, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);  // 40 GB
  // The size is now harmless, which leaves the depth of 7 as the sole reason for refusal. The next
  // case likewise restores a valid depth of 8 so that only BI_RLE8 is at fault.
  bi.bmiHeader.biWidth = 4, bi.bmiHeader.biHeight = 4, bi.bmiHeader.biBitCount = 7;
  EXPECT_EQ(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  bi.bmiHeader.biBitCount = 8, bi.bmiHeader.biCompression = BI_RLE8;
  EXPECT_EQ(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, -1, 5), nullptr);
}

TEST(GdiObjects, SaveAndRestoreBringBackStateButKeepTheBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
  HBITMAP bm = CreateCompatibleBitmap(dc, 4, 4);
  // SaveDC returns the level it saved, counting from 1; RestoreDC below takes that number.
  EXPECT_EQ(SaveDC(dc), 1);
  SelectObject(dc, pen);
  SetROP2(dc, R2_XORPEN);
  SetViewportOrgEx(dc, 5, 6, nullptr);
  IntersectClipRect(dc, 0, 0, 1, 1);
  EXPECT_EQ(SaveDC(dc), 2);
  SetBkColor(dc, RGB(1, 1, 1));
  HGDIOBJ oldBm = SelectObject(dc, bm);
  // Going back to level 1 also discards level 2, so a further RestoreDC(dc, -1) finds an empty
  // stack. The bitmap was selected after both saves, which is why its fate shows whether it
  // belongs to the saved state.
  EXPECT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  POINT vp{};
  GetViewportOrgEx(dc, &vp);
  EXPECT_EQ(vp.x, 0);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
#ifdef _WIN32
  // Real GDI saves the selected bitmap with the rest: the DC's own 1x1 bitmap is back.
  EXPECT_EQ(box.right, 1);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), oldBm);
  EXPECT_FALSE(RestoreDC(dc, -1));
#else
  // The stand-in keeps the bitmap (it is the DC's surface), so a restore never brings back
  // one deleted meanwhile.
  EXPECT_EQ(box.right, 4);  // no clip any more: the whole 4x4 bitmap
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bm);
  EXPECT_FALSE(RestoreDC(dc, -1));  // nothing left to pop
  // bm must leave the DC first, because this branch's DeleteObject refuses a selected bitmap.
  SelectObject(dc, oldBm);
#endif
  DeleteObject(bm);
  DeleteObject(pen);
  DeleteDC(dc);
}

TEST(GdiObjects, HandleTableIsSafeFromSeveralThreads) {
  int before = GdiLiveObjectCount();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // t is captured by value, since the loop goes on changing it while the threads run.
    threads.emplace_back([t] {
      const HDC display = GetDC(nullptr);  // colour bitmaps are compatible with the display
      for (int i = 0; i < 2000; ++i) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bm = CreateCompatibleBitmap(display, 2, 2);
        HGDIOBJ old = SelectObject(dc, bm);
        // The colour encodes thread and round, so a handle mixed up between threads shows up as a
        // wrong pixel. Thread 3 in round 300 paints RGB(3, 44, 0), as 300 & 255 is 44.
        HBRUSH brush = CreateSolidBrush(RGB(t, i & 255, 0));
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        PatBlt(dc, 0, 0, 2, 2, PATCOPY);
        EXPECT_EQ(GetPixel(dc, 1, 1), RGB(t, i & 255, 0));
        // Both old objects go back before the deletes, so that nothing is still selected when it
        // is deleted and the final count can return to its start.
        SelectObject(dc, oldBrush);
        SelectObject(dc, old);
        DeleteObject(brush);
        DeleteObject(bm);
        DeleteDC(dc);
      }
      ReleaseDC(nullptr, display);
    });
  }
  // The count means something only once every thread has finished; before that it would include
  // their live objects.
  for (auto& th : threads) th.join();
  EXPECT_EQ(GdiLiveObjectCount(), before);
}

}  // namespace
