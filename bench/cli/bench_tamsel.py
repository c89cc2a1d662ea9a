#!/usr/bin/env python3
"""tamsel against od, Python and NumPy on the same work, in one run.

  bench/cli/bench_tamsel.py [TAMSEL] [--values N] [--runs N] [--startup-runs N]

Every piece of work is done on two kinds of data made with a fixed seed: random bit patterns
(every exponent alike, the hardest case for the digit writers) and normally distributed values
(mean 0, standard deviation 1000: what measured data looks like).

1. Dump: N binary32 values in a file, `tamsel --dump FILE` (offset, decimal, hex, bytes)
   against `od -A x -t f4 -v FILE`, and Python and NumPy writing the same lines
   (struct.iter_unpack and '%f'; numpy.frombuffer and '%f').
2. Filter: N decimal lines on standard input, binary32 and binary64, `tamsel` against Python
   and NumPy writing the same three fields (float + struct.pack; numpy.array).
3. Shortest: N binary64 values in a file, `tamsel --dump FILE -f f64 --fields shortest`
   against Python's and NumPy's repr (offset and repr on each line).
4. Fields: `tamsel --dump` of the binary32 file with each --fields choice, against the default.
5. Start-up: `tamsel 1` against `od -t f4 /dev/null`.

Every command writes to /dev/null. Each figure is the median of its runs (the runs of the
commands compared are interleaved); wall-clock time, with the CPU time (user + system) beside
it, which a busy machine disturbs less. The machine's load average is printed at the start and
the end. NumPy is taken from this Python or, failing that, from /usr/bin/python3; without it
its rows are left out.
"""
import argparse
import os
import random
import statistics
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Python and NumPy write their lines in blocks of 65536, as tamsel writes 64 KiB.
PYTHON_DUMP = r"""
import struct, sys
data = open(sys.argv[1], 'rb').read()
write = sys.stdout.write
out = []
for offset, (value,) in zip(range(0, len(data), 4), struct.iter_unpack('<f', data)):
    b = data[offset:offset + 4]
    out.append('%06x\t%f\t%s\t%s\n' % (offset, value, b[::-1].hex().upper(), b.hex().upper()))
    if len(out) == 65536:
        write(''.join(out))
        out.clear()
write(''.join(out))
"""

NUMPY_DUMP = r"""
import numpy, sys
values = numpy.fromfile(sys.argv[1], dtype='<f4')
bits = values.view('<u4')
write = sys.stdout.write
for start in range(0, len(values), 65536):
    part = slice(start, start + 65536)
    rows = zip(range(4 * start, 4 * (start + 65536), 4), values[part].tolist(),
               bits[part].tolist(), bits[part].byteswap().tolist())
    write(''.join(['%06x\t%f\t%08X\t%08X\n' % row for row in rows]))
"""

PYTHON_FILTER = r"""
import struct, sys
kind, width = ('<f', 4) if sys.argv[1] == '32' else ('<d', 8)
write = sys.stdout.write
out = []
for line in sys.stdin:
    packed = struct.pack(kind, float(line))
    (value,) = struct.unpack(kind, packed)
    out.append('%f\t%s\t%s\n' % (value, packed[::-1].hex().upper(), packed.hex().upper()))
    if len(out) == 65536:
        write(''.join(out))
        out.clear()
write(''.join(out))
"""

NUMPY_FILTER = r"""
import numpy, sys
kind, bits, digits = ('<f4', '<u4', '%08X') if sys.argv[1] == '32' else ('<f8', '<u8', '%016X')
form = '%f\t' + digits + '\t' + digits + '\n'
write = sys.stdout.write
lines = sys.stdin.buffer.readlines()
for start in range(0, len(lines), 65536):
    values = numpy.array(lines[start:start + 65536], dtype=numpy.float64).astype(kind)
    patterns = values.view(bits)
    rows = zip(values.tolist(), patterns.tolist(), patterns.byteswap().tolist())
    write(''.join([form % row for row in rows]))
"""

PYTHON_REPR = r"""
import struct, sys
data = open(sys.argv[1], 'rb').read()
write = sys.stdout.write
out = []
for offset, (value,) in zip(range(0, len(data), 8), struct.iter_unpack('<d', data)):
    out.append('%06x\t%r\n' % (offset, value))
    if len(out) == 65536:
        write(''.join(out))
        out.clear()
write(''.join(out))
"""

NUMPY_REPR = r"""
import numpy, sys
values = numpy.fromfile(sys.argv[1], dtype='<f8')
write = sys.stdout.write
for start in range(0, len(values), 65536):
    rows = zip(range(8 * start, 8 * (start + 65536), 8), values[start:start + 65536].tolist())
    write(''.join(['%06x\t%r\n' % row for row in rows]))
"""

FIELD_CHOICES = ["decimal", "hex", "bytes", "shortest", "exact", "class", "hexfloat",
                 "sign,exponent,fraction", "next,prev", "decimal,hex,bytes,shortest,class"]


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
        sys.exit(f"bench_tamsel: {' '.join(argv[:3])} failed")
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
        line = (f"  {name:<34} {wall * 1e3:9.0f} ms wall {wall / count * 1e9:8.1f} ns/{unit}"
                f"   {cpu * 1e3:9.0f} ms cpu")
        if name != ours:
            line += f"   tamsel {wall / our_wall:5.1f}x faster (cpu {cpu / our_cpu:5.1f}x)"
        print(line)
    sys.stdout.flush()


