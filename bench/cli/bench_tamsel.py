#!/usr/bin/env python3
"""tamsel against od and Python on the same work, in one run.

  bench/cli/bench_tamsel.py [TAMSEL] [--runs N] [--startup-runs N]

1. Dump: a 40 MB file of random bytes (fixed seed) read as binary32 values:
   `tamsel --dump FILE` (offset, decimal, hex, bytes) against `od -A x -t f4 -v FILE` and a
   Python `struct.iter_unpack` + '%f' loop.
2. Filter: 10 million decimal lines (fixed seed) on standard input: `tamsel` against a Python
   `float` + `struct.pack` loop writing the same three fields.
3. Start-up: `tamsel 1` against `od -t f4 /dev/null`, 20 runs each, interleaved.

Every command writes to /dev/null. Each figure is the median of its runs (the runs of the
commands compared are interleaved); wall-clock time, with the CPU time (user + system) beside
it, which a busy machine disturbs less. Run it on an otherwise idle machine.
"""
import argparse
import os
import random
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

DUMP_BYTES = 40_000_000
FILTER_LINES = 10_000_000

PYTHON_DUMP = r"""
import struct, sys
data = open(sys.argv[1], 'rb').read()
write = sys.stdout.write
out = []
for offset, (value,) in zip(range(0, len(data), 4), struct.iter_unpack('<f', data)):
    out.append('%06x\t%f\n' % (offset, value))
    if len(out) == 65536:
        write(''.join(out))
        out.clear()
write(''.join(out))
"""

PYTHON_FILTER = r"""
import struct, sys
write = sys.stdout.write
out = []
for line in sys.stdin:
    packed = struct.pack('<f', float(line))
    (value,) = struct.unpack('<f', packed)
    out.append('%f\t%s\t%s\n' % (value, packed[::-1].hex().upper(), packed.hex().upper()))
    if len(out) == 65536:
        write(''.join(out))
        out.clear()
write(''.join(out))
"""


def run(argv, stdin_path=None):
    """Wall-clock and CPU seconds of one run, output to /dev/null."""
    null = os.open(os.devnull, os.O_WRONLY)
    stdin = os.open(stdin_path or os.devnull, os.O_RDONLY)
    actions = [(os.POSIX_SPAWN_DUP2, stdin, 0), (os.POSIX_SPAWN_DUP2, null, 1)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    os.close(null)
    os.close(stdin)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"bench_tamsel: {' '.join(argv)} failed")
    return wall, usage.ru_utime + usage.ru_stime


def compare(commands, runs):
    """Runs each (name, argv, stdin) in turn, `runs` rounds; medians per name."""
    walls = {name: [] for name, _, _ in commands}
    cpus = {name: [] for name, _, _ in commands}
    for _ in range(runs):
        for name, argv, stdin in commands:
            wall, cpu = run(argv, stdin)
            walls[name].append(wall)
            cpus[name].append(cpu)
    return {name: (statistics.median(walls[name]), statistics.median(cpus[name]))
            for name in walls}


def report(title, results, count, unit, ours="tamsel"):
    print(f"\n{title}")
    our_wall, our_cpu = results[ours]
    for name, (wall, cpu) in results.items():
        line = (f"  {name:<28} {wall * 1e3:10.1f} ms wall {wall / count * 1e9:9.1f} ns/{unit}"
                f"   {cpu * 1e3:10.1f} ms cpu")
        if name != ours:
            line += f"   tamsel is {wall / our_wall:5.1f}x faster (cpu {cpu / our_cpu:5.1f}x)"
        print(line)


def make_inputs(folder):
    dump = os.path.join(folder, "random.bin")
    with open(dump, "wb") as f:
        f.write(random.Random(20261216).randbytes(DUMP_BYTES))
    lines = os.path.join(folder, "decimals.txt")
    generator = random.Random(20261216)
    with open(lines, "w") as f:
        for _ in range(FILTER_LINES // 100_000):
            f.write("".join("%.7g\n" % generator.uniform(-1e6, 1e6) for _ in range(100_000)))
    return dump, lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tamsel", nargs="?", default=os.path.join(ROOT, "build", "tamsel"))
    parser.add_argument("--runs", type=int, default=3, help="runs of each dump and filter command")
    parser.add_argument("--startup-runs", type=int, default=20)
    args = parser.parse_args()
    tamsel = os.path.abspath(args.tamsel)
    if not os.access(tamsel, os.X_OK):
        sys.exit(f"bench_tamsel: no program at {tamsel} (build the target tamsel first)")
    python, od = sys.executable, "/usr/bin/od"

    with tempfile.TemporaryDirectory() as folder:
        dump, lines = make_inputs(folder)
        values = DUMP_BYTES // 4
        report(f"Dump: {DUMP_BYTES // 1_000_000} MB, {values:,} binary32 values", compare([
            ("tamsel", [tamsel, "--dump", dump], None),
            ("od -A x -t f4 -v", [od, "-A", "x", "-t", "f4", "-v", dump], None),
            ("python struct.iter_unpack", [python, "-c", PYTHON_DUMP, dump], None),
        ], args.runs), values, "value")
        report(f"Filter: {FILTER_LINES:,} decimal lines", compare([
            ("tamsel", [tamsel], lines),
            ("python float+struct.pack", [python, "-c", PYTHON_FILTER], lines),
        ], args.runs), FILTER_LINES, "line")

    results = compare([
        ("tamsel 1", [tamsel, "1"], None),
        ("od -t f4 /dev/null", [od, "-t", "f4", "/dev/null"], None),
    ], args.startup_runs)
    (ours, ours_cpu), (theirs, theirs_cpu) = results["tamsel 1"], results["od -t f4 /dev/null"]
    print(f"\nStart-up, median of {args.startup_runs} runs each, interleaved")
    print(f"  tamsel 1             {ours * 1e3:8.3f} ms wall  {ours_cpu * 1e3:8.3f} ms cpu")
    print(f"  od -t f4 /dev/null   {theirs * 1e3:8.3f} ms wall  {theirs_cpu * 1e3:8.3f} ms cpu")
    print(f"  tamsel / od          {ours / theirs:8.2f}x wall  {ours_cpu / theirs_cpu:8.2f}x cpu")


if __name__ == "__main__":
    main()
