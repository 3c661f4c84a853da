// SPDX-License-Identifier: BSL-1.0

// The cells of the node pool's goals (PoolGoals.h), one per process:
// list_bench --pool_goals runs this program, which lies beside it, once for
// each round of cells, as
//
//   pool_goal_cells WORKLOAD/ITEM/CONTAINER
//
// It runs the cell's rounds and prints each round's nanoseconds per item on
// one line. It is a program of its own, and a small one, so that the lists'
// operations are inlined into each round as they are in a program that uses
// them: in a translation unit as large as list_bench's, the compiler stops
// inlining once the unit has grown by as much as it allows, and what it
// still inlines then changes with any code added anywhere in the unit.

#include <cstdio>
#include <string>

#include "PoolGoals.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pool_goal_cells WORKLOAD/ITEM/CONTAINER\n");
    return 2;
  }
  const std::string name = argv[1];
  for (const pool_goals::Cell& cell : pool_goals::Cells()) {
    if (cell.Name() != name) continue;
    for (int round = 0; round < pool_goals::kRounds; ++round) {
      const double ns = cell.round(pool_goals::kMillion);
      std::printf("%.4f%s", ns / static_cast<double>(pool_goals::kMillion),
                  round + 1 < pool_goals::kRounds ? " " : "\n");
    }
    return 0;
  }
  std::fprintf(stderr, "pool_goal_cells: no cell %s\n", name.c_str());
  return 2;
}
