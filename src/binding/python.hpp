// The one way the binding layer includes the CPython API. The build defines
// Py_LIMITED_API (3.10), so that one abi3 module serves every CPython from
// 3.10 on, except for a free-threaded CPython, which has no limited API. The
// core (src/text, src/runtime, src/g2p, src/vi_normalizer) never includes this.
//
//   PyRef s = PyRef::steal(PyUnicode_FromString("x"));   // owns the reference
//   if (!s) return nullptr;                              // error already set
//   return s.release();                                  // hands it to the caller
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <unistd.h>

#include <utility>

namespace vyr::binding {

// An owned (strong) reference, released on destruction. Needs the
// interpreter lock wherever it is reset or destroyed.
class PyRef {
 public:
  PyRef() = default;
  static PyRef steal(PyObject* o) { return PyRef(o); }
  static PyRef borrow(PyObject* o) {
    Py_XINCREF(o);
    return PyRef(o);
  }
  PyRef(PyRef&& other) noexcept : obj_(other.release()) {}
  PyRef& operator=(PyRef&& other) noexcept {
    PyRef(std::move(other)).swap(*this);
    return *this;
  }
  PyRef(const PyRef&) = delete;
  PyRef& operator=(const PyRef&) = delete;
  ~PyRef() { Py_XDECREF(obj_); }

  PyObject* get() const { return obj_; }
  PyObject* release() { return std::exchange(obj_, nullptr); }
  explicit operator bool() const { return obj_ != nullptr; }
  void swap(PyRef& other) noexcept { std::swap(obj_, other.obj_); }

 private:
  explicit PyRef(PyObject* o) : obj_(o) {}
  PyObject* obj_ = nullptr;
};

// Sleeps until the process ends (a signal handler may run in between).
[[noreturn]] inline void park_until_exit() noexcept {
  while (true) pause();
}

// Runs f, a call into the interpreter that may wait for the interpreter
// lock: taking it back, or running Python code (a sequence's __len__,
// __iter__ or __next__, an object's __fspath__), which lets other threads
// run. Once the interpreter is finalising, CPython before 3.14 ends a thread
// that waits for the lock with pthread_exit, which glibc carries out as a
// forced unwind of the thread's stack. Here that unwind would run
// destructors that need the lock and cross noexcept frames, and the C++
// runtime would end the whole process. So the thread is stopped where it
// was ended, holding nothing, until the process is gone, as CPython 3.14
// does with such threads itself; its call is abandoned.
template <class F>
decltype(auto) interpreter_call(F&& f) noexcept {
  try {
    return std::forward<F>(f)();
  } catch (...) {  // only the forced unwind leaves a call into C; it must not go on
    park_until_exit();
  }
}

// Takes the interpreter lock back (PyEval_RestoreThread).
inline void take_lock_back(PyThreadState* state) noexcept {
  interpreter_call([state] { PyEval_RestoreThread(state); });
}

// The interpreter lock released for the scope, and always taken back, also
// when the scope is left by an exception.
class GilReleased {
 public:
  GilReleased() : state_(PyEval_SaveThread()) {}
  ~GilReleased() { take_lock_back(state_); }

  // Runs f() with the lock taken back for its length; returns what f returns.
  template <class F>
  decltype(auto) with_lock(F&& f) {
    take_lock_back(state_);
    struct Release {
      PyThreadState*& state;
      ~Release() { state = PyEval_SaveThread(); }
    } release{state_};
    return std::forward<F>(f)();
  }

  GilReleased(const GilReleased&) = delete;
  GilReleased& operator=(const GilReleased&) = delete;

 private:
  PyThreadState* state_;
};

}  // namespace vyr::binding
