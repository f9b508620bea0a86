#!/usr/bin/env python3
"""Turns the JSON output of the benchmarks into the table of docs/performance.md.

Reads one or more files written with --benchmark_format=json (or --benchmark_out) and prints, in
markdown, the median time of every figure at every size, how each grows against its input, the
link run against the baseline, the run through the windows against the core's, the duplicate
check's time per symbol, the start-up against a bare Qt window, the peak memory and the cost of
keeping what the explanations need, each against its target. The figures are measurements, not
tests: a missed target is reported, never an error.
"""

import json
import math
import re
import sys

# The targets the figures are read against.
MAX_RUN_OVER_BASELINE = 1.5  # the link run costs at most 1.5x reading its input
MAX_RUN_OVER_BASELINE_LARGEST = 2.0  # and at most twice at 30 MB
LARGEST_SIZE = 30000
MAX_GROWTH_OVER_INPUT = 1.2  # 10x the input costs at most 12x the time
MAX_RUN_GROWTH_OVER_INPUT = 1.1  # the link run, on programs of one shape, at most 11x
MAX_NS_PER_SYMBOL = 30.0  # the duplicate check's time per symbol, at every count
MAX_PER_SYMBOL_GROWTH = 1.2  # a symbol costs at most 1.2x as much among 10x as many
MAX_WINDOWS_OVER_RUN = 3.0  # GO! through the windows costs at most 3x the core's link run
MAX_START_OVER_BARE = 1.25  # start-up takes at most 1.25x a bare Qt window's
MAX_START_OVER_FAIR = 1.15  # and at most 1.15x the bare window with the fonts and a menu bar
MAX_LOAD_PEAK_OVER_FILE = 2.0  # a loaded file of short lines takes at most twice its size
MAX_PEAK_BYTES = 150e6  # peak memory for 3 MB of input
PEAK_TARGET_SIZE = 3000  # the size argument, in kilobytes, that the memory target is set for
MAX_FLOOD_OVER_DISTINCT = 2.0  # a flood of equal names, answered OK, costs at most 2x distinct ones
MAX_LONG_LINE_SECONDS = 1.0  # a line of a million characters opens and scrolls within a second
LONG_LINE_TARGET = 1000000  # the size argument, in characters, that the editor target is set for
MAX_GO_OVER_CORE = 3.0  # GO! at most 3x the core's run in the same process (plus a repaint when small)
REPAINT_SIZES = (30, 300)  # where one repaint of the window outweighs the link run
MAX_ABOVE_IDLE_OVER_INPUT = 2.5  # peak memory above the idle window at most 2.5x the input
ABOVE_IDLE_SIZES = (3000, 30000)
# The window figures' programs: from about 7 MB on a section's code stays at its most and the rest
# goes to the define records, so the 30 MB programs hold 79 times the symbols of the 3 MB ones for
# 10 times the input: growth into that size is shown, but the growth target, set for programs of
# one shape, is not applied to it. The core's figures 1, 2, 1d and 2d keep one shape at every size.
OTHER_SHAPE_SIZES = (30000,)
MAX_KEY_PRESS_S = 5e-3  # a key press in the memo at 800,000 lines, painted
MAX_MEMO_KEY_S = 1e-3  # figure 12: each key at the top, middle and end at every size, painted
MAX_MEMO_KEY_READER_S = 2e-3  # the same with a screen reader listening through AT-SPI
MAX_MEMO_KEY_GROWTH = 1.5  # and at most 1.5x the same key at 10,000 lines
# A key on a line of a million characters, painted: within a frame, and at most twice the same
# key on a plain text edit holding the line, measured in the same iterations.
MAX_LONG_LINE_KEY_S = 16e-3
MAX_LONG_LINE_KEY_OVER_PLAIN = 2.0
LONG_LINE_KEY_TARGET_CHARS = 1000000
MAX_EXPLAINED_TIME = 1.15  # a run keeping what the explanations need, against one that does not
MAX_EXPLAINED_MEMORY = 1.3  # the heap its result holds, against the run's without them
EXPLAINED_TARGET_SIZE = 3000  # the size argument, in kilobytes, that both are set for
TEXTBOOK_GO = "BM_WindowTextbookGo"
MAX_TEXTBOOK_OVER_GO = 1.3  # GO! with both textbook commands on, over the described GO!
TEXTBOOK_SIZES = (3000, 30000)  # where it is judged
TRACE_SHOWN = "BM_TraceShown"
MAX_TRACE_OVER_GO = 1.1  # Program > Link Trace built and shown after a GO!, over that GO!
TRACE_TARGET_SIZE = 3000
MAX_REPORT_ABOVE_LOADED = 1.5  # linkload-report's peak above its loaded files, over the input
# Where that is judged: below a few MB of input the resident size moves by more than the input
# (the pages of the program's own code that a path touches), so small inputs are only shown.
REPORT_PEAK_SIZES = (3000, 30000)

