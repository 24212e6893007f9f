#pragma once
// Operations on file sets: every file of a directory matching a pattern list.
// Single copies and moves that fail are not reported; a missing source
// directory throws FileSystemError (the calling command is abandoned).
#include <functional>
#include <string>

#include "core/operation_report.h"

namespace cs {

class CopyObserver;

// What a copy of a file set may be asked besides copying.
struct CopyHooks {
  // Told of every block; a stop abandons the file being copied and the rest.
  CopyObserver* observer = nullptr;
  // Asked before an existing target is replaced by source; false keeps the
  // target as it is (the hook has reported why).
  std::function<bool(const std::string& target, const std::string& source)> beforeReplacing;
  // Receives every file not copied, with the cause.
  OperationReport* report = nullptr;
};

// Copies every listed file of srcDir into dstDir (created one level when
// missing), replacing files of the same name. False when refused (equal
// directories or an empty argument), true otherwise.
bool CopyMatching(const std::string& srcDir, const std::string& dstDir, const std::string& mask);
bool CopyMatchingWith(const std::string& srcDir, const std::string& dstDir, const std::string& mask,
                      const CopyHooks& hooks);

// Moves every listed file; stops with false at the first name already present
// in dstDir (the names before it stay moved). False when refused.
bool MoveMatching(const std::string& srcDir, const std::string& dstDir, const std::string& mask);

// Renames every oldBase.* of dir to newBase.* keeping extensions; false when
// refused or stopped by a clash or a missing source. Nothing is rolled back.
bool RenameFileSet(const std::string& oldBase, const std::string& newBase, const std::string& dir);

}  // namespace cs
