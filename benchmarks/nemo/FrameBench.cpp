#include "benchmarks/support/Bench.h"
#include "nemo/core/IEngine.h"
#include "platform/gl/GLContext.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdlib>
#include <numeric>
#include <vector>

using namespace Nemo;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kRounds = 135;

constexpr const char* kVertexSource = R"glsl(
attribute vec2 corner;
varying vec2 at;

void main()
{
    at = corner;
    gl_Position = vec4(2.0 * corner - 1.0, 0.0, 1.0);
}
)glsl";

constexpr const char* kPixelSource = R"glsl(
precision highp float;
precision highp sampler2D;
uniform sampler2D picture;
varying vec2 at;

void main()
{
    gl_FragColor = texture2D(picture, at);
}
)glsl";

/// A copy that clamps its colour, as every shader of the engine but its plain copies does, which keeps it off the
/// software renderer's fast path as the engine's plane is.
constexpr const char* kClampedPixelSource = R"glsl(
precision highp float;
precision highp sampler2D;
uniform sampler2D picture;
varying vec2 at;

void main()
{
    gl_FragColor = clamp(texture2D(picture, at), 0.0, 1.0);
}
)glsl";

/// What a plane does to its fill: tint and opacity, premultiplied, times the picture, clamped as the engine's planes
/// are.
constexpr const char* kTintedPixelSource = R"glsl(
precision highp float;
uniform sampler2D picture;
uniform vec4 tint;
varying vec2 at;

void main()
{
    gl_FragColor = clamp(vec4(tint.rgb * tint.a, tint.a) * texture2D(picture, at), 0.0, 1.0);
}
)glsl";

std::vector<uint8_t> MakePixels()
{
    std::vector<uint8_t> pixels(4 * kWidth * kHeight);
    std::iota(pixels.begin(), pixels.end(), uint8_t(0));
    return pixels;
}

/// Input, plane, mixup and target, driven as the application drives them.
class EngineFrames {
public:
    EngineFrames()
    {
        InstanceSettings settings(nullptr, kWidth, kHeight, pfRGBA32, 1.0, 0, true, "");
        settings.input.rowOrder = settings.output.rowOrder = roTopDown;
        _instance->Initialize(settings);

        auto last = _scene->CreateNode("InputNode", "input");
        for (const char* className : {"PlaneNode", "GeometryMixupNode", "TargetNode"}) {
            const auto node = _scene->CreateNode(className, className);
            _scene->ConnectNodes(last, node, 0);
            last = node;
        }
        _scene->SetTargetNode(last);

        _input = _instance->GetBuffer(btInput, settings.input, true, kNoContent, false);
        _input->UpdateBuffer(MakePixels().data(), 0, 0, false);
    }

    void Render()
    {
        _input->Lock(false);
        _input->Unlock(false); // New content, so it is uploaded again.

        ImageSettings output;
        const auto sample = _instance->CreateSample(_scene);
        sample->SetBufferInput("input", _input);
        sample->SetBufferOutput(_instance->GetBuffer(btOutput, output, true, kNoContent, false));
        _instance->RenderSample(_scene, sample);
        _instance->DoReadback(sample);
    }

private:
    const std::shared_ptr<IInstance> _instance = GetNemoEngine()->CreateInstance();
    const std::shared_ptr<IScene> _scene = _instance->CreateScene();
    std::shared_ptr<IBuffer> _input;
};

