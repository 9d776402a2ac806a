#pragma once
// Linked programs kept from one start to the next as the GL's binaries, where the GL can give and
// take them back (OES_get_program_binary, GL 4.1): a warm start loads its three programs instead
// of starting Mesa's compiler (about 8 ms of the first frame on llvmpipe; with the folder empty,
// bench_goals "cold" shows the first start's cost). Files: ProgramCache.h.
//
// A binary is used only under a key that names this build (its version and the executable's
// build id), the driver (vendor, renderer, version and GLSL version strings) and the program's
// sources. Removing this file and its two calls in Programs.cpp leaves every program compiled.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/ProgramCache.h"
#include "engine/render/gl/GlFunctions.h"

namespace engine {

class ProgramBinaries {
 public:
  // Needs the context current; nullptr where the GL gives no binaries or `folder` cannot be
  // used (said in the log).
  static std::unique_ptr<ProgramBinaries> Open(const GlFunctions& gl, GlFunctions::Loader load,
                                               bool es, std::string folder);

  // The program kept under `key` by an earlier start; 0 when there is none or the GL no longer
  // takes it.
  GLuint Load(const std::string& key);
  // Keeps the linked program `id` under `key`.
  void Store(const std::string& key, GLuint id);

  // What names this build in the keys: the version and the executable's build id.
  static std::string BuildIdentity();

 private:
  ProgramBinaries(const GlFunctions& gl, ProgramCache cache);

  const GlFunctions& gl_;
  ProgramCache cache_;
  PFNGLPROGRAMBINARYOESPROC programBinary_ = nullptr;
  PFNGLGETPROGRAMBINARYOESPROC getProgramBinary_ = nullptr;
  std::vector<GLenum> formats_;
  std::string prefix_;  // the build and the driver, in front of each program's key
};

}  // namespace engine
