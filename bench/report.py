#!/usr/bin/env python3
"""Turns the JSON output of the benchmarks into the table of docs/performance.md.

Reads one or more files written with --benchmark_format=json (or --benchmark_out) and prints, in
markdown, the median time of every figure at every size, how each grows against its input, the
link run against the baseline and the duplicate check's time per symbol, each against its target.
The figures are measurements, not tests: a missed target is reported, never an error.
"""

import json
import re
import sys

# The targets the figures are read against.
MAX_RUN_OVER_BASELINE = 2.0  # the link run costs at most twice reading its input
MAX_GROWTH_OVER_INPUT = 1.2  # 10x the input costs at most 12x the time
MAX_PER_SYMBOL_GROWTH = 1.2  # a symbol costs at most 1.2x as much among 10x as many

# Figures run at the three input sizes, in table order.
SIZED_FIGURES = [
    ("BM_LoadObjectFiles", "1. Load the three files (baseline)"),
    ("BM_LinkRun", "2. Link run (pass 1 and memory phase)"),
]
DUPLICATE_CHECK = "BM_DuplicateCheck"

NAME = re.compile(r"^(?P<figure>\w+)/(?P<arg>\w+):(?P<value>\d+)")


def load(paths):
    """Per (figure, argument value): the run to report, with the context of its file."""
    runs, context = {}, {}
    for path in paths:
        with open(path, encoding="utf-8") as file:
            data = json.load(file)
        context = data.get("context", context)
        for bench in data["benchmarks"]:
            # Repetitions are summed up by their median; a single run stands for itself.
            if bench.get("run_type") == "aggregate" and bench.get("aggregate_name") != "median":
                continue
            match = NAME.match(bench["name"])
            if not match:
                continue
            key = (match["figure"], int(match["value"]))
            if bench.get("error_occurred"):
                runs[key] = {"error": bench.get("error_message", "failed")}
                continue
            if bench.get("run_type") == "aggregate" or key not in runs:
                runs[key] = bench
    return runs, context


def seconds(run):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
    return run["real_time"] * scale


def show_time(value):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if value >= scale:
            return f"{value / scale:.3g} {unit}"
    return f"{value / 1e-9:.3g} ns"


def show_size(size):
    return f"{size / 1e6:.3g} MB" if size >= 1e6 else f"{size / 1e3:.3g} kB"


def size_label(kilobytes):
    """The name of a size argument, given in kilobytes of input."""
    return show_size(kilobytes * 1000)


def verdict(ratio, limit):
    return "met" if ratio <= limit else "**missed**"


def main(paths):
    runs, context = load(paths)
    errors = [f"{figure}/{value}: {run['error']}" for (figure, value), run in runs.items()
              if "error" in run]
    for error in errors:
        print(f"error: {error}", file=sys.stderr)
    good = {key: run for key, run in runs.items() if "error" not in run}

    sizes = sorted({value for (figure, value) in good if figure == SIZED_FIGURES[0][0]})
    verdicts = []

    print(f"Machine: {context.get('num_cpus', '?')} cores at {context.get('mhz_per_cpu', '?')} MHz,"
          f" load average {', '.join(f'{x:.2f}' for x in context.get('load_avg', []))};"
          f" {context.get('date', '')}")
    print()
    print("Median real time of one run, over the repetitions.")
    print()

    # The figures at the three sizes, and how each grows from one size to the next.
    steps = list(zip(sizes, sizes[1:]))
    header = ["Figure"] + [size_label(value) for value in sizes]
    header += [f"growth {size_label(a)} → {size_label(b)} (time ÷ input)" for a, b in steps]
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    input_row = ["input (three files)"]
    for value in sizes:
        run = good.get((SIZED_FIGURES[0][0], value))
        input_row.append(show_size(run["input_bytes"]) if run else "-")
    print("| " + " | ".join(input_row + [""] * len(steps)) + " |")
    for figure, title in SIZED_FIGURES:
        row = [title]
        for value in sizes:
            run = good.get((figure, value))
            row.append(show_time(seconds(run)) if run else "-")
        for a, b in steps:
            first, second = good.get((figure, a)), good.get((figure, b))
            if not first or not second:
                row.append("-")
                continue
            time_growth = seconds(second) / seconds(first)
            input_growth = second["input_bytes"] / first["input_bytes"]
            ratio = time_growth / input_growth
            verdicts.append((f"{title}: {size_label(a)} → {size_label(b)} grows at most"
                             f" {MAX_GROWTH_OVER_INPUT}x its input",
                             ratio, MAX_GROWTH_OVER_INPUT))
            row.append(f"×{time_growth:.2f} for ×{input_growth:.2f} = {ratio:.2f}")
        print("| " + " | ".join(row) + " |")

    # The link run against reading its input.
    row = ["2 ÷ 1 (link run over baseline)"]
    baseline, run_figure = SIZED_FIGURES[0][0], SIZED_FIGURES[1][0]
    for value in sizes:
        first, second = good.get((baseline, value)), good.get((run_figure, value))
        if not first or not second:
            row.append("-")
            continue
        ratio = seconds(second) / seconds(first)
        verdicts.append((f"link run at {size_label(value)} at most {MAX_RUN_OVER_BASELINE}x the baseline",
                         ratio, MAX_RUN_OVER_BASELINE))
        row.append(f"{ratio:.2f}")
    print("| " + " | ".join(row + [""] * len(steps)) + " |")
    print()

    # The duplicate check: time per symbol among few and among many.
    counts = sorted(value for (figure, value) in good if figure == DUPLICATE_CHECK)
    if counts:
        print("| Duplicate check (pass 1, three sections of N symbols) | time of the run |"
              " time per symbol |")
        print("|---|---|---|")
        per_symbol = {}
        for value in counts:
            run = good[(DUPLICATE_CHECK, value)]
            per_symbol[value] = seconds(run) / run["symbols"]
            print(f"| N = {value} ({int(run['symbols'])} symbols) | {show_time(seconds(run))} |"
                  f" {show_time(per_symbol[value])} |")
        for a, b in zip(counts, counts[1:]):
            ratio = per_symbol[b] / per_symbol[a]
            verdicts.append((f"a symbol among {b} per section costs at most"
                             f" {MAX_PER_SYMBOL_GROWTH}x one among {a}", ratio,
                             MAX_PER_SYMBOL_GROWTH))
            print(f"| per symbol, N = {b} over N = {a} | | {ratio:.2f} |")
        print()

    print("| Target | Measured | Verdict |")
    print("|---|---|---|")
    for text, ratio, limit in verdicts:
        print(f"| {text} | {ratio:.2f} | {verdict(ratio, limit)} |")
    return 1 if errors else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: report.py RESULTS.json...")
    sys.exit(main(sys.argv[1:]))
