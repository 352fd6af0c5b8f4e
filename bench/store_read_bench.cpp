// The store's work for a player's request, on one thread and on several at once as the
// server's workers do it: a database of many accounts with a new character each, every thread
// going through the accounts from its own starting point.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "Process.h"
#include "server/catalogue/CatalogueLoader.h"
#include "server/game/NewCharacter.h"
#include "server/storage/sqlite/SqliteStore.h"

namespace {

using namespace gloomward::server;

constexpr int ACCOUNTS = 1000;

class StoreWorld {
 public:
  StoreWorld() : store_(folder_.path() / "bench.sqlite") {
    const Catalogue catalogue = loadCatalogue(GLOOMWARD_DEFAULT_CONTENT_DIR);
    for (int i = 0; i < ACCOUNTS; ++i) {
      const std::string n = std::to_string(i);
      accounts_.push_back(store_.createAccount("player" + n + "@example.com", "hash",
                                               makeNewCharacter(catalogue, {"Hero " + n, "orc", "m"}, "c-" + n)));
    }
  }

  SqliteStore& store() { return store_; }
  int64_t account(const benchmark::State& state, int64_t step) const {
    return accounts_[static_cast<size_t>((state.thread_index() * 97 + step) % ACCOUNTS)];
  }

 private:
  testsupport::TempFolder folder_{"gloomward-bench"};
  SqliteStore store_;
  std::vector<int64_t> accounts_;
};

StoreWorld& world() {
  static StoreWorld instance;
  return instance;
}

void BM_findCharacterOfAccount(benchmark::State& state) {
  auto& w = world();
  int64_t step = 0;
  for (auto _ : state) benchmark::DoNotOptimize(w.store().findCharacterOfAccount(w.account(state, step++)));
  state.SetItemsProcessed(state.iterations());
}

// What GET "/chars" asks of the store: the token generation, then the character.
void BM_playerGet(benchmark::State& state) {
  auto& w = world();
  int64_t step = 0;
  for (auto _ : state) {
    const int64_t account = w.account(state, step++);
    benchmark::DoNotOptimize(w.store().tokenGenerationOf(account));
    benchmark::DoNotOptimize(w.store().findCharacterOfAccount(account));
  }
  state.SetItemsProcessed(state.iterations());
}

// The same, in the one read the store offers for it.
void BM_playerGetInOneRead(benchmark::State& state) {
  auto& w = world();
  int64_t step = 0;
  for (auto _ : state) benchmark::DoNotOptimize(w.store().findAccountCharacter(w.account(state, step++)));
  state.SetItemsProcessed(state.iterations());
}

void BM_changeCharacterOfAccount(benchmark::State& state) {
  auto& w = world();
  int64_t step = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        w.store().changeCharacterOfAccount(w.account(state, step++), [](StoredCharacter& c) { ++c.record.gold; }));
  }
  state.SetItemsProcessed(state.iterations());
}

// Builds the database before any timing starts.
void buildWorld(const benchmark::State&) { world(); }

BENCHMARK(BM_findCharacterOfAccount)->Setup(buildWorld)->ThreadRange(1, 16)->UseRealTime();
BENCHMARK(BM_playerGet)->Setup(buildWorld)->ThreadRange(1, 16)->UseRealTime();
BENCHMARK(BM_playerGetInOneRead)->Setup(buildWorld)->ThreadRange(1, 16)->UseRealTime();
BENCHMARK(BM_changeCharacterOfAccount)->Setup(buildWorld)->ThreadRange(1, 16)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
