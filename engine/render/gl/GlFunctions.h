#pragma once
// The GL functions the renderer calls, looked up through the context's loader: the same code runs
// on a GL ES 2 context and on a desktop GL 2.1 one. As SDL's functions are listed (backends/sdl/
// SdlLibrary.cpp), the functions are one X-macro list, expanded where it is needed: here into the
// members and their lookup, which names any that is missing.

// Types and constants only: every function comes from the loader.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <string>

// X(UPPER, Name): the function glName of type PFNGLUPPERPROC. Every one must be there.
#define VELMORA_GL_FUNCTIONS(X)                       \
  X(ACTIVETEXTURE, ActiveTexture)                     \
  X(ATTACHSHADER, AttachShader)                       \
  X(BINDATTRIBLOCATION, BindAttribLocation)           \
  X(BINDBUFFER, BindBuffer)                           \
  X(BINDTEXTURE, BindTexture)                         \
  X(BLENDFUNCSEPARATE, BlendFuncSeparate)             \
  X(BUFFERDATA, BufferData)                           \
  X(CLEAR, Clear)                                     \
  X(CLEARCOLOR, ClearColor)                           \
  X(COMPILESHADER, CompileShader)                     \
  X(CREATEPROGRAM, CreateProgram)                     \
  X(CREATESHADER, CreateShader)                       \
  X(DELETEBUFFERS, DeleteBuffers)                     \
  X(DELETEPROGRAM, DeleteProgram)                     \
  X(DELETESHADER, DeleteShader)                       \
  X(DELETETEXTURES, DeleteTextures)                   \
  X(DISABLE, Disable)                                 \
  X(DRAWARRAYS, DrawArrays)                           \
  X(ENABLE, Enable)                                   \
  X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray) \
  X(FLUSH, Flush)                                     \
  X(GENBUFFERS, GenBuffers)                           \
  X(GENTEXTURES, GenTextures)                         \
  X(GETINTEGERV, GetIntegerv)                         \
  X(GETPROGRAMINFOLOG, GetProgramInfoLog)             \
  X(GETPROGRAMIV, GetProgramiv)                       \
  X(GETSTRING, GetString)                             \
  X(GETSHADERINFOLOG, GetShaderInfoLog)               \
  X(GETSHADERIV, GetShaderiv)                         \
  X(GETUNIFORMLOCATION, GetUniformLocation)           \
  X(LINKPROGRAM, LinkProgram)                         \
  X(PIXELSTOREI, PixelStorei)                         \
  X(READPIXELS, ReadPixels)                           \
  X(SHADERSOURCE, ShaderSource)                       \
  X(TEXIMAGE2D, TexImage2D)                           \
  X(TEXPARAMETERI, TexParameteri)                     \
  X(TEXSUBIMAGE2D, TexSubImage2D)                     \
  X(UNIFORM1F, Uniform1f)                             \
  X(UNIFORM1I, Uniform1i)                             \
  X(UNIFORM2F, Uniform2f)                             \
  X(USEPROGRAM, UseProgram)                           \
  X(VERTEXATTRIBPOINTER, VertexAttribPointer)         \
  X(VIEWPORT, Viewport)

// The same for functions a GL 2.1 context may lack; each is null there.
#define VELMORA_GL_OPTIONAL_FUNCTIONS(X)                                                \
  X(GENERATEMIPMAP, GenerateMipmap)               /* GL 3.0 / ES 2.0 */                 \
  X(RELEASESHADERCOMPILER, ReleaseShaderCompiler) /* GL 4.1 / ES 2.0 */                 \
  /* Framebuffer objects (GL 3.0 / ES 2.0): without them every frame is drawn whole. */ \
  X(GENFRAMEBUFFERS, GenFramebuffers)                                                   \
  X(DELETEFRAMEBUFFERS, DeleteFramebuffers)                                             \
  X(BINDFRAMEBUFFER, BindFramebuffer)                                                   \
  X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)                                         \
  X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)

namespace engine {

struct GlFunctions {
  // Looks up a GL function by name (SDL_GL_GetProcAddress, eglGetProcAddress, ...).
  using Loader = void* (*)(const char* name);

#define VELMORA_GL_MEMBER(UPPER, Name) PFNGL##UPPER##PROC Name = nullptr;
  VELMORA_GL_FUNCTIONS(VELMORA_GL_MEMBER)
  VELMORA_GL_OPTIONAL_FUNCTIONS(VELMORA_GL_MEMBER)
#undef VELMORA_GL_MEMBER

  // Looks every one up; false with the missing required ones named ("glFoo, glBar").
  bool Load(Loader load, std::string& missing);
  // Framebuffer objects are all there.
  bool HasFramebuffers() const;
};

}  // namespace engine
