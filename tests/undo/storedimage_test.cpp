// How an undo record parks a picture in the image-store file: offsets one after another,
// the wrap at 2^31, and pictures that cannot be had back.
#include "undo/storedimage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "imagefile/image_fixtures.h"
#include "imagefile/imagestore.h"

namespace kelvra {
namespace {

class StoreBookkeeping : public ::testing::Test {
 protected:
  StoreBookkeeping() { recorder.StorePath = vcl::WideString(dir.WideFile("store")); }
  test::ScratchDir dir;
  KvDocUndoRecorder recorder;
};

TEST_F(StoreBookkeeping, PicturesFollowOneAnotherAndComeBack) {
  auto first = test::PatternImage(7, 3, 24, 1);
  auto second = test::PatternImage(5, 4, 8, 2);
  StoredImage a, b, none;
  recorder.StoreOffset = 100;
  a.Save(recorder, first.get());
  b.Save(recorder, second.get());
  none.Save(recorder, nullptr);
  EXPECT_EQ(a.StoreOffset, 100u);
  EXPECT_EQ(b.StoreOffset, 100u + ImageMemorySize(first.get()));
  EXPECT_EQ(none.StoreOffset, b.StoreOffset + ImageMemorySize(second.get()));
  EXPECT_EQ(recorder.StoreOffset, none.StoreOffset + 2);

  std::unique_ptr<TKelvraBitmap> back;
  ASSERT_TRUE(b.Take(back));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(test::Rows(*back), test::Rows(*second));
  ASSERT_TRUE(a.Take(back));
  EXPECT_EQ(test::Rows(*back), test::Rows(*first));
  ASSERT_TRUE(none.Take(back));
  EXPECT_EQ(back, nullptr);
}

// An offset that passes 2^31 starts again at 0; one that lands on 2^31 exactly does not.
TEST_F(StoreBookkeeping, OffsetWrapsPastTwoToThe31) {
  auto image = test::PatternImage(4, 4, 32, 3);  // 10 + 16 * 4 = 74 bytes
  const std::uint32_t wrap = 1u << 31;
  struct Case {
    std::uint32_t offset, next;
  } cases[] = {{wrap - 74, wrap}, {wrap - 73, 0}, {wrap, 0}, {0, 74}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    recorder.StoreOffset = c.offset;
    StoredImage stored;
    stored.Save(recorder, image.get());
    EXPECT_EQ(stored.StoreOffset, c.offset);  // kept whether or not the write succeeded
    EXPECT_EQ(recorder.StoreOffset, c.next);
  }
}

// A picture that could not be written, or whose store went missing or was cut short, is
// refused: the caller's image is left as it was.
TEST_F(StoreBookkeeping, UnavailablePicturesAreRefused) {
  auto image = test::PatternImage(6, 6, 24, 4);
  auto keep = [] { return test::PatternImage(2, 2, 24, 5); };

  KvDocUndoRecorder nowhere;  // no store
  StoredImage unwritten;
  unwritten.Save(nowhere, image.get());
  EXPECT_FALSE(unwritten.Written);
  EXPECT_EQ(nowhere.StoreOffset, std::uint32_t(ImageMemorySize(image.get())));

  StoredImage cut, missing;
  cut.Save(recorder, image.get());
  std::filesystem::resize_file(dir.File("store"), 20);
  for (StoredImage* stored : {&unwritten, &cut}) {
    auto current = keep();
    TKelvraBitmap* before = current.get();
    EXPECT_FALSE(stored->Fetch());
    EXPECT_FALSE(stored->Take(current));
    EXPECT_EQ(current.get(), before);
  }
  missing.Save(recorder, image.get());
  std::filesystem::remove(dir.File("store"));
  auto current = keep();
  EXPECT_FALSE(missing.Take(current));
  EXPECT_NE(current, nullptr);
}

}  // namespace
}  // namespace kelvra
