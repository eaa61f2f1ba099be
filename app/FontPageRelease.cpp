#include "app/FontPageRelease.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include "platform/FontPages.h"

namespace app {
namespace {

// Paints that come within this long of each other are one burst (a window's
// first paint: one widget after another); a table filled in stretches paints
// after each of them, tens of milliseconds apart, each a burst of its own.
constexpr qint64 kBurstGapMilliseconds = 10;
// Within a burst, the pages go again each time this long has passed since
// they last did, or since the burst began.
constexpr qint64 kSliceMilliseconds = 4;
// How long the paints must have stopped before the pages go.
constexpr int kQuietMilliseconds = 150;

// Sees every paint of the application (as its event filter) and lets the
// pages go as the constants above say.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMilliseconds);
    connect(&quiet_, &QTimer::timeout, this, [this] { Release(); });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    if (!quiet_.isActive()) {
      // The first paint after a quiet: what the layout before it read goes
      // now. The paints read what they draw again, and both together would
      // be resident at once.
      Release();
    } else if (lastPaint_.hasExpired(kBurstGapMilliseconds)) {
      slice_.start();  // a burst begins
    } else if (slice_.hasExpired(kSliceMilliseconds)) {
      // A long burst holds only what its last slice read.
      Release();
    }
    lastPaint_.start();
    quiet_.start();
    return false;
  }

 private:
  void Release() {
    platform::ReleaseFontPages();
    slice_.start();
  }

  QTimer quiet_;
  QElapsedTimer lastPaint_;
  QElapsedTimer slice_;
};

}  // namespace

void ReleaseFontPagesAfterPaints() {
  static QPointer<QObject> watch;
  QCoreApplication* app = QCoreApplication::instance();
  if (watch || !app) return;
  watch = new PaintWatch(app);
  app->installEventFilter(watch);
}

}  // namespace app
