/*
 * Turns a rename record into length-prefixed text and back, and stores it under the RAM directory.
 * Writer and parser depend on the same first line and field order, so both must change together.
 * Parsing is all or nothing: one bad field rejects the whole text.
 */
#include "core/files/rename_journal.h"

#include <string_view>

#include "core/platform/platform_fs.h"

namespace cs {

namespace {

constexpr std::string_view kFirstLine = "cartshelf64 rename 1\n";

// The length counts bytes: "Mario" becomes "5:Mario" and a line feed.
void AppendField(std::string& text, const std::string& field) {
  text += std::to_string(field.size());
  text += ':';
  text += field;
  text += '\n';
}

// Reads one field at pos and moves pos past it; false when the bytes there are not one.
bool ReadField(const std::string& text, std::size_t& pos, std::string& field) {
  std::size_t length = 0;
  std::size_t digits = 0;
  // Six digits cap length at 999999, so it cannot overflow; a seventh digit fails the ":" test
  // below.
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 6) {
    length = length * 10 + static_cast<std::size_t>(text[pos] - '0');
    ++pos;
    ++digits;
  }
  if (digits == 0 || pos >= text.size() || text[pos] != ':') return false;
  ++pos;
  // pos is at most text.size() here, so the subtraction cannot wrap; the extra byte is the closing
  // line feed.
  if (text.size() - pos < length + 1 || text[pos + length] != '\n') return false;
  field = text.substr(pos, length);
  pos += length + 1;
  return true;
}

}  // namespace

std::string RenameJournalPath(const std::string& ramDir) { return ramDir + ".cartshelf-rename"; }

std::string RenameJournalText(const RenameJournal& journal) {
  std::string text(kFirstLine);
  AppendField(text, journal.romPath);
  AppendField(text, journal.oldBase);
  AppendField(text, journal.newBase);
  return text;
}

std::optional<RenameJournal> ParseRenameJournal(const std::string& text) {
  if (text.compare(0, kFirstLine.size(), kFirstLine) != 0) return std::nullopt;
  std::size_t pos = kFirstLine.size();
  RenameJournal journal;
  if (!ReadField(text, pos, journal.romPath) || !ReadField(text, pos, journal.oldBase) ||
      !ReadField(text, pos, journal.newBase) || pos != text.size()) {
    return std::nullopt;
  }
  // An empty field ("0:") reads well but is refused here.
  if (journal.romPath.empty() || journal.oldBase.empty() || journal.newBase.empty()) return std::nullopt;
  return journal;
}

void WriteRenameJournal(const std::string& ramDir, const RenameJournal& journal) {
  fs::WriteFileAtomically(RenameJournalPath(ramDir), RenameJournalText(journal));
}

}  // namespace cs
