#include "nemo/nodes/FormatConversion.h"

#include "nemo/nodes/FullscreenPass.h"

#include <cmath>

using namespace Nemo;

namespace NemoNodesStandard {

Float2 FitCoverage(FitMode mode, const ImageSettings& picture, float aspect, const ImageSettings& frame)
{
    const Float2 fullWidth = {1, 1 / aspect};
    const Float2 fullHeight = {aspect, 1};
    const auto difference = [](uint32_t a, uint32_t b) { return std::abs(float(a) - float(b)); };

    switch (mode) {
    case fitByOrientation:
        return picture.height > picture.width ? fullHeight : fullWidth;
    case fitWidthKeepRows:
        return {1, float(picture.height) / float(frame.height)};
    case fitHeightKeepColumns:
        return {float(picture.width) / float(frame.width), 1};
    case fitWidth:
        return fullWidth;
    case fitHeight:
        return fullHeight;
    case fitNearerSide:
        return difference(frame.width, picture.width) < difference(frame.height, picture.height) ? fullWidth
                                                                                                 : fullHeight;
    default:
        return {1, 1};
    }
}

int32_t FieldRowParity(FieldMode field, FieldOrder order, RowOrder rows)
{
    const bool upper =
        (field == fmFirstField && order == foUpperFirst) || (field == fmSecondField && order == foLowerFirst);
    return rows == (upper ? roBottomUp : roTopDown);
}

void ConversionShader::SwitchOn(std::string_view suffix, std::string_view marker, std::string_view operation,
                                std::string_view parameters)
{
    _name += suffix;
    _options.push_back({marker, operation, parameters});
}

NemoRender::ShaderPtr ConversionShader::Get(const RenderContext& context, TexUsage texUsage) const
{
    return context.GetNamedShader(_name, [&] {
        std::string parameters(_format.parameters);
        std::string operation(_format.operation);
        for (const Option& option : _options) {
            ReplaceMarker(parameters, option.marker, option.parameters);
            ReplaceMarker(operation, option.marker, option.operation);
        }
        return FullscreenSources(texUsage, parameters, operation, _format.copies && _options.empty());
    });
}

} // namespace NemoNodesStandard
