"""The module in a service's process: forks taken while batches run in other
threads, signals (Ctrl-C) during a batch, and the process ending while
batches run. Each scenario runs in its own
interpreter with a deadline, so that a regression fails instead of hanging
the test run."""

from __future__ import annotations

import json
import os
import pathlib
import signal
import subprocess
import sys
import textwrap

import pytest

import vyr_g2p


def run_script(code: str, *args: str, timeout: float = 240) -> dict:
    env = dict(os.environ)
    env["PYTHONPATH"] = os.pathsep.join(
        p for p in (str(pathlib.Path(vyr_g2p.__file__).parent), env.get("PYTHONPATH")) if p
    )
    env.setdefault("RAYON_NUM_THREADS", "2")
    result = subprocess.run(
        # Python 3.12 and later warn about forking a threaded process: that
        # is the very case under test.
        [sys.executable, "-W", "ignore::DeprecationWarning", "-c", textwrap.dedent(code), *args],
        capture_output=True, text=True, env=env, timeout=timeout,
    )
    assert result.returncode == 0, result.stderr
    return json.loads(result.stdout.splitlines()[-1])


FORK_SCRIPT = r"""
import ctypes, json, mmap, os, shutil, signal, struct, subprocess, sys, threading, time
import vyr_g2p

g2p = vyr_g2p.G2P(sys.argv[1])
norm = vyr_g2p.Normalizer()
# More found words than the merged cache holds (it is emptied again and
# again) and ever new unknown words: the batches write to the caches all
# the time, under their locks.
words = [f"w{i:05d}" for i in range(12000)]
texts = [" ".join(words[i:i + 12]) + f" ok{i}zz." for i in range(0, len(words), 12)]
norm_texts = [f"Ngày {i % 28 + 1}/{i % 12 + 1}/2024 lúc {i % 24}:30, giá {i}.000đ." for i in range(300)]
probe, norm_probe = texts[:40], norm_texts[:40]
want = [g2p.phonemize(t) for t in probe]
want_norm = [norm.normalize(t) for t in norm_probe]

# Each child writes the step it begins into shared memory, so that the
# parent can tell where a child that misses its deadline is.
CHILDREN, SLOT, DEADLINE = 60, struct.calcsize("64sq"), 60
steps = mmap.mmap(-1, CHILDREN * SLOT)

def begin(i, what):
    steps[i * SLOT:(i + 1) * SLOT] = struct.pack("64sq", what.encode(), time.monotonic_ns())

def last_step(i, forked_ns):
    what, began = struct.unpack("64sq", steps[i * SLOT:(i + 1) * SLOT])
    return (f'last step "{what.rstrip(bytes(1)).decode()}", '
            f"begun {(began - forked_ns) // 1_000_000} ms after the fork")

def threads_of(pid):
    # Each thread's state, CPU ticks, kernel wait and system call, then the
    # backtraces of gdb if there is one.
    lines = []
    for tid in sorted(os.listdir(f"/proc/{pid}/task"), key=int):
        def read(name):
            try:
                with open(f"/proc/{pid}/task/{tid}/{name}") as f:
                    return f.read().strip()
            except OSError as e:
                return f"({e.strerror})"
        stat = read("stat")
        fields = stat[stat.rfind(")") + 2:].split()
        lines.append(f"  thread {tid}: state {fields[0]}, cpu ticks {fields[11]}+{fields[12]}, "
                     f"wchan {read('wchan')}, syscall {read('syscall')}")
    if shutil.which("gdb"):
        # Not with a sanitizer runtime preloaded, under which gdb hangs.
        env = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
        gdb = subprocess.run(["timeout", "-k", "5", "60", "gdb", "-nx", "-batch", "-p", str(pid),
                              "-ex", "set pagination off", "-ex", "thread apply all bt"],
                             capture_output=True, text=True, env=env)
        lines.append(gdb.stdout + gdb.stderr)
    else:
        lines.append("  (no gdb for backtraces)")
    return "\n".join(lines)

stop = False
def busy(k):
    while not stop:
        if k % 2 == 0:
            g2p.phonemize_batch(texts)
        else:
            norm.normalize_batch(norm_texts)
workers = [threading.Thread(target=busy, args=(k,)) for k in range(3)]
for w in workers:
    w.start()

children = []
for i in range(CHILDREN):
    time.sleep(0.01)
    forked_ns = time.monotonic_ns()
    pid = os.fork()
    if pid == 0:
        try:  # a debugger may attach under Yama's ptrace rules too
            ctypes.CDLL(None).prctl(0x59616D61, ctypes.c_ulong(-1), 0, 0, 0)
        except (OSError, AttributeError):
            pass
        signal.alarm(600)  # ends a child whose parent is gone
        begin(i, "phonemize")
        ok = g2p.phonemize(probe[0]) == want[0]
        begin(i, "phonemize_batch")
        ok = ok and g2p.phonemize_batch(probe) == want
        begin(i, "normalize_batch")
        ok = ok and norm.normalize_batch(norm_probe) == want_norm
        begin(i, "exiting")
        os._exit(0 if ok else 1)
    children.append((pid, forked_ns))
stop = True
for w in workers:
    w.join()

outcome = {"ok": 0, "failed": 0, "hung": 0, "details": []}
for i, (pid, forked_ns) in enumerate(children):
    while True:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            code = os.waitstatus_to_exitcode(status)
            if code == 0:
                outcome["ok"] += 1
            else:
                outcome["failed"] += 1
                outcome["details"].append(f"child {i} (pid {pid}): exit code {code}; "
                                          + last_step(i, forked_ns))
            break
        if time.monotonic_ns() - forked_ns > DEADLINE * 1_000_000_000:
            seen = threads_of(pid)
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            outcome["hung"] += 1
            outcome["details"].append(f"child {i} (pid {pid}): missed its deadline of {DEADLINE} s; "
                                      + last_step(i, forked_ns) + "\n" + seen)
            break
        time.sleep(0.01)
print(json.dumps(outcome))
"""