/// An upload, three copies from texture to texture and a read-back, with nothing around them, on the pixel paths of the
/// engine's frame: textures kept as B, G, R, A, the first and last copies plain, so that the software renderer takes
/// its fast path for them as it does for the engine's input and target, and the middle one clamped, so that it is
/// drawn on the general path as the engine's plane must be. Done like a plane, the middle pass also does what a plane
/// in a geometry mixup must: a clear, bilinear sampling, the tint and the premultiplied blend.
class BareFrames {
public:
    explicit BareFrames(bool likePlane = false)
        : _likePlane(likePlane)
    {
        _copy = MakeProgram(kPixelSource);
        _middle = MakeProgram(likePlane ? kTintedPixelSource : kClampedPixelSource);
        if (likePlane) {
            glUseProgram(_middle);
            glUniform4f(glGetUniformLocation(_middle, "tint"), 1, 1, 1, 1);
        }

        // Two triangles, as the engine draws a quad.
        static constexpr float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
        glEnableVertexAttribArray(0);

        glGenTextures(GLsizei(_textures.size()), _textures.data());
        for (const GLuint texture : _textures) {
            const GLint filter = likePlane && texture == _textures[kMiddlePass - 1] ? GL_LINEAR : GL_NEAREST;
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(kFormat), kWidth, kHeight, 0, kFormat, GL_UNSIGNED_BYTE, nullptr);
        }
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    void Render()
    {
        PI_MakeCurrentContext(*_context);
        glBindTexture(GL_TEXTURE_2D, _textures[0]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, kFormat, GL_UNSIGNED_BYTE, _source.data());
        for (size_t pass = 1; pass < _textures.size(); ++pass) {
            const bool plane = _likePlane && pass == kMiddlePass;
            glUseProgram(pass == kMiddlePass ? _middle : _copy);
            glBindTexture(GL_TEXTURE_2D, _textures[pass - 1]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _textures[pass], 0);
            if (plane) {
                glClear(GL_COLOR_BUFFER_BIT);
                glEnable(GL_BLEND);
            }
            glDrawArrays(GL_TRIANGLES, 0, 6);
            if (plane)
                glDisable(GL_BLEND);
        }
        glReadPixels(0, 0, kWidth, kHeight, kFormat, GL_UNSIGNED_BYTE, _result.data());
    }

private:
    static constexpr size_t kMiddlePass = 2;
    static constexpr GLenum kFormat = GL_BGRA_EXT;

    static GLuint MakeProgram(const char* pixelSource)
    {
        const GLuint program = glCreateProgram();
        for (const auto& [stage, source] :
             {std::pair(GL_VERTEX_SHADER, kVertexSource), std::pair(GL_FRAGMENT_SHADER, pixelSource)}) {
            const GLuint shader = glCreateShader(stage);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
        }
        glBindAttribLocation(program, 0, "corner");
        glLinkProgram(program);
        return program;
    }

    const GLContextPtr _context = PI_CreateContext(nullptr, {kWidth, kHeight});
    const bool _likePlane;
    GLuint _copy = 0;
    GLuint _middle = 0;
    std::array<GLuint, 4> _textures = {};
    const std::vector<uint8_t> _source = MakePixels();
    std::vector<uint8_t> _result = MakePixels();
};

} // namespace

KIV_BENCHMARK(CompositeFrame)
{
    // The software renderer draws on the calling thread, whose processor time other load on the machine hardly
    // moves, unlike the time that a frame takes on threads that wait for cores.
    setenv("LP_NUM_THREADS", "0", 1);
    EngineFrames engine;
    BareFrames bare;
    BareFrames likePlane(true);

    // A frame of each in turn, and the median of each frame's ratio to the reference frame drawn just after it, keeps
    // the rest of the load out of the ratio.
    // The first frames compile the shaders.
    engine.Render();
    bare.Render();
    likePlane.Render();
    Bench::InTurns reference, sameWork;
    for (int round = 0; round < kRounds; ++round) {
        const Bench::Cost ours{Bench::ThreadMilliseconds([&] { engine.Render(); })};
        reference.ours.push_back(ours);
        reference.reference.push_back({Bench::ThreadMilliseconds([&] { bare.Render(); })});
        sameWork.ours.push_back(ours);
        sameWork.reference.push_back({Bench::ThreadMilliseconds([&] { likePlane.Render(); })});
    }
    // What three bare passes leave out, the bilinear sampling, the tint and the blend, costs some 40 to 70% more of a
    // frame on the same pixel paths, and single frames read from 1.1 to 2.1 times the bare passes' time on a virtual
    // machine whose speed moves from moment to moment; the engine's own share is held against the same work in bare GL.
    Bench::Report(reference.PairedRowOf("1280x720 frame through the compositor / three bare GL passes",
                                        &Bench::Cost::milliseconds, 2.0));
    Bench::Report(sameWork.PairedRowOf("1280x720 frame through the compositor / the same work in bare GL",
                                       &Bench::Cost::milliseconds, 1.1));
}
