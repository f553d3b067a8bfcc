"""The programs of a game run as child processes: `velmor-server` and headless `velmor` clients,
each with its output in a file, and a sampler that reads their memory and CPU from /proc."""

import os
import re
import signal
import subprocess
import threading
import time
from pathlib import Path

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
PAGE_KIB = os.sysconf("SC_PAGE_SIZE") // 1024


def read_text(path):
    try:
        return Path(path).read_text(encoding="utf-8", errors="replace")
    except FileNotFoundError:
        return ""


class Program:
    """A child process, its standard output and error in `output`; /proc figures sampled."""

    def __init__(self, name, args, output, cwd=None):
        self.name = name
        self.args = [str(a) for a in args]
        self.output = Path(output)
        self.output.parent.mkdir(parents=True, exist_ok=True)
        with open(self.output, "wb") as out:
            self.proc = subprocess.Popen(self.args, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                         cwd=cwd, start_new_session=True)
        self.pid = self.proc.pid
        self.started = time.monotonic()
        self.ended = None
        self.killed = False
        self.peak_rss_kib = 0       # the kernel's high-water mark, as last read
        self.rss_kib = 0
        self.cpu_seconds = 0.0      # user + system, as last read

    def running(self):
        return self.proc.poll() is None

    @property
    def returncode(self):
        return self.proc.poll()

    def text(self):
        return read_text(self.output)

    def sample(self):
        """Reads the process's memory (VmRSS, VmHWM) and CPU time while it runs."""
        if not self.running():
            return
        try:
            status = Path(f"/proc/{self.pid}/status").read_text()
            stat = Path(f"/proc/{self.pid}/stat").read_text()
        except (FileNotFoundError, ProcessLookupError):
            return
        for line in status.splitlines():
            if line.startswith("VmHWM:"):
                self.peak_rss_kib = max(self.peak_rss_kib, int(line.split()[1]))
            elif line.startswith("VmRSS:"):
                self.rss_kib = int(line.split()[1])
        # The fields after the command name (which may hold spaces) in parentheses.
        fields = stat[stat.rindex(")") + 2:].split()
        self.cpu_seconds = (int(fields[11]) + int(fields[12])) / CLOCK_TICKS

    def wait(self, timeout):
        """The exit code, or None if it is still running after `timeout` seconds."""
        try:
            code = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        if self.ended is None:
            self.ended = time.monotonic()
        return code

    def stop(self, timeout=10):
        """SIGTERM (the programs save and exit cleanly on it), then SIGKILL after `timeout`."""
        if self.running():
            self.sample()
            self.proc.send_signal(signal.SIGTERM)
            if self.wait(timeout) is None:
                self.proc.kill()
                self.proc.wait()
        self.ended = self.ended or time.monotonic()
        return self.proc.returncode

    def kill(self):
        """SIGKILL, as a crash or a lost phone would end it."""
        if self.running():
            self.sample()
            self.proc.kill()
            self.proc.wait()
            self.killed = True
        self.ended = self.ended or time.monotonic()


class Sampler:
    """Samples every registered program's /proc figures every `interval` seconds on a thread."""

    def __init__(self, interval=0.25):
        self.interval = interval
        self.programs = []
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)

    def add(self, program):
        self.programs.append(program)
        program.sample()

    def _run(self):
        while not self._stop.wait(self.interval):
            for p in list(self.programs):
                p.sample()

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join()


def wait_for_output(program, pattern, timeout):
    """Waits until the program's output matches `pattern`; returns the match, or None when the
    program ends or the time is up first."""
    regex = re.compile(pattern)
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        m = regex.search(program.text())
        if m:
            return m
        if not program.running():
            return regex.search(program.text())
        time.sleep(0.05)
    return None
