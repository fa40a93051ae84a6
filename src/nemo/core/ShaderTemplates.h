#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Nemo {

enum ShaderCodeType : int32_t { sctVertex, sctPixel };

/// What a shader does with one set of texture coordinates, the attribute TexCoord<set>.
enum TexCoordUsage : uint32_t {
    txuNone,
    txuSampleFill,  ///< Samples the fill picture through sampler<set>.
    txuSampleShape, ///< Samples the shape picture through sampler<set>.
    txuSample,      ///< Declares sampler<set> and leaves the sampling to a snippet.
    txuCoord,       ///< Plain coordinates.
    txuColor,       ///< A colour for each vertex.
    txuFloat1,
    txuFloat2,
    txuFloat3,
    txuFloat4,
};

/// The usage word: four bits for each set, set 0 lowest. A lone TexCoordUsage is the word that uses only set 0.
using TexUsage = uint32_t;

inline constexpr size_t kTexCoordSetCount = 5;
inline constexpr std::string_view kSamplerNames[kTexCoordSetCount] = {"sampler0", "sampler1", "sampler2", "sampler3",
                                                                      "sampler4"};

/// The bits that give `set` this usage; combine sets with |.
constexpr TexUsage UseSet(size_t set, TexCoordUsage usage)
{
    return TexUsage(usage) << (4 * set);
}

constexpr TexCoordUsage UsageOfSet(TexUsage word, size_t set)
{
    return TexCoordUsage((word >> (4 * set)) & 0xF);
}

/// GLSL for the insertion point /*~point~*/ of a template. It may use the templates' own markers.
struct ShaderSnippet {
    std::string_view point;
    std::string_view text;
};

using ShaderSnippets = std::initializer_list<ShaderSnippet>;

/// The template of a full-screen pass. Insertion points: "AdditionalParameters" and "AdditionalFunctions" in both
/// stages, "VertexOperation", "PostVertexOperation", and "PixelOperation", which works on `color`.
std::string_view GetStandardTemplate(ShaderCodeType type);

/// Inserts the snippets, then switches on the lines of every coordinate set that `texUsage` uses.
/// `directXSamplers` also switches on the lines marked //DX-SM<set>.
void DoStandardReplacements(std::string& code, TexUsage texUsage, ShaderSnippets snippets,
                            bool directXSamplers = false);

/// Replaces every `marker`. With no text, this brings the lines that the marker comments out to life.
void ReplaceMarker(std::string& code, std::string_view marker, std::string_view text = {});

void InsertSnippet(std::string& code, const ShaderSnippet& snippet);

} // namespace Nemo
