#pragma once
// What a command did to the files it was asked to handle. Commands never
// fail silently: every file not copied, moved, renamed or deleted is listed
// with its path and the cause in words a user understands, and the window
// and the command line each show the same report in their own way.
#include <cstddef>
#include <string>
#include <vector>

namespace cs {

struct FileProblem {
  std::string path;   // the file (or directory) that was not done
  std::string cause;  // "permission denied", "no space left on the zip disk: needs 64 MB, 12 MB free", ...
};

struct OperationReport {
  std::size_t filesDone = 0;   // files copied, moved, renamed or deleted
  std::size_t filesTotal = 0;  // files the command set out to handle
  std::vector<FileProblem> problems;
  // Told to the user but no failure: a file left alone by a rule ("a
  // controller pak save stays at home") or done in a way they would not expect.
  std::vector<FileProblem> notes;

  bool Ok() const { return problems.empty(); }
  void Add(std::string path, std::string cause) { problems.push_back({std::move(path), std::move(cause)}); }
  void Note(std::string path, std::string text) { notes.push_back({std::move(path), std::move(text)}); }
  // Appends other's counts and problems (a command made of several steps).
  void Merge(const OperationReport& other) {
    filesDone += other.filesDone;
    filesTotal += other.filesTotal;
    problems.insert(problems.end(), other.problems.begin(), other.problems.end());
    notes.insert(notes.end(), other.notes.begin(), other.notes.end());
  }
};

}  // namespace cs
