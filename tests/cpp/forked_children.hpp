// Children forked by a test and watched by the parent. Each child records the
// step it begins in memory shared with the parent, and the parent gives each
// child a deadline of its own, counted from its fork. A child that misses it
// is described before it is killed, so that a failure tells a hang from a
// child starved of CPU: its last step and how long ago it began, the CPU time
// it used, the state and kernel wait of each of its threads, and their
// backtraces when gdb is on the PATH.
//
//   ForkedChildren children(40);
//   children.fork_child([&](ForkedChildren::Steps& steps) {
//     steps.begin("running a job");
//     return run_a_job();                       // true: exit status 0
//   });
//   EXPECT_EQ(children.wait_all(std::chrono::seconds(60)), std::vector<std::string>());
#pragma once

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "thread_sanitizer.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define VYR_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYR_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef VYR_UNDER_ADDRESS_SANITIZER
#define VYR_UNDER_ADDRESS_SANITIZER 0
#endif

namespace vyr::runtime::testing {

// Why children forked while other threads run cannot be judged in this
// build, or null. ThreadSanitizer ends such a child as soon as it starts
// threads. AddressSanitizer's allocator takes no part in fork() (GCC 12's
// runtime): a child inherits a size-class lock that another thread of the
// parent held at that moment, outside any task of the pool, and its first
// allocation of that size waits for it for good. glibc's malloc takes its
// locks around fork(), so builds without the sanitizers are not exposed.
inline const char* forking_unsupported() {
  if (VYR_UNDER_THREAD_SANITIZER) return "not under ThreadSanitizer";
  if (VYR_UNDER_ADDRESS_SANITIZER)
    return "not under AddressSanitizer: its allocator is not fork-safe";
  return nullptr;
}

class ForkedChildren {
  using Clock = std::chrono::steady_clock;

  // One child's record, in the shared mapping. Written by the child only;
  // read by the parent once the child is stopped for good.
  struct Slot {
    char step[64];
    int64_t began_ns;  // Clock time at which the step began
  };

 public:
  class Steps {
   public:
    explicit Steps(Slot& slot) : slot_(slot) {}
    void begin(const char* what) {
      std::strncpy(slot_.step, what, sizeof(slot_.step) - 1);
      slot_.began_ns = Clock::now().time_since_epoch().count();
    }

   private:
    Slot& slot_;
  };

  explicit ForkedChildren(size_t capacity) : capacity_(capacity) {
    void* memory = mmap(nullptr, capacity * sizeof(Slot), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory != MAP_FAILED) slots_ = static_cast<Slot*>(memory);
  }
  ~ForkedChildren() {
    for (const Child& child : children_) {
      if (!child.reaped) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, nullptr, 0);
      }
    }
    if (slots_ != nullptr) munmap(slots_, capacity_ * sizeof(Slot));
  }
  ForkedChildren(const ForkedChildren&) = delete;
  ForkedChildren& operator=(const ForkedChildren&) = delete;

  // Forks a child that runs body(steps) and exits with 0 when it returns
  // true, else 1. False in the parent when no child could be forked.
  template <class Body>
  bool fork_child(Body&& body) {
    if (slots_ == nullptr || children_.size() == capacity_) return false;
    Slot& slot = slots_[children_.size()];
    std::memset(&slot, 0, sizeof(slot));
    const Clock::time_point forked = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);  // gdb may attach under Yama too
      alarm(kOrphanSeconds);                      // ends a child whose parent is gone
      Steps steps(slot);
      steps.begin("forked");
      const bool ok = body(steps);
      steps.begin("exiting");
      _exit(ok ? 0 : 1);
    }
    children_.push_back({pid, forked, false});
    return true;
  }

  // Waits for every child until `deadline` after its fork. One line for each
  // that did not exit with status 0: how it ended, or, for one that missed
  // its deadline, what was seen of it before it was killed.
  std::vector<std::string> wait_all(std::chrono::seconds deadline) {
    std::vector<std::string> failures;
    for (size_t i = 0; i < children_.size(); ++i) {
      Child& child = children_[i];
      int status = 0;
      std::string stuck;
      while (true) {
        const pid_t done = waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid) break;
        if (done < 0) {
          failures.push_back(describe(i) + ": waitpid failed: " + std::strerror(errno));
          child.reaped = true;
          break;
        }
        if (Clock::now() - child.forked > deadline) {
          stuck = threads_of(child.pid);
          kill(child.pid, SIGKILL);
          waitpid(child.pid, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (child.reaped) continue;
      child.reaped = true;
      if (!stuck.empty()) {
        failures.push_back(describe(i) + ": missed its deadline of " +
                           std::to_string(deadline.count()) + " s; " + last_step(i) + "\n" + stuck);
      } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failures.push_back(describe(i) + ": " + ending(status) + "; " + last_step(i));
      }
    }
    return failures;
  }

 private:
  static constexpr unsigned kOrphanSeconds = 600;

  struct Child {
    pid_t pid;
    Clock::time_point forked;
    bool reaped;
  };

  std::string describe(size_t i) const {
    return "child " + std::to_string(i) + " (pid " + std::to_string(children_[i].pid) + ")";
  }

  std::string last_step(size_t i) const {
    const Slot& slot = slots_[i];
    const Clock::time_point began{Clock::duration(slot.began_ns)};
    const auto since_fork =
        std::chrono::duration_cast<std::chrono::milliseconds>(began - children_[i].forked);
    return "last step \"" + std::string(slot.step, strnlen(slot.step, sizeof(slot.step))) +
           "\", begun " + std::to_string(since_fork.count()) + " ms after the fork";
  }

  static std::string ending(int status) {
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
  }

  static std::string first_line(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
  }

  // Every thread of a live process: state, CPU ticks, kernel wait, system
  // call; then the backtraces of gdb, if there is one.
  static std::string threads_of(pid_t pid) {
    std::ostringstream out;
    const std::filesystem::path proc = "/proc/" + std::to_string(pid);
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(proc / "task", error)) {
      // stat: "tid (comm) state ..."; utime and stime are fields 14 and 15.
      const std::string stat = first_line(task.path() / "stat");
      std::istringstream fields(stat.substr(stat.rfind(')') + 2));
      std::string state, skip, utime, stime;
      fields >> state;
      for (int f = 4; f <= 13; ++f) fields >> skip;
      fields >> utime >> stime;
      out << "  thread " << task.path().filename().string() << ": state " << state << ", cpu ticks "
          << utime << "+" << stime << ", wchan " << first_line(task.path() / "wchan")
          << ", syscall " << first_line(task.path() / "syscall") << "\n";
    }
    out << backtraces(pid);
    return out.str();
  }

  static std::string backtraces(pid_t pid) {
    if (std::system("command -v gdb >/dev/null 2>&1") != 0) return "  (no gdb for backtraces)\n";
    // Not with a sanitizer runtime preloaded, under which gdb hangs.
    const std::string command = "env -u LD_PRELOAD timeout -k 5 60 gdb -nx -batch -p " +
                                std::to_string(pid) +
                                " -ex 'set pagination off' -ex 'thread apply all bt' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe) return "  (gdb could not be started)\n";
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe.get())) > 0;) {
      text.append(buffer, n);
    }
    return text;
  }

  size_t capacity_;
  Slot* slots_ = nullptr;
  std::vector<Child> children_;
};

}  // namespace vyr::runtime::testing
