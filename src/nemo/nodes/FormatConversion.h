#pragma once

#include "nemo/core/ImageSettings.h"
#include "nemo/core/RenderContext.h"
#include "nemo/core/Value.h"

// What the input node and the target node share.
namespace NemoNodesStandard {

enum FitMode : int32_t {
    fitStretch,
    fitByOrientation, ///< fitHeight for an upright picture, else fitWidth.
    fitWidthKeepRows, ///< The full width, and as many rows as the picture has.
    fitHeightKeepColumns,
    fitWidth, ///< The full width, and a share of the height that is 1 over the picture's aspect.
    fitHeight,
    fitNearerSide, ///< fitWidth if the widths differ less than the heights, else fitHeight.
};

/// The share of the frame's width and height that the picture covers. An unknown mode stretches.
Nemo::Float2 FitCoverage(FitMode mode, const Nemo::ImageSettings& picture, float aspect,
                         const Nemo::ImageSettings& frame);

/// Whether the rows of `field` are the even (0) or the odd (1) rows of a texture.
int32_t FieldRowParity(Nemo::FieldMode field, Nemo::FieldOrder order, Nemo::RowOrder rows);

/// A conversion shader for one pixel format, with the options that have been switched on and a name that tells them.
class ConversionShader {
public:
    struct Format {
        std::string_view name;
        std::string_view parameters;
        std::string_view operation;
        /// Whether the operation, with no option switched on, only samples.
        bool copies = false;
    };

    explicit ConversionShader(const Format& format)
        : _format(format)
        , _name(format.name)
    {
    }

    /// Replaces `marker` by `operation` in the operation and by `parameters` in the declarations.
    /// With neither, the lines that the marker comments out come to life.
    void SwitchOn(std::string_view suffix, std::string_view marker, std::string_view operation = {},
                  std::string_view parameters = {});

    NemoRender::ShaderPtr Get(const Nemo::RenderContext& context, uint32_t texUsage) const;

private:
    struct Option {
        std::string_view marker;
        std::string_view operation;
        std::string_view parameters;
    };

    Format _format;
    std::string _name;
    std::vector<Option> _options;
};

} // namespace NemoNodesStandard
