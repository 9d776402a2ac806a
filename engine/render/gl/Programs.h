#pragma once
// The renderer's shader programs: compiled and linked from the assets' shaders folder on first
// use, one per distinct source, with the material's float uniforms looked up once each.
//
// A material's shader "NAME" is NAME.frag, compiled with the dialect's prelude and common.glsl in
// front, and NAME.vert when there is one (default.vert otherwise). A shader whose "rest:" line
// says it shows nothing of its own at its material's current value is not built until it does (a
// shine between sweeps, on the first frame). A shader that does not build is logged once, and the
// commands that use it draw with "ui".

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/gl/GlFunctions.h"

namespace engine {

class ProgramBinaries;

struct Program {
  GLuint id = 0;
  GLint screenScale = -1, texture = -1, time = -1;
  std::map<std::string, GLint, std::less<>> uniforms;  // material floats, looked up once each
};

// Attribute slots of DrawVertex, bound by name before each program links.
struct VertexAttribute {
  const char* name;
  GLint size;
  std::size_t offset;
};
inline constexpr VertexAttribute kVertexAttributes[] = {
    {"aPosition", 2, offsetof(DrawVertex, position)}, {"aUV", 2, offsetof(DrawVertex, uv)},
    {"aColor", 4, offsetof(DrawVertex, color)},       {"aLocal", 2, offsetof(DrawVertex, local)},
    {"aHalfSize", 2, offsetof(DrawVertex, halfSize)}, {"aRadius", 1, offsetof(DrawVertex, radius)},
};

class Programs {
 public:
  // `es` picks GLSL ES 1.00, else GLSL 1.20. `binaries` (may be null) keeps linked programs
  // from one start to the next.
  Programs(const GlFunctions& gl, bool es, std::unique_ptr<ProgramBinaries> binaries);
  ~Programs();
  Programs(const Programs&) = delete;
  Programs& operator=(const Programs&) = delete;

  // Builds shaders/NAME.frag (with NAME.vert or default.vert) now; false with a message.
  bool Build(const std::string& name, std::string& error);
  // The program of that name, built on first use; nullptr (logged once) when it does not build.
  Program* Find(std::string_view name);
  // The default program; there once Build("ui") succeeded.
  Program& Ui() { return programs_.at("ui"); }
  // The program a command draws with; nullptr for "ui".
  Program* For(const DrawCommand& command);
  // Builds every program the list draws with, then lets the compiler go: Mesa keeps its library
  // of built-in GLSL functions (some 6 MiB) while it may be used again, and programs are few and
  // built by the first frames.
  void BuildFor(const DrawList& list);

 private:
  // A shader's "rest: _Name = a | b" line: at those values of that material float it shows
  // nothing of its own, and the default shader draws the same pixels for less.
  struct Rest {
    std::string property;
    std::vector<float> values;
  };
  const Rest& RestOf(std::string_view name);
  GLuint Compile(GLenum type, const std::string& source, const std::string& name,
                 std::string& error);
  GLuint Link(const std::string& name, const std::string& vertexSource,
              const std::string& fragmentSource, std::string& error);

  const GlFunctions& gl_;
  bool es_;
  std::unique_ptr<ProgramBinaries> binaries_;
  std::map<std::string, Program, std::less<>> programs_;
  std::set<std::string, std::less<>> failed_;
  std::map<std::string, std::string> bySource_;  // a program's sources, to the name built as
  std::map<std::string, Rest, std::less<>> rests_;
  bool compiled_ = false;  // a shader was compiled since the compiler was last released
};

}  // namespace engine
