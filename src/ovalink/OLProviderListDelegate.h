#pragma once

#include "ovalink/OLDelegate.h"
#include "ovalink/OLError.h"

#include <optional>

class OLProviderList;

/// Hears how an update of the provider list ended, on the main thread. It may destroy the list in that call.
class OLProviderListDelegate : public OLDelegate {
public:
    /// An error is given exactly when `ok` is false.
    virtual void didRetrieveProviderList(OLProviderList& list, bool ok, const std::optional<OLError>& error) = 0;
};
