// A reader-writer mutex whose readers do not write a common cache line.
//
//   vyr::runtime::SlottedSharedMutex mutex;
//   {
//     vyr::runtime::SlottedSharedMutex::SharedLock read(mutex);  // many threads at once
//   }
//   {
//     std::unique_lock write(mutex);                               // alone
//   }
//
// A std::shared_mutex keeps one count of its readers, which every reader
// writes twice: on many cores, readers that never wait for one another still
// queue for that one cache line, and a lookup that takes a few locks per word
// spends most of its time there. Here the readers are counted in slots, each
// on cache lines of its own. A thread reads through one slot, picked for it
// once (threads in turn take the next slot), so the threads of a worker pool
// read through slots of their own. A reader counts itself in, then looks
// whether a writer is at work: if so it counts itself out and waits for the
// writer to finish. A writer (one at a time) raises its flag, then waits for
// every slot to empty. Both steps are sequentially consistent, so that of a
// reader and a writer arriving together at least one sees the other. A read
// costs two atomic additions to the thread's own slot, less than an
// uncontended shared_mutex; a write waits for every slot, which suits state
// read far more often than written (caches in front of a file).
//
// More threads than slots share slots: still correct, only slower. A thread
// holds nothing of its own, so one that exits leaves nothing behind. A thread
// must not take the shared side twice: a writer arriving in between would
// wait for the first read, and the second read for the writer.
// Thread safe. Neither copyable nor movable.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace vyr::runtime {

namespace reader_numbers {
// The calling thread's number, counted from 1 in the order of first reads
// (so that threads started together, a pool's workers, fall on different
// slots); 0 until its first read. Constant-initialised, so that reading it
// costs no more than any thread-local variable.
inline thread_local size_t this_thread = 0;
// Gives the calling thread the next number and returns it.
size_t assign();
}  // namespace reader_numbers

class SlottedSharedMutex {
 public:
  SlottedSharedMutex();
  SlottedSharedMutex(const SlottedSharedMutex&) = delete;
  SlottedSharedMutex& operator=(const SlottedSharedMutex&) = delete;

  // Exclusive: waits for the writer before, then for every reader.
  void lock();
  void unlock();

  // Shared, through the calling thread's slot, whose index is returned for
  // unlock_shared. In the header: a lookup takes a few of these per word.
  size_t lock_shared() {
    size_t number = reader_numbers::this_thread;
    if (number == 0) [[unlikely]]
      number = reader_numbers::assign();
    const size_t slot = number & (count_ - 1);
    slots_[slot].readers.fetch_add(1, std::memory_order_seq_cst);
    if (writing_.load(std::memory_order_seq_cst) != 0) [[unlikely]]
      wait_for_writer(slots_[slot]);
    return slot;
  }
  void unlock_shared(size_t slot) { slots_[slot].readers.fetch_sub(1, std::memory_order_release); }

  // For the child of a fork() alone, with no other thread left: every count
  // and the writers' lock made anew, whatever the parent's threads were
  // doing with them.
  void renew();

  // The shared side as a scope.
  class SharedLock {
   public:
    explicit SharedLock(SlottedSharedMutex& mutex) : mutex_(mutex), slot_(mutex.lock_shared()) {}
    ~SharedLock() { mutex_.unlock_shared(slot_); }
    SharedLock(const SharedLock&) = delete;
    SharedLock& operator=(const SharedLock&) = delete;

   private:
    SlottedSharedMutex& mutex_;
    const size_t slot_;
  };

 private:
  // 128: two cache lines, since neighbouring lines are fetched in pairs.
  struct alignas(128) Slot {
    std::atomic<uint32_t> readers{0};
  };

  // A reader counted in while a writer works: out again until it is done.
  void wait_for_writer(Slot& slot);

  const size_t count_;
  const std::unique_ptr<Slot[]> slots_;
  std::mutex writers_;                // held by the one writer at work
  std::atomic<uint32_t> writing_{0};  // 1 while a writer waits or works
};

}  // namespace vyr::runtime
