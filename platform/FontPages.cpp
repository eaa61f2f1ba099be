#include "platform/FontPages.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string>

namespace platform {

bool IsFontFile(std::string_view path) {
  static constexpr std::array<std::string_view, 4> kExtensions = {".ttf", ".ttc", ".otf", ".otc"};
  if (path.size() < 4) return false;
  const std::string_view tail = path.substr(path.size() - 4);
  return std::any_of(kExtensions.begin(), kExtensions.end(), [&](std::string_view ext) {
    return std::equal(tail.begin(), tail.end(), ext.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  });
}

size_t ReleaseFontPages() {
  // The whole map in one read: a stream parse of its few hundred lines costs
  // more than the release itself, and the program does this often.
  const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::string text;
  char buffer[16384];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  size_t released = 0;
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t eol = rest.find('\n');
    const std::string_view line = rest.substr(0, eol);
    rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
    // A line of /proc/self/maps: "start-end perms offset dev inode path";
    // the path, which may hold blanks, starts at its first slash.
    const size_t slash = line.find('/');
    if (slash == std::string_view::npos || !IsFontFile(line.substr(slash))) continue;
    unsigned long start = 0, end = 0;
    char perms[5] = {};
    // The fields read come first on the line, and the map's text ends in a NUL.
    if (std::sscanf(line.data(), "%lx-%lx %4s", &start, &end, perms) != 3 || end <= start) continue;
    // Only mappings nothing can have written to: their pages equal the file's.
    if (perms[0] != 'r' || perms[1] != '-') continue;
    if (madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) released += end - start;
  }
  return released;
}

}  // namespace platform