# Figures run at the three input sizes, in table order.
SIZED_FIGURES = [
    ("BM_LoadObjectFiles", "1. Load the three files (baseline), nine tenths code"),
    ("BM_LinkRun", "2. Link run (pass 1 and memory phase), nine tenths code"),
    ("BM_LoadDefineHeavy", "1d. Load the three files, eight tenths define records"),
    ("BM_LinkRunDefineHeavy", "2d. Link run, eight tenths define records"),
    ("BM_TextbookLinkRun", "2t. Link run with both textbook commands on, the programs of 3"),
    ("BM_WindowLinkRun", "3. GO! through the windows until painted (offscreen)"),
    ("BM_CoreLinkRun", "3a. the core's link run in the same process as 3"),
    ("BM_WindowRepaint", "3b. one repaint of the whole window, same process"),
]
SECOND_GO = ("BM_WindowSecondGo", "BM_CoreSecondGo")
KEY_PRESS = "BM_MemoKeyPress"
MEMO_KEYS = ("BM_MemoKey", "BM_MemoKeyWithReader")  # figure 12, alone and with a reader
MEMO_KEY_NAMES = ("Return", "Backspace joining two lines", "a typed character", "Ctrl+Z",
                  "Ctrl+Shift+Z")
MEMO_KEY_PLACES = ("top", "middle", "end")
# "BM_MemoKey/at:0/key:0/manual_time": keyed by both arguments. Each run holds every size: the
# median key at each ("s_800000") and the median over its iterations of the key at that size
# against the key at the first size in the same iteration ("over_first_800000").
MEMO_KEY_NAME = re.compile(r"^\w+/at:(\d+)/key:(\d+)")
MEMO_KEY_TIME = re.compile(r"^s_(\d+)$")
LONG_LINE_KEY = "BM_MemoLongLineKey"
DUPLICATE_CHECK = "BM_DuplicateCheck"
START_UP = "BM_StartUp"
PEAK_MEMORY = "BM_PeakMemory"
UNDO_ROUNDS = "BM_UndoRoundsPeakMemory"
MAX_UNDO_ROUNDS_GROWTH = 1.2  # the peak after ten undo rounds over the peak after the first
DUPLICATE_FLOOD = "BM_DuplicateFlood"
DISTINCT_NAMES = "BM_DistinctNames"
WINDOW_FLOOD = "BM_WindowDuplicateFlood"
EDITOR_LONG_LINE = "BM_EditorLongLine"
LIST_FILL = "BM_ListFill_"  # one figure per candidate view: BM_ListFill_ListView, ...
LOAD_PEAK = "BM_LoadPeakMemory"
EXPLANATIONS = "BM_ExplanationsCost"
REPORT_PEAK = "BM_ReportPeakMemory"
REPORT_FLOOD_PEAK = "BM_ReportFloodPeakMemory"
# Figures of one shape at every size, 30 MB included: growth into 30 MB is judged for them.
ONE_SHAPE_FIGURES = ("BM_LoadObjectFiles", "BM_LinkRun", "BM_LoadDefineHeavy",
                     "BM_LinkRunDefineHeavy")
LINK_RUN_FIGURES = ("BM_LinkRun", "BM_LinkRunDefineHeavy")

# "BM_LinkRun/kB:30/manual_time", or "BM_StartUp/manual_time" for a figure without a size;
# "BM_MemoKeyPress/lines:800000/reader:0/manual_time" is keyed by its first argument.
NAME = re.compile(r"^(?P<figure>\w+)(/(?P<arg>\w+):(?P<value>\d+))?(/|$)")


