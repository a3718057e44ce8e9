// One libFuzzer binary per reader; QUIZ_FUZZ_TARGET names it.
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"
#include "engine/Log.h"

namespace {
const fuzz::Target& Self() {
  static const fuzz::Target* t = [] {
    // Readers log every damaged input; the fuzzer's own report is enough.
    engine::Log::ClearSinks();
    const fuzz::Target* found = fuzz::FindTarget(QUIZ_FUZZ_TARGET);
    if (!found) {
      std::fprintf(stderr, "no fuzz target %s\n", QUIZ_FUZZ_TARGET);
      std::abort();
    }
    return found;
  }();
  return *t;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Self().run(data, size);
  return 0;
}
