#pragma once

#include <cstddef>
#include <cstdint>

namespace Nemo {

/// The pools of an instance.
enum BufferResourceTypes : int32_t {
    brCpuInput,
    brGpuInput,
    brGpuTexture, ///< Node outputs and working textures.
    brCpuTexture,
    brGpuOutput,
    brGpuDisplay,
    brCpuOutput,
    brGpuWPF, ///< Shared: its images stay in the pool while they are in use, and no budget applies.
};

inline constexpr size_t kPoolCount = 8;

} // namespace Nemo
