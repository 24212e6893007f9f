#pragma once
// The record of a rename in progress. A rename moves files in up to five
// folders one by one; killed between two of them, it would leave the saves
// under a base name no ROM has. So before the first file moves, the rename
// writes what it does into RamDir/.cartshelf-rename, and it removes the file
// after the last one: a journal found later belongs to a rename that was
// stopped, and the next command that changes the collection's files finishes
// it (see FinishInterruptedRename).
#include <optional>
#include <string>

namespace cs {

struct RenameJournal {
  std::string romPath;  // the ROM image under its old name
  std::string oldBase;
  std::string newBase;
};

// RamDir + ".cartshelf-rename".
std::string RenameJournalPath(const std::string& ramDir);

// The journal's bytes: a first line naming the format, then each field as
// its length in decimal, ":", the bytes and a line feed (a file name may hold
// any byte but "/" and NUL, a line feed too).
std::string RenameJournalText(const RenameJournal& journal);

// The journal read back from its bytes; nullopt when they are not one.
std::optional<RenameJournal> ParseRenameJournal(const std::string& text);

// Writes the journal through a temporary file and a rename, so it is there
// whole or not at all. Throws FileSystemError.
void WriteRenameJournal(const std::string& ramDir, const RenameJournal& journal);

}  // namespace cs
