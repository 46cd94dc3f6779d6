// The shared, chunked line list: every splice leaves exactly the lines a plain list would hold,
// and a snapshot keeps its lines whatever the store does afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "script/LineStore.h"
#include "support/MemoryCap.h"

namespace konturin::script {
namespace {

std::vector<std::string> Read(LineSource& source) {
  std::vector<std::string> lines;
  for (int i = 0; i < source.Count(); ++i) lines.emplace_back(source.Line(i));
  return lines;
}

std::vector<std::string> Read(const LineStore& store) {
  std::vector<std::string> lines;
  for (int i = 0; i < store.Count(); ++i) lines.emplace_back(store.Line(i));
  return lines;
}

std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

// Lines of any length, the empty one among them.
std::vector<std::string> MadeLines(std::mt19937& random, int count, int& serial) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    lines.push_back(std::string(random() % 4, '*') + std::to_string(serial++));
    if (random() % 7 == 0) lines.back().clear();
  }
  return lines;
}

TEST(LineStoreTest, SplicesLeaveTheLinesAPlainListWouldHold) {
  std::mt19937 random(2026);
  int serial = 0;
  for (const int start : {0, 1, 255, 256, 257, 3000}) {
    SCOPED_TRACE(start);
    std::vector<std::string> model = MadeLines(random, start, serial);
    LineStore store;
    store.Assign(Views(model));
    for (int edit = 0; edit < 300; ++edit) {
      const int count = static_cast<int>(model.size());
      const int first = static_cast<int>(random() % (count + 1));
      // Mostly a line or two, as typing changes them; now and then a paste or a cut of many.
      const int span = random() % 10 == 0 ? 600 : 3;
      const int removed = static_cast<int>(random() % (std::min(span, count - first) + 1));
      const std::vector<std::string> added =
          MadeLines(random, static_cast<int>(random() % (span + 1)), serial);
      store.Replace(first, removed, added);
      model.erase(model.begin() + first, model.begin() + first + removed);
      model.insert(model.begin() + first, added.begin(), added.end());
      ASSERT_EQ(store.Count(), static_cast<int>(model.size())) << "edit " << edit;
    }
    EXPECT_EQ(Read(store), model);
    LineSnapshot snapshot = store.Snapshot(store.Count());
    EXPECT_EQ(Read(snapshot), model);
    // Out of order, as a reader that jumps about would ask.
    for (int probe = 0; probe < 200 && !model.empty(); ++probe) {
      const auto index = random() % model.size();
      ASSERT_EQ(snapshot.Line(static_cast<int>(index)), model[index]);
    }
  }
}

TEST(LineStoreTest, ASnapshotKeepsItsLinesAndVersionWhateverTheStoreDoesNext) {
  std::vector<std::string> lines;
  for (int i = 0; i < 1000; ++i) lines.push_back("Линия " + std::to_string(i));
  LineStore store;
  store.Assign(Views(lines));
  LineSnapshot before = store.Snapshot(store.Count());
  const std::uint64_t version = store.Version();

  store.Replace(500, 1, std::vector<std::string>{"changed"});
  store.Replace(0, 300, {});
  EXPECT_NE(store.Version(), version);
  EXPECT_EQ(before.Version(), version);
  EXPECT_EQ(Read(before), lines);

  LineSnapshot shorter = store.Snapshot(10);
  EXPECT_EQ(shorter.Count(), 10);
  EXPECT_EQ(shorter.Line(9), "Линия 309");
}

TEST(LineStoreTest, VersionsNameOneStateOfOneStore) {
  LineStore a;
  LineStore b;
  const std::vector<std::string_view> lines = {"x"};
  a.Assign(lines);
  b.Assign(lines);
  EXPECT_NE(a.Version(), b.Version()) << "two stores never share a version";
  const std::uint64_t before = a.Version();
  a.Replace(0, 1, std::vector<std::string>{"x"});
  EXPECT_NE(a.Version(), before) << "every change is a new version, even to the same text";
}

// A change whose text the memory cannot hold leaves the store as it was: the editor's lines
// and every pass after it still read the old text.
TEST(LineStoreTest, AChangeTheMemoryCannotHoldLeavesTheStoreAsItWas) {
  if (!testing::MemoryCapsWork()) GTEST_SKIP() << "no address-space cap under AddressSanitizer";
  LineStore store;
  const std::vector<std::string_view> lines = {"Линия 1, 1, 2, 2", "Эллипс 1, 2, 3, 4"};
  store.Assign(lines);
  const std::vector<std::string> added = {std::string(std::size_t{200} << 20, 'x')};
  const testing::ChildResult result = testing::RunWithMemoryHeadroom(std::size_t{64} << 20, [&] {
    const std::uint64_t version = store.Version();
    try {
      store.Replace(0, 1, added);
      return false;
    } catch (const std::bad_alloc&) {
    }
    return store.Version() == version && store.Count() == 2 && store.Line(0) == lines[0] &&
           store.Line(1) == lines[1];
  });
  EXPECT_EQ(result, testing::ChildResult::True);
}

}  // namespace
}  // namespace konturin::script
