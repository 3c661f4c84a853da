// SPDX-License-Identifier: BSL-1.0

// Side-by-side benchmarks: Tallox::CursorList against std::forward_list and
// std::list doing the same work on the same items, in one binary and one run.
//
//   list_bench [OPERATION...] [--items_per_run=N] [Google Benchmark flags]
//
// Every operation of the table in BenchOperations.h runs with every item type
// at 1,000, 100,000 and 1,000,000 items on every container; naming
// operations runs only those (`list_bench sort merge`). Each benchmark is
// named "<operation>/<item>/<container>/<items>" and times one operation
// over a whole list of <items> elements; the setup it needs (a filled source
// list, a list to destroy) is built outside the timed region. The containers
// of one operation, item type and size are registered together.
//
// A benchmark runs a fixed number of rounds, enough for about
// --items_per_run items (default 1,000,000: a thousand rounds at 1,000
// items, one at a million), so that an operation of constant time (a whole
// splice) does not rebuild its lists for as long as it takes a clock to
// measure it. By default every benchmark runs three times, the repetitions of
// all benchmarks in random order; after the usual report the run prints a
// table of nanoseconds per item, the medians, with the ratio of each
// container to std::forward_list.
//
// Only the Time column counts: it is the timed region alone. The CPU column
// also holds the setup.
//
//   list_bench --pool_goals [--goal_repetitions=K] [--goal_filter=TEXT]
//              [--mimalloc=LIBRARY]
//
// runs the node pool's goals instead (PoolGoals.h): every workload of that
// table on each of its containers, each cell in a fresh process of its own
// (pool_goal_cells, which lies beside this program) for 7 rounds, K times (default 3) in random
// order. It prints each cell's cold time (the first round: every page new) and steady time (the
// median of the later rounds), the medians over the K runs, with each container's ratio to
// std::forward_list; then the cold figures with int against their floor, the first touch of as many
// fresh bytes as the pooled list's blocks take (first_touch, in the same run); then every goal with
// its figures, met or missed. With --mimalloc, the forward_list+mimalloc cells run with LIBRARY
// preloaded (bench/pool_goals.sh finds it); without, they are left out.
// --goal_filter keeps the cells whose workload/item/container name holds
// TEXT (`--goal_filter=@one_pool`: the lists' own costs).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BenchItems.h"
#include "BenchLists.h"
#include "BenchOperations.h"
#include "PoolGoals.h"
#include "TypeList.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs `work` and returns the seconds it took.
template <class Work>
double TimeOf(Work&& work) {
  const Clock::time_point start = Clock::now();
  work();
  const Clock::time_point stop = Clock::now();
  return std::chrono::duration<double>(stop - start).count();
}

