#!/usr/bin/python3
# SPDX-License-Identifier: BSL-1.0

"""A plot of the node pool's goals, from the output of list_bench --pool_goals.

    bench/plot_pool_goals.py POOL_GOALS.txt OUTPUT.svg

One row of panels per item type, cold (the first round of a fresh process)
on the left and steady (the later rounds) on the right: nanoseconds per item
of each workload, log scale, one bar per container.

Needs matplotlib (Debian: python3-matplotlib).
"""

import collections
import sys

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)

COLOURS = {
    "PoolCursorList": "#2ca02c",
    "CursorList": "#1f77b4",
    "forward_list": "#d62728",
    "forward_list+unsync_pool": "#ff9896",
    "forward_list+monotonic": "#9467bd",
    "forward_list+mimalloc": "#8c564b",
    "slist+adaptive_pool": "#e377c2",
    "slist+node_allocator": "#bcbd22",
    "forward_list+pool": "#17becf",
    "fresh_memory": "#7f7f7f",
}


def load(path):
    """{item: {workload: {container: (cold, steady)}}}, and the order seen."""
    figures = collections.defaultdict(lambda: collections.defaultdict(dict))
    workloads, containers = [], []
    with open(path, encoding="utf-8") as stream:
        in_table = False
        for line in stream:
            fields = line.split()
            if fields[:3] == ["workload", "item", "container"]:
                in_table = True
                continue
            if not in_table:
                continue
            if not fields:
                break
            workload, item, container, cold, steady = fields[:5]
            figures[item][workload][container] = (float(cold), float(steady))
            if workload not in workloads:
                workloads.append(workload)
            if container not in containers:
                containers.append(container)
    return figures, workloads, containers


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    figures, workloads, containers = load(argv[1])
    items = list(figures)
    plt.rcParams["svg.hashsalt"] = "pool_goals"
    plt.rcParams["svg.fonttype"] = "none"
    figure, axes = plt.subplots(len(items), 2, figsize=(13, 4.2 * len(items)), squeeze=False)
    for row, item in enumerate(items):
        rows = [w for w in workloads if w in figures[item]]
        for column, title in enumerate(("cold", "steady")):
            axis = axes[row][column]
            height = 0.8 / len(containers)
            for index, container in enumerate(containers):
                ys, widths = [], []
                for position, workload in enumerate(rows):
                    value = figures[item][workload].get(container)
                    if value is not None:
                        ys.append(position + index * height)
                        widths.append(value[column])
                if ys:
                    label = "pool::CursorList" if container == "PoolCursorList" else container
                    axis.barh(ys, widths, height=height, color=COLOURS.get(container),
                              label=label if row == 0 and column == 1 else None)
            axis.set_yticks([p + 0.4 - height / 2 for p in range(len(rows))])
            axis.set_yticklabels(rows, fontsize=8)
            axis.invert_yaxis()
            axis.set_xscale("log")
            axis.set_xlabel("ns per item")
            axis.set_title(f"{item}, {title}", fontsize=10)
            axis.grid(True, axis="x", which="major", linewidth=0.3)
    axes[0][1].legend(fontsize=7, loc="lower right")
    figure.suptitle("Node pool goals: 1,000,000 items", fontsize=11)
    figure.tight_layout()
    figure.savefig(argv[2], metadata={"Date": None})
    print(f"pool goals plot in {argv[2]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
