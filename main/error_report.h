#pragma once
// How an error that ends an event handler reaches the user: one message box
// ("Cartshelf 64", critical) with the error's text, after which the program
// goes on. Notes without a failure come the same way with the information icon. The application's top-level handler and
// the guarded handlers of the main window both report through here.
#include <exception>
#include <functional>
#include <string>

namespace cs::gui {

using ErrorReporter = std::function<void(const std::string& message)>;

// Shows message the way the installed reporter does (a message box unless replaced).
void ReportError(const std::string& message);

// Replaces the reporter (tests collect the messages); returns the previous one.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// A message that tells of no failure (what a command left at home by design):
// the same box with the information icon instead of the critical one.
void ReportNote(const std::string& message);

// Replaces the note reporter; returns the previous one.
ErrorReporter SetNoteReporter(ErrorReporter reporter);

// True while an event handler runs inside RunHandler or an error is being shown.
// A message box or dialog opened by a handler runs a nested event loop in which
// timers keep firing; the drive watch skips such ticks instead of re-entering.
bool HandlerRunning();

// Marks a handler as running for its lifetime.
class HandlerScope {
 public:
  HandlerScope();
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};

// Runs one event handler: an exception ends it at that point and is reported.
template <class Handler>
void RunHandler(Handler&& handler) {
  HandlerScope scope;
  try {
    handler();
  } catch (const std::exception& e) {
    ReportError(e.what());
  }
}

}  // namespace cs::gui
