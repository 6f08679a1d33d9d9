// Replays every file of a corpus folder through LLVMFuzzerTestOneInput, for builds without
// libFuzzer. A crash or sanitizer report fails the test that runs it. A target with a custom
// mutator also runs a few mutants of every file, so the mutator meets the sanitizers too.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" [[gnu::weak]] int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" [[gnu::weak]] std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                                             unsigned seed);

namespace {

constexpr unsigned kMutantsPerFile = 16;

}  // namespace

// Stands in for libFuzzer's byte mutator: flips one bit, or adds a byte to empty data.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize) {
  static unsigned next = 0;
  ++next;
  if (size == 0) {
    if (maxSize == 0) return 0;
    data[0] = static_cast<std::uint8_t>(next);
    return 1;
  }
  data[(next * 2654435761u) % size] ^= static_cast<std::uint8_t>(1u << (next % 8));
  return size;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
    return 2;
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    ++count;
    if (!LLVMFuzzerCustomMutator) continue;
    for (unsigned seed = 1; seed <= kMutantsPerFile; ++seed) {
      std::vector<std::uint8_t> mutant = bytes;
      mutant.resize(bytes.size() * 2 + 64);
      mutant.resize(LLVMFuzzerCustomMutator(mutant.data(), bytes.size(), mutant.size(), seed));
      LLVMFuzzerTestOneInput(mutant.data(), mutant.size());
    }
  }
  std::printf("replayed %d corpus files\n", count);
  return count > 0 ? 0 : 1;
}
