// Times on POSIX systems: modification times, local calendar time and the
// user's short date.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <ctime>
#include <mutex>

#include "core/platform/errors.h"
#include "core/platform/platform_fs_posix_internal.h"

namespace cs::fs {

namespace {

void SetLocaleOnce() {
  static std::once_flag once;
  std::call_once(once, [] { std::setlocale(LC_TIME, ""); });
}

}  // namespace

std::time_t ModificationTime(const std::string& path) {
  struct stat st;
  if (!StatIgnoringCase(path, st)) throw FileSystemError(path, ErrorText(errno));
  return st.st_mtime;
}

std::tm LocalCalendarTime(std::time_t t) {
  struct tm local {};
  ::localtime_r(&t, &local);
  return local;
}

std::string ShortDate(std::time_t t) {
  SetLocaleOnce();
  // A fill formats one date per ROM, and the ROMs of a collection share few
  // days: the text of the last day asked is kept with the span of times that
  // day covers, so only a time outside it pays for the conversion. The short
  // date format shows nothing finer than the day, so equal days give equal texts.
  struct LastDate {
    std::time_t first = 1, last = 0;  // the day's span; empty at the start
    std::string text;
  };
  thread_local LastDate last;
  if (t >= last.first && t <= last.last) return last.text;
  struct tm local;
  if (::localtime_r(&t, &local) == nullptr) return {};
  char buffer[128];
  const std::size_t n = std::strftime(buffer, sizeof buffer, "%x", &local);
  last.text.assign(buffer, n);
  // The span is kept only when the clock offset is the same at both of its
  // ends: a day with a daylight-saving change is not one plain run of seconds.
  const std::time_t sinceMidnight = local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59);
  const std::time_t first = t - sinceMidnight, lastSecond = first + 86399;
  struct tm atFirst, atLast;
  if (::localtime_r(&first, &atFirst) != nullptr && ::localtime_r(&lastSecond, &atLast) != nullptr &&
      atFirst.tm_gmtoff == local.tm_gmtoff && atLast.tm_gmtoff == local.tm_gmtoff) {
    last.first = first;
    last.last = lastSecond;
  } else {
    last.first = t;
    last.last = t;
  }
  return last.text;
}

}  // namespace cs::fs
