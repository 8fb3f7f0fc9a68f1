#include "runtime/slotted_shared_mutex.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <thread>

namespace vyr::runtime {
namespace {

// One slot per CPU and one for a thread that waits on the pool, rounded up
// to a power of two; at most 64, as a write takes every slot.
size_t slots_per_mutex() {
  static const size_t count = std::clamp<size_t>(
      std::bit_ceil(static_cast<size_t>(std::thread::hardware_concurrency()) + 1), 2, 64);
  return count;
}

}  // namespace

size_t reader_numbers::assign() {
  static std::atomic<size_t> next{1};
  this_thread = next.fetch_add(1, std::memory_order_relaxed);
  return this_thread;
}

SlottedSharedMutex::SlottedSharedMutex()
    : count_(slots_per_mutex()), slots_(std::make_unique<Slot[]>(count_)) {}

void SlottedSharedMutex::lock() {
  size_t taken = 0;
  try {
    for (; taken < count_; ++taken) slots_[taken].mutex.lock();
  } catch (...) {
    while (taken > 0) slots_[--taken].mutex.unlock();
    throw;
  }
}

void SlottedSharedMutex::unlock() {
  for (size_t i = count_; i > 0; --i) slots_[i - 1].mutex.unlock();
}

// The old slots own nothing that needs freeing; threads of the parent that
// waited on them left marks that nobody in the child would ever clear.
void SlottedSharedMutex::renew() {
  for (size_t i = 0; i < count_; ++i) std::construct_at(&slots_[i].mutex);
}

}  // namespace vyr::runtime
