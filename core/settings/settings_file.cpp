#include "core/settings/settings_file.h"

#include <optional>
#include <vector>

#include "core/platform/errors.h"
#include "core/platform/platform_fs.h"
#include "core/text/fields.h"

namespace cs {

namespace {

// A line ends at CR LF, at a lone LF or at a lone CR; text after the last
// line end is one more line.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.emplace_back(bytes, start, i - start);
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.emplace_back(bytes, start, std::string::npos);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

std::vector<std::string> ReadLinesIfPresent(const std::string& file) {
  if (!fs::FileExists(file)) return {};
  return SplitLines(fs::ReadWholeFile(file));
}

struct SettingPosition {
  std::optional<std::size_t> header;   // index of the section's header line
  std::optional<std::size_t> keyLine;  // index of the key line within the section
  std::size_t sectionEnd = 0;          // where the walk stopped: the next "[" line or the end
};

std::string HeaderText(const std::string& section) { return "[" + LowerAscii(section) + "]"; }

// The first matching section and, within it, the first matching key line.
SettingPosition FindSetting(const std::vector<std::string>& lines, const std::string& section, const std::string& key) {
  const std::string header = HeaderText(section);
  const std::string lowerKey = LowerAscii(key);
  SettingPosition pos;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (LowerAscii(lines[i]) == header) {
      pos.header = i;
      break;
    }
  }
  if (!pos.header) return pos;
  std::size_t i = *pos.header + 1;
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    if (line[0] == '[') break;
    if (GetField(LowerAscii(line), '=', 1) == lowerKey) {
      pos.keyLine = i;
      break;
    }
  }
  pos.sectionEnd = i;
  return pos;
}

}  // namespace

std::string ReadSetting(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& def) {
  const std::vector<std::string> lines = ReadLinesIfPresent(file);
  const SettingPosition pos = FindSetting(lines, section, key);
  if (!pos.keyLine) return def;
  return fs::FromSettingsFileText(GetField(lines[*pos.keyLine], '=', 2));
}

void WriteSetting(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) {
  // A line break inside the key or value would write extra lines (even a new
  // section header) into the file; such a setting cannot be stored.
  if (key.find_first_of("\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
    throw FileSystemError(file, "a setting cannot hold a line break (key \"" + key + "\")");
  }
  std::vector<std::string> lines = ReadLinesIfPresent(file);
  const SettingPosition pos = FindSetting(lines, section, key);
  std::string newLine = LowerAscii(key) + "=" + value;
  if (!pos.header) {
    lines.push_back(HeaderText(section));
    lines.push_back(std::move(newLine));
  } else if (pos.keyLine) {
    lines[*pos.keyLine] = std::move(newLine);
  } else {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pos.sectionEnd), std::move(newLine));
  }
  fs::WriteFileAtomically(file, JoinLines(lines));
}

}  // namespace cs
