#pragma once

#include "img/engine/Enums.h"

#include <string>

namespace IMGEngine {

/// The curves of a key-frame behaviour: one for each animated parameter, in the order of their names.
/// Times are seconds. A parameter without a curve answers 0, false or tcbDefault.
class ITimeCurve {
public:
    static constexpr char InterfaceName[] = "ITimeCurve";

    /// The index with which SetKey adds a key.
    static constexpr long kNewKey = -1;

    virtual long GetTimeCurveCount() const = 0;
    /// Empty outside the curves.
    virtual std::string GetParmName(long index) const = 0;
    virtual bool HasTimeCurve(const std::string& parmName) const = 0;

    virtual TimeCurveBehavior GetPreBehavior(const std::string& parmName) const = 0;
    virtual bool SetPreBehavior(const std::string& parmName, TimeCurveBehavior behavior) = 0;
    virtual TimeCurveBehavior GetPostBehavior(const std::string& parmName) const = 0;
    virtual bool SetPostBehavior(const std::string& parmName, TimeCurveBehavior behavior) = 0;

    virtual double CalculateValue(const std::string& parmName, double time, double defaultValue, double min, double max,
                                  double step) = 0;

    virtual long GetKeyCount(const std::string& parmName) const = 0;
    virtual bool GetKey(const std::string& parmName, long index, CurveKeyType& type, double& time, double& value,
                        double& inX, double& inY, double& outX, double& outY, bool& continuous) const = 0;
    virtual bool SetKey(const std::string& parmName, long index, CurveKeyType type, double time, double value,
                        double inX, double inY, double outX, double outY, bool continuous) = 0;
    virtual bool DeleteKey(const std::string& parmName, long index) = 0;
    /// Moves every key of every curve.
    virtual bool ShiftKeys(double offset) = 0;

protected:
    ~ITimeCurve() = default;
};

} // namespace IMGEngine
