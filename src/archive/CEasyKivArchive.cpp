#include "archive/CKivArchive.h"
#include "archive/IEasyKivArchive.h"
#include "base/Assert.h"
#include "model/timeline/ITimeline.h"

namespace ArchiveModel {

namespace {

/// Hands a timeline to a writer. The running job keeps both alive, so this may be released at any time.
class CEasyKivArchive final : public IEasyKivArchive {
public:
    bool StartWritingTimeline(std::shared_ptr<TimelineModel::ITimeline> timeline, std::string fileName,
                              std::string path, ProgressCallback callback) override
    {
        auto project = std::dynamic_pointer_cast<IKivArchiveable>(timeline);
        KIV_ASSERT(project);
        return _archive->WriteAsync(std::move(fileName), std::move(project), std::move(path), std::move(callback));
    }

private:
    const std::shared_ptr<CKivArchive> _archive = std::make_shared<CKivArchive>();
};

} // namespace

std::shared_ptr<IEasyKivArchive> CreateEasyKivArchive()
{
    return std::make_shared<CEasyKivArchive>();
}

} // namespace ArchiveModel