def make_inputs(folder, count):
    files = {}
    for distribution in ("random", "normal"):
        generator = random.Random(20261216)
        if distribution == "random":
            f32 = generator.randbytes(4 * count)
            f64 = generator.randbytes(8 * count)
        else:
            values = [generator.gauss(0, 1000) for _ in range(count)]
            f32 = struct.pack(f"<{count}f", *values)
            f64 = struct.pack(f"<{count}d", *values)
        for name, data in (("f32", f32), ("f64", f64)):
            path = os.path.join(folder, f"{distribution}-{name}.bin")
            with open(path, "wb") as f:
                f.write(data)
            files[distribution, name] = path
        # Decimal lines: for each width the shortest text of each value, as a program writes
        # them (of random patterns only the finite ones).
        for name, data, kind in (("f32", f32, "<f"), ("f64", f64, "<d")):
            lines = ["%r" % v for (v,) in struct.iter_unpack(kind, data)]
            lines = [line for line in lines if line not in ("nan", "inf", "-inf")]
            path = os.path.join(folder, f"{distribution}-{name}-lines.txt")
            with open(path, "w") as f:
                f.write("\n".join(lines) + "\n")
            files[distribution, name + " lines"] = path
            files[distribution, name + " line count"] = len(lines)
    return files


def python_with_numpy():
    for python in (sys.executable, "/usr/bin/python3"):
        if os.access(python, os.X_OK) and subprocess.run(
                [python, "-c", "import numpy"], capture_output=True).returncode == 0:
            return python
    return None


def load():
    return " ".join(f"{x:.2f}" for x in os.getloadavg())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tamsel", nargs="?", default=os.path.join(ROOT, "build", "tamsel"))
    parser.add_argument("--values", type=int, default=10_000_000, help="values per data set")
    parser.add_argument("--runs", type=int, default=3, help="runs of each command")
    parser.add_argument("--startup-runs", type=int, default=20)
    args = parser.parse_args()
    tamsel = os.path.abspath(args.tamsel)
    if not os.access(tamsel, os.X_OK):
        sys.exit(f"bench_tamsel: no program at {tamsel} (build the target tamsel first)")
    numpy_python = python_with_numpy()
    python = numpy_python or sys.executable
    od = "/usr/bin/od"
    n = args.values
    print(f"load average at the start: {load()}  ({os.cpu_count()} cores); {n:,} values per set;"
          f" Python {python}{'' if numpy_python else ' (no NumPy)'}")

    with tempfile.TemporaryDirectory() as folder:
        files = make_inputs(folder, n)
        for distribution in ("random", "normal"):
            f32, f64 = files[distribution, "f32"], files[distribution, "f64"]
            commands = [("tamsel", [tamsel, "--dump", f32], None),
                        ("od -A x -t f4 -v", [od, "-A", "x", "-t", "f4", "-v", f32], None),
                        ("python struct + '%f'", [python, "-c", PYTHON_DUMP, f32], None)]
            if numpy_python:
                commands.append(("numpy frombuffer + '%f'", [python, "-c", NUMPY_DUMP, f32], None))
            report(f"Dump, {distribution}: {n:,} binary32 values", compare(commands, args.runs),
                   n, "value")
            for width, fmt in (("32", "f32"), ("64", "f64")):
                lines = files[distribution, fmt + " lines"]
                line_count = files[distribution, fmt + " line count"]
                commands = [("tamsel", [tamsel, "-f", fmt], lines),
                            ("python float + struct.pack", [python, "-c", PYTHON_FILTER, width],
                             lines)]
                if numpy_python:
                    commands.append(("numpy array", [python, "-c", NUMPY_FILTER, width], lines))
                report(f"Filter, {distribution}: {line_count:,} decimal lines as binary{width}",
                       compare(commands, args.runs), line_count, "line")
            commands = [("tamsel", [tamsel, "--dump", f64, "-f", "f64", "--fields", "shortest"],
                         None),
                        ("python repr", [python, "-c", PYTHON_REPR, f64], None)]
            if numpy_python:
                commands.append(("numpy repr", [python, "-c", NUMPY_REPR, f64], None))
            report(f"Shortest, {distribution}: {n:,} binary64 values", compare(commands, args.runs),
                   n, "value")

        f32 = files["random", "f32"]
        commands = [("tamsel", [tamsel, "--dump", f32], None)]
        commands += [(f"--fields {choice}", [tamsel, "--dump", f32, "--fields", choice], None)
                     for choice in FIELD_CHOICES]
        results = compare(commands, args.runs)
        print(f"\nFields, random: {n:,} binary32 values; each choice against the default three")
        default, default_cpu = results["tamsel"]
        for name, (wall, cpu) in results.items():
            print(f"  {name:<42} {wall / n * 1e9:8.1f} ns/value   {wall / default:5.2f}x the default"
                  f" (cpu {cpu / default_cpu:5.2f}x)")

    results = compare([
        ("tamsel 1", [tamsel, "1"], None),
        ("od -t f4 /dev/null", [od, "-t", "f4", "/dev/null"], None),
    ], args.startup_runs)
    (ours, ours_cpu), (theirs, theirs_cpu) = results["tamsel 1"], results["od -t f4 /dev/null"]
    print(f"\nStart-up, median of {args.startup_runs} runs each, interleaved")
    print(f"  tamsel 1             {ours * 1e3:8.3f} ms wall  {ours_cpu * 1e3:8.3f} ms cpu")
    print(f"  od -t f4 /dev/null   {theirs * 1e3:8.3f} ms wall  {theirs_cpu * 1e3:8.3f} ms cpu")
    print(f"  tamsel / od          {ours / theirs:8.2f}x wall  {ours_cpu / theirs_cpu:8.2f}x cpu")
    print(f"\nload average at the end: {load()}")


if __name__ == "__main__":
    main()
