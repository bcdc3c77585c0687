#pragma once

// The one place the OpenGL entry points come from: libepoxy resolves them for whichever
// context is current (GLX or EGL) on a desktop; in the browser they are WebGL2's, as GLES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
