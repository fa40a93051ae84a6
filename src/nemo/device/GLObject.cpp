#include "nemo/device/GLObject.h"

#include <utility>

namespace NemoRender {

void GLTrash::Add(GLObjectKind kind, GLuint name)
{
    const std::lock_guard lock(_mutex);
    _entries.push_back({kind, name});
}

void GLTrash::Empty()
{
    const std::lock_guard lock(_mutex);
    for (const auto [kind, name] : _entries) {
        switch (kind) {
        case GLObjectKind::Texture:
            glDeleteTextures(1, &name);
            break;
        case GLObjectKind::Buffer:
            glDeleteBuffers(1, &name);
            break;
        case GLObjectKind::Program:
            glDeleteProgram(name);
            break;
        }
    }
    _entries.clear();
}

GLObject::GLObject(GLObjectKind kind, std::shared_ptr<GLTrash> trash)
    : _kind(kind)
    , _trash(std::move(trash))
{
    switch (kind) {
    case GLObjectKind::Texture:
        glGenTextures(1, &_name);
        break;
    case GLObjectKind::Buffer:
        glGenBuffers(1, &_name);
        break;
    case GLObjectKind::Program:
        _name = glCreateProgram();
        break;
    }
}

void GLObject::Discard()
{
    if (_name != 0)
        _trash->Add(_kind, std::exchange(_name, 0));
}

ScopedBinding::ScopedBinding(GLenum target, const GLObject& object)
    : _target(target)
{
    const GLenum query = target == GL_TEXTURE_2D     ? GL_TEXTURE_BINDING_2D
                         : target == GL_ARRAY_BUFFER ? GL_ARRAY_BUFFER_BINDING
                                                     : GL_ELEMENT_ARRAY_BUFFER_BINDING;
    glGetIntegerv(query, &_previous);
    Bind(object.GetName());
}

void ScopedBinding::Bind(GLuint name) const
{
    if (_target == GL_TEXTURE_2D)
        glBindTexture(_target, name);
    else
        glBindBuffer(_target, name);
}

} // namespace NemoRender
