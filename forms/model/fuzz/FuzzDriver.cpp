// Runs a fuzz target (LLVMFuzzerTestOneInput) over its seed files and then over a fixed number of
// deterministic mutations of them, so that CI exercises the readers on malformed input in a few
// seconds without a fuzzing engine. The same target links unchanged against libFuzzer.
//
//   driver [--mutations N] [--seed S] seed-file-or-folder...

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// C linkage makes this declaration match the target's definition by its plain name. The driver
// ignores the return value, so a target reports a failure only by ending the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

// A xorshift generator: the three shifts in next() work on the same 64-bit state, so the draws
// depend on the seed and on the number of earlier draws. A state of zero would stay zero, and the
// constant mixed in by the constructor keeps the default seed 0 away from it.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // Gives a value from 0 to n - 1. For n == 0 it returns 0 without drawing, since the remainder
    // by zero is undefined.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t state_;
};

// Values that sit on the edges the readers check: markers, counts, limits and signs.
constexpr std::uint32_t kInteresting[] = {0,          1,          2,          3,          4,       29,
                                          30,         0x3A,       0x40,       0x7F,       0x80,    0xFF,
                                          0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 0x10000, 1000};

// Applies one to four steps in a row, each to the result of the one before. An empty input is left
// alone by the steps that need bytes to work on; the insertion in the default case lets it grow
// again.
void mutate(Input& in, Random& random) {
    const int steps = 1 + static_cast<int>(random.below(4));
    for (int s = 0; s < steps; ++s) {
        switch (random.below(7)) {
        case 0: // flip one bit
            if (!in.empty()) {
                in[random.below(in.size())] ^= static_cast<std::uint8_t>(1u << random.below(8));
            }
            break;
        case 1: // one interesting byte
            if (!in.empty()) {
                // The cast keeps the low byte only: 1000 (0x3E8) is stored as 0xE8 and 0x10000 as
                // 0.
                in[random.below(in.size())] =
                    static_cast<std::uint8_t>(kInteresting[random.below(std::size(kInteresting))]);
            }
            break;
        case 2: // one interesting little-endian 32-bit value
            if (in.size() >= 4) {
                // The last start that leaves room for four bytes is size - 4, hence size - 3
                // choices; the check for size 4 keeps the subtraction from wrapping.
                const std::size_t at = random.below(in.size() - 3);
                const std::uint32_t v = kInteresting[random.below(std::size(kInteresting))];
                for (int i = 0; i < 4; ++i) {
                    // The shift puts the lowest byte first whatever the host's byte order:
                    // 0x80000000 becomes 00 00 00 80.
                    in[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
                }
            }
            break;
        case 3: // cut the end
            // The new length lies between 0 and the present one, so this never grows the input.
            in.resize(random.below(in.size() + 1));
            break;
        case 4: // remove a piece
            if (!in.empty()) {
                const std::size_t at = random.below(in.size());
                // Held to what is left behind the start: with 10 bytes and a start of 8, at most 2
                // are removed.
                const std::size_t n = std::min(in.size() - at, 1 + random.below(16));
                in.erase(in.begin() + static_cast<std::ptrdiff_t>(at),
                         in.begin() + static_cast<std::ptrdiff_t>(at + n));
            }
            break;
        case 5: // repeat a piece
            // The size limit keeps repeated pieces from growing the input without bound within
            // this case.
            if (!in.empty() && in.size() < 1 << 16) {
                const std::size_t at = random.below(in.size());
                const std::size_t n = std::min(in.size() - at, 1 + random.below(64));
                // The piece is copied first because a vector may not insert a range of its own
                // elements.
                const Input piece(in.begin() + static_cast<std::ptrdiff_t>(at),
                                  in.begin() + static_cast<std::ptrdiff_t>(at + n));
                in.insert(in.begin() + static_cast<std::ptrdiff_t>(random.below(in.size() + 1)),
                          piece.begin(), piece.end());
            }
            break;
        default: // insert random bytes
            for (std::size_t n = 1 + random.below(8); n > 0; --n) {
                in.insert(in.begin() + static_cast<std::ptrdiff_t>(random.below(in.size() + 1)),
                          static_cast<std::uint8_t>(random.next()));
            }
            break;
        }
    }
}

// Binary mode keeps the bytes untranslated. A path that cannot be opened yields an empty input,
// which still counts as a seed.
Input readInput(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Input(std::istreambuf_iterator<char>(file), {});
}

} // namespace

int main(int argc, char** argv) {
    long mutations = 2000;
    std::uint64_t randomSeed = 0;
    std::vector<std::filesystem::path> seedPaths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc) {
            mutations = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && i + 1 < argc) {
            randomSeed = std::strtoull(argv[++i], nullptr, 10);
        } else if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg)) {
                if (entry.is_regular_file()) {
                    seedPaths.push_back(entry.path());
                }
            }
        } else {
            seedPaths.push_back(arg);
        }
    }
    // A folder is listed in no specified order, and the mutation loop picks seeds by index, so
    // sorting keeps the pairing of seeds and mutations the same from run to run.
    std::sort(seedPaths.begin(), seedPaths.end());
    std::vector<Input> seeds;
    for (const auto& p : seedPaths) {
        seeds.push_back(readInput(p));
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds\n");
        return 2;
    }
    for (const Input& seed : seeds) {
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
    }
    Random random(randomSeed);
    for (long i = 0; i < mutations; ++i) {
        // Seeds are taken in turn, so with 3 seeds mutation 4 starts from seed 1. The copy leaves
        // the seed intact for later rounds, while the generator runs on: repeating one mutation
        // means repeating those before it.
        Input input = seeds[static_cast<std::size_t>(i) % seeds.size()];
        mutate(input, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu seeds and %ld mutations run\n", seeds.size(), mutations);
    return 0;
}
