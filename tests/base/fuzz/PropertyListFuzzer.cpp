#include "base/fuzz/PropertyListFuzzer.h"

#include "base/Assert.h"
#include "base/PropertyList.h"

namespace {

using Base::PropertyList;

/// Reads every value in every way that the program asks for settings.
void Visit(const PropertyList& value)
{
    value.AsBool();
    value.AsInteger();
    value.AsDouble();
    value.AsString();
    for (const PropertyList& item : value.AsArray())
        Visit(item);
    for (const auto& [key, item] : value.AsDictionary())
        Visit(value[key]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto settings = PropertyList::Parse({reinterpret_cast<const char*>(data), size});
    if (!settings)
        return 0;
    Visit(*settings);

    // Whatever was read has to be saved in a form that can be read again.
    const auto saved = PropertyList::Parse(settings->ToXML());
    KIV_ASSERT(saved);
    Visit(*saved);
    return 0;
}
