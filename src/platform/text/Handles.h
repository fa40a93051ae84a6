#pragma once

#include <memory>
#include <pango/pangocairo.h>

namespace Platform {

template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};

/// Owns an object of the C libraries behind this folder. Not for headers that other folders include.
template <class Type, auto release = g_object_unref>
using Handle = std::unique_ptr<Type, Releaser<release>>;

using FontDescriptionHandle = Handle<PangoFontDescription, pango_font_description_free>;

} // namespace Platform
