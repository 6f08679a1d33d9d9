/*
 * Checks a queue whose work is posted on one thread and run on the thread that drains it. The
 * tests post closures that write what ran into plain vectors, then compare those vectors after a
 * drain. The vectors need no lock, because the closures run inside drain, after the worker threads
 * have been joined.
 */
#include "engine/ads/main_thread_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace gw {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Eq;

TEST(MainThreadQueue, WorkPostedFromAnotherThreadRunsOnTheDrainingThreadInPostOrder) {
  MainThreadQueue queue;
  std::vector<int> ran;
  std::vector<std::thread::id> ranOn;
  constexpr int kPosts = 500;
  std::thread worker([&] {
    for (int i = 0; i < kPosts; ++i)
      queue.post([&, i] {
        ran.push_back(i);
        ranOn.push_back(std::this_thread::get_id());
      });
  });
  // The join comes before the checks, so pendingCount sees the full 500 posts and reading ran
  // cannot race with the worker.
  worker.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
  EXPECT_EQ(queue.pendingCount(), static_cast<std::size_t>(kPosts));

  queue.drain();
  ASSERT_EQ(ran.size(), static_cast<std::size_t>(kPosts));
  for (int i = 0; i < kPosts; ++i) EXPECT_EQ(ran[i], i);
  EXPECT_THAT(ranOn, Each(Eq(std::this_thread::get_id())));
  EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(MainThreadQueue, PostsFromTwoThreadsAtOnceAreAllKeptEachInItsOwnOrder) {
  MainThreadQueue queue;
  std::vector<int> ran;
  constexpr int kPerThread = 2000;
  const auto postRun = [&](int base) {
    for (int i = 0; i < kPerThread; ++i) queue.post([&ran, v = base + i] { ran.push_back(v); });
  };
  std::thread a(postRun, 0), b(postRun, kPerThread);
  a.join();
  b.join();
  queue.drain();
  ASSERT_EQ(ran.size(), static_cast<std::size_t>(2 * kPerThread));
  // Values below 2000 come from the first thread, the others from the second. Both trackers start
  // one below their thread's first value, at -1 and 1999, so the check last + 1 also holds for it.
  int lastA = -1, lastB = kPerThread - 1;
  for (int v : ran) {
    int& last = v < kPerThread ? lastA : lastB;
    EXPECT_EQ(v, last + 1);
    last = v;
  }
}

TEST(MainThreadQueue, WorkPostedDuringADrainWaitsForTheNext) {
  MainThreadQueue queue;
  std::vector<int> ran;
  // The outer closure posts while drain is running it. If the same drain took the new work too,
  // work that posts itself again would never let a frame end.
  queue.post([&] {
    ran.push_back(1);
    queue.post([&] { ran.push_back(2); });
  });
  queue.drain();
  EXPECT_THAT(ran, ElementsAre(1));
  queue.drain();
  EXPECT_THAT(ran, ElementsAre(1, 2));
}

}  // namespace
}  // namespace gw
