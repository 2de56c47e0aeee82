// Times the program's checksummed writes beside a reference that does what the original
// design does: one read call per byte of the checksum region after every single field
// write. Both run on the same scratch file in the temporary folder, with one flush per
// change each, so that the ratio shows the cost of the access pattern alone.
//
//   bench_savewrite [Google Benchmark flags]   times all and prints the ratios
//   bench_savewrite --repeat <byte|class|money> <ours|design> <count>
//                                               only writes, for `strace -c` to count calls
//   bench_savewrite --make-save <path>          writes a save for the start-up measurement

#include "SyntheticSave.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace SaveLayout;

namespace {

const char* const Kinds[] = {"byte", "class", "money"};

std::filesystem::path scratchSave() {
    const auto path = std::filesystem::temp_directory_path() /
                      ("kelmar-bench-" + std::to_string(::getpid()) + ".srm");
    writeBytesTo(path, syntheticSave());
    return path;
}

// The design's way, call for call: a field write, then the checksum summed from the file one
// byte per read call and written back.
class DesignWay {
public:
    explicit DesignWay(const std::filesystem::path& path) : m_fd(::open(path.c_str(), O_RDWR)) {}
    ~DesignWay() { ::close(m_fd); }
    DesignWay(const DesignWay&) = delete;
    DesignWay& operator=(const DesignWay&) = delete;

    void writeByte(int offset, std::uint8_t value) {
        put(offset, &value, 1);
        updateChecksum();
    }
    void writeLong(int offset, std::uint32_t value) {
        const std::uint8_t bytes[] = {
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
        put(offset, bytes, sizeof bytes);
    }
    std::uint8_t readByte(int offset) {
        std::uint8_t value = 0;
        if (::pread(m_fd, &value, 1, offset) != 1) {
            std::abort();
        }
        return value;
    }
    void flush() { ::fdatasync(m_fd); }

private:
    void put(int offset, const std::uint8_t* bytes, std::size_t count) {
        if (::pwrite(m_fd, bytes, count, offset) != static_cast<ssize_t>(count)) {
            std::abort();
        }
    }
    void updateChecksum() {
        unsigned sum = 0;
        for (int i = ChecksumRegion.offset; i < ChecksumRegion.end(); ++i) {
            sum += readByte(i);
        }
        const std::uint8_t word[] = {static_cast<std::uint8_t>(sum & 0xFF),
                                     static_cast<std::uint8_t>((sum >> 8) & 0xFF)};
        put(SlotChecksum.offset, word, sizeof word);
    }

    int m_fd;
};

void oursOnce(SaveImage& image, const std::string& kind, std::uint8_t v) {
    SaveError error = SaveError::None;
    if (kind == "byte") {
        error = image.WriteByte(Strength.offset, v);
    } else if (kind == "class") {
        const BytePatch codes[] = {
            {ClassStage.offset, 1}, {ClassPath.offset, v}, {ClassStageTag.offset, 7}};
        error = image.WriteTogether(codes);
    } else {
        const std::uint8_t money[] = {v, 0x42, 0x0F};
        error = image.WriteBytes(Luc.offset, money);
    }
    if (error != SaveError::None) {
        std::abort();
    }
}

void designOnce(DesignWay& design, const std::string& kind, std::uint8_t v) {
    if (kind == "byte") {
        design.writeByte(Strength.offset, v);
    } else if (kind == "class") {
        design.writeByte(ClassStage.offset, 1);
        design.writeByte(ClassPath.offset, v);
        design.writeByte(ClassStageTag.offset, 7);
    } else {
        const std::uint8_t next = design.readByte(LucNextByte.offset);
        design.writeLong(Luc.offset, 0x0F4200u | v);
        design.writeByte(LucNextByte.offset, next);
    }
    design.flush();
}

void BM_Ours(benchmark::State& state, std::string kind) {
    const auto path = scratchSave();
    SaveImage image;
    if (image.Open(path) != SaveError::None) {
        state.SkipWithError("cannot open the scratch save");
        return;
    }
    std::uint8_t v = 0;
    for (auto _ : state) {
        oursOnce(image, kind, ++v);
    }
    image.Close();
    std::filesystem::remove(path);
}

void BM_Design(benchmark::State& state, std::string kind) {
    const auto path = scratchSave();
    {
        DesignWay design(path);
        std::uint8_t v = 0;
        for (auto _ : state) {
            designOnce(design, kind, ++v);
        }
    }
    std::filesystem::remove(path);
}

// Prints the usual table, then the design's time over ours for each kind of write.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        for (const char* kind : Kinds) {
            const auto ours = m_times.find(std::string("Ours/") + kind);
            const auto design = m_times.find(std::string("Design/") + kind);
            if (ours != m_times.end() && design != m_times.end() && ours->second > 0) {
                std::printf("%-6s write: ours %.1f us, design %.1f us, design/ours = %.1f\n", kind,
                            ours->second, design->second, // in microseconds, as registered
                            design->second / ours->second);
            }
        }
    }

private:
    std::map<std::string, double> m_times;
};

int repeat(const std::string& kind, const std::string& way, long count) {
    const auto path = scratchSave();
    if (way == "ours") {
        SaveImage image;
        if (image.Open(path) != SaveError::None) {
            return 1;
        }
        for (long i = 0; i < count; ++i) {
            oursOnce(image, kind, static_cast<std::uint8_t>(i));
        }
    } else {
        DesignWay design(path);
        for (long i = 0; i < count; ++i) {
            designOnce(design, kind, static_cast<std::uint8_t>(i));
        }
    }
    std::filesystem::remove(path);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::string(argv[1]) == "--make-save") {
        writeBytesTo(argv[2], syntheticSave());
        return 0;
    }
    if (argc == 5 && std::string(argv[1]) == "--repeat") {
        return repeat(argv[2], argv[3], std::strtol(argv[4], nullptr, 10));
    }
    for (const char* kind : Kinds) {
        benchmark::RegisterBenchmark((std::string("Ours/") + kind).c_str(), BM_Ours, kind)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Design/") + kind).c_str(), BM_Design, kind)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter; // plain text, no colours: the figures go into the README
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
