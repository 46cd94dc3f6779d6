#include "app/recovery/RecoveryWriter.h"

#include <QDateTime>
#include <new>
#include <string>
#include <utility>

namespace konturin::app {
namespace {

// The editor's text again, as it held it: its blocks joined by line breaks.
std::string JoinedBlocks(script::LineSnapshot& blocks) {
  std::size_t size = 0;
  const int count = blocks.Count();
  for (int i = 0; i < count; ++i) size += blocks.Line(i).size() + 1;
  std::string text;
  text.reserve(size);
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += '\n';
    text += blocks.Line(i);
  }
  return text;
}

}  // namespace

RecoveryWriter::RecoveryWriter(const QString& folder, Reporter report)
    : folder_(folder), report_(std::move(report)), thread_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void RecoveryWriter::Write(DocumentToKeep document) {
  {
    std::lock_guard lock(mutex_);
    if (!jobs_.empty() && jobs_.back().write) jobs_.pop_back();
    jobs_.push_back({std::move(document)});
  }
  wake_.notify_one();
}

void RecoveryWriter::Remove() {
  {
    std::lock_guard lock(mutex_);
    jobs_.clear();
    jobs_.push_back({std::nullopt});
  }
  wake_.notify_one();
}

void RecoveryWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::optional<QString> RecoveryWriter::LastFailure() {
  std::lock_guard lock(mutex_);
  return last_failure_;
}

void RecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // quit, with nothing left to do
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    const std::optional<QString> failure = Do(job);
    if (report_) report_(failure);
    lock.lock();
    last_failure_ = failure;
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

// A copy that cannot be written is reported, and the next change tries again. The text is put
// together here, so a document too large for the memory costs the copy, never the window.
std::optional<QString> RecoveryWriter::Do(Job& job) {
  if (!job.write) {
    folder_.Remove();
    return std::nullopt;
  }
  DocumentToKeep& document = *job.write;
  QString why;
  try {
    if (folder_.Write({.file_name = document.file_name.toStdString(),
                       .saved_ms = QDateTime::currentMSecsSinceEpoch(),
                       .on_disk = document.on_disk,
                       .text = JoinedBlocks(document.blocks)},
                      &why)) {
      return std::nullopt;
    }
  } catch (const std::bad_alloc&) {
    why = QStringLiteral("not enough memory");
  }
  return why.isEmpty() ? QStringLiteral("unknown error") : why;
}

}  // namespace konturin::app
