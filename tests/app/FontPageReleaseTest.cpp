// The application lets go of the font files' pages when a burst of paints
// begins and a moment after it, and not while nothing paints.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "app/FontPageRelease.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr size_t kBytes = 7 * 4096 + 1;  // 8 pages

void ReadEveryPage(const char* bytes) {
  volatile char sum = 0;
  for (size_t i = 0; i < kBytes; i += 4096) sum = sum + bytes[i];
}

TEST(FontPageReleaseTest, PaintsLetGoOfTheFontPagesAsTheyBeginAndAMomentAfter) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Test Face.otf"));
  testing_support::WriteFile(path, QByteArray(kBytes, 'f'));
  char* font = testing_support::MapAndTouch(path, kBytes);
  ASSERT_EQ(testing_support::ResidentKiB(font), 32);
  app::ReleaseFontPagesAfterPaints();
  app::ReleaseFontPagesAfterPaints();  // once per application

  // Nothing paints yet: the pages stay.
  QTest::qWait(400);
  EXPECT_EQ(testing_support::ResidentKiB(font), 32);

  QWidget widget;
  widget.resize(60, 40);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  // Pages read after a paint go once the paints have stopped for a moment.
  // The waits allow for a loaded machine; the pages go after 150 ms.
  widget.repaint();
  ReadEveryPage(font);
  EXPECT_TRUE(QTest::qWaitFor([&] { return testing_support::ResidentKiB(font) == 0; }, 5000));
  for (int burst = 0; burst < 2; ++burst) {
    ReadEveryPage(font);
    ASSERT_EQ(testing_support::ResidentKiB(font), 32) << burst;
    // A paint after the quiet begins a burst: what was read before it goes at once.
    widget.repaint();
    EXPECT_EQ(testing_support::ResidentKiB(font), 0) << burst;
    EXPECT_EQ(testing_support::FontFilesResidentKiB(), 0) << burst;
    // Read during the burst, it goes a moment after the paints stop. Timers
    // run only from the event loop, so the reads come before that release.
    ReadEveryPage(font);
    ASSERT_EQ(testing_support::ResidentKiB(font), 32) << burst;
    EXPECT_TRUE(QTest::qWaitFor([&] { return testing_support::ResidentKiB(font) == 0; }, 5000)) << burst;
  }
  EXPECT_EQ(font[kBytes - 1], 'f');
  munmap(font, kBytes);
}

}  // namespace