// Runs one operation of the table on one container, timing the measured
// work of each round alone (manual time), and counts the items it handled.
template <class Operation, class Impl>
void Measure(benchmark::State& state) {
  Fixture<Operation, Impl> fixture(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        fixture.Round([&](auto&& work) { state.SetIterationTime(TimeOf(work)); }));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The containers' names, in the table's order: the columns of the report.
std::vector<std::string> ContainerNames() {
  std::vector<std::string> names;
  ForEachType(BenchContainers<int>{},
              [&names](auto impl_tag) { names.emplace_back(decltype(impl_tag)::type::kName); });
  return names;
}

// Where each registered benchmark belongs in the side-by-side table: the row
// (operation, item type, item count) and the column (container).
struct Cell {
  std::string row;
  std::string container;
  std::int64_t items;
};

std::map<std::string, Cell>& Registry() {
  static std::map<std::string, Cell> cells;
  return cells;
}

std::vector<std::string>& RowOrder() {
  static std::vector<std::string> rows;
  return rows;
}

constexpr std::int64_t kSizes[] = {1000, 100000, 1000000};
constexpr const char* kRowFormat = "%-17s %-13s %8lld";
constexpr const char* kHeadFormat = "%-17s %-13s %8s";

using Function = void (*)(benchmark::State&);

void Register(const char* operation, const char* item, std::int64_t items, const char* container,
              Function function, std::int64_t items_per_run) {
  char row[64];
  std::snprintf(row, sizeof row, kRowFormat, operation, item, static_cast<long long>(items));
  if (RowOrder().empty() || RowOrder().back() != row) RowOrder().push_back(row);
  const std::string name = std::string(operation) + "/" + item + "/" + container;
  Registry()[name + "/" + std::to_string(items)] = Cell{row, container, items};
  benchmark::RegisterBenchmark(name.c_str(), function)
      ->Arg(items)
      ->Iterations(std::max<std::int64_t>(1, items_per_run / items))
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

// Registers every operation for every item type at every size, the
// containers of each row one after the other.
void RegisterAll(std::int64_t items_per_run) {
  ForEachType(BenchOperations{}, [items_per_run](auto operation_tag) {
    using Operation = typename decltype(operation_tag)::type;
    ForEachType(BenchItems{}, [items_per_run](auto item_tag) {
      using T = typename decltype(item_tag)::type;
      for (const std::int64_t items : kSizes) {
        ForEachType(BenchContainers<T>{}, [items, items_per_run](auto impl_tag) {
          using Impl = typename decltype(impl_tag)::type;
          Register(Operation::kName, ItemTraits<T>::kName, items, Impl::kName,
                   &Measure<Operation, Impl>, items_per_run);
        });
      }
    });
  });
}

// The console report, followed by the side-by-side table. With repetitions
// the table uses each benchmark's median, otherwise its single result.
class SideBySideReporter : public benchmark::ConsoleReporter {
 public:
  SideBySideReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!single && !median) continue;
      const auto cell = Registry().find(run.run_name.function_name + "/" + run.run_name.args);
      if (cell == Registry().end()) continue;
      const double seconds =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      nanoseconds_[cell->second.row][cell->second.container] =
          seconds * 1e9 / static_cast<double>(cell->second.items);
    }
  }

  // Columns: each container's nanoseconds per item, then each container's
  // time divided by the reference's (the second container).
  void Finalize() override {
    benchmark::ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    const std::vector<std::string> names = ContainerNames();
    const std::string& reference = names.at(1);
    char cell[64];
    std::snprintf(cell, sizeof cell, kHeadFormat, "operation", "item", "items");
    std::string head = cell;
    std::snprintf(cell, sizeof cell, kHeadFormat, "", "", "");
    std::string units = cell;
    out << "\nNanoseconds per item (wall time, medians), and each container's time divided by "
        << reference << "'s\n";
    for (const std::string& name : names) {
      std::snprintf(cell, sizeof cell, " %12s", name.c_str());
      head += cell;
      std::snprintf(cell, sizeof cell, " %12s", "ns");
      units += cell;
    }
    for (const std::string& name : names) {
      if (name == reference) continue;
      std::snprintf(cell, sizeof cell, " %12s", (name + "/").c_str());
      head += cell;
      std::snprintf(cell, sizeof cell, " %12s", reference.c_str());
      units += cell;
    }
    out << head << '\n' << units << '\n';
    for (const std::string& row : RowOrder()) {
      const auto found = nanoseconds_.find(row);
      if (found == nanoseconds_.end()) continue;  // filtered out
      std::string line = row;
      for (const std::string& name : names) {
        std::snprintf(cell, sizeof cell, " %12.3f", Lookup(found->second, name));
        line += cell;
      }
      const double base = Lookup(found->second, reference);
      for (const std::string& name : names) {
        if (name == reference) continue;
        std::snprintf(cell, sizeof cell, " %12.3f", Lookup(found->second, name) / base);
        line += cell;
      }
      out << line << '\n';
    }
    out.flush();
  }

 private:
  static double Lookup(const std::map<std::string, double>& times, const std::string& container) {
    const auto it = times.find(container);
    return it == times.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
  }

  std::map<std::string, std::map<std::string, double>> nanoseconds_;
};

// The processor's model name, for the report's context; empty if unknown.
std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) == 0) {
      const auto colon = line.find(':');
      if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
    }
  }
  return {};
}

// The value of `--flag=value` on the command line, or nullptr.
const char* FlagValue(const std::vector<char*>& args, const char* flag) {
  const std::size_t length = std::strlen(flag);
  for (const char* arg : args) {
    if (arg != nullptr && std::strncmp(arg, flag, length) == 0 && arg[length] == '=') {
      return arg + length + 1;
    }
  }
  return nullptr;
}

bool IsOperation(const std::string& name) {
  bool found = false;
  ForEachType(BenchOperations{}, [&](auto operation_tag) {
    found = found || name == decltype(operation_tag)::type::kName;
  });
  return found;
}

int Usage(const char* problem) {
  std::fprintf(stderr, "list_bench: %s\nusage: list_bench [OPERATION...] [--items_per_run=N] ",
               problem);
  std::fprintf(stderr, "[Google Benchmark flags]\n  OPERATION:");
  ForEachType(BenchOperations{}, [](auto operation_tag) {
    std::fprintf(stderr, " %s", decltype(operation_tag)::type::kName);
  });
  std::fprintf(stderr, "\n");
  return 2;
}

// ----- The pool's goals -----

