// A level set's JSON file: whatever it holds, loading logs and keeps what it can.
#include <cstdint>

#include "data/level_set.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ClearScratch();
  const std::string path = fuzz::WriteScratch("set.json", data, size);
  const nonogram::LevelSet set = nonogram::LevelSet::LoadFile(path);
  for (int i = 0; i < set.Count(); ++i) {
    set.Id(i);
    // Images named by the set do not exist in the scratch folder (or are the set itself): refused, never a crash.
    if (i < 4) set.Source(i);
  }
  return 0;
}
