#include "archive/CKivArchive.h"
#include "base/Assert.h"
#include "base/Paths.h"
#include "base/Queue.h"
#include "benchmarks/support/Bench.h"
#include "support/model/Studio.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kFileCount = 3;
constexpr int64_t kFileSize = int64_t{1} << 30;
constexpr size_t kPieceSize = 512'000;
constexpr double kFlatMemory = 16; ///< In MiB.

/// The archive writes the project's document on the standard output, where the benchmarks print their table: while
/// this lives, that output goes nowhere.
class SilencedOutput {
public:
    SilencedOutput()
    {
        std::fflush(stdout);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        KIV_ASSERT(_saved >= 0 && nowhere >= 0 && dup2(nowhere, STDOUT_FILENO) >= 0);
        close(nowhere);
    }
    ~SilencedOutput()
    {
        std::fflush(stdout);
        dup2(_saved, STDOUT_FILENO);
        close(_saved);
    }
    SilencedOutput(const SilencedOutput&) = delete;
    SilencedOutput& operator=(const SilencedOutput&) = delete;

private:
    const int _saved = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
};

void CopyPlainly(const std::vector<std::string>& sources, const std::string& path)
{
    const FileHandle target = PI_File_Create(path);
    std::vector<char> piece(kPieceSize);
    for (const std::string& sourcePath : sources) {
        const FileHandle source = PI_File_Open(sourcePath, fomRead);
        while (const size_t count = std::fread(piece.data(), 1, piece.size(), source.get()))
            KIV_ASSERT(std::fwrite(piece.data(), 1, count, target.get()) == count);
    }
    KIV_ASSERT(std::fflush(target.get()) == 0 && fsync(fileno(target.get())) == 0);
}

KIV_BENCHMARK(Archive)
{
    const Support::Studio studio;
    const auto project = studio.NewProject();
    std::vector<std::string> sources;
    for (int index = 0; index < kFileCount; ++index) {
        const std::string name = std::to_string(index) + ".mov";
        Support::Studio::Append(project, studio.AddVideo(name, 1));
        KIV_ASSERT(truncate(sources.emplace_back(studio.Files().Path(name)).c_str(), kFileSize) == 0);
    }

    const std::string path = PI_Paths_BuildDocPath("Trip.zprj");
    // Both contenders find the sources in the cache.
    CopyPlainly(sources, path);
    PI_Paths_RemoveFile(path);
    const double plain = Bench::Milliseconds([&] { CopyPlainly(sources, path); });
    PI_Paths_RemoveFile(path);

    Bench::ResetPeakMemory();
    const double memoryBefore = Bench::ResidentMemory();
    const double ours = Bench::Milliseconds([&] {
        Base::SerialQueue("archive").Sync([&] {
            const SilencedOutput silenced;
            ArchiveModel::CKivArchive archive;
            KIV_ASSERT(archive.Create("Trip.zprj", *project) && archive.Write(path, {}));
        });
    });
    Bench::Report({"archive of 3 GiB / plain copy", ours, plain, 1.5});
    Bench::Report(
        {"its growth in memory / a fixed allowance", Bench::PeakMemory() - memoryBefore, kFlatMemory, 1, "MiB"});
}

} // namespace
