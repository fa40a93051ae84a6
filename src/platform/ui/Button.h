#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextStyle.h"

#include <array>
#include <optional>

namespace UI {

/// An image, a title or both, over a background. A state that has no look of its own takes the normal one, dimmed
/// when the button is pressed or disabled.
class Button : public Control {
public:
    explicit Button(const QRectF& frame = {});

    QString title(State state = Normal) const { return _titles[state].value_or(QString()); }
    void setTitle(const QString& title, State state = Normal);
    void setTitleColor(const QColor& color, State state = Normal);

    /// A null image takes the state's own away. An image is centred, and made smaller if it does not fit.
    Image image(State state = Normal) const { return _images[state].value_or(Image()); }
    void setImage(const Image& image, State state = Normal);
    Image backgroundImage(State state = Normal) const { return _backgrounds[state].value_or(Image()); }
    void setBackgroundImage(const Image& image, State state = Normal);

    QFont font() const { return _style.font; }
    void setFont(const QFont& font);
    void setAlignment(Qt::Alignment horizontal);
    void setLineBreak(LineBreak lineBreak);
    void setShrinksToFit(bool shrinks);
    void setTitleInsets(const Insets& insets);
    void setImageInsets(const Insets& insets);

    /// A soft light behind the image while pressed, in place of the dimming.
    void setGlowsWhenPressed(bool glows) { _glows = glows; }

    /// Does what a tap does, unless the button is disabled.
    void press();

    QString displayedText() const override;

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    template <class T>
    using PerState = std::array<std::optional<T>, Disabled + 1>;

    template <class T>
    T current(const PerState<T>& values) const;
    template <class T>
    double opacityOf(const PerState<T>& values) const;

    void drawGlow(QPainter& painter) const;
    void drawContent(QPainter& painter) const;

    PerState<QString> _titles;
    PerState<QColor> _titleColors;
    PerState<Image> _images;
    PerState<Image> _backgrounds;
    TextStyle _style;
    Insets _titleInsets;
    Insets _imageInsets;
    bool _glows = false;
};

} // namespace UI
