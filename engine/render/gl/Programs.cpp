/*
 * Turns shader files into linked GL programs on demand and picks one for each draw command. For
 * leads to Find and Find to Build, which shares an existing program, loads a kept binary or links
 * from source. Successes and failures are both remembered by name, so no name is built twice. For
 * returns null when neither the material's shader nor the rounded one applies. The GL context has
 * to be current for all of this, including the destructor.
 */
#include "engine/render/gl/Programs.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/gl/ProgramBinaries.h"

namespace engine {
namespace {

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// The result serves only to compare shaders; the compiler gets the full text. Line comments and
// blank lines go, block comments stay.
std::string WithoutComments(const std::string& source) {
  std::istringstream in(source);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find("//"));
    if (line.find_first_not_of(" \t\r") != std::string::npos) out += line + '\n';
  }
  return out;
}

}  // namespace

Programs::Programs(const GlFunctions& gl, bool es, std::unique_ptr<ProgramBinaries> binaries)
    : gl_(gl), es_(es), binaries_(std::move(binaries)) {}

Programs::~Programs() {
  if (!gl_.DeleteProgram) return;
  std::set<GLuint> ids;  // shaders of the same source share one program
  for (auto& [name, program] : programs_) ids.insert(program.id);
  for (GLuint id : ids) gl_.DeleteProgram(id);
}

GLuint Programs::Compile(GLenum type, const std::string& source, const std::string& name,
                         std::string& error) {
  compiled_ = true;
  GLuint shader = gl_.CreateShader(type);
  const char* text = source.c_str();
  gl_.ShaderSource(shader, 1, &text, nullptr);
  gl_.CompileShader(shader);
  GLint ok = 0;
  gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl_.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = "shader " + name + " does not compile: " + log;
    gl_.DeleteShader(shader);
    return 0;
  }
  return shader;
}

// Compiles and links a program; 0 with a message when it does not build.
GLuint Programs::Link(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name + ".vert", error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name + ".frag", error);
  if (!fs) {
    gl_.DeleteShader(vs);
    return 0;
  }
  const GLuint id = gl_.CreateProgram();
  gl_.AttachShader(id, vs);
  gl_.AttachShader(id, fs);
  // Bound locations take effect only at the next link, so this has to come before LinkProgram.
  for (GLuint i = 0; i < std::size(kVertexAttributes); ++i)
    gl_.BindAttribLocation(id, i, kVertexAttributes[i].name);
  gl_.LinkProgram(id);
  // Attached shaders are only marked for deletion here; they are freed along with the program.
  gl_.DeleteShader(vs);
  gl_.DeleteShader(fs);
  GLint ok = 0;
  gl_.GetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl_.GetProgramInfoLog(id, sizeof log, nullptr, log);
    error = "shader " + name + " does not link: " + log;
    gl_.DeleteProgram(id);
    return 0;
  }
  return id;
}

