#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <mutex>
#include <vector>

namespace NemoRender {

enum class GLObjectKind { Texture, Buffer, Program };

/// Collects the GL objects of one context whose owners have let go, on whichever thread, until they can be deleted.
class GLTrash {
public:
    void Add(GLObjectKind kind, GLuint name);
    /// Needs the context.
    void Empty();

private:
    struct Entry {
        GLObjectKind kind;
        GLuint name;
    };

    std::mutex _mutex; ///< Guards _entries.
    std::vector<Entry> _entries;
};

/// Owns the name of one GL object. Making one needs the context; letting go of it does not.
class GLObject {
public:
    GLObject(GLObjectKind kind, std::shared_ptr<GLTrash> trash);
    ~GLObject() { Discard(); }

    GLObject(const GLObject&) = delete;
    GLObject& operator=(const GLObject&) = delete;

    /// 0 once discarded.
    GLuint GetName() const { return _name; }
    GLuint* GetNameAddress() { return &_name; }

    void Discard();

private:
    const GLObjectKind _kind;
    const std::shared_ptr<GLTrash> _trash;
    GLuint _name = 0;
};

/// Binds a texture or buffer in order to work on it, and puts back what a draw may have bound there.
class ScopedBinding {
public:
    /// `target` is GL_TEXTURE_2D, GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
    ScopedBinding(GLenum target, const GLObject& object);
    ~ScopedBinding() { Bind(GLuint(_previous)); }

    ScopedBinding(const ScopedBinding&) = delete;
    ScopedBinding& operator=(const ScopedBinding&) = delete;

private:
    void Bind(GLuint name) const;

    const GLenum _target;
    GLint _previous = 0;
};

} // namespace NemoRender
