// Loading and storing the question bank at 1,000 / 10,000 / 100,000
// questions, and the shipped bank as it is. Goal: linear, and 100,000
// questions loaded in under 0.5 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/state/BankJson.h"
#include "game/state/EscribirJson.h"
#include "game/state/JsonList.h"
#include "game/state/LeerJson.h"
#include "game/state/Player.h"

namespace fs = std::filesystem;

namespace {

// Questions shaped like the shipped ones, with non-ASCII text in them.
std::string MakeBankText(int count) {
  game::GameDataContainer bank;
  bank.version = 3;
  auto& list = bank.questions.emplace();
  list.reserve(count);
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    list.push_back({i, "Banderas de Europa", std::to_string(1001 + i % 5000), "¿De qué país es esta bandera? " + n,
                    "España " + n, "Italia " + n, "Francia " + n, "Portugal " + n});
  }
  return game::BankJson::BankText(bank);
}

// A resources folder and an app-data folder of the benchmark's own.
struct Folders {
  fs::path base;
  explicit Folders(int count) {
    base = fs::temp_directory_path() / ("quiz-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(base / "Resources");
    fs::create_directories(base / "data");
    engine::Files::WriteAll((base / "Resources" / "jsonData.json").string(), MakeBankText(count));
    engine::Resources::SetRoot((base / "Resources").string());
    engine::Files::SetDataDir((base / "data").string());
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(base, ec);
  }
};

void ResetState() {
  game::Player::ResetStatics();
  game::ListFromJson::ResetStatics();
  game::ListToJson::ResetStatics();
}

// Parse and conversion alone, from text in memory.
void BM_ParseBank(benchmark::State& state) {
  std::string text = MakeBankText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    game::GameDataContainer bank;
    std::string error;
    if (!game::BankJson::ParseBank(text, bank, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(bank);
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The whole load: resource read, parse, conversion into ListFromJson.
void BM_LoadGameData(benchmark::State& state) {
  Folders folders(static_cast<int>(state.range(0)));
  ResetState();
  game::LeerJson leer;
  game::Player::session = std::string("close");
  for (auto _ : state) {
    leer.LoadGameData();
    if (game::ListFromJson::listJson.size() != static_cast<size_t>(state.range(0)))
      state.SkipWithError("bank did not load");
  }
  state.SetComplexityN(state.range(0));
  ResetState();
}

// The stored bank: records, the shipped version, JSON text, atomic write.
void BM_WriteGameData(benchmark::State& state) {
  Folders folders(static_cast<int>(state.range(0)));
  ResetState();
  game::LeerJson leer;
  game::Player::session = std::string("close");
  leer.LoadGameData();
  game::Player::questionList = game::ListFromJson::listJson;
  game::EscribirJson escribir;
  for (auto _ : state) {
    if (!escribir.WriteGameData()) state.SkipWithError("write failed");
  }
  state.SetComplexityN(state.range(0));
  ResetState();
}

// The shipped bank, read from the game's own resources.
void BM_LoadShippedBank(benchmark::State& state) {
  engine::Resources::SetRoot(std::string(QUIZ_ASSETS_DIR) + "/Resources");
  ResetState();
  game::LeerJson leer;
  game::Player::session = std::string("close");
  for (auto _ : state) {
    leer.LoadGameData();
    if (game::ListFromJson::listJson.empty()) state.SkipWithError("bank did not load");
  }
  state.counters["questions"] = static_cast<double>(game::ListFromJson::listJson.size());
  ResetState();
}

}  // namespace

BENCHMARK(BM_LoadShippedBank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBank)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LoadGameData)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WriteGameData)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