bool Programs::Build(const std::string& name, std::string& error) {
  // The version line has to come first in a shader, so the dialect leads both preludes. The empty
  // defines remove the precision qualifiers, which GLSL 1.20 lacks, so the same files serve both
  // dialects.
  const std::string dialect =
      es_ ? "#version 100\n" : "#version 120\n#define lowp\n#define mediump\n#define highp\n";
  const std::string vertexPrelude = dialect + (es_ ? "precision highp float;\n" : "");
  const std::string fragmentPrelude = dialect + (es_ ? "precision mediump float;\n" : "");
  std::string vertex, fragment, common;
  const std::string fragPath = Assets::Path("shaders/" + name + ".frag");
  if (!ReadFile(fragPath, fragment)) {
    error = "no shader " + name + " (looked for " + fragPath + ")";
    return false;
  }
  if (!ReadFile(Assets::Path("shaders/" + name + ".vert"), vertex) &&
      !ReadFile(Assets::Path("shaders/default.vert"), vertex)) {
    error = "no vertex shader for " + name + " (looked for " +
            Assets::Path("shaders/default.vert") + ")";
    return false;
  }
  // Optional: when the file cannot be read, common stays empty and the build goes on.
  ReadFile(Assets::Path("shaders/common.glsl"), common);
  // Two shaders that differ only in their comments are one program: a software renderer
  // compiles, and keeps, each program apart.
  const std::string source = WithoutComments(vertex) + '\0' + WithoutComments(fragment);
  if (auto it = bySource_.find(source); it != bySource_.end()) {
    // The copied entry shares the id and its uniform locations. The common code is not part of the
    // comparison, since every fragment shader gets the same text.
    programs_.emplace(name, programs_.at(it->second));
    return true;
  }
  const std::string vertexSource = vertexPrelude + vertex;
  const std::string fragmentSource = fragmentPrelude + common + fragment;
  std::string key;
  // The attribute names, in order, belong to the key because a binary carries the locations of its
  // own link.
  for (const VertexAttribute& a : kVertexAttributes) key += std::string(a.name) + ' ';
  key += '\n' + vertexSource + '\0' + fragmentSource;
  Program program;
  program.id = binaries_ ? binaries_->Load(key) : 0;
  if (!program.id) {
    program.id = Link(name, vertexSource, fragmentSource, error);
    if (!program.id) return false;
    if (binaries_) binaries_->Store(key, program.id);
  }
  // A location is -1 when the shader does not use the uniform. GL ignores values set at -1, and
  // Layers relies on it to tell which shaders change with time.
  program.screenScale = gl_.GetUniformLocation(program.id, "uScreenScale");
  program.texture = gl_.GetUniformLocation(program.id, "uTexture");
  program.time = gl_.GetUniformLocation(program.id, "uTime");
  programs_.emplace(name, std::move(program));
  bySource_.emplace(source, name);
  return true;
}

Program* Programs::Find(std::string_view name) {
  if (auto it = programs_.find(name); it != programs_.end()) return &it->second;
  // A failed name is not read, compiled and logged again at each use.
  if (failed_.contains(name)) return nullptr;
  std::string error;
  if (!Build(std::string(name), error)) {
    LogError("renderer: " + error + "; drawing with the ui shader instead");
    failed_.emplace(name);
    return nullptr;
  }
  return &programs_.find(name)->second;
}

const Programs::Rest& Programs::RestOf(std::string_view name) {
  if (auto it = rests_.find(name); it != rests_.end()) return it->second;
  std::string fragment;
  ReadFile(Assets::Path("shaders/" + std::string(name) + ".frag"), fragment);
  Rest rest;
  // The line "// rest: _Width = 0 or 1" gives the property _Width and the values 0 and 1: the loop
  // reads a number, then skips one word before the next. Without such a line the property stays
  // empty and the shader never rests.
  if (const auto at = fragment.find("// rest: "); at != std::string::npos) {
    std::istringstream line(fragment.substr(at + 9, fragment.find('\n', at) - at - 9));
    std::string word;
    line >> rest.property >> word;  // the name, then "="
    for (float value; line >> value; line >> word) rest.values.push_back(value);
  }
  return rests_.emplace(std::string(name), std::move(rest)).first->second;
}

Program* Programs::For(const DrawCommand& command) {
  Program* program = nullptr;
  if (command.material && !command.material->Shader().empty()) {
    const std::string& shader = command.material->Shader();
    const Rest& rest = RestOf(shader);
    // The value has to equal a rest value exactly. A resting material skips its shader, which is
    // then not even built until the property moves.
    const bool resting =
        !rest.property.empty() && std::count(rest.values.begin(), rest.values.end(),
                                             command.material->GetFloat(rest.property)) > 0;
    if (!resting) program = Find(shader);
  }
  // Also reached when the material's shader failed to build, so a rounded quad still gets its
  // corners.
  if (!program && command.rounded) program = Find("rounded");
  return program;
}

void Programs::BuildFor(const DrawList& list) {
  for (const DrawCommand& c : list.commands) For(c);
  // The results of For are dropped, as only the building matters here. The compiler is released
  // only after it was used; a later compile in Find sets the flag again, and the next call
  // releases it once more.
  if (compiled_ && gl_.ReleaseShaderCompiler) gl_.ReleaseShaderCompiler();
  compiled_ = false;
}

}  // namespace engine
