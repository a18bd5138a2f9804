#pragma once
// The OpenGL 3.3 core functions, called directly: the system's libGL exports
// every core function (and glClipControl), so no loader is needed. Include
// nothing else of GL beside it (<GL/gl.h> declares the same names
// differently).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
