#include "nemo/device/EGL2ResShaderGPU.h"

#include "nemo/device/ResourceChecks.h"

#include <cstdio>
#include <utility>

using namespace Nemo;

namespace NemoRender {
namespace {

/// In the order of their locations.
constexpr const char* kAttributes[] = {"Position",  "Normal",    "Color",     "TexCoord0",
                                       "TexCoord1", "TexCoord2", "TexCoord3", "TexCoord4"};

/// Shaders and programs have the same pair of functions for their logs.
void ReportLog(const char* heading, GLuint object, PFNGLGETSHADERIVPROC getValue, PFNGLGETSHADERINFOLOGPROC getLog)
{
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1)
        return;
    std::string log(size_t(length), '\0');
    getLog(object, length, nullptr, log.data());
    std::fprintf(stderr, "%s: %s\n", heading, log.c_str());
}

bool CompileAndAttach(GLuint program, GLenum stage, const std::string& source)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        glAttachShader(program, shader);
    } else {
        const char* heading = stage == GL_VERTEX_SHADER ? "Vertex Shader Compile Error" : "Pixel Shader Compile Error";
        ReportLog(heading, shader, glGetShaderiv, glGetShaderInfoLog);
    }
    // An attached shader lives on until its program goes.
    glDeleteShader(shader);
    return compiled;
}

/// The leading components of a data value or of a value's floats, enough for a mat3. Missing ones are 0.
template <class Component>
std::array<Component, 9> ComponentsOf(const Value& value)
{
    auto bytes = value.GetData();
    if (std::is_same_v<Component, float> && value.GetType() != vtData)
        bytes = std::as_bytes(value.GetFloats());

    std::array<Component, 9> components = {};
    const size_t count = std::min(bytes.size() / sizeof(Component), components.size());
    std::ranges::copy(bytes.first(count * sizeof(Component)), std::as_writable_bytes(std::span(components)).begin());
    return components;
}

void SendUniform(GLint location, GLenum type, const Value& value)
{
    switch (type) {
    case GL_FLOAT:
        return glUniform1f(location, float(value));
    case GL_INT:
    case GL_SAMPLER_2D:
    case GL_SAMPLER_CUBE:
        return glUniform1i(location, int32_t(value));
    case GL_FLOAT_VEC2:
        return glUniform2fv(location, 1, ComponentsOf<float>(value).data());
    case GL_FLOAT_VEC3:
        return glUniform3fv(location, 1, ComponentsOf<float>(value).data());
    case GL_FLOAT_VEC4:
        return glUniform4fv(location, 1, ComponentsOf<float>(value).data());
    case GL_INT_VEC2:
        return glUniform2iv(location, 1, ComponentsOf<GLint>(value).data());
    case GL_INT_VEC3:
        return glUniform3iv(location, 1, ComponentsOf<GLint>(value).data());
    case GL_INT_VEC4:
        return glUniform4iv(location, 1, ComponentsOf<GLint>(value).data());
    case GL_FLOAT_MAT3:
        return glUniformMatrix3fv(location, 1, GL_FALSE, ComponentsOf<float>(value).data());
    case GL_FLOAT_MAT4:
        if (value.GetType() != vtMatrix)
            throw NemoException(ecInvalidParameter);
        // GL reads the rows as columns, which is why the shaders multiply with the point on the left.
        return glUniformMatrix4fv(location, 1, GL_FALSE, value.GetMatrix().m.data());
    default:
        return;
    }
}

} // namespace

EGL2ResShaderGPU::EGL2ResShaderGPU(std::shared_ptr<GLTrash> trash, const ShaderSettings& settings)
    : _settings(settings)
    , _program(GLObjectKind::Program, std::move(trash))
{
    const bool vertexCompiled = CompileAndAttach(_program.GetName(), GL_VERTEX_SHADER, settings.vertexSource);
    const bool pixelCompiled = CompileAndAttach(_program.GetName(), GL_FRAGMENT_SHADER, settings.pixelSource);
    _linked = vertexCompiled && pixelCompiled && Link();
    if (_linked)
        FindUniforms();
    SetState(rsReady);
}

bool EGL2ResShaderGPU::Link()
{
    const GLuint program = _program.GetName();
    for (GLuint location = 0; location < std::size(kAttributes); ++location)
        glBindAttribLocation(program, location, kAttributes[location]);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        ReportLog("Shader Link Error", program, glGetProgramiv, glGetProgramInfoLog);
    return linked;
}

void EGL2ResShaderGPU::FindUniforms()
{
    const GLuint program = _program.GetName();
    GLint count = 0;
    GLint longestName = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longestName);

    std::vector<char> name(size_t(longestName) + 1);
    for (GLuint index = 0; index < GLuint(count); ++index) {
        GLint arraySize = 0;
        GLenum type = GL_NONE;
        glGetActiveUniform(program, index, longestName, nullptr, &arraySize, &type, name.data());
        _uniforms.emplace(name.data(), Uniform{glGetUniformLocation(program, name.data()), type, std::nullopt});
    }
}

void EGL2ResShaderGPU::Destroy()
{
    _program.Discard();
    SetState(rsDestroyed);
}

void EGL2ResShaderGPU::Select(int)
{
    RequireState(*this, {rsReady, rsSelected});
    glUseProgram(_linked ? _program.GetName() : 0);
    for (auto& [name, uniform] : _uniforms)
        SendPending(uniform);
    SetState(rsSelected);
}

void EGL2ResShaderGPU::DeSelect(int)
{
    RequireState(*this, {rsSelected});
    glUseProgram(0);
    SetState(rsReady);
}

bool EGL2ResShaderGPU::IsInUse() const
{
    if (GetState() != rsSelected)
        return false;
    // Another shader may have been selected on top of this one.
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    return GLuint(current) == _program.GetName();
}

void EGL2ResShaderGPU::SetShaderParameter(std::string_view name, const Value& value)
{
    const auto entry = _uniforms.find(name);
    if (entry == _uniforms.end())
        return;
    entry->second.pending = value;
    if (IsInUse())
        SendPending(entry->second);
}

void EGL2ResShaderGPU::SendPending(Uniform& uniform)
{
    // Taken out first, so that a refused value does not also fail the next node that shares this shader.
    if (const auto value = std::exchange(uniform.pending, std::nullopt))
        SendUniform(uniform.location, uniform.type, *value);
}

} // namespace NemoRender
