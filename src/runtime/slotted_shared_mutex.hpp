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
// spends most of its time there. Here the mutex is a row of shared_mutexes,
// its slots, each on cache lines of its own. A thread reads through one slot,
// picked for it once (threads in turn take the next slot), so the threads of
// a worker pool read through slots of their own; a writer takes every slot,
// in order. A read costs what an uncontended shared_mutex costs; a write
// costs one lock per slot, which suits state that is read far more than it
// is written (caches in front of a file).
//
// More threads than slots share slots: still correct, only slower. A thread
// holds nothing of its own, so one that exits leaves nothing behind.
// Thread safe. Neither copyable nor movable.
#pragma once

#include <cstddef>
#include <memory>
#include <shared_mutex>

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

  // Exclusive: every slot, in order, so that two writers never deadlock.
  void lock();
  void unlock();

  // Shared, through the calling thread's slot, whose index is returned for
  // unlock_shared. In the header: a lookup takes a few of these per word.
  size_t lock_shared() {
    size_t number = reader_numbers::this_thread;
    if (number == 0) [[unlikely]]
      number = reader_numbers::assign();
    const size_t slot = number & (count_ - 1);
    slots_[slot].mutex.lock_shared();
    return slot;
  }
  void unlock_shared(size_t slot) { slots_[slot].mutex.unlock_shared(); }

  // For the child of a fork() alone, with no other thread left: every slot
  // made anew, unlocked, whatever the parent's threads were doing with it.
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
    std::shared_mutex mutex;
  };

  const size_t count_;
  const std::unique_ptr<Slot[]> slots_;
};

}  // namespace vyr::runtime