double Median(std::vector<double> values) {
  if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The rounds of one cell from a child process, `program` (pool_goal_cells,
// beside this one); empty if it failed.
std::vector<double> ChildRounds(const std::string& program, const pool_goals::Cell& cell,
                                const std::string& mimalloc) {
  std::string command;
  if (cell.preload_mimalloc) command = "LD_PRELOAD=" + Quoted(mimalloc) + " ";
  command += Quoted(program) + " " + Quoted(cell.Name());
  std::vector<double> rounds;
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return rounds;
  double ns = 0;
  while (std::fscanf(child, "%lf", &ns) == 1) rounds.push_back(ns);
  if (pclose(child) != 0 || rounds.size() != static_cast<std::size_t>(pool_goals::kRounds))
    rounds.clear();
  return rounds;
}

struct GoalFigures {
  std::vector<double> cold;
  std::vector<double> steady;
};

int RunPoolGoals(int repetitions, const std::string& mimalloc, const std::string& only) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return Usage("cannot find the program's own file");
  self[length] = '\0';
  std::string cell_program(self);
  cell_program = cell_program.substr(0, cell_program.rfind('/') + 1) + "pool_goal_cells";
  const std::vector<pool_goals::Cell> cells = pool_goals::Cells();
  std::map<std::string, GoalFigures> figures;
  std::mt19937 shuffle(2026);
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    std::vector<const pool_goals::Cell*> order;
    for (const pool_goals::Cell& cell : cells) {
      if (cell.preload_mimalloc && mimalloc.empty()) continue;
      if (cell.Name().find(only) == std::string::npos) continue;
      order.push_back(&cell);
    }
    std::shuffle(order.begin(), order.end(), shuffle);
    for (const pool_goals::Cell* cell : order) {
      const std::vector<double> rounds = ChildRounds(cell_program, *cell, mimalloc);
      if (rounds.empty()) {
        std::fprintf(stderr, "list_bench: the cell %s failed\n", cell->Name().c_str());
        continue;
      }
      GoalFigures& mine = figures[cell->Name()];
      mine.cold.push_back(rounds.front());
      mine.steady.push_back(Median(std::vector<double>(rounds.begin() + 1, rounds.end())));
    }
    std::fprintf(stderr, "list_bench: pool goals, run %d of %d done\n", repetition + 1,
                 repetitions);
  }
  auto cold = [&](const std::string& name) { return Median(figures[name].cold); };
  auto steady = [&](const std::string& name) { return Median(figures[name].steady); };

  std::printf(
      "Pool goals: nanoseconds per item at %zu items, cold (first round of a fresh "
      "process) and steady (median of rounds 2-%d), medians of %d runs; ratios to "
      "forward_list\n\n",
      pool_goals::kMillion, pool_goals::kRounds, repetitions);
  std::printf("%-26s %-13s %-26s %10s %10s %8s %8s\n", "workload", "item", "container", "cold",
              "steady", "cold/fl", "stdy/fl");
  std::set<std::string> names;
  for (const pool_goals::Cell& cell : cells) {
    const std::string name = cell.Name();
    names.insert(name);
    if (figures.count(name) == 0) continue;
    const std::string reference = cell.workload + "/" + cell.item + "/forward_list";
    std::printf("%-26s %-13s %-26s %10.3f %10.3f", cell.workload.c_str(), cell.item.c_str(),
                cell.container.c_str(), cold(name), steady(name));
    if (figures.count(reference) != 0) {
      std::printf(" %8.3f %8.3f", cold(name) / cold(reference), steady(name) / steady(reference));
    }
    std::printf("\n");
  }
  const std::string floor = std::string(pool_goals::FirstTouch::kName) + "/" +
                            ItemTraits<int>::kName + "/" + pool_goals::FreshMemory<int>::kName;
  if (figures.count(floor) != 0) {
    std::printf(
        "\nCold, against the first touch of as many fresh bytes as the pooled list's blocks "
        "take (%.3f ns per item)\n\n",
        cold(floor));
    std::printf("%-26s %-26s %10s %10s\n", "workload", "container", "cold", "cold/floor");
    for (const pool_goals::Cell& cell : cells) {
      const std::string name = cell.Name();
      if (cell.item != ItemTraits<int>::kName || name == floor || figures.count(name) == 0) {
        continue;
      }
      std::printf("%-26s %-26s %10.3f %10.3f\n", cell.workload.c_str(), cell.container.c_str(),
                  cold(name), cold(name) / cold(floor));
    }
  }
  std::printf("\nGoals (subject / reference, at most the bound)\n");
  int missed = 0;
  for (const pool_goals::Goal& goal : pool_goals::Goals()) {
    ForEachType(BenchItems{}, [&](auto item_tag) {
      const std::string item = ItemTraits<typename decltype(item_tag)::type>::kName;
      if (goal.item != nullptr && item != goal.item) return;
      const std::string subject = std::string(goal.workload) + "/" + item + "/" + goal.subject;
      const std::string reference =
          std::string(goal.reference_workload != nullptr ? goal.reference_workload
                                                         : goal.workload) +
          "/" + item + "/" + goal.reference;
      // A goal between cells that exist, and that this run ran.
      if (names.count(subject) == 0 || names.count(reference) == 0) return;
      if (figures.count(subject) == 0 && figures.count(reference) == 0) return;
      for (bool is_cold : {true, false}) {
        if (is_cold ? !goal.cold : !goal.steady) continue;
        const double ratio =
            is_cold ? cold(subject) / cold(reference) : steady(subject) / steady(reference);
        const bool met = goal.strictly ? ratio < goal.at_most : ratio <= goal.at_most;
        std::string verdict = met ? "met" : "MISSED";
        if (figures.count(subject) == 0 || figures.count(reference) == 0) verdict = "NOT RUN";
        if (verdict != "met") ++missed;
        std::printf("%-26s %-13s %-6s %s / %s%s%s = %.3f %s %.2f: %s\n", goal.workload,
                    item.c_str(), is_cold ? "cold" : "steady", goal.subject,
                    goal.reference_workload != nullptr ? goal.reference_workload : "",
                    goal.reference_workload != nullptr ? " " : "", goal.reference, ratio,
                    goal.strictly ? "<" : "<=", goal.at_most, verdict.c_str());
      }
    });
  }
  std::printf("\n%d goal figure(s) missed or not run\n", missed);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own arguments: operation names, which become a filter, and
  // the items per run. The rest goes to Google Benchmark.
  std::vector<char*> args{argv[0]};
  std::string operations;
  std::int64_t items_per_run = 1000000;
  bool pool_goals = false;
  int goal_repetitions = 3;
  std::string mimalloc;
  std::string goal_filter;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--pool_goals") {
      pool_goals = true;
    } else if (arg.rfind("--goal_repetitions=", 0) == 0) {
      goal_repetitions = std::atoi(arg.c_str() + std::strlen("--goal_repetitions="));
      if (goal_repetitions < 1) return Usage("--goal_repetitions needs a count");
    } else if (arg.rfind("--goal_filter=", 0) == 0) {
      goal_filter = arg.substr(std::strlen("--goal_filter="));
    } else if (arg.rfind("--mimalloc=", 0) == 0) {
      mimalloc = arg.substr(std::strlen("--mimalloc="));
    } else if (arg.rfind("--items_per_run=", 0) == 0) {
      char* end = nullptr;
      items_per_run = std::strtoll(arg.c_str() + std::strlen("--items_per_run="), &end, 10);
      if (*end != '\0' || items_per_run < 1) return Usage("--items_per_run needs a count");
    } else if (arg.rfind("--", 0) == 0) {
      args.push_back(argv[i]);
    } else if (IsOperation(arg)) {
      operations += (operations.empty() ? "" : "|") + arg;
    } else {
      return Usage(("unknown operation " + arg).c_str());
    }
  }
  if (pool_goals) return RunPoolGoals(goal_repetitions, mimalloc, goal_filter);
  std::string filter = "--benchmark_filter=^(" + operations + ")/";
  if (!operations.empty()) {
    if (FlagValue(args, "--benchmark_filter") != nullptr) {
      return Usage("give operations or --benchmark_filter, not both");
    }
    args.push_back(filter.data());
  }
  // Defaults for a run whose table is worth reading, in a few minutes: the
  // repetitions run in random order and the table takes their medians, so
  // that the containers of a row meet the allocator in comparable states.
  // The same flags on the command line override these.
  static char kDefaults[][48] = {
      "--benchmark_repetitions=3",
      "--benchmark_enable_random_interleaving=true",
      "--benchmark_display_aggregates_only=true",
  };
  for (char* flag : kDefaults) {
    const std::string name(flag, std::strchr(flag, '='));
    if (FlagValue(args, name.c_str()) == nullptr) args.insert(args.begin() + 1, flag);
  }
  const char* format = FlagValue(args, "--benchmark_format");
  const bool other_format = format != nullptr && std::strcmp(format, "console") != 0;

  RegisterAll(items_per_run);
  benchmark::AddCustomContext("cpu_model", CpuModel());
#if defined(__clang__)
  benchmark::AddCustomContext("compiler", "Clang " __clang_version__);
#elif defined(__GNUC__)
  benchmark::AddCustomContext("compiler", "GCC " __VERSION__);
#endif
  int arg_count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&arg_count, args.data());
  if (benchmark::ReportUnrecognizedArguments(arg_count, args.data())) return 1;
  if (other_format) {
    benchmark::RunSpecifiedBenchmarks();  // the library's own reporter, no table
  } else {
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  return 0;
}
