#include "main/operation_report_box.h"

#include "main/error_report.h"
#include "main/status_line.h"

namespace cs::gui {

namespace {

// A line "PATH: cause" per file, each after a line break, for the first
// kProblemsListed of them, then a line with the count of the rest.
std::string ListedFiles(const std::vector<FileProblem>& files) {
  std::string text;
  for (std::size_t i = 0; i < files.size() && i < kProblemsListed; ++i) {
    text += "\n" + files[i].path + ": " + files[i].cause;
  }
  if (files.size() > kProblemsListed) {
    const std::size_t rest = files.size() - kProblemsListed;
    text += "\nand " + std::to_string(rest) + (rest == 1 ? " more file." : " more files.");
  }
  return text;
}

}  // namespace

std::string ProblemListText(const OperationReport& report) {
  const std::size_t count = report.problems.size();
  return (count == 1 ? "1 file was not done:" : std::to_string(count) + " files were not done:") +
         ListedFiles(report.problems);
}

std::string FilesDoneText(const OperationReport& report) {
  return std::to_string(report.filesDone) + " of " + std::to_string(report.filesTotal) + " files done.";
}

void ShowOperationReport(StatusLine& status, const OperationReport& report, bool cancelled) {
  // The status line tells this command's outcome; a command that set out to
  // do no file leaves it as the command left it.
  if (cancelled) {
    status.ShowStatus("Transfer cancelled: " + FilesDoneText(report));
  } else if (report.filesTotal > 0 || !report.Ok()) {
    status.ShowStatus(FilesDoneText(report));
  }
  if (report.Ok() && report.notes.empty()) return;
  std::string message;
  if (!report.Ok()) message = (cancelled ? "The transfer was cancelled.\n" : "") + ProblemListText(report);
  // What the zip-disk layout left at home or renamed, told with the problems or alone.
  if (!report.notes.empty()) {
    if (!message.empty()) message += "\n\n";
    message += "Please note:";
    for (const FileProblem& note : report.notes) message += "\n" + note.path + ": " + note.cause;
  }
  // Notes alone tell of nothing that failed.
  if (report.Ok()) {
    ReportNote(message);
  } else {
    ReportError(message);
  }
}

std::string DamagedFilesText(const std::vector<FileProblem>& damaged) {
  const std::size_t count = damaged.size();
  return (count == 1 ? std::string("1 file is not a readable ROM and shows as \"Error !\":")
                     : std::to_string(count) + " files are not readable ROMs and show as \"Error !\":") +
         ListedFiles(damaged);
}

void ShowDamagedFiles(const std::vector<FileProblem>& damaged) {
  if (!damaged.empty()) ReportError(DamagedFilesText(damaged));
}

}  // namespace cs::gui
