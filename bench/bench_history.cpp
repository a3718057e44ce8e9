// The answer history: one attempt recorded on the main thread (goal: the
// median at most 0.2 ms), the statistics screen's reads and the practice
// plan with 100,000 attempts in the file (goal: the screen opens in at most
// 50 ms). A real file in a folder of the benchmark's own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "game/history/HistoryQueries.h"
#include "game/history/HistoryStore.h"
#include "game/history/Practice.h"
#include "platform/sqlite/SqliteDatabase.h"

namespace fs = std::filesystem;

namespace {

constexpr int kQuestions = 2000;
constexpr int kTopics = 21;
constexpr int64_t kT0 = 1'780'000'000'000;

struct History {
  fs::path dir;
  platform::SqliteDatabase sqlite;
  game::HistoryStore store;
  std::mt19937 rng{7};
  int64_t at = kT0;

  History() {
    dir = fs::temp_directory_path() / ("quiz-bench-history-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    engine::Files::SetDataDir(dir.string());
    engine::Database::SetBackend(&sqlite);
    store.Open((dir / game::HistoryStore::kFile).string());
  }
  ~History() {
    store.Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  game::AttemptRecord Attempt(int attempt) {
    game::AttemptRecord a;
    a.at = (at += 4000);
    a.question = std::uniform_int_distribution<int>(0, kQuestions - 1)(rng);
    a.bankVersion = 3;
    a.language = "en";
    a.topic = "Topic " + std::to_string(a.question % kTopics);
    a.answer = "Answer " + std::to_string(a.question);
    a.correct = std::uniform_int_distribution<int>(0, 99)(rng) < 70;
    a.pressed = a.correct ? a.answer : "Answer " + std::to_string((a.question + 1 + rng() % 3) % kQuestions);
    a.attempt = attempt;
    a.points = a.correct ? 10 : 0;
    return a;
  }

  // `attempts` presses in games of about 33, each game ended.
  void Fill(int attempts) {
    store.db()->Exec("BEGIN");
    int64_t game = 0;
    for (int i = 0; i < attempts; ++i) {
      if (i % 33 == 0) {
        if (game) store.EndGame(game, {at, "over", 150, 30, 3});
        store.db()->Exec("COMMIT; BEGIN");
        game = store.StartGame(i % 132 == 0 ? "daily" : "normal", at, 3, "en");
      }
      store.RecordAttempt(game, Attempt(1 + i % 3));
    }
    store.db()->Exec("COMMIT");
  }
};

// The main thread's cost of one press, timed press by press.
void RecordAttempt(benchmark::State& state) {
  engine::Log::ClearSinks();
  History h;
  if (state.range(0) > 0) h.Fill(static_cast<int>(state.range(0)));
  const int64_t game = h.store.StartGame("normal", h.at, 3, "en");
  std::vector<double> us;
  for (auto _ : state) {
    game::AttemptRecord a = h.Attempt(1);
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(h.store.RecordAttempt(game, a));
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["max_us"] = us.back();
}
BENCHMARK(RecordAttempt)->Arg(0)->Arg(100000)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A game's end: durable, so it waits for the disk.
void EndGame(benchmark::State& state) {
  engine::Log::ClearSinks();
  History h;
  for (auto _ : state) {
    const int64_t game = h.store.StartGame("normal", h.at, 3, "en");
    h.store.RecordAttempt(game, h.Attempt(1));
    benchmark::DoNotOptimize(h.store.EndGame(game, {h.at, "over", 10, 1, 0}));
  }
}
BENCHMARK(EndGame)->Iterations(200)->Unit(benchmark::kMillisecond);

// Everything the statistics screen reads when it opens.
void StatisticsScreenReads(benchmark::State& state) {
  engine::Log::ClearSinks();
  History h;
  h.Fill(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(game::HistoryQueries::Read(h.store.db(), 3));
}
BENCHMARK(StatisticsScreenReads)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the practice button reads and works out.
void PracticePlan(benchmark::State& state) {
  engine::Log::ClearSinks();
  History h;
  h.Fill(static_cast<int>(state.range(0)));
  game::Bank bank;
  for (int i = 0; i < kQuestions; ++i) {
    auto q = std::make_shared<game::Question>();
    q->id = i;
    q->topic = "Topic " + std::to_string(i % kTopics);
    q->question = "Which one?";
    q->options = {{"Answer " + std::to_string(i), true}, {"x", false}, {"y", false}, {"z", false}};
    bank.push_back(q);
  }
  for (auto _ : state) benchmark::DoNotOptimize(game::Practice::Plan(h.store.db(), bank, h.at + 86400000));
}
BENCHMARK(PracticePlan)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
