#include "app/recovery/RecoveryWriter.h"

#include <QDateTime>
#include <string>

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

RecoveryWriter::RecoveryWriter(const QString& folder)
    : folder_(folder), thread_([this] { Run(); }) {}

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

void RecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // quit, with nothing left to do
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    Do(job);
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

// A copy that cannot be written is not worth a word to the user: the next change tries again,
// and saving does not depend on it.
void RecoveryWriter::Do(Job& job) {
  if (!job.write) {
    folder_.Remove();
    return;
  }
  DocumentToKeep& document = *job.write;
  folder_.Write({.file_name = document.file_name.toStdString(),
                 .saved_ms = QDateTime::currentMSecsSinceEpoch(),
                 .on_disk = document.on_disk,
                 .text = JoinedBlocks(document.blocks)});
}

}  // namespace konturin::app
