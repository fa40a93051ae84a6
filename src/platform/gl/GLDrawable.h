#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

/// A presented picture: bytes R, G, B, A, the top row first, no padding. Its alpha means nothing.
struct GLFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// What a GL context presents on: the meeting point of the render queue, which puts frames in, and a view, which
/// paints the latest. Any thread.
class GLDrawable {
public:
    /// In pixels. For another size, make a new drawable and a new context.
    GLDrawable(int width, int height)
        : _width(width)
        , _height(height)
    {
    }

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }

    /// `handler` runs on the presenting thread after each new frame, and should do no more than post to the main
    /// queue. Once this returns, the previous handler is not running and never will again.
    void SetPresentHandler(std::function<void()> handler);

    /// Null before the first one.
    std::shared_ptr<const GLFrame> GetLatestFrame() const;

    void Present(GLFrame frame);

private:
    const int _width;
    const int _height;

    mutable std::recursive_mutex _mutex; ///< Guards the two below; the handler may ask for the frame.
    std::function<void()> _handler;
    std::shared_ptr<const GLFrame> _latestFrame;
};
