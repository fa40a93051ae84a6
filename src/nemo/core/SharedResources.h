#pragma once

namespace Nemo {

class IInstanceInternal;

/// Makes the buffers and states of ResourceNames.h and stores them in the instance. Needs the device's context.
void PreAllocateResources(IInstanceInternal& instance);

/// Selects the states under which a node draws unless it asks for others.
void SelectDefaultStates(IInstanceInternal& instance);

} // namespace Nemo
