// A 32-bit Windows host program as the documents' own hosts are: it knows kelvra.dll only
// by name, loads it with LoadLibraryA, finds GetImageBitmap with GetProcAddress and calls
// it with the standard calling convention. It writes the sample document through the DLL's
// exported C++ function, then checks the returned bitmap's size and every pixel.
//   dll_host PATH\kelvra.dll SCRATCH.kvd
#include <windows.h>

#include <cstdio>
#include <vector>

#include "support/sample_digest.h"

namespace {

using GetImageBitmapFn = HBITMAP(__stdcall*)(const char*);
using WriteSampleDocumentFn = bool (*)(const char*);

// GetProcAddress hands back an untyped procedure; the caller knows its real type.
template <typename F>
F Procedure(HMODULE dll, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

int Fail(const char* what) {
  std::fprintf(stderr, "dll_host: %s (error %lu)\n", what, GetLastError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: dll_host KELVRA.DLL SCRATCH.kvd");
  HMODULE dll = LoadLibraryA(argv[1]);
  if (dll == nullptr) return Fail("LoadLibraryA failed");
  auto getImageBitmap = Procedure<GetImageBitmapFn>(dll, "GetImageBitmap");
  if (getImageBitmap == nullptr) return Fail("no export GetImageBitmap");
  // kelvra::WriteSampleDocument(const char*), by its C++ name.
  auto writeSample = Procedure<WriteSampleDocumentFn>(dll, "_ZN6kelvra19WriteSampleDocumentEPKc");
  if (writeSample == nullptr) return Fail("no export kelvra::WriteSampleDocument");
  if (!writeSample(argv[2])) return Fail("writing the sample document failed");
  // The history unit's data object, by its exported name: zero at load.
  const auto* fileHistory = reinterpret_cast<const int*>(reinterpret_cast<void*>(GetProcAddress(dll, "_FileHistory")));
  if (fileHistory == nullptr || *fileHistory != 0) return Fail("no export _FileHistory holding 0");

  if (getImageBitmap("no such file.kvd") != nullptr) return Fail("a missing file gave a bitmap");
  HBITMAP bitmap = getImageBitmap(argv[2]);
  if (bitmap == nullptr) return Fail("GetImageBitmap returned no bitmap");
  BITMAP info{};
  if (GetObjectA(bitmap, sizeof info, &info) == 0) return Fail("GetObject failed");
  if (info.bmWidth != kelvra::sample::kSampleWidth || info.bmHeight != kelvra::sample::kSampleHeight)
    return Fail("the bitmap has the wrong size");

  const int w = kelvra::sample::kSampleWidth, h = kelvra::sample::kSampleHeight;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
  BITMAPINFO header{};
  header.bmiHeader = {sizeof(header.bmiHeader), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC dc = CreateCompatibleDC(nullptr);
  const int rows = GetDIBits(dc, bitmap, 0, h, pixels.data(), &header, DIB_RGB_COLORS);
  DeleteDC(dc);
  if (rows != h) return Fail("GetDIBits failed");
  const unsigned long long digest = kelvra::sample::PixelDigest(pixels.data(), w, h);
  if (digest != kelvra::sample::kSamplePixelDigest) {
    std::fprintf(stderr, "dll_host: pixel digest %llu, expected %llu\n", digest,
                 static_cast<unsigned long long>(kelvra::sample::kSamplePixelDigest));
    return 1;
  }
  if (!DeleteObject(bitmap)) return Fail("the caller could not delete the bitmap");
  FreeLibrary(dll);
  std::printf("dll_host: kelvra.dll gave the sample's %d x %d pixels (%d bits per pixel)\n", w, h, info.bmBitsPixel);
  return 0;
}
