// A process-wide value that is built once and never destroyed.
//
//   const Regex& RE_RANGE() {
//     static const NoDestructor<Regex> re(R"((\d+)-(\d+))", Engine::kLinear);
//     return re;  // the holder converts to the value
//   }
//   static const NoDestructor<TextMap> table = TextMap({{"a", "b"}});
//
// The pool's workers may still be running texts while exit() destroys the
// statics (a batch abandoned by a thread that the ending interpreter
// stopped), so nothing they read may be destroyed then: the holder's own
// destructor is trivial and never runs the value's. The value's memory stays
// reachable until the process is gone, so leak checkers do not count it.
//
// Thread safety: as the value's; a function-local holder is built once,
// and the other first callers wait, as for any function-local static.
#pragma once

#include <memory>
#include <new>
#include <utility>

namespace vyr::runtime {

template <class T>
class NoDestructor {
 public:
  // Builds the value from T's constructor arguments.
  template <class... Args>
  explicit NoDestructor(Args&&... args) {
    std::construct_at(ptr(), std::forward<Args>(args)...);
  }
  // Takes a built value over: `static const NoDestructor<T> x = build();`.
  NoDestructor(T&& value) { std::construct_at(ptr(), std::move(value)); }  // NOLINT

  NoDestructor(const NoDestructor&) = delete;
  NoDestructor& operator=(const NoDestructor&) = delete;
  ~NoDestructor() = default;  // trivial: the value is never destroyed

  T& get() { return *ptr(); }
  const T& get() const { return *ptr(); }
  T& operator*() { return get(); }
  const T& operator*() const { return get(); }
  T* operator->() { return ptr(); }
  const T* operator->() const { return ptr(); }
  // So that an accessor returns the holder as the value it holds.
  operator T&() { return get(); }              // NOLINT
  operator const T&() const { return get(); }  // NOLINT

 private:
  T* ptr() { return std::launder(reinterpret_cast<T*>(storage_)); }
  const T* ptr() const { return std::launder(reinterpret_cast<const T*>(storage_)); }

  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace vyr::runtime
