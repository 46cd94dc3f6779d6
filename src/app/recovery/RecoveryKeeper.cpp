/*
 * Single-shot timers turn bursts of changes into copies: whichever runs out first takes the
 * document and queues it on the writer, whose outcome returns through this thread's event loop.
 */
#include "app/recovery/RecoveryKeeper.h"

#include <QDir>
#include <QStandardPaths>

namespace konturin::app {

QString RecoveryKeeper::DefaultFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
      .filePath(QStringLiteral("recovery"));
}

RecoveryKeeper::RecoveryKeeper(const QString& folder, Taker take, Outcome outcome, QObject* parent)
    : QObject(parent), take_(std::move(take)), outcome_(std::move(outcome)) {
  // From the writer's thread to this one; what is still on its way when the keeper goes is
  // dropped with it.
  writer_ = std::make_unique<RecoveryWriter>(folder, [this](const std::optional<QString>& failure) {
    QMetaObject::invokeMethod(
        this,
        [this, failure] {
          if (outcome_) outcome_(failure);
        },
        Qt::QueuedConnection);
  });
  for (QTimer* timer : {&pause_, &longest_}) {
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &RecoveryKeeper::KeepNow);
  }
  pause_.setInterval(kPause);
  longest_.setInterval(kLongest);
}

// writer_, declared last, is destroyed first: its queued jobs finish and its thread is joined
// while the object its reports are posted to still exists.
RecoveryKeeper::~RecoveryKeeper() = default;

void RecoveryKeeper::Changed() {
  pause_.start();
  // Not restarted by later changes: with one every 500 ms, pause_ never runs out, yet this fires
  // 30 s after the first.
  if (!longest_.isActive()) longest_.start();
}

void RecoveryKeeper::KeepNow() {
  pause_.stop();
  longest_.stop();
  if (std::optional<DocumentToKeep> document = take_()) writer_->Write(std::move(*document));
}

void RecoveryKeeper::Drop() {
  // Stopped first, so no timeout queues a copy behind the removal.
  pause_.stop();
  longest_.stop();
  writer_->Remove();
}

}  // namespace konturin::app
