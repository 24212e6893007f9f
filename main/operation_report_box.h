#pragma once
// How the window shows what a command did not do: after the command, one
// message box lists the files not done with their causes (the first 20 and a
// count of the rest) and the status line says how many files of how many
// were done.
#include <cstddef>
#include <string>
#include <vector>

#include "core/files/operation_report.h"

namespace cs::gui {

class StatusLine;

inline constexpr std::size_t kProblemsListed = 20;

// The message box text: "PATH: cause" per file, the first kProblemsListed of them.
std::string ProblemListText(const OperationReport& report);

// The status line text: "2 of 5 files done."
std::string FilesDoneText(const OperationReport& report);

// Shows report: the count on status ("Transfer cancelled: " before it for a
// cancelled transfer) unless no file was to be done, and a message box when
// something was not done or there are notes.
void ShowOperationReport(StatusLine& status, const OperationReport& report, bool cancelled = false);

// The message box text of the files a list shows as "Error !" rows because
// they did not read as ROMs: "PATH: cause" per file, as ProblemListText.
std::string DamagedFilesText(const std::vector<FileProblem>& damaged);

// Shows DamagedFilesText in a message box; nothing for no file.
void ShowDamagedFiles(const std::vector<FileProblem>& damaged);

}  // namespace cs::gui
