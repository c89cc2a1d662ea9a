#!/usr/bin/env python3
"""tamsel --find against grep on the same file, in one run.

  bench/cli/bench_find.py [TAMSEL] [--mebibytes N] [--runs N]

A file of random bytes (fixed seed) is written and read once so that it lies in the page cache.
Then, interleaved, `LC_ALL=C grep -c -a -F` looks for the four bytes of 3.14 as binary32 in
memory order, and `tamsel --find-hex 4048F5C3 -f binary32 --count-only` looks for the same
pattern in all four byte orders at every offset. Each figure is the median of its runs,
wall-clock, with the CPU time (user + system) beside it; the ratio is tamsel's time over grep's.
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def timed(command, env=None):
    before = os.times()
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, env=env, check=False)
    wall = time.perf_counter() - start
    after = os.times()
    cpu = (after.children_user - before.children_user) + (after.children_system -
                                                          before.children_system)
    return wall, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('tamsel', nargs='?', default=os.path.join(ROOT, 'build', 'tamsel'))
    parser.add_argument('--mebibytes', type=int, default=256)
    parser.add_argument('--runs', type=int, default=7)
    args = parser.parse_args()

    print('load average at start: %.2f %.2f %.2f' % os.getloadavg())
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'random.bin')
        generator = random.Random(22)
        with open(path, 'wb') as out:
            for _ in range(args.mebibytes):
                out.write(generator.randbytes(1 << 20))
        with open(path, 'rb') as warm:  # into the page cache
            while warm.read(1 << 24):
                pass

        pattern = bytes.fromhex('4048F5C3')[::-1]  # memory order: C3 F5 48 40
        grep = [b'grep', b'-c', b'-a', b'-F', pattern, path.encode()]
        grep_env = dict(os.environ, LC_ALL='C')
        tamsel = [args.tamsel, '--find-hex', '4048F5C3', '-f', 'binary32', '--count-only', path]
        times = {'grep': [], 'tamsel': []}
        for _ in range(args.runs):
            times['grep'].append(timed(grep, grep_env))
            times['tamsel'].append(timed(tamsel))
        size = args.mebibytes / 1024
        medians = {}
        for name, runs in times.items():
            wall = statistics.median(run[0] for run in runs)
            cpu = statistics.median(run[1] for run in runs)
            medians[name] = (wall, cpu)
            print('%-7s %7.3f s wall (%5.2f GB/s), %7.3f s CPU' % (name, wall, size * 1.073741824 / wall, cpu))
        print('tamsel / grep: %.2f wall, %.2f CPU  (%d MiB, %d runs)' %
              (medians['tamsel'][0] / medians['grep'][0], medians['tamsel'][1] / medians['grep'][1],
               args.mebibytes, args.runs))
    print('load average at end: %.2f %.2f %.2f' % os.getloadavg())


if __name__ == '__main__':
    sys.exit(main())
