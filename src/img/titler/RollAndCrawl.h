#pragma once

#include "img/engine/Behavior.h"

namespace IMGObjectsStandard {

/// Scrolls its parent across the view in the course of its time: credits that roll, a ticker that crawls.
///
/// A text layer is switched to the matching size mode and scrolls its own letters, however long the text is.
/// Anything else is moved by its position.
class RollAndCrawl : public IMGEngine::Behavior {
public:
    static constexpr char ClassName[] = "RollAndCrawl";
    using MyType = IMGEngine::TypeOf<RollAndCrawl, Behavior, IMGEngine::NoRenderResources | IMGEngine::ObserveSelf>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex Direction;

    // Values of Direction. Any other rolls up.
    static constexpr char dirRollDown[] = "dirRollDown";
    static constexpr char dirCrawlLeft[] = "dirCrawlLeft";
    static constexpr char dirCrawlRight[] = "dirCrawlRight";

    RollAndCrawl(long objectID, const IMGEngine::ObjectTypePtr& type);

    bool Initialize(bool create) override;
    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;

protected:
    bool CalculateAffected(IMGEngine::ParameterList& item) override;

private:
    void AdjustAll();

    bool _isTextLayer = false;
    bool _reverse = false;
    bool _horizontal = false;
};

} // namespace IMGObjectsStandard