def load(paths):
    """Per (figure, argument value): the run to report, with the context of its file."""
    runs, context = {}, {}
    for path in paths:
        with open(path, encoding="utf-8") as file:
            text = file.read()
        # A benchmark executable that had no figure matching a --benchmark_filter writes nothing.
        if not text.strip():
            continue
        data = json.loads(text)
        context = data.get("context", context)
        for bench in data["benchmarks"]:
            # Repetitions are summed up by their median; a single run stands for itself.
            if bench.get("run_type") == "aggregate" and bench.get("aggregate_name") != "median":
                continue
            match = NAME.match(bench["name"])
            if not match:
                continue
            key = (match["figure"], int(match["value"]) if match["value"] else None)
            if match["figure"] in MEMO_KEYS:
                key = (match["figure"], tuple(map(int, MEMO_KEY_NAME.match(bench["name"]).groups())))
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


def show_megabytes(size):
    return f"{size / 1e6:.1f} MB"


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

    sized = {figure for figure, _ in SIZED_FIGURES} | {TEXTBOOK_GO, TRACE_SHOWN}
    sizes = sorted({value for (figure, value) in good if figure in sized and value is not None})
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
            limit = MAX_RUN_GROWTH_OVER_INPUT if figure in LINK_RUN_FIGURES else MAX_GROWTH_OVER_INPUT
            if b not in OTHER_SHAPE_SIZES or figure in ONE_SHAPE_FIGURES:
                verdicts.append((f"{title}: {size_label(a)} → {size_label(b)} grows at most"
                                 f" {limit}x its input", ratio, limit))
            row.append(f"×{time_growth:.2f} for ×{input_growth:.2f} = {ratio:.2f}")
        print("| " + " | ".join(row) + " |")

    # The link run against reading its input, and the run through the windows against the core's.
    # At 30 MB the window figures' programs are of another shape than figure 2's (OTHER_SHAPE_SIZES).
    ratios = [("2 ÷ 1 (link run over baseline)", "BM_LoadObjectFiles", "BM_LinkRun",
               MAX_RUN_OVER_BASELINE, "link run at {} at most {}x the baseline"),
              ("2d ÷ 1d (link run over baseline, define records)", "BM_LoadDefineHeavy",
               "BM_LinkRunDefineHeavy", MAX_RUN_OVER_BASELINE,
               "link run, define records, at {} at most {}x the baseline"),
              ("3 ÷ 2 (through the windows over the core's run)", "BM_LinkRun", "BM_WindowLinkRun",
               MAX_WINDOWS_OVER_RUN, "GO! through the windows at {} at most {}x the core's run")]
    for title, under, over, limit, target in ratios:
        row = [title]
        for value in sizes:
            first, second = good.get((under, value)), good.get((over, value))
            if not first or not second or (over == "BM_WindowLinkRun" and value in OTHER_SHAPE_SIZES):
                row.append("-")
                continue
            ratio = seconds(second) / seconds(first)
            size_limit = (MAX_RUN_OVER_BASELINE_LARGEST
                          if over in LINK_RUN_FIGURES and value == LARGEST_SIZE else limit)
            # Where one repaint outweighs the link run, GO! is judged against the run plus a
            # repaint, measured in its own process (below).
            if not (over == "BM_WindowLinkRun" and value in REPAINT_SIZES):
                verdicts.append((target.format(size_label(value), size_limit), ratio, size_limit))
            row.append(f"{ratio:.2f}")
        print("| " + " | ".join(row + [""] * len(steps)) + " |")

    # GO! against the core's run measured in the same process, plus one repaint where small.
    row = ["3 ÷ 3a (GO! over the core's run, same process)"]
    bound_row = ["3 ÷ (3 × 3a + 3b) (GO! over its bound where a repaint outweighs the run)"]
    for value in sizes:
        go, core = good.get(("BM_WindowLinkRun", value)), good.get(("BM_CoreLinkRun", value))
        repaint = good.get(("BM_WindowRepaint", value))
        if not go or not core:
            row.append("-")
            bound_row.append("-")
            continue
        ratio = seconds(go) / seconds(core)
        row.append(f"{ratio:.2f}")
        if value in REPAINT_SIZES and repaint:
            bound = seconds(go) / (MAX_GO_OVER_CORE * seconds(core) + seconds(repaint))
            bound_row.append(f"{bound:.2f}")
            verdicts.append((f"GO! at {size_label(value)} at most {MAX_GO_OVER_CORE}x the core's run"
                             " plus one repaint, same process (GO! ÷ bound)", bound, 1.0))
        else:
            bound_row.append("")
            verdicts.append((f"GO! at {size_label(value)} at most {MAX_GO_OVER_CORE}x the core's run"
                             " in the same process", ratio, MAX_GO_OVER_CORE))
    print("| " + " | ".join(row + [""] * len(steps)) + " |")
    print("| " + " | ".join(bound_row + [""] * len(steps)) + " |")

    # The link run keeping what the explanations need, against the same run without, measured
    # alternately in one process.
    explained = {value: good.get((EXPLANATIONS, value)) for value in sizes}
    if any(explained.values()):
        for counter, title, limit in (
                ("time_ratio", "9. Explanations kept: run time ÷ the run without", MAX_EXPLAINED_TIME),
                ("memory_ratio", "9a. Explanations kept: heap the result holds ÷ without",
                 MAX_EXPLAINED_MEMORY)):
            row = [title]
            for value in sizes:
                run = explained[value]
                row.append(f"{run[counter]:.3f}" if run else "-")
            print("| " + " | ".join(row + [""] * len(steps)) + " |")
            target_run = explained.get(EXPLAINED_TARGET_SIZE)
            if target_run:
                verdicts.append((f"{title} at {size_label(EXPLAINED_TARGET_SIZE)} at most {limit}",
                                 target_run[counter], limit))

    # GO! with Hexadecimal Fields and Relocate and Link on, beside the described GO! of the same
    # programs in decimal, in the same iterations.
    textbook = {value: good.get((TEXTBOOK_GO, value)) for value in sizes}
    if any(textbook.values()):
        time_row = ["10. GO! with Hexadecimal Fields and Relocate and Link on, until painted"]
        ratio_row = [f"10 ÷ the described GO!, same iterations (target {MAX_TEXTBOOK_OVER_GO}x"
                     " at 3 MB and 30 MB)"]
        for value in sizes:
            run = textbook[value]
            time_row.append(show_time(seconds(run)) if run else "-")
            ratio_row.append(f"{run['textbook_over_go']:.2f}" if run else "-")
            if run and value in TEXTBOOK_SIZES:
                verdicts.append((f"10. textbook GO! at {size_label(value)} at most"
                                 f" {MAX_TEXTBOOK_OVER_GO}x the described GO!",
                                 run["textbook_over_go"], MAX_TEXTBOOK_OVER_GO))
        print("| " + " | ".join(time_row + [""] * len(steps)) + " |")
        print("| " + " | ".join(ratio_row + [""] * len(steps)) + " |")

    # Program > Link Trace after a GO! with the trace closed, beside that GO!, same iterations.
    traced = {value: good.get((TRACE_SHOWN, value)) for value in sizes}
    if any(traced.values()):
        time_row = ["11. Link Trace built and shown after a GO!, until painted"]
        ratio_row = [f"11 ÷ that GO!, same iterations (target {MAX_TRACE_OVER_GO}x at 3 MB)"]
        for value in sizes:
            run = traced[value]
            time_row.append(show_time(seconds(run)) if run else "-")
            ratio_row.append(f"{run['trace_over_go']:.2f}" if run else "-")
            if run and value == TRACE_TARGET_SIZE:
                verdicts.append((f"11. the trace at {size_label(value)} at most"
                                 f" {MAX_TRACE_OVER_GO}x its GO!", run["trace_over_go"],
                                 MAX_TRACE_OVER_GO))
        print("| " + " | ".join(time_row + [""] * len(steps)) + " |")
        print("| " + " | ".join(ratio_row + [""] * len(steps)) + " |")

    # Peak memory of figure 3's run, in a process of its own.
    peaks = {value: good.get((PEAK_MEMORY, value)) for value in sizes}
    if any(peaks.values()):
        row = ["5. Peak memory of figure 3's run (VmHWM)"]
        idle_row = ["5a. of which above the idle window"]
        for value in sizes:
            run = peaks[value]
            row.append(show_megabytes(run["peak_bytes"]) if run else "-")
            idle_row.append(show_megabytes(run["peak_bytes"] - run["idle_bytes"]) if run else "-")
        for a, b in steps:
            first, second = peaks[a], peaks[b]
            if not first or not second:
                row.append("-")
                idle_row.append("-")
                continue
            input_growth = second["input_bytes"] / first["input_bytes"]
            growth = second["peak_bytes"] / first["peak_bytes"]
            ratio = growth / input_growth
            if b not in OTHER_SHAPE_SIZES:
                verdicts.append((f"5. Peak memory: {size_label(a)} → {size_label(b)} grows at"
                                 f" most {MAX_GROWTH_OVER_INPUT}x its input", ratio,
                                 MAX_GROWTH_OVER_INPUT))
            row.append(f"×{growth:.2f} for ×{input_growth:.2f} = {ratio:.2f}")
            above = ((second["peak_bytes"] - second["idle_bytes"])
                     / max(first["peak_bytes"] - first["idle_bytes"], 1.0))
            idle_row.append(f"×{above:.2f} for ×{input_growth:.2f} = {above / input_growth:.2f}")
        print("| " + " | ".join(row) + " |")
        print("| " + " | ".join(idle_row) + " |")
        for value in ABOVE_IDLE_SIZES:
            run = peaks.get(value)
            if run:
                above = (run["peak_bytes"] - run["idle_bytes"]) / run["input_bytes"]
                verdicts.append((f"5a. peak memory above the idle window at {size_label(value)}"
                                 f" at most {MAX_ABOVE_IDLE_OVER_INPUT}x the input",
                                 above, MAX_ABOVE_IDLE_OVER_INPUT))
        target_run = peaks.get(PEAK_TARGET_SIZE)
        if target_run:
            verdicts.append((f"peak memory for {size_label(PEAK_TARGET_SIZE)} of input at most"
                             f" {show_megabytes(MAX_PEAK_BYTES)} (MB)",
                             target_run["peak_bytes"] / 1e6, MAX_PEAK_BYTES / 1e6))
    print()
    if any(value in OTHER_SHAPE_SIZES for value in sizes):
        print("The window figures' 30 MB programs hold 79 times the symbols of the 3 MB ones (the"
              " code stops growing at about 7 MB), so their growth into 30 MB is shown but not"
              " judged against the growth target; figures 1, 2, 1d and 2d keep one shape at every"
              " size and are judged.")
        print()

    # The memo's history bounded: ten rounds of select-all, Delete, Ctrl+Z after GO!.
    rounds = [(value, run) for (figure, value), run in sorted(good.items()) if figure == UNDO_ROUNDS]
    if rounds:
        print("| 5b. Ten rounds of select-all, Delete, Ctrl+Z in the memo after GO! | peak after"
              " the first | after the tenth | tenth ÷ first |")
        print("|---|---|---|---|")
        for value, run in rounds:
            print(f"| {size_label(value)} of input | {show_megabytes(run['first_round_peak_bytes'])}"
                  f" | {show_megabytes(run['tenth_round_peak_bytes'])}"
                  f" | {run['tenth_over_first']:.2f} |")
        print()
        value, run = rounds[-1]
        verdicts.append((f"5b. peak memory after ten undo rounds at {size_label(value)} at most"
                         f" {MAX_UNDO_ROUNDS_GROWTH}x the peak after the first",
                         run["tenth_over_first"], MAX_UNDO_ROUNDS_GROWTH))

    # The second GO! and the key press in the memo.
    second = [(value, good.get((SECOND_GO[0], value)), good.get((SECOND_GO[1], value)))
              for (figure, value) in sorted(good) if figure == SECOND_GO[0]]
    presses = [(value, run) for (figure, value), run in sorted(good.items()) if figure == KEY_PRESS]
    long_keys = [(value, run) for (figure, value), run in sorted(good.items())
                 if figure == LONG_LINE_KEY]
    if second or presses or long_keys:
        print("| Memo figure | time | yardstick | ratio |")
        print("|---|---|---|---|")
        for value, go, core in second:
            if not core:
                continue
            ratio = seconds(go) / seconds(core)
            print(f"| 7. second GO! appending to {value:,} lines, until painted | {show_time(seconds(go))}"
                  f" | core's second run, same process: {show_time(seconds(core))} | {ratio:.2f} |")
            verdicts.append((f"7. second GO! appending to {value:,} lines at most {MAX_GO_OVER_CORE}x"
                             " the core's second run in the same process", ratio, MAX_GO_OVER_CORE))
            repaint = go.get("repaint_s")
            if repaint:
                bound = MAX_GO_OVER_CORE * seconds(core) + repaint
                print(f"| 7 against 3x the core's second run plus one repaint of the window"
                      f" ({show_time(repaint)}) | | {show_time(bound)} | {seconds(go) / bound:.2f} |")
                verdicts.append((f"7. second GO! appending to {value:,} lines at most"
                                 f" {MAX_GO_OVER_CORE}x the core's second run plus one repaint"
                                 " (GO! ÷ bound)", seconds(go) / bound, 1.0))
        for value, run in presses:
            reader = " with a screen reader's queries" if "reader:1" in run["name"] else ""
            active = "" if not reader else (", accessibility active" if run.get("accessibility_active")
                                            else ", platform accessibility inactive")
            print(f"| 8. key press in the memo at {value:,} lines{reader}{active}, until painted |"
                  f" {show_time(seconds(run))} | {show_time(MAX_KEY_PRESS_S)} |"
                  f" {seconds(run) / MAX_KEY_PRESS_S:.2f} |")
            if not reader:
                verdicts.append((f"8. key press at {value:,} lines at most"
                                 f" {MAX_KEY_PRESS_S * 1e3:g} ms (ms)", seconds(run) * 1e3,
                                 MAX_KEY_PRESS_S * 1e3))
        for value, run in long_keys:
            plain = run.get("plain_text_edit_s", 0)
            ratio = seconds(run) / plain if plain else float("nan")
            print(f"| 8b. key in the middle of one line of {value:,} characters, until painted |"
                  f" {show_time(seconds(run))} | a plain text edit, same iterations:"
                  f" {show_time(plain)} | {ratio:.2f} |")
            if value == LONG_LINE_KEY_TARGET_CHARS:
                verdicts.append((f"8b. key on a line of {value:,} characters at most"
                                 f" {MAX_LONG_LINE_KEY_S * 1e3:g} ms (ms)", seconds(run) * 1e3,
                                 MAX_LONG_LINE_KEY_S * 1e3))
                verdicts.append((f"8b. the same at most {MAX_LONG_LINE_KEY_OVER_PLAIN:g}x a plain"
                                 " text edit's key", ratio, MAX_LONG_LINE_KEY_OVER_PLAIN))
        print()

    # Figure 12: each key at the top, middle and end of the memo at every size. The growth is
    # judged on the ratios of keys paired in the same iterations, not on the medians' ratio, so a
    # slow spell of the machine that falls on one size does not count as growth.
    for figure, limit in zip(MEMO_KEYS, (MAX_MEMO_KEY_S, MAX_MEMO_KEY_READER_S)):
        keyed = {value: run for (name, value), run in good.items() if name == figure}
        if not keyed:
            continue
        sizes = sorted({int(match[1]) for run in keyed.values() for counter in run
                        if (match := MEMO_KEY_TIME.match(counter))})
        reader = figure.endswith("WithReader")
        title = ("12r. with a screen reader listening (AT-SPI, xcb)" if reader
                 else "12. Key in the memo until painted")
        print(f"| {title} | " + " | ".join(f"{lines:,} lines" for lines in sizes)
              + f" | ÷ {sizes[0]:,} lines, paired in the same iterations |")
        print("|---|" + "---|" * (len(sizes) + 1))
        all_times, all_ratios = [], []
        for key, key_name in enumerate(MEMO_KEY_NAMES):
            for place, place_name in enumerate(MEMO_KEY_PLACES):
                # A figure missing from the run is shown as nan and fails its targets.
                run = keyed.get((place, key), {})
                times = [run.get(f"s_{lines}", float("nan")) for lines in sizes]
                ratios = [run.get(f"over_first_{lines}", float("nan")) for lines in sizes[1:]]
                all_times += times
                all_ratios += ratios
                print(f"| {key_name}, {place_name} | " + " | ".join(map(show_time, times))
                      + " | " + ", ".join(f"{ratio:.2f}" for ratio in ratios) + " |")
        print()
        worst, growth = (float("nan") if any(map(math.isnan, values)) else max(values, default=1.0)
                         for values in (all_times, all_ratios))
        what = "with a reader listening " if reader else ""
        verdicts.append((f"12. every key {what}at every size at most {limit * 1e3:g} ms (slowest"
                         " median, ms)", worst * 1e3, limit * 1e3))
        verdicts.append((f"12. every key {what}at most {MAX_MEMO_KEY_GROWTH}x its cost at"
                         f" {sizes[0]:,} lines (largest paired ratio)", growth,
                         MAX_MEMO_KEY_GROWTH))
        if reader:
            active = min(run.get("accessibility_active", 0) for run in keyed.values())
            verdicts.append(("12r. the bridge active in every figure (Qt's count)", active, 1.0))

    # Start-up against a bare Qt window, medians over many launches.
    start = good.get((START_UP, None))
    if start:
        launches = int(start.get("launches", 0))
        repetitions = start.get("repetitions", 1)
        print(f"| 4. Start-up until the main window is painted (median of {launches} launches"
              f" × {repetitions}) | wall time |")
        print("|---|---|")
        print(f"| linkload | {show_time(start['linkload_s'])} |")
        print(f"| bare Qt window (the yardstick) | {show_time(start['bare_window_s'])} |")
        print(f"| bare Qt window with one line of text | {show_time(start['bare_window_with_text_s'])} |")
        ratio = start["linkload_s"] / start["bare_window_s"]
        print(f"| linkload ÷ bare window | {ratio:.2f} |")
        fair = start.get("fair_yardstick_s")
        if fair:
            print(f"| bare Qt window with the program's fonts and a menu bar (the fair yardstick)"
                  f" | {show_time(fair)} |")
            print(f"| linkload ÷ fair yardstick | {start['linkload_s'] / fair:.2f} |")
        paired = start.get("over_fair_paired")
        if paired:
            print(f"| linkload ÷ fair yardstick, launch against launch in one iteration (median) |"
                  f" {paired:.2f} |")
        print()
        verdicts.append((f"start-up at most {MAX_START_OVER_BARE}x the bare Qt window", ratio,
                         MAX_START_OVER_BARE))
        if fair:
            # Launches paired within an iteration, where the run has them: the machine's speed
            # drifts over a run by more than the difference measured.
            verdicts.append((f"start-up at most {MAX_START_OVER_FAIR}x the fair yardstick",
                             start.get("over_fair_paired") or start["linkload_s"] / fair,
                             MAX_START_OVER_FAIR))

    # The list boxes: the candidate views filled with the same rows, in one process.
    fills = sorted((figure, value) for (figure, value) in good if figure.startswith(LIST_FILL))
    if fills:
        print("| List box at N rows (one process) | N | shown after the rows came | painted again"
              " scrolled to the end |")
        print("|---|---|---|---|")
        for figure, value in fills:
            run = good[(figure, value)]
            print(f"| {figure[len(LIST_FILL):]} | {value} | {show_time(seconds(run))} |"
                  f" {show_time(run['scroll_paint_s'])} |")
        print()

    # The memory of one loaded file of short lines, in a fresh process.
    loads = sorted(value for (figure, value) in good if figure == LOAD_PEAK)
    if loads:
        print("| Load one file of ten-byte lines (fresh process) | lines | peak (VmHWM) |"
              " above the idle process ÷ file size |")
        print("|---|---|---|---|")
        for value in loads:
            run = good[(LOAD_PEAK, value)]
            print(f"| {show_size(run['file_bytes'])} | {int(run['lines']):,} |"
                  f" {show_megabytes(run['peak_bytes'])} | {run['peak_over_file']:.2f} |")
        print()
        largest = good[(LOAD_PEAK, loads[-1])]
        verdicts.append((f"a loaded file of {show_size(largest['file_bytes'])} in short lines takes"
                         f" at most {MAX_LOAD_PEAK_OVER_FILE}x its size",
                         largest["peak_over_file"], MAX_LOAD_PEAK_OVER_FILE))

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
            verdicts.append((f"the duplicate check at {value} symbols per section at most"
                             f" {MAX_NS_PER_SYMBOL:g} ns a symbol (ns)", per_symbol[value] * 1e9,
                             MAX_NS_PER_SYMBOL))
        for a, b in zip(counts, counts[1:]):
            ratio = per_symbol[b] / per_symbol[a]
            verdicts.append((f"a symbol among {b} per section costs at most"
                             f" {MAX_PER_SYMBOL_GROWTH}x one among {a}", ratio,
                             MAX_PER_SYMBOL_GROWTH))
            print(f"| per symbol, N = {b} over N = {a} | | {ratio:.2f} |")
        print()

    # Long inputs: the duplicate flood beside the same run with distinct names, and the editor on
    # one long line.
    names = sorted(value for (figure, value) in good if figure == DUPLICATE_FLOOD)
    if names:
        print("| Define record of N names, first box answered OK | equal names (flood) |"
              " distinct names | flood ÷ distinct | flood through the windows until painted |")
        print("|---|---|---|---|---|")
        for value in names:
            flood, distinct = good[(DUPLICATE_FLOOD, value)], good.get((DISTINCT_NAMES, value))
            windows = good.get((WINDOW_FLOOD, value))
            ratio = seconds(flood) / seconds(distinct) if distinct else None
            print(f"| N = {value} | {show_time(seconds(flood))} |"
                  f" {show_time(seconds(distinct)) if distinct else '-'} |"
                  f" {f'{ratio:.2f}' if ratio else '-'} |"
                  f" {show_time(seconds(windows)) if windows else '-'} |")
            if ratio:
                verdicts.append((f"a flood of {value} equal names costs at most"
                                 f" {MAX_FLOOD_OVER_DISTINCT}x as many distinct ones", ratio,
                                 MAX_FLOOD_OVER_DISTINCT))
        print()
    lines = sorted(value for (figure, value) in good if figure == EDITOR_LONG_LINE)
    if lines:
        print("| 6. Edit Object Files on one line of N characters, opened and scrolled until painted"
              " | time |")
        print("|---|---|")
        for value in lines:
            print(f"| N = {value} | {show_time(seconds(good[(EDITOR_LONG_LINE, value)]))} |")
        print()
        target_run = good.get((EDITOR_LONG_LINE, LONG_LINE_TARGET))
        if target_run:
            verdicts.append((f"a line of {LONG_LINE_TARGET} characters opens and scrolls within"
                             f" {MAX_LONG_LINE_SECONDS} s (s)", seconds(target_run),
                             MAX_LONG_LINE_SECONDS))

    # linkload-report's peak memory, text and JSON, against the same program stopped once its
    # files are loaded, on generated triples and on floods of one name.
    report_peaks = [(figure, value, run) for (figure, value), run in sorted(good.items())
                    if figure in (REPORT_PEAK, REPORT_FLOOD_PEAK)]
    if report_peaks:
        print("| linkload-report, peak memory (fresh process) | input | boxes | files loaded |"
              " text | JSON | text, above the loaded files ÷ input | JSON, the same |"
              " the core's own run, the same |")
        print("|---|---|---|---|---|---|---|---|---|")
        for figure, value, run in report_peaks:
            title = (f"generated, {size_label(value)}" if figure == REPORT_PEAK
                     else f"{value:,} entries of one name a section")
            print(f"| {title} | {show_size(run['input_bytes'])} | {int(run.get('boxes', 0)):,} |"
                  f" {show_megabytes(run['loaded_bytes'])} | {show_megabytes(run['text_peak_bytes'])} |"
                  f" {show_megabytes(run['json_peak_bytes'])} |"
                  f" {run['text_above_loaded_over_input']:.2f} |"
                  f" {run['json_above_loaded_over_input']:.2f} |"
                  f" {run['core_above_loaded_over_input']:.2f} |")
            if figure == REPORT_PEAK and value in REPORT_PEAK_SIZES:
                for mode in ("text", "json"):
                    verdicts.append((f"linkload-report {mode} at {size_label(value)}: peak above the"
                                     f" loaded files at most {MAX_REPORT_ABOVE_LOADED}x the input",
                                     run[f"{mode}_above_loaded_over_input"],
                                     MAX_REPORT_ABOVE_LOADED))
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
