#!/usr/bin/python3
# SPDX-License-Identifier: BSL-1.0

"""Plots of list_bench's JSON output, and the table of the same figures.

    bench/plot_bench.py RESULTS.json OUTPUT_DIR

For each operation, OUTPUT_DIR/<operation>.svg: nanoseconds per item against
the number of items, both on log scales, one panel per item type and one line
per container. OUTPUT_DIR/list_bench.md holds every figure of the plots as a
table, with each container's time divided by std::forward_list's, and the
machine and date of the run. With repetitions each point is the median,
otherwise the single result.

Needs matplotlib (Debian: python3-matplotlib).
"""

import collections
import json
import os
import sys

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)
from matplotlib import ticker  # noqa: E402

REFERENCE = "forward_list"
NS_PER_UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
STYLE = {  # container: colour, marker
    "CursorList": ("#1f77b4", "o"),
    "forward_list": ("#d62728", "s"),
    "list": ("#7f7f7f", "^"),
    "PoolCursorList": ("#2ca02c", "D"),
}
LABEL = {"CursorList": "CursorList", "PoolCursorList": "pool::CursorList"}


def load(path):
    """Returns the run's context, {operation: {item: {container: {items: ns
    per item}}}}, and the operations, items and containers in the order
    list_bench registers them (the run itself may have shuffled them)."""
    with open(path, encoding="utf-8") as stream:
        results = json.load(stream)
    figures = collections.defaultdict(lambda: collections.defaultdict(dict))
    order = {"operation": [], "item": [], "container": []}
    runs = sorted(results["benchmarks"], key=lambda run: run.get("family_index", 0))
    for run in runs:
        aggregate = run.get("run_type") == "aggregate"
        if aggregate and run.get("aggregate_name") != "median":
            continue
        if not aggregate and run.get("repetitions", 1) > 1:
            continue
        if run.get("error_occurred"):
            continue
        operation, item, container, items = run["run_name"].split("/")[:4]
        items = int(items)
        ns = run["real_time"] * NS_PER_UNIT[run["time_unit"]] / items
        figures[operation][item].setdefault(container, {})[items] = ns
        for key, value in (("operation", operation), ("item", item), ("container", container)):
            if value not in order[key]:
                order[key].append(value)
    return results["context"], figures, order


def machine(context):
    """The machine and the day of the run, from the context list_bench writes."""
    cpu = context.get("cpu_model") or f"{context.get('mhz_per_cpu', '?')} MHz CPU"
    cpus = context.get("num_cpus", "?")
    compiler = context.get("compiler", "")
    date = context.get("date", "?")[:10]
    return f"{cpu}, {cpus} CPUs, {compiler + ', ' if compiler else ''}{date}"


def plot(operation, per_item, order, context, path):
    items = [item for item in order["item"] if item in per_item]
    figure, axes = plt.subplots(1, len(items), figsize=(4.2 * len(items), 3.4), squeeze=False)
    for axis, item in zip(axes[0], items):
        for container in order["container"]:
            points = per_item[item].get(container)
            if not points:
                continue
            sizes = sorted(points)
            colour, marker = STYLE.get(container, (None, "x"))
            label = LABEL.get(container, f"std::{container}")
            axis.plot(sizes, [points[size] for size in sizes], marker=marker, color=colour,
                      label=label)
        axis.set_xscale("log")
        axis.set_yscale("log")
        # Labels at 1, 2 and 5 times each power of ten, written plainly: a
        # range of less than a decade still gets a few.
        axis.yaxis.set_major_locator(ticker.LogLocator(base=10, subs=(1.0, 2.0, 5.0)))
        axis.yaxis.set_major_formatter(ticker.FuncFormatter(lambda value, _: f"{value:g}"))
        axis.yaxis.set_minor_formatter(ticker.NullFormatter())
        axis.set_title(item, fontsize=10)
        axis.set_xlabel("items")
        axis.grid(True, which="major", linewidth=0.3)
    axes[0][0].set_ylabel("ns per item")
    axes[0][-1].legend(fontsize=8)
    figure.suptitle(operation, fontsize=11)
    figure.text(0.5, 0.005, machine(context), ha="center", va="bottom", fontsize=7, color="#555555")
    figure.tight_layout()
    # No date or random ids in the file, so that a new run changes only
    # what it measured.
    figure.savefig(path, metadata={"Date": None})
    plt.close(figure)


def table(figures, order, context):
    containers = order["container"]
    others = [c for c in containers if c != REFERENCE]
    lines = [
        "# list_bench: nanoseconds per item",
        "",
        f"Medians of one run of `build/release/bench/list_bench` on {machine(context)}.",
        f"The ratios divide each container's time by std::{REFERENCE}'s.",
        "",
        "| operation | item | items | "
        + " | ".join(f"{c} ns" for c in containers)
        + " | "
        + " | ".join(f"{c} / {REFERENCE}" for c in others)
        + " |",
        "|---|---|---:|" + "---:|" * (len(containers) + len(others)),
    ]
    for operation in order["operation"]:
        for item in order["item"]:
            per_container = figures[operation].get(item, {})
            sizes = sorted({size for points in per_container.values() for size in points})
            for size in sizes:
                ns = {c: per_container.get(c, {}).get(size) for c in containers}
                cells = [f"{ns[c]:.3f}" if ns[c] is not None else "" for c in containers]
                base = ns.get(REFERENCE)
                for c in others:
                    cells.append(f"{ns[c] / base:.3f}" if ns[c] is not None and base else "")
                lines.append(f"| {operation} | {item} | {size:,} | " + " | ".join(cells) + " |")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    context, figures, order = load(argv[1])
    os.makedirs(argv[2], exist_ok=True)
    plt.rcParams["svg.hashsalt"] = "list_bench"
    plt.rcParams["svg.fonttype"] = "none"  # text as text: small files
    for operation in order["operation"]:
        plot(operation, figures[operation], order, context,
             os.path.join(argv[2], f"{operation}.svg"))
    with open(os.path.join(argv[2], "list_bench.md"), "w", encoding="utf-8") as stream:
        stream.write(table(figures, order, context))
    print(f"{len(order['operation'])} plots and list_bench.md in {argv[2]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
