#pragma once

#include "platform/media/pictures/ColorMatrix.h"

#include <vector>

namespace AV {

/// Brings HLG, PQ and other wide-gamut pictures into BT.709. The colour science is worked out once into
/// a table, which is looked up once for each block of 2 x 2 pixels.
class ToneMap {
public:
    static bool IsNeeded(const AVFrame& frame);
    /// Shares tables, which take some milliseconds to make. Any thread.
    static std::shared_ptr<const ToneMap> For(AVColorTransferCharacteristic transfer, const ColorMatrix& matrix);

    ToneMap(AVColorTransferCharacteristic transfer, const ColorMatrix& matrix);

    bool IsFor(AVColorTransferCharacteristic transfer, const ColorMatrix& matrix) const
    {
        return transfer == _transfer && matrix == _matrix;
    }

    /// `source` has 10-bit 4:2:0 planes and the size of `result`.
    void Apply(const AVFrame& source, const YuvPicture& result) const;

private:
    /// Y (less the grey curve's), U and V, and one unused lane.
    using Entry = float __attribute__((vector_size(16)));

    Entry Look(int y, int u, int v) const;

    const AVColorTransferCharacteristic _transfer;
    const ColorMatrix _matrix;
    std::array<float, 1024> _greyCurve;
    std::vector<Entry> _table;
};

} // namespace AV
