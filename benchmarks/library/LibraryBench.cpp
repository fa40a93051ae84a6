#include "base/Assert.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "benchmarks/support/Bench.h"
#include "model/library/AssetLibrary.h"
#include "platform/library/MediaFolders.h"
#include "support/TemporaryContainer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>

#include <random>

namespace {

/// A folder of photos in albums of 100, with an empty catalogue over it.
class Collection {
public:
    Collection(int count, int width, int height)
    {
        // Gradients under some grain compress about as a real photo does.
        QImage image(width, height, QImage::Format_RGB32);
        std::minstd_rand random;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int grain = static_cast<int>(random() % 24);
                image.setPixel(x, y, qRgb(200 * x / width + grain, 200 * y / height + grain, 100 + grain));
            }
        }
        const std::string original = _container.Path("original.jpg");
        KIV_ASSERT(image.save(QString::fromStdString(original), "JPEG", 90));

        for (int i = 0; i < count; ++i) {
            _paths.push_back(Base::JoinPath(Folder(), Base::Format("Album %03d/IMG_%05d.jpg", i / 100, i)));
            Base::CreateFolder(Base::ParentFolder(_paths.back()));
            KIV_ASSERT(link(original.c_str(), _paths.back().c_str()) == 0);
        }
        Platform::InstallMediaFolders(Platform::MediaFolders({Folder()}));
        _library.OpenLibrary(false);
    }

    std::string Folder() const { return _container.Path("Pictures"); }
    const std::vector<std::string>& Paths() const { return _paths; }

    void Catalogue()
    {
        _library.StartUpdateFromDevice();
        WaitUntilIdle();
        KIV_ASSERT(_library.GetAssetCount(LibraryModel::atPhoto) == std::ssize(_paths));
    }

    void Check()
    {
        _library.StartDeviceCheck();
        WaitUntilIdle();
        KIV_ASSERT(!_library.IsUpdateNeeded());
    }

private:
    void WaitUntilIdle()
    {
        while (_library.IsUpdating())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    Support::TemporaryContainer _container;
    std::vector<std::string> _paths;
    LibraryModel::AssetLibrary _library;
};

void RunFind(const std::string& folder)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const char* arguments[] = {"find", folder.c_str(), nullptr};
    pid_t child = 0;
    KIV_ASSERT(posix_spawnp(&child, "find", &actions, nullptr, const_cast<char**>(arguments), environ) == 0);
    waitpid(child, nullptr, 0);
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace

KIV_BENCHMARK(LibraryFirstFill)
{
    constexpr int kPhotos = 1000;
    Collection collection(kPhotos, 4000, 3000);

    // The photos are all alike, so a few decodes tell the time of all.
    const QString path = QString::fromStdString(collection.Paths().front());
    const double decodeOne = Bench::Milliseconds([&] { KIV_ASSERT(!QImage(path).isNull()); }, 15);
    Bench::Report({"first cataloguing of 1,000 12-megapixel JPEGs",
                   Bench::Milliseconds([&] { collection.Catalogue(); }), decodeOne * kPhotos, 0.15});
}

KIV_BENCHMARK(LibraryOfManyItems)
{
    const auto timePerItem = [](auto&& collection) {
        return 1000 * Bench::Milliseconds([&] { collection.Catalogue(); }) / std::ssize(collection.Paths());
    };
    const double amongFew = timePerItem(Collection(2000, 320, 240));

    Collection many(20000, 320, 240);
    Bench::Report({"cataloguing 20,000 items against 2,000, per item", timePerItem(many), amongFew, 1.1, "us"});
    Bench::Report({"device check of 20,000 unchanged items", Bench::Milliseconds([&] { many.Check(); }, 9),
                   Bench::Milliseconds([&] { RunFind(many.Folder()); }, 9), 1.9});
}
