// Letting go of mapped font files' resident pages: only read-only mappings of
// files named as fonts go, and they read the same afterwards.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <QTemporaryDir>
#include <cstring>

#include "platform/FontPages.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr size_t kBytes = 16 * 4096 + 123;  // 17 pages, the last one partly the file's

}  // namespace

TEST(FontPages, OnlyReadOnlyFontMappingsLeaveTheResidentSet) {
  for (const char* path : {"/a.ttf", "B.TTC", "c.Otf", "d.otC"}) EXPECT_TRUE(platform::IsFontFile(path)) << path;
  for (const char* path : {"ttf", "e.tt", "f.ttfx", "g.pfb", "h.ttf (deleted)", ""}) EXPECT_FALSE(platform::IsFontFile(path)) << path;

  QTemporaryDir dir;
  QByteArray content(kBytes, '\0');
  for (size_t i = 0; i < kBytes; ++i) content[static_cast<qsizetype>(i)] = static_cast<char>(i * 131 + i / 4096);
  const QString font = dir.filePath(QStringLiteral("Face Regular.TTC")), other = dir.filePath(QStringLiteral("words.txt")),
                written = dir.filePath(QStringLiteral("edited.ttf"));
  for (const QString& path : {font, other, written}) testing_support::WriteFile(path, content);
  char* const mapped[] = {testing_support::MapAndTouch(font, kBytes), testing_support::MapAndTouch(other, kBytes),
                          testing_support::MapAndTouch(written, kBytes, true)};
  ASSERT_EQ(testing_support::ResidentKiB(mapped[0]), 68);

  EXPECT_GE(platform::ReleaseFontPages(), kBytes);
  EXPECT_EQ(testing_support::ResidentKiB(mapped[0]), 0);
  EXPECT_EQ(testing_support::ResidentKiB(mapped[1]), 68);
  EXPECT_EQ(testing_support::ResidentKiB(mapped[2]), 68);
  EXPECT_EQ(mapped[2][5000], 'W');
  EXPECT_EQ(std::memcmp(mapped[0], content.constData(), kBytes), 0);
  for (char* bytes : mapped) munmap(bytes, kBytes);
}
