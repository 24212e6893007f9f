#include "main/operation_report_box.h"

#include "main/error_report.h"
#include "main/status_line.h"

namespace cs::gui {

std::string ProblemListText(const OperationReport& report) {
  const std::size_t count = report.problems.size();
  std::string text = count == 1 ? "1 file was not done:\n" : std::to_string(count) + " files were not done:\n";
  for (std::size_t i = 0; i < count && i < kProblemsListed; ++i) {
    text += report.problems[i].path + ": " + report.problems[i].cause + "\n";
  }
  if (count > kProblemsListed) {
    const std::size_t rest = count - kProblemsListed;
    text += "and " + std::to_string(rest) + (rest == 1 ? " more file." : " more files.");
  } else {
    text.pop_back();
  }
  return text;
}

std::string FilesDoneText(const OperationReport& report) {
  return std::to_string(report.filesDone) + " of " + std::to_string(report.filesTotal) + " files done.";
}

void ShowOperationReport(StatusLine& status, const OperationReport& report, bool cancelled) {
  if (cancelled) status.ShowStatus("Transfer cancelled: " + FilesDoneText(report));
  if (report.ok() && report.notes.empty()) return;
  std::string message;
  if (!report.ok()) {
    if (!cancelled) status.ShowStatus(FilesDoneText(report));
    message = (cancelled ? "The transfer was cancelled.\n" : "") + ProblemListText(report);
  }
  // What the zip-disk layout left at home or renamed, told with the problems or alone.
  if (!report.notes.empty()) {
    if (!message.empty()) message += "\n\n";
    message += "Please note:";
    for (const FileProblem& note : report.notes) message += "\n" + note.path + ": " + note.cause;
  }
  // Notes alone tell of nothing that failed.
  if (report.ok()) {
    ReportNote(message);
  } else {
    ReportError(message);
  }
}

}  // namespace cs::gui
