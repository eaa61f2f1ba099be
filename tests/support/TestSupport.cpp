#include "tests/support/TestSupport.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/FontPages.h"

namespace testing_support {

int ScriptedDialogs::MessageDlg(const QString& text, platform::DialogKind kind, platform::DialogButtons buttons) {
  shown.append({Shown::Message, QString(), text, kind, buttons});
  if (!answers.isEmpty()) return answers.takeFirst();
  return buttons == platform::DialogButtons::YesNo ? platform::mrYes : platform::mrOk;
}

void ScriptedDialogs::ErrorBox(const QString& caption, const QString& text) {
  shown.append({Shown::Error, caption, text});
}

void ScriptedDialogs::MessageBox(const QString& caption, const QString& text) {
  shown.append({Shown::Box, caption, text});
}

QStringList ScriptedDialogs::Errors() const {
  QStringList out;
  for (const Shown& s : shown)
    if (s.kind == Shown::Error) out.append(s.text);
  return out;
}

DialogScript::DialogScript() {
  auto owned = std::make_unique<ScriptedDialogs>();
  dialogs_ = owned.get();
  previous_ = platform::SetDialogs(std::move(owned));
}

DialogScript::~DialogScript() { platform::SetDialogs(std::move(previous_)); }

void RecordingShell::Open(QWidget*, const QString& verb, const QString& target, const QString& parameters) {
  calls.append({verb, target, parameters});
}

ShellRecorder::ShellRecorder() {
  auto owned = std::make_unique<RecordingShell>();
  shell_ = owned.get();
  previous_ = platform::SetShell(std::move(owned));
}

ShellRecorder::~ShellRecorder() { platform::SetShell(std::move(previous_)); }

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

SmallDisk::SmallDisk(const QString& dir, const char* options) : dir_(QFile::encodeName(dir)) {
  mounted_ = geteuid() == 0 && mount("tmpfs", dir_.constData(), "tmpfs", 0, options) == 0;
}

SmallDisk::~SmallDisk() {
  if (mounted_) umount2(dir_.constData(), MNT_DETACH);
}

bool SmallDisk::MakeReadOnly() { return mount(nullptr, dir_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

void SmallDisk::Fill(const QString& name) const {
  QFile filler(QDir(QFile::decodeName(dir_)).filePath(name));
  if (!filler.open(QIODevice::WriteOnly)) return;
  const QByteArray block(4096, 'x');
  while (filler.write(block) == block.size() && filler.flush()) {
  }
}

char* MapAndTouch(const QString& path, size_t size, bool writable) {
  const int fd = open(path.toLocal8Bit().constData(), writable ? O_RDWR : O_RDONLY);
  void* at = mmap(nullptr, size, PROT_READ | (writable ? PROT_WRITE : 0), MAP_PRIVATE, fd, 0);
  close(fd);
  if (at == MAP_FAILED) return nullptr;
  auto* bytes = static_cast<char*>(at);
  volatile char sum = 0;
  for (size_t i = 0; i < size; i += 4096) sum = sum + bytes[i];
  if (writable) bytes[5000] = 'W';
  return bytes;
}

namespace {

// Sums the Rss lines of the mappings of /proc/self/smaps that `take` accepts
// by their heading line; -1 when it accepts none.
template <class Take>
long SumResidentKiB(Take take) {
  std::ifstream smaps("/proc/self/smaps");
  long sum = -1;
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    // A heading line starts with the mapping's range; field lines with a name and a colon.
    const size_t dash = line.find('-'), colon = line.find(':');
    if (dash != std::string::npos && (colon == std::string::npos || dash < colon) && line.find(' ') > dash) {
      inside = take(line);
      if (inside && sum < 0) sum = 0;
    } else if (inside && line.rfind("Rss:", 0) == 0) {
      sum += std::stol(line.substr(4));
    }
  }
  return sum;
}

}  // namespace

long ResidentKiB(const void* at) {
  const std::string start = (std::ostringstream() << std::hex << reinterpret_cast<uintptr_t>(at) << '-').str();
  return SumResidentKiB([&](const std::string& heading) { return heading.rfind(start, 0) == 0; });
}

long FontFilesResidentKiB() {
  const long kib = SumResidentKiB([](const std::string& heading) {
    const size_t slash = heading.find('/');
    return slash != std::string::npos && platform::IsFontFile(std::string_view(heading).substr(slash));
  });
  return kib < 0 ? 0 : kib;
}

}  // namespace testing_support
