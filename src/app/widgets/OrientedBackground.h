#pragma once

#include "platform/ui/ImageView.h"

/// The ground of a tablet page: one picture for each shape of the canvas, of which one shows.
class OrientedBackground : public UI::View {
public:
    OrientedBackground(const UI::Image& landscape, const UI::Image& portrait)
        : _portrait(add<UI::ImageView>(portrait))
        , _landscape(add<UI::ImageView>(landscape))
    {
        setInteractive(false);
    }

    void changeOrientation(UI::Orientation orientation)
    {
        _landscape->setAlpha(UI::isLandscape(orientation) ? 1 : 0);
        _portrait->setAlpha(UI::isLandscape(orientation) ? 0 : 1);
    }

private:
    std::shared_ptr<UI::ImageView> _portrait;
    std::shared_ptr<UI::ImageView> _landscape;
};
