#pragma once

#include "app/globals/Handles.h"

#include <QRectF>

#include <functional>
#include <memory>
#include <string>

class IAlbumPane;
class IEditor;
class IPrecisionTrimmer;
class IPreviewPane;
class IProjectPage;
class IRenderPage;
class IStorylinePane;
class PiconWaveformManager;

namespace AV {
class Speaker;
}
namespace RenderModel {
class IManager;
}

namespace UI {
class View;
class ViewController;
} // namespace UI

enum class AttributesPanel { Audio, PhotoVideo, Title, MontageTitle };

/// Makes one kind of object. Until it is given a way to do so, it answers null.
template <class Product, class... Args>
class Maker {
public:
    template <class Function>
    Maker& operator=(Function make)
    {
        _make = std::move(make);
        return *this;
    }

    template <class Class>
    void makes()
    {
        _make = [](Args... args) { return std::make_shared<Class>(args...); };
    }

    std::shared_ptr<Product> operator()(Args... args) const { return _make ? _make(args...) : nullptr; }

private:
    std::function<std::shared_ptr<Product>(Args...)> _make;
};

/// How the globals and the editor come by the parts of the interface, all of which build on the globals in turn.
struct PageFactory {
    Maker<RenderModel::IManager> renderManager;
    Maker<PiconWaveformManager> piconWaveformManager;
    /// Where the sound of each player goes, and with that the player's clock.
    std::function<std::unique_ptr<AV::Speaker>()> speaker;

    Maker<IProjectPage> projectPage;
    Maker<IEditor> editor;
    Maker<UI::ViewController> sharePage;
    Maker<UI::ViewController> libraryProgressPage;
    /// Takes the file URL of the document.
    Maker<UI::ViewController, const std::string&> helpPage;

    Maker<IPreviewPane> preview;
    Maker<IStorylinePane> storyline;
    Maker<IAlbumPane> album;
    Maker<IPrecisionTrimmer> precisionTrimmer;
    /// The size of the panel's view is that of its popover.
    Maker<UI::ViewController, AttributesPanel> attributesPanel;
    Maker<IRenderPage> renderPage;

    /// The tile that follows the finger in a drag from outside the storyline.
    Maker<UI::View, const ClipHandle&, const QRectF&> dragTile;
};
