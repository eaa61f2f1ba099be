#include "app/GlyphWarmup.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/FontPages.h"

namespace app {
namespace {

// How long one step may keep the user-interface thread.
constexpr qint64 kStepNanoseconds = 8'000'000;
// Measuring a character reads its outline from the mapped font file; after
// this many, the pages read go again (platform/FontPages.h), so that a large
// era's thousands of characters never hold most of a font file resident at
// once. The cached advances, which the lists use, stay.
constexpr size_t kCharactersPerRelease = 128;

}  // namespace

GlyphWarmup::GlyphWarmup(QWidget* widget, std::function<QString()> texts)
    : QObject(widget), widget_(widget), texts_(std::move(texts)) {
  widget_->installEventFilter(this);
}

bool GlyphWarmup::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_ && event->type() == QEvent::Paint && !started_) {
    started_ = true;
    widget_->removeEventFilter(this);
    // After the paint itself, once control is back in the event loop.
    QTimer::singleShot(0, this, [this] { Step(); });
  }
  return false;
}

void GlyphWarmup::Step() {
  QElapsedTimer clock;
  clock.start();
  if (!loaded_) {
    loaded_ = true;
    const QString text = texts_ ? texts_() : QString();
    texts_ = nullptr;
    pending_ = text.toStdU32String();
    std::sort(pending_.begin(), pending_.end());
    pending_.erase(std::unique(pending_.begin(), pending_.end()), pending_.end());
  }
  const QFontMetrics metrics(widget_->font());
  while (next_ < pending_.size() && clock.nsecsElapsed() < kStepNanoseconds) {
    const char32_t c = pending_[next_++];
    // The single-character overload for the basic plane, as the lists measure them.
    if (c < 0x10000) metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    else metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
    if (next_ % kCharactersPerRelease == 0) platform::ReleaseFontPages();
  }
  platform::ReleaseFontPages();
  if (next_ < pending_.size()) {
    QTimer::singleShot(0, this, [this] { Step(); });
    return;
  }
  pending_.clear();
  pending_.shrink_to_fit();
  done_ = true;
}

}  // namespace app
