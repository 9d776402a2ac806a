/*
 * Fills the pointers by expanding the header's lists, so a function added there is looked up here
 * too.
 */
#include "engine/render/gl/GlFunctions.h"

namespace engine {

// `missing` must come in empty: the result is judged by it, and names are appended, as in
// "glClear, glFlush".
bool GlFunctions::Load(Loader load, std::string& missing) {
#define VELMORA_GL_LOAD(UPPER, Name)                               \
  (Name) = reinterpret_cast<PFNGL##UPPER##PROC>(load("gl" #Name)); \
  if (!(Name)) missing += std::string(missing.empty() ? "" : ", ") + "gl" #Name;
  VELMORA_GL_FUNCTIONS(VELMORA_GL_LOAD)
#undef VELMORA_GL_LOAD
#define VELMORA_GL_LOAD_OPTIONAL(UPPER, Name) \
  (Name) = reinterpret_cast<PFNGL##UPPER##PROC>(load("gl" #Name));
  VELMORA_GL_OPTIONAL_FUNCTIONS(VELMORA_GL_LOAD_OPTIONAL)
#undef VELMORA_GL_LOAD_OPTIONAL
  return missing.empty();
}

// A context with only some of the five counts as having none.
bool GlFunctions::HasFramebuffers() const {
  return GenFramebuffers && DeleteFramebuffers && BindFramebuffer && FramebufferTexture2D &&
         CheckFramebufferStatus;
}

}  // namespace engine
