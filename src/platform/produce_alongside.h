#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

// Whether a second thread can run beside this one: a machine with one core gains nothing by it.
inline bool HasSecondCore() {
  return std::thread::hardware_concurrency() > 1;
}

// Runs `produce` on a second thread, which hands its items one by one to `consume` on the calling
// thread, in the order handed, so that making the next items overlaps with taking the earlier
// ones. At most `ahead` items wait between the two, so that memory does not grow with a producer
// that is faster. Without `twoThreads`, the hand-over calls `consume` directly.
//
// What the caller sees is what running both on one thread gives: an exception of `produce` comes
// once `consume` has taken every item handed before it; one of `consume` stops `produce` at its
// next hand-over and then reaches the caller.
template <typename Item>
void ProduceAlongside(bool twoThreads, std::size_t ahead,
                      const std::function<void(const std::function<void(Item)>& hand)>& produce,
                      const std::function<void(Item)>& consume) {
  if (!twoThreads) {
    produce(consume);
    return;
  }
  struct Stopped {};  // thrown through `produce` when the consumer has given up
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Item> waiting;
  bool produced = false;
  bool stopped = false;
  std::exception_ptr failure;

  std::thread producer([&] {
    try {
      produce([&](Item item) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return waiting.size() < ahead || stopped; });
        if (stopped) throw Stopped{};
        waiting.push_back(std::move(item));
        lock.unlock();
        changed.notify_all();
      });
    } catch (const Stopped&) {
    } catch (...) {
      failure = std::current_exception();
    }
    {
      const std::lock_guard lock(mutex);
      produced = true;
    }
    changed.notify_all();
  });

  try {
    while (true) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return !waiting.empty() || produced; });
      if (waiting.empty()) break;
      Item item = std::move(waiting.front());
      waiting.pop_front();
      lock.unlock();
      changed.notify_all();
      consume(std::move(item));
    }
  } catch (...) {
    {
      const std::lock_guard lock(mutex);
      stopped = true;
    }
    changed.notify_all();
    producer.join();
    throw;
  }
  producer.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace platform
