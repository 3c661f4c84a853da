// Side-by-side benchmarks: Tallox::CursorList against std::forward_list and
// std::list doing the same work on the same items, in one binary and one run.
//
// Every benchmark is named "<operation>/<item>/<container>/<items>" and times
// one operation over a whole list of <items> elements; the setup it needs (a
// filled source list, a list to destroy) is built outside the timed region.
// The three containers of one operation, item type and size are registered
// together. After the usual report, the run prints a table of nanoseconds per
// item with the ratio of each container to std::forward_list. By default
// every benchmark runs three times, the repetitions of all benchmarks in
// random order, and the table shows the medians (see main).
//
// Only the Time column counts: it is the timed region alone. The CPU column
// also holds the setup.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "BenchItems.h"
#include "BenchLists.h"
#include "BenchOperations.h"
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

// Runs one operation of the table (BenchOperations.h) on one container,
// timing the measured work of each round alone (manual time), and counts the
// items it handled.
template <class Operation, class Impl>
void Measure(benchmark::State& state) {
  Fixture<Operation, Impl> fixture(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        fixture.Round([&](auto&& work) { state.SetIterationTime(TimeOf(work)); }));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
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

using Function = void (*)(benchmark::State&);

void Register(const char* operation, const char* item, std::int64_t items, const char* container,
              Function function) {
  char row[64];
  std::snprintf(row, sizeof row, "%-10s %-13s %8lld", operation, item,
                static_cast<long long>(items));
  if (RowOrder().empty() || RowOrder().back() != row) RowOrder().push_back(row);
  const std::string name = std::string(operation) + "/" + item + "/" + container;
  Registry()[name + "/" + std::to_string(items)] = Cell{row, container, items};
  benchmark::RegisterBenchmark(name.c_str(), function)
      ->Arg(items)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

// Registers every operation for every item type at every size, the
// containers of each row one after the other.
void RegisterAll() {
  ForEachType(BenchItems{}, [](auto item_tag) {
    using T = typename decltype(item_tag)::type;
    ForEachType(BenchOperations{}, [](auto operation_tag) {
      using Operation = typename decltype(operation_tag)::type;
      for (const std::int64_t items : kSizes) {
        ForEachType(BenchContainers<T>{}, [items](auto impl_tag) {
          using Impl = typename decltype(impl_tag)::type;
          Register(Operation::kName, ItemTraits<T>::kName, items, Impl::kName,
                   &Measure<Operation, Impl>);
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

  void Finalize() override {
    benchmark::ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    char line[160];
    out << "\nNanoseconds per item (wall time), and each container's time divided by "
           "std::forward_list's\n";
    std::snprintf(line, sizeof line, "%-10s %-13s %8s %12s %12s %12s %11s %8s\n", "operation",
                  "item", "items", "CursorList", "forward_list", "list", "CursorList/", "list/");
    out << line;
    std::snprintf(line, sizeof line, "%-33s %12s %12s %12s %11s %8s\n", "", "ns", "ns", "ns", "fwd",
                  "fwd");
    out << line;
    for (const std::string& row : RowOrder()) {
      const auto found = nanoseconds_.find(row);
      if (found == nanoseconds_.end()) continue;  // filtered out
      const double tallox = Lookup(found->second, "CursorList");
      const double forward = Lookup(found->second, "forward_list");
      const double list = Lookup(found->second, "list");
      std::snprintf(line, sizeof line, "%s %12.2f %12.2f %12.2f %11.2f %8.2f\n", row.c_str(),
                    tallox, forward, list, tallox / forward, list / forward);
      out << line;
    }
    out.flush();
  }

 private:
  static double Lookup(const std::map<std::string, double>& times, const char* container) {
    const auto it = times.find(container);
    return it == times.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
  }

  std::map<std::string, std::map<std::string, double>> nanoseconds_;
};

// True when the command line asks for a report format other than the console
// one; the table is then left out and the library's own reporter is used.
bool OtherFormatRequested(int argc, char** argv) {
  const char* flag = "--benchmark_format=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0 &&
        std::strcmp(argv[i] + std::strlen(flag), "console") != 0) {
      return true;
    }
  }
  return false;
}

bool HasFlag(int argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  const bool other_format = OtherFormatRequested(argc, argv);
  // Defaults for a run of about a minute whose table is worth reading: each
  // benchmark rebuilds its lists outside the timed region, which costs as
  // much as the work timed, so the minimum time is short; the repetitions run
  // in random order and the table takes their medians, so that the three
  // containers of a row meet the allocator in comparable states. The same
  // flags on the command line override these.
  std::vector<char*> args(argv, argv + argc);
  static char kDefaults[][48] = {
      "--benchmark_min_time=0.05",
      "--benchmark_repetitions=3",
      "--benchmark_enable_random_interleaving=true",
      "--benchmark_display_aggregates_only=true",
  };
  for (char* flag : kDefaults) {
    const std::string name(flag, std::strchr(flag, '=') + 1);
    if (!HasFlag(argc, argv, name.c_str())) args.insert(args.begin() + 1, flag);
  }
  int arg_count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&arg_count, args.data());
  if (benchmark::ReportUnrecognizedArguments(arg_count, args.data())) return 1;
  if (other_format) {
    benchmark::RunSpecifiedBenchmarks();
  } else {
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  return 0;
}
