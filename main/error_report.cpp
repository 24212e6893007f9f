/*
 * Passes messages to one of two replaceable reporters, for errors and for notes, each showing a
 * modal box by default. A depth counter, raised by every HandlerScope, tells the rest of the
 * program that a handler or a box is active.
 */
#include "main/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>
#include <utility>

#include "dialogs/window_hooks.h"
#include "ui/text_bytes.h"

namespace cs::gui {

namespace {

// One user-interface thread, so a plain counter is enough.
int handlerDepth = 0;

void ShowErrorBox(const std::string& message) {
  std::unique_ptr<QMessageBox> box(
      NewErrorBox(QApplication::activeWindow(), QStringLiteral("Cartshelf 64"), FromBytes(message)));
  box->exec();
}

void ShowNoteBox(const std::string& message) {
  std::unique_ptr<QMessageBox> box(
      NewErrorBox(QApplication::activeWindow(), QStringLiteral("Cartshelf 64"), FromBytes(message)));
  box->setIcon(QMessageBox::Information);
  box->exec();
}

// The static inside the function is set up on first use, and the returned reference lets
// SetErrorReporter swap the stored reporter in place.
ErrorReporter& Reporter() {
  static ErrorReporter reporter = ShowErrorBox;
  return reporter;
}

ErrorReporter& NoteReporter() {
  static ErrorReporter reporter = ShowNoteBox;
  return reporter;
}

}  // namespace

void ReportError(const std::string& message) {
  HandlerScope scope;  // the box's own event loop must not start the watch
  Reporter()(message);
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) { return std::exchange(Reporter(), std::move(reporter)); }

void ReportNote(const std::string& message) {
  HandlerScope scope;
  NoteReporter()(message);
}

ErrorReporter SetNoteReporter(ErrorReporter reporter) { return std::exchange(NoteReporter(), std::move(reporter)); }

bool HandlerRunning() { return handlerDepth > 0; }

// Counting lets scopes nest: a failing handler holds 1, its report raises it to 2, and closing the
// box returns it to 1, still running.
HandlerScope::HandlerScope() { ++handlerDepth; }
HandlerScope::~HandlerScope() { --handlerDepth; }

}  // namespace cs::gui
