#pragma once

// The one place the OpenGL entry points come from (libepoxy resolves them for whichever
// context is current: GLX, EGL, or later WebGL2 through the browser build).
#include <epoxy/gl.h>
