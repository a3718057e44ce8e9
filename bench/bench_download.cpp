// A 20 MB video downloaded from a loopback server through the game's web
// requests, streamed into a file: throughput, and memory while it runs
// against the body's size.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "MemoryProbe.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Web.h"
#include "platform/net/CurlWeb.h"

namespace {

void BM_DownloadFromLoopback(benchmark::State& state) {
  engine::Log::ClearSinks();
  // The argument counts MB and the shift by 20 makes it bytes: 20 becomes 20,971,520.
  const size_t size = size_t(state.range(0)) << 20;
  httplib::Server server;
  int port = server.bind_to_any_port("127.0.0.1");
  {
    // Both lambdas hold the shared pointer by value, so the body outlives this block for as long
    // as the server keeps the handler.
    auto body = std::make_shared<std::string>(size, 'v');
    server.Get("/promo-ES.mp4", [body](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(body->size(), "video/mp4", [body](size_t off, size_t len, httplib::DataSink& sink) {
        sink.write(body->data() + off, std::min(len, body->size() - off));
        return true;
      });
    });
  }
  // Listening blocks until the server is stopped, hence a thread of its own.
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::string url = "http://127.0.0.1:" + std::to_string(port) + "/promo-ES.mp4";
  std::string file = (std::filesystem::temp_directory_path() / "bench-download.part").string();
  platform::CurlWeb web;
  engine::Web::SetBackend(&web);
  double worst = 0;
  for (auto _ : state) {
    // The served body already sits in this process, so the baseline is taken after it is built and
    // its size is not counted as added by the download.
    const double base = ResidentMB();
    PeakSampler peak;
    auto r = engine::WebRequest::GetToFile(url, file);
    r->Send();
    while (!r->isDone()) {
      engine::MainThreadQueue::Drain();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Stop joins the sampler before its peak is used; the counter then reports the worst
    // iteration, not the mean.
    worst = std::max(worst, peak.Stop() - base);
    if (!r->succeeded()) {
      state.SkipWithError(r->error().c_str());
      break;
    }
  }
  engine::Web::SetBackend(nullptr);
  // Stopping comes before the join: the listener thread returns only once the server stops.
  server.stop();
  listener.join();
  std::filesystem::remove(file);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
  state.counters["addedMB"] = worst;
  state.counters["bodyMB"] = double(size) / (1 << 20);
}
// Wall time, because this thread mostly sleeps while the transfer runs and its CPU time would
// flatter the throughput.
BENCHMARK(BM_DownloadFromLoopback)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
