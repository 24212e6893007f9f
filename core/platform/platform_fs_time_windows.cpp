// Times on Windows: modification times, local calendar time and the user's
// short date.
#include <ctime>
#include <string>

#include "core/platform/platform_fs_windows_internal.h"

namespace cs::fs {

// Turns a file's last write time into whole Unix seconds, and such seconds into local calendar
// fields or the user's short date text.
std::time_t ToTimeT(const FILETIME& ft) {
  ULARGE_INTEGER value;
  value.LowPart = ft.dwLowDateTime;
  value.HighPart = ft.dwHighDateTime;
  constexpr unsigned long long kEpochDifference = 116444736000000000ULL;  // 1601 to 1970 in 100 ns
  // The subtraction is unsigned: a time before 1970 would wrap to a huge value, so it becomes 0.
  if (value.QuadPart < kEpochDifference) return 0;
  return static_cast<std::time_t>((value.QuadPart - kEpochDifference) / 10000000ULL);
}

std::time_t ModificationTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) ThrowLastError(path);
  return ToTimeT(data.ftLastWriteTime);
}

std::tm LocalCalendarTime(std::time_t t) {
  std::tm local{};
  localtime_s(&local, &t);
  return local;
}

std::string ShortDate(std::time_t t) {
  struct tm local;
  if (localtime_s(&local, &t) != 0) return {};
  SYSTEMTIME st = {};
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  st.wYear = static_cast<WORD>(local.tm_year + 1900);
  st.wMonth = static_cast<WORD>(local.tm_mon + 1);
  st.wDay = static_cast<WORD>(local.tm_mday);
  st.wDayOfWeek = static_cast<WORD>(local.tm_wday);
  wchar_t buffer[128];
  const int n = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 128);
  // n includes the terminating null, so 11 means ten characters; 0 is failure and gives an empty
  // text.
  return n > 0 ? Utf8(std::wstring_view(buffer, static_cast<std::size_t>(n - 1))) : std::string();
}

}  // namespace cs::fs
