#pragma once

#include "img/engine/Behavior.h"

namespace IMGObjectsStandard {

/// Lets the named parameters wander about their stored values, on a random walk that restarts from Seed at the start
/// of a window. The walk takes one step for each item and frame, and all items share it.
class ParmRand : public IMGEngine::Behavior {
public:
    static constexpr char ClassName[] = "ParmRand";
    using MyType = IMGEngine::TypeOf<ParmRand, Behavior, IMGEngine::NoRenderResources | IMGEngine::ObserveSelf>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex Amount, ApplyMode, Freq, Noise, Seed;

    static constexpr char amAdd[] = "amAdd";
    static constexpr char amSub[] = "amSub";
    static constexpr char amMult[] = "amMult";
    static constexpr char amAddSub[] = "amAddSub";

    using Behavior::Behavior;

    bool Initialize(bool create) override;
    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;

private:
    bool CalculateAffected(IMGEngine::ParameterList& item) override;
    /// Answers the offset for this evaluation, jitter included.
    double Walk();
    double DrawTarget() const;

    // Offsets count in halves of a parameter's range.
    double _target = 0;
    double _current = 0;
    double _step = 0;
    /// Evaluations since the target was drawn, and how many it lasts.
    long _count = 1;
    long _period = 0;
};

} // namespace IMGObjectsStandard
