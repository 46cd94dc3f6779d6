#pragma once

#include <QObject>
#include <functional>

namespace konturin::app {

// While it watches, the first key pressed anywhere in the program ends the watch and runs
// `pressed`; that key does nothing else, neither as typing nor as a shortcut. Modifier keys
// alone, and a key's auto-repeat, do not count.
class AnyKeyWatch final : public QObject {
 public:
  AnyKeyWatch(QObject* parent, std::function<void()> pressed);
  ~AnyKeyWatch() override;

  void Start();
  void Stop();
  bool Watching() const { return watching_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> pressed_;
  bool watching_ = false;
  bool installed_ = false;
  // The key that ended the watch: its press is kept from everyone else.
  int swallowed_ = 0;
  unsigned long long swallowed_at_ = 0;
};

}  // namespace konturin::app
