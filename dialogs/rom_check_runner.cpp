#include "dialogs/rom_check_runner.h"

#include <QMetaObject>
#include <exception>

#include "core/platform/errors.h"
#include "core/rom/rom_check.h"
#include "ui/text_bytes.h"

namespace cs::gui {

RomCheckRunner::RomCheckRunner(QObject* parent)
    : QObject(parent), thread_([this](std::stop_token stop) { Work(std::move(stop)); }) {}

RomCheckRunner::~RomCheckRunner() {
  {
    std::lock_guard lock(mutex_);
    running_.request_stop();
  }
  thread_.request_stop();
  wake_.notify_all();
  thread_.join();
}

void RomCheckRunner::Start(std::string path) {
  {
    std::lock_guard lock(mutex_);
    running_.request_stop();
    pending_ = std::move(path);
    latest_ = ++issued_;
  }
  wake_.notify_all();
}

void RomCheckRunner::Cancel() {
  std::lock_guard lock(mutex_);
  running_.request_stop();
  pending_.reset();
  latest_ = 0;
}

void RomCheckRunner::Work(std::stop_token threadStop) {
  for (;;) {
    std::string path;
    std::uint64_t request = 0;
    std::stop_token stop;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, threadStop, [this] { return pending_.has_value(); })) return;
      path = std::move(*pending_);
      pending_.reset();
      request = latest_;
      running_ = std::stop_source();
      stop = running_.get_token();
    }
    QString text;
    try {
      const std::optional<RomCheck> check = CheckRomFile(path, stop);
      if (!check) continue;  // cancelled: a newer request or none wants an answer
      text = FromBytes(RomCheckText(*check));
    } catch (const FileSystemError& e) {
      text = tr("not checked: ") + FromBytes(e.Cause());
    } catch (const std::exception& e) {
      text = tr("not checked: ") + FromBytes(e.what());
    }
    // The runner outlives its thread, and Qt drops calls queued for an
    // object that is gone, so the call is safe to post from here.
    QMetaObject::invokeMethod(
        this, [this, request, text] { Deliver(request, text); }, Qt::QueuedConnection);
  }
}

void RomCheckRunner::Deliver(std::uint64_t request, const QString& text) {
  {
    std::lock_guard lock(mutex_);
    if (request != latest_) return;  // a newer request, or a cancel, came after this one
  }
  emit Finished(text);
}

}  // namespace cs::gui
