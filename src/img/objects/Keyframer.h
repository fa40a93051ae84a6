#pragma once

#include "img/engine/Behavior.h"
#include "img/engine/ITimeCurve.h"
#include "img/engine/TimeCurve.h"

namespace IMGObjectsStandard {

/// Animates the named parameters along keyframe curves over scene time.
/// It keeps one curve for each name in ModifyParameters, so that is where curves are added and removed.
class Keyframer : public IMGEngine::Behavior, public IMGEngine::ITimeCurve {
public:
    static constexpr char ClassName[] = "Keyframer";
    using MyType = IMGEngine::TypeOf<Keyframer, Behavior,
                                     IMGEngine::NoRenderResources | IMGEngine::DoNotShowType | IMGEngine::ObserveSelf>;
    static void InitializeType(MyType& type);

    /// EditGrouped is for editors. AdditiveMotion takes effect when ModifyParameters next changes, and for good.
    static inline IMGEngine::ParameterIndex EditGrouped, AdditiveMotion;

    /// As the time given to SetKey: the key stays where it is.
    static constexpr double kKeepTime = -1;

    using Behavior::Behavior;

    void* GetInterface(const std::string& name) override;
    bool ChangeDuration(double oldDuration, double newDuration, IMGEngine::TimeMode mode) override;
    bool ChangeDurationInPlace(double oldDuration, double newDuration, IMGEngine::TimeMode mode) override;
    void Serialize(IMGEngine::ArchiveItem& item, IMGEngine::ArchiveDirection direction) override;
    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;

    // Editing (KeyframerEditing.cpp). All changes but ShiftKeys are recorded in an open transaction.

    long GetTimeCurveCount() const override { return std::ssize(_curves); }
    std::string GetParmName(long index) const override;
    bool HasTimeCurve(const std::string& parmName) const override { return _curves.contains(parmName); }
    IMGEngine::TimeCurveBehavior GetPreBehavior(const std::string& parmName) const override;
    bool SetPreBehavior(const std::string& parmName, IMGEngine::TimeCurveBehavior behavior) override;
    IMGEngine::TimeCurveBehavior GetPostBehavior(const std::string& parmName) const override;
    bool SetPostBehavior(const std::string& parmName, IMGEngine::TimeCurveBehavior behavior) override;
    double CalculateValue(const std::string& parmName, double time, double defaultValue, double min, double max,
                          double step) override;
    long GetKeyCount(const std::string& parmName) const override;
    bool GetKey(const std::string& parmName, long index, IMGEngine::CurveKeyType& type, double& time, double& value,
                double& inX, double& inY, double& outX, double& outY, bool& continuous) const override;
    bool SetKey(const std::string& parmName, long index, IMGEngine::CurveKeyType type, double time, double value,
                double inX, double inY, double outX, double outY, bool continuous) override;
    bool DeleteKey(const std::string& parmName, long index) override;
    bool ShiftKeys(double offset) override;

    bool UndoCustom(IMGEngine::ArchiveItem& record) override;
    bool RedoCustom(IMGEngine::ArchiveItem& record) override;

private:
    bool CalculateAffected(IMGEngine::ParameterList& item) override;
    void MatchCurvesToNames(const std::string& names);
    void RaiseMotionFlags(const std::string& names);

    /// Null when the parameter has no curve.
    IMGEngine::TimeCurve* FindCurve(const std::string& parmName);
    const IMGEngine::TimeCurve* FindCurve(const std::string& parmName) const;
    void RemoveKey(IMGEngine::TimeCurve& curve, const IMGEngine::CurveKey& key);
    void ReplayBehavior(const IMGEngine::ArchiveItem& record, const char* valueAttribute);
    void Record(const IMGEngine::ArchiveItem& record);

    std::map<std::string, IMGEngine::TimeCurve> _curves;
    bool _additive = false;
    /// Takes precedence over `_additive`.
    bool _multiplicative = false;
};

} // namespace IMGObjectsStandard
