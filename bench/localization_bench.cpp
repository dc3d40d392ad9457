// Localisation: reading the shipped table for one language (done once at
// start-up, before the splash; target well under 10 ms) and looking a key up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "localization/csv_localisation_provider.h"
#include "localization/localization_table.h"

namespace {

std::filesystem::path AssetDir() {
  if (const char* dir = std::getenv("NONOGRAM_ASSETS"); dir && *dir) return dir;
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

const std::string& Table() {
  static const std::string table = nonogram::ReadLocalizationTable(AssetDir());
  return table;
}

const char* const kCodes[] = {"en", "de_DE", "ja_JP", "pt_BR", "sv_SE"};

// The whole table read for one device language: the column search and the map of one column.
void BM_LoadOneLanguage(benchmark::State& state) {
  const char* code = kCodes[state.range(0)];
  state.SetLabel(code);
  if (Table().empty()) {
    state.SkipWithError("no localization table");
    return;
  }
  size_t entries = 0;
  for (auto _ : state) {
    nonogram::Localization loaded = nonogram::ReadLocalization(Table(), code);
    entries = loaded.localizedStrings.size();
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Table().size()));
}
BENCHMARK(BM_LoadOneLanguage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// One lookup of a text with the application-name placeholder.
void BM_TranslationWithAppName(benchmark::State& state) {
  nonogram::CsvLocalisationProvider provider(Table(), [] { return std::string("Gridbloom"); });
  provider.SetLocalization("fr_FR", [](bool) {});
  for (auto _ : state) benchmark::DoNotOptimize(provider.GetTranslation("tutorial_welcome"));
}
BENCHMARK(BM_TranslationWithAppName);

}  // namespace

BENCHMARK_MAIN();
