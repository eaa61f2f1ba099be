#include "app/FontPageRelease.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include "platform/FontPages.h"

namespace app {
namespace {

// Long enough for a burst of paints (a window's first paint, a table filled in
// stretches) to be over, short enough that what it read does not linger.
constexpr int kDelayMilliseconds = 150;
// Within a burst, the pages go again once this long has passed since they last did.
constexpr qint64 kBurstSliceMilliseconds = 4;

// Starts the release timer on a paint unless it is already running: a timer
// restarted on every paint would wait for a long fill to end.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] { Release(); });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    if (!timer_.isActive()) {
      // What the layout before the paints read goes now: the paints read
      // what they draw again, and both together would be resident at once.
      Release();
      timer_.start();
    } else if (sinceRelease_.hasExpired(kBurstSliceMilliseconds)) {
      // A long burst (a window's first paint draws hundreds of characters)
      // holds only what its last slice read.
      Release();
    }
    return false;
  }

 private:
  void Release() {
    platform::ReleaseFontPages();
    sinceRelease_.start();
  }

  QTimer timer_;
  QElapsedTimer sinceRelease_;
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