def under_address_sanitizer():
    with open("/proc/self/maps") as f:
        return "libasan" in f.read()


def test_forks_during_batches_leave_working_children(make_dictionary):
    if under_address_sanitizer():
        # Its allocator is not fork-safe: a child can inherit one of its locks
        # held by another thread at the fork (glibc's malloc takes its own).
        pytest.skip("not under AddressSanitizer: its allocator is not fork-safe")
    path = make_dictionary({f"w{i:05d}": f"W{i}" for i in range(12000)}, {"ok": ("ɔk", "<en>oʊkeɪ")})
    out = run_script(FORK_SCRIPT, path)
    details = "\n".join(out.pop("details"))
    assert out == {"ok": 60, "failed": 0, "hung": 0}, details


SIGNAL_SCRIPT = """
import json, os, signal, sys, threading, time
import vyr_g2p

g2p = vyr_g2p.G2P(sys.argv[1])
norm = vyr_g2p.Normalizer()
texts = [f"Ngày {i % 28 + 1}/{i % 12 + 1}/2024 lúc {i % 24}:30, giá {i}.000đ, gọi 0912 345 678."
         for i in range(400_000)]
out = {}

def interrupted_after(call, signum=signal.SIGINT, delay=0.3):
    threading.Timer(delay, os.kill, (os.getpid(), signum)).start()
    start = time.monotonic()
    try:
        call()
    except BaseException as e:
        return type(e).__name__, round(time.monotonic() - start, 2)
    return "finished", round(time.monotonic() - start, 2)

# Ctrl-C: KeyboardInterrupt soon after the signal, not after the batch.
out["normalize"] = interrupted_after(lambda: norm.normalize_batch(texts))
out["phonemize"] = interrupted_after(lambda: g2p.phonemize_batch(texts * 3))

# What the handler raises is what the batch raises.
class Stop(Exception):
    pass
def raise_stop(signum, frame):
    raise Stop()
signal.signal(signal.SIGUSR1, raise_stop)
out["custom"] = interrupted_after(lambda: norm.normalize_batch(texts), signal.SIGUSR1)

# A handler that does not raise lets the batch finish, with every result.
seen = []
signal.signal(signal.SIGUSR2, lambda signum, frame: seen.append(signum))
small = texts[:40_000]
result = []
out["quiet"] = interrupted_after(lambda: result.extend(norm.normalize_batch(small)),
                                 signal.SIGUSR2, delay=0.05)
out["quiet_complete"] = (len(result) == len(small) and seen == [signal.SIGUSR2]
                         and all(result[i] == norm.normalize(small[i]) for i in range(0, 40_000, 997)))

# The pool and the objects stay usable.
out["after"] = [norm.normalize_batch(["Lúc 9h30.", "A"]), g2p.phonemize_batch(["xin", "xin."])]
print(json.dumps(out))
"""


