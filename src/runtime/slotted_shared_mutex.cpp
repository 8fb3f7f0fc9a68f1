#include "runtime/slotted_shared_mutex.hpp"

#include <algorithm>
#include <bit>
#include <thread>

namespace vyr::runtime {
namespace {

// One slot per CPU and one for a thread that waits on the pool, rounded up
// to a power of two; at most 64, as a write looks at every slot.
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

// Readers hold a slot for a hash lookup and a copy, so a writer spins a
// little before it gives its core away.
void SlottedSharedMutex::lock() {
  writers_.lock();
  writing_.store(1, std::memory_order_seq_cst);
  for (size_t i = 0; i < count_; ++i) {
    for (int spins = 0; slots_[i].readers.load(std::memory_order_seq_cst) != 0; ++spins) {
      if (spins >= 64) std::this_thread::yield();
    }
  }
}

void SlottedSharedMutex::unlock() {
  writing_.store(0, std::memory_order_release);
  writing_.notify_all();
  writers_.unlock();
}

void SlottedSharedMutex::wait_for_writer(Slot& slot) {
  do {
    slot.readers.fetch_sub(1, std::memory_order_release);
    writing_.wait(1, std::memory_order_acquire);
    slot.readers.fetch_add(1, std::memory_order_seq_cst);
  } while (writing_.load(std::memory_order_seq_cst) != 0);
}

// The old state owns nothing that needs freeing; threads of the parent that
// counted themselves in or waited left marks that nobody in the child would
// ever clear.
void SlottedSharedMutex::renew() {
  for (size_t i = 0; i < count_; ++i) std::construct_at(&slots_[i].readers, 0u);
  std::construct_at(&writers_);
  std::construct_at(&writing_, 0u);
}

}  // namespace vyr::runtime
