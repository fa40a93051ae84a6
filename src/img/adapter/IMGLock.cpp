#include "img/adapter/IMGLock.h"

namespace IMGAdapter {
namespace {

constinit std::recursive_mutex g_engineMutex;

} // namespace

IMGLock::IMGLock()
    : _guard(g_engineMutex)
{
}

} // namespace IMGAdapter