def test_a_signal_stops_a_batch(make_dictionary):
    out = run_script(SIGNAL_SCRIPT, make_dictionary({"xin": "sin"}))
    for key in ("normalize", "phonemize"):
        kind, seconds = out[key]
        assert kind == "KeyboardInterrupt", out
        assert seconds < 3, out  # 0.3 s to the signal, then a fraction of a second
    assert out["custom"][0] == "Stop" and out["custom"][1] < 3, out
    assert out["quiet"][0] == "finished" and out["quiet_complete"], out
    assert out["after"] == [["lúc chín giờ ba mươi phút.", "a"], ["sin", "sin."]]


# Other threads inside batches when the process ends: by the main thread
# returning (also while the threads still iterate over their argument), by
# sys.exit, or by an uncaught KeyboardInterrupt while the main thread joins
# a batch thread. The interpreter ends such threads when they
# ask for its lock back, and the pool's workers are still running while the
# process takes its statics down; neither may turn into an abort or a crash.
EXIT_SCRIPT = """
import os, signal, sys, threading, time
import vyr_g2p

dict_path, method, scenario = sys.argv[1:4]
if method == "phonemize_batch":
    batch = vyr_g2p.G2P(dict_path).phonemize_batch
    texts = [f"xin chào w{i % 500} ok{i}zz, <en>hello</en>." for i in range(300_000)]
else:
    batch = vyr_g2p.Normalizer().normalize_batch
    texts = [f"Ngày {i % 28 + 1}/{i % 12 + 1}/2024 lúc {i % 24}:30, giá {i}.000đ." for i in range(300_000)]

started = threading.Semaphore(0)
def keep_batching(texts):
    while True:
        started.release()
        batch(texts)

def start(threads, texts):
    for _ in range(threads):
        threading.Thread(target=keep_batching, args=(texts,), daemon=True).start()
    for _ in range(threads):
        started.acquire()

if scenario == "return":
    # Short batches one after another: the threads come back for the lock
    # again and again while the interpreter goes down.
    start(4, texts[:2000])
    time.sleep(0.3)
elif scenario == "exit":
    start(1, texts)
    time.sleep(0.3)
    sys.exit(3)
elif scenario == "iterating":
    # The argument's own iteration runs Python code, which lets other
    # threads take the lock: the threads wait for it inside that code.
    class Slow(list):
        def __iter__(self):
            for text in list.__iter__(self):
                time.sleep(0.0005)
                yield text
    start(4, Slow(texts[:100_000]))
    time.sleep(0.3)
elif scenario == "ctrl-c":
    thread = threading.Thread(target=batch, args=(texts,), daemon=True)
    thread.start()
    threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT)).start()
    thread.join()
"""

EXIT_SCENARIOS = {"return": 0, "exit": 3, "iterating": 0, "ctrl-c": -signal.SIGINT}


@pytest.mark.parametrize("scenario", EXIT_SCENARIOS)
@pytest.mark.parametrize("method", ["phonemize_batch", "normalize_batch"])
def test_the_process_ends_cleanly_while_batches_run(make_dictionary, method, scenario):
    path = make_dictionary({f"w{i}": f"W{i}" for i in range(500)} | {"xin": "sin", "chào": "caw"},
                           {"ok": ("ɔk", "<en>oʊkeɪ")})
    env = dict(os.environ, RAYON_NUM_THREADS="4")
    env["PYTHONPATH"] = os.pathsep.join(
        p for p in (str(pathlib.Path(vyr_g2p.__file__).parent), env.get("PYTHONPATH")) if p
    )
    # A few at once: one bad ending in several runs is enough to fail.
    runs = [subprocess.Popen([sys.executable, "-c", EXIT_SCRIPT, path, method, scenario],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
            for _ in range(3)]
    endings = []
    for run in runs:
        try:
            _, stderr = run.communicate(timeout=120)
        except subprocess.TimeoutExpired:
            run.kill()
            _, stderr = run.communicate()
            stderr += "\n(did not end within 120 s)"
        endings.append((run.returncode, stderr))
    for status, stderr in endings:
        assert status == EXIT_SCENARIOS[scenario], stderr
        assert "terminate" not in stderr and "Fatal Python error" not in stderr, stderr
        if scenario == "ctrl-c":
            assert stderr.rstrip().endswith("KeyboardInterrupt"), stderr
        else:
            assert stderr == ""
