/*
 * Checks handing items from a producer to a consumer, on one thread and on two, with the same
 * expectations for both. Produce runs numbered items through ProduceAlongside and records what was
 * consumed, which exception came out and how far the producer got. The tests then compare order,
 * failures on either side and the threads used.
 */
#include "platform/produce_alongside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kAhead = 2;

// What the consumer took, the message of the exception that ended the run, and how many items
// were handed.
struct Outcome {
  std::vector<int> consumed;
  std::string error;
  int produced = 0;
};

// Hands 0, 1, ... below `count`; the producer throws on reaching `throwAt`, the consumer on taking
// `consumerThrowsAt`.
Outcome Produce(bool twoThreads, int count, int throwAt = -1, int consumerThrowsAt = -1) {
  Outcome run;
  std::atomic<int> produced = 0;
  std::atomic<std::size_t> mostAhead = 0;
  try {
    platform::ProduceAlongside<int>(
        twoThreads, kAhead,
        [&](const std::function<void(int)>& hand) {
          for (int i = 0; i < count; ++i) {
            if (i == throwAt) throw std::runtime_error("producer failed");
            // Counted before the hand-over, so an item whose hand() is still blocked is included.
            // With item 0 taken, 1 and 2 waiting and 3 being handed, produced is 4 and the
            // consumer sees 4 - 0 - 1 = 3, which is kAhead + 1.
            produced = i + 1;
            hand(i);
          }
        },
        [&](int item) {
          // The item taken, the ones waiting and the one being handed.
          const auto ahead = static_cast<std::size_t>(produced - item - 1);
          if (ahead > mostAhead) mostAhead = ahead;
          if (item == consumerThrowsAt) throw std::runtime_error("consumer failed");
          run.consumed.push_back(item);
        });
  } catch (const std::runtime_error& error) {
    run.error = error.what();
  }
  EXPECT_LE(mostAhead, kAhead + 1);
  // Final only if the producer has ended by the time ProduceAlongside returns or throws; its
  // lambda also refers to locals of this function.
  run.produced = produced;
  return run;
}

std::vector<int> UpTo(int count) {
  std::vector<int> items;
  for (int i = 0; i < count; ++i) items.push_back(i);
  return items;
}

TEST(ProduceAlongsideTest, TakesEveryItemInOrderAsOneThreadWould) {
  for (const bool twoThreads : {false, true}) {
    SCOPED_TRACE(twoThreads);
    const Outcome all = Produce(twoThreads, 1000);
    EXPECT_EQ(all.consumed, UpTo(1000));
    EXPECT_EQ(all.error, "");

    const Outcome producerFails = Produce(twoThreads, 1000, 500);
    // Items 0 to 499 were handed before the throw and must all be consumed before the error
    // reaches the caller.
    EXPECT_EQ(producerFails.consumed, UpTo(500));
    EXPECT_EQ(producerFails.error, "producer failed");

    const Outcome consumerFails = Produce(twoThreads, 1000, -1, 500);
    EXPECT_EQ(consumerFails.consumed, UpTo(500));
    EXPECT_EQ(consumerFails.error, "consumer failed");
    // Items 0 to 500 taken, kAhead waiting and one being handed: at most 504.
    EXPECT_LE(consumerFails.produced, static_cast<int>(501 + kAhead + 1));
  }
}

TEST(ProduceAlongsideTest, ProducesOnAnotherThreadOnlyWhenAsked) {
  for (const bool twoThreads : {false, true}) {
    std::thread::id producer;
    std::thread::id consumer;
    platform::ProduceAlongside<int>(
        twoThreads, kAhead,
        [&](const std::function<void(int)>& hand) {
          producer = std::this_thread::get_id();
          hand(0);
        },
        [&](int) { consumer = std::this_thread::get_id(); });
    // The consumer stays on the calling thread in both modes; only the producer moves.
    EXPECT_EQ(consumer, std::this_thread::get_id());
    EXPECT_EQ(producer != consumer, twoThreads);
  }
}

}  // namespace
