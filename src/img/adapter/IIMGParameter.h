#pragma once

namespace IMGAdapter {

/// A handle on one parameter of an object.
class IIMGParameter {
public:
    virtual ~IIMGParameter() = default;

    /// The animated value, as of the last frame that was processed.
    virtual double GetCalcValueAsDouble() = 0;
};

} // namespace IMGAdapter
