#pragma once
// Runs the check of one ROM (boot code and header checksums, 1 MiB read) on a
// thread of its own, so the window that asks never waits on the read. A new
// request cancels the one still running; only the latest one is answered.
#include <QObject>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

namespace cs::gui {

class RomCheckRunner : public QObject {
  Q_OBJECT
 public:
  explicit RomCheckRunner(QObject* parent = nullptr);
  // Cancels the check in flight and waits for its thread to end.
  ~RomCheckRunner() override;

  // Checks path; the check before it, if still running, is cancelled and
  // never answered.
  void Start(std::string path);
  // Cancels the check in flight; nothing is answered until the next Start.
  void Cancel();

 signals:
  // On the thread the runner lives on, for the latest Start only: the line
  // the details window shows ("CIC 6102, checksum ok"), or why the file
  // could not be checked.
  void Finished(const QString& text);

 private:
  void Work(std::stop_token threadStop);
  void Deliver(std::uint64_t request, const QString& text);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<std::string> pending_;  // path of a request not yet taken by the thread
  std::uint64_t latest_ = 0;            // number of the latest request; 0 when cancelled
  std::uint64_t issued_ = 0;
  std::stop_source running_;  // stops the check the thread is working on
  std::jthread thread_;       // last member: started after, stopped before the rest
};

}  // namespace cs::gui
