#include "engine/render/gl/GlRenderer.h"

// Types and constants only: every function is looked up through the loader, so the same code runs
// on a GL ES context and on a desktop GL 2.1 one.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/SizedGlyphs.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#ifdef __EMSCRIPTEN__
#include "engine/render/gl/BrowserPictures.h"
#endif

namespace engine {
namespace {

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
  X(FINISH, Finish)                                   \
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

struct Gl {
#define VELMORA_GL_MEMBER(UPPER, Name) PFNGL##UPPER##PROC Name = nullptr;
  VELMORA_GL_FUNCTIONS(VELMORA_GL_MEMBER)
#undef VELMORA_GL_MEMBER
  PFNGLGENERATEMIPMAPPROC GenerateMipmap = nullptr;  // GL 3.0 / ES 2.0; optional on GL 2.1
  // ES 2.0 / GL 4.1; optional on GL 2.1.
  PFNGLRELEASESHADERCOMPILERPROC ReleaseShaderCompiler = nullptr;
  // Framebuffer objects (ES 2.0 / GL 3.0): without them every frame is drawn whole.
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
  // Program binaries (OES_get_program_binary / GL 4.1): without them programs are compiled.
  PFNGLPROGRAMBINARYOESPROC ProgramBinary = nullptr;
  PFNGLGETPROGRAMBINARYOESPROC GetProgramBinary = nullptr;

  bool Load(GlRenderer::ProcLoader load, std::string& missing) {
#define VELMORA_GL_LOAD(UPPER, Name)                               \
  (Name) = reinterpret_cast<PFNGL##UPPER##PROC>(load("gl" #Name)); \
  if (!(Name)) missing += std::string(missing.empty() ? "" : ", ") + "gl" #Name;
    VELMORA_GL_FUNCTIONS(VELMORA_GL_LOAD)
#undef VELMORA_GL_LOAD
    GenerateMipmap = reinterpret_cast<PFNGLGENERATEMIPMAPPROC>(load("glGenerateMipmap"));
    ReleaseShaderCompiler =
        reinterpret_cast<PFNGLRELEASESHADERCOMPILERPROC>(load("glReleaseShaderCompiler"));
    GenFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(load("glGenFramebuffers"));
    DeleteFramebuffers =
        reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(load("glDeleteFramebuffers"));
    BindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(load("glBindFramebuffer"));
    FramebufferTexture2D =
        reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(load("glFramebufferTexture2D"));
    CheckFramebufferStatus =
        reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(load("glCheckFramebufferStatus"));
    return missing.empty();
  }
};

// Attribute slots of DrawVertex, bound by name before each program links.
struct Attribute {
  const char* name;
  GLint size;
  std::size_t offset;
};
const Attribute kAttributes[] = {
    {"aPosition", 2, offsetof(DrawVertex, position)}, {"aUV", 2, offsetof(DrawVertex, uv)},
    {"aColor", 4, offsetof(DrawVertex, color)},       {"aLocal", 2, offsetof(DrawVertex, local)},
    {"aHalfSize", 2, offsetof(DrawVertex, halfSize)}, {"aRadius", 1, offsetof(DrawVertex, radius)},
};

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

std::string WithoutComments(const std::string& source) {
  std::istringstream in(source);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find("//"));
    if (line.find_first_not_of(" \t\r") != std::string::npos) out += line + '\n';
  }
  return out;
}

// What the screen is cleared to: whatever no object covers shares the background's darkest tone.
constexpr float kClear[3] = {0.027f, 0.02f, 0.063f};

bool IsPowerOfTwo(int n) {
  return n > 0 && (n & (n - 1)) == 0;
}

// A shader's "rest: _Name = a | b" line: at those values of that material float it shows nothing
// of its own, and the default shader draws the same pixels for less.
struct Rest {
  std::string property;
  std::vector<float> values;
};

Rest ReadRest(const std::string& source) {
  Rest rest;
  const auto at = source.find("// rest: ");
  if (at == std::string::npos) return rest;
  std::istringstream line(source.substr(at + 9, source.find('\n', at) - at - 9));
  std::string word;
  line >> rest.property >> word;  // the name, then "="
  for (float value; line >> value; line >> word) rest.values.push_back(value);
  return rest;
}

struct Program {
  GLuint id = 0;
  GLint screenScale = -1, texture = -1, time = -1;
  std::map<std::string, GLint, std::less<>> uniforms;  // material floats, looked up once each
};

// How a command draws, besides its vertices: a command that looks as it did over the same
// vertices draws the same pixels.
struct Look {
  Program* program = nullptr;
  GLuint texture = 0;
  bool blend = true;
  std::vector<std::pair<std::string, float>> floats;  // the material's
  friend bool operator==(const Look&, const Look&) = default;
};

// Where some quads fall in the drawable, pixels from its bottom left.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Some of a frame's commands drawn into a texture of the drawable's size, and kept there while
// they stay as they were: a software renderer then copies the picture instead of shading each
// quad again at every frame.
struct Layer {
  GLuint texture = 0, framebuffer = 0;
  int width = 0, height = 0;
  std::vector<std::uint32_t> commands;  // as drawn into it, by their place in the list
  bool valid = false;
  std::vector<DrawVertex> cover;  // quads over the pixels it drew, centred drawable pixels
};

}  // namespace

struct GlRenderer::State {
  Gl gl;
  bool es = true;
  GLuint buffer = 0;
  GLuint white = 0;
  GLuint glyphs = 0;
  std::unique_ptr<SizedGlyphs> sized;  // the glyphs at the size they are drawn, on `sizedTexture`
  GLuint sizedTexture = 0;
  int sizedHeight = 0;               // rows of `sizedTexture`
  std::vector<DrawVertex> vertices;  // the frame's, with the glyph quads pointed at `sized`
  std::vector<bool> sizedCommands;   // per command: its glyphs come from `sized`
  std::map<std::string, GLuint, std::less<>> textures;
  std::set<GLuint> opaqueTextures;  // every pixel's alpha is 1
  std::map<std::string, Program, std::less<>> programs;
  std::set<std::string, std::less<>> failedShaders;
  std::map<std::string, std::string> bySource;  // a program's sources, to the name it was built as
  bool compiled = false;  // a shader was compiled since the compiler was last released
  bool warm = false;      // a first draw was made (WarmUp)
  ProgramCache binaries;  // enabled only where the GL can load what it stores
  std::vector<GLenum> binaryFormats;
  std::string driver;  // the GL's renderer and version, for the binaries' keys

  // Most frames differ from the last only in a few commands (drifting particles, a shine): the
  // commands before the first that changed are kept in `back`, the unchanged ones after it in
  // `front` (see MakePlan).
  GLint screen = 0;     // the window's framebuffer
  bool layers = false;  // framebuffer objects and the copy shader work
  Layer back, front;
  std::vector<Look> looks, lastLooks;  // per command, this frame's and the last
  std::vector<DrawVertex> lastVertices;
  std::vector<std::uint32_t> lastFirsts, lastCounts;  // the last frame's commands' vertices
  Viewport lastViewport;
  Vec2 lastWindow;
  // The GL state between two draws.
  Program* current = nullptr;
  bool blending = true;

  ~State() {
    if (!gl.DeleteTextures) return;
    for (Layer* layer : {&back, &front}) {
      if (layer->texture) gl.DeleteTextures(1, &layer->texture);
      if (layer->framebuffer) gl.DeleteFramebuffers(1, &layer->framebuffer);
    }
    // Sprites that failed to load share the white texture.
    for (auto& [path, id] : textures)
      if (id != white) gl.DeleteTextures(1, &id);
    gl.DeleteTextures(1, &white);
    if (glyphs) gl.DeleteTextures(1, &glyphs);
    if (sizedTexture) gl.DeleteTextures(1, &sizedTexture);
    std::set<GLuint> ids;  // shaders of the same source share one program
    for (auto& [name, program] : programs) ids.insert(program.id);
    for (GLuint id : ids) gl.DeleteProgram(id);
    gl.DeleteBuffers(1, &buffer);
  }

  GLuint Compile(GLenum type, const std::string& source, const std::string& name,
                 std::string& error) {
    compiled = true;
    GLuint shader = gl.CreateShader(type);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
      error = "shader " + name + " does not compile: " + log;
      gl.DeleteShader(shader);
      return 0;
    }
    return shader;
  }

  // Builds shaders/NAME.frag (with NAME.vert or default.vert); returns false with a message.
  bool Build(const std::string& name, Program& program, std::string& error) {
    const std::string dialect =
        es ? "#version 100\n" : "#version 120\n#define lowp\n#define mediump\n#define highp\n";
    const std::string vertexPrelude = dialect + (es ? "precision highp float;\n" : "");
    const std::string fragmentPrelude = dialect + (es ? "precision mediump float;\n" : "");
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
    ReadFile(Assets::Path("shaders/common.glsl"), common);
    // Two shaders that differ only in their comments are one program: a software renderer
    // compiles, and keeps, each program apart.
    const std::string source = WithoutComments(vertex) + '\0' + WithoutComments(fragment);
    if (auto it = bySource.find(source); it != bySource.end()) {
      program = programs.at(it->second);
      return true;
    }
    const std::string vertexSource = vertexPrelude + vertex;
    const std::string fragmentSource = fragmentPrelude + common + fragment;
    std::string key = driver;
    for (const Attribute& a : kAttributes) key += std::string(" ") + a.name;
    key += '\n' + vertexSource + '\0' + fragmentSource;
    program.id = LoadBinary(key);
    if (!program.id) {
      program.id = Link(name, vertexSource, fragmentSource, error);
      if (!program.id) return false;
      StoreBinary(key, program.id);
    }
    program.screenScale = gl.GetUniformLocation(program.id, "uScreenScale");
    program.texture = gl.GetUniformLocation(program.id, "uTexture");
    program.time = gl.GetUniformLocation(program.id, "uTime");
    bySource.emplace(source, name);
    return true;
  }

  // Keeps linked programs in `folder` from one start to the next, where the GL can give and take
  // them back.
  void UseBinaries(GlRenderer::ProcLoader load, std::string folder) {
    if (folder.empty()) return;
    gl.ProgramBinary = reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(
        load(es ? "glProgramBinaryOES" : "glProgramBinary"));
    gl.GetProgramBinary = reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(
        load(es ? "glGetProgramBinaryOES" : "glGetProgramBinary"));
    GLint formats = 0;
    if (gl.ProgramBinary && gl.GetProgramBinary)
      gl.GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
    if (formats <= 0) return;
    std::vector<GLint> values(static_cast<std::size_t>(formats));
    gl.GetIntegerv(GL_PROGRAM_BINARY_FORMATS_OES, values.data());
    binaryFormats.assign(values.begin(), values.end());
    binaries = ProgramCache(std::move(folder));
    for (GLenum name : {GL_RENDERER, GL_VERSION}) {
      const GLubyte* text = gl.GetString(name);
      driver += text ? reinterpret_cast<const char*>(text) : "?";
      driver += '\n';
    }
  }

  // Compiles and links a program; 0 with a message when it does not build.
  GLuint Link(const std::string& name, const std::string& vertexSource,
              const std::string& fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name + ".vert", error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name + ".frag", error);
    if (!fs) {
      gl.DeleteShader(vs);
      return 0;
    }
    const GLuint id = gl.CreateProgram();
    gl.AttachShader(id, vs);
    gl.AttachShader(id, fs);
    for (GLuint i = 0; i < std::size(kAttributes); ++i)
      gl.BindAttribLocation(id, i, kAttributes[i].name);
    gl.LinkProgram(id);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      gl.GetProgramInfoLog(id, sizeof log, nullptr, log);
      error = "shader " + name + " does not link: " + log;
      gl.DeleteProgram(id);
      return 0;
    }
    return id;
  }

  // The program stored under `key` by an earlier start; 0 when there is none or the GL no longer
  // takes it (another driver version, say).
  GLuint LoadBinary(const std::string& key) {
    const auto binary = binaries.Load(key);
    if (!binary || std::count(binaryFormats.begin(), binaryFormats.end(), binary->format) == 0)
      return 0;
    const GLuint id = gl.CreateProgram();
    gl.ProgramBinary(id, binary->format, binary->bytes.data(),
                     static_cast<GLint>(binary->bytes.size()));
    GLint ok = 0;
    gl.GetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok) return id;
    gl.DeleteProgram(id);
    return 0;
  }

  void StoreBinary(const std::string& key, GLuint id) {
    if (!binaries.Enabled()) return;
    GLint size = 0;
    gl.GetProgramiv(id, GL_PROGRAM_BINARY_LENGTH_OES, &size);
    if (size <= 0) return;
    ProgramCache::Binary binary;
    binary.bytes.resize(static_cast<std::size_t>(size));
    GLsizei written = 0;
    GLenum format = 0;
    gl.GetProgramBinary(id, size, &written, &format, binary.bytes.data());
    binary.bytes.resize(static_cast<std::size_t>(std::max(written, 0)));
    binary.format = format;
    binaries.Store(key, binary);
  }

  Program* Find(std::string_view name) {
    if (auto it = programs.find(name); it != programs.end()) return &it->second;
    if (failedShaders.contains(name)) return nullptr;
    Program program;
    std::string error;
    if (!Build(std::string(name), program, error)) {
      LogError("renderer: " + error + "; drawing with the ui shader instead");
      failedShaders.emplace(name);
      return nullptr;
    }
    return &programs.emplace(std::string(name), program).first->second;
  }

  // The shader's rest values, read once from its source: a shader at rest is not built until it
  // is drawn otherwise (a shine between sweeps, on the first frame).
  const Rest& RestOf(std::string_view name) {
    if (auto it = rests.find(name); it != rests.end()) return it->second;
    std::string fragment;
    ReadFile(Assets::Path("shaders/" + std::string(name) + ".frag"), fragment);
    return rests.emplace(std::string(name), ReadRest(fragment)).first->second;
  }
  std::map<std::string, Rest, std::less<>> rests;

  // The program a command draws with; nullptr for "ui".
  Program* ProgramFor(const DrawCommand& command) {
    Program* program = nullptr;
    if (command.material && !command.material->Shader().empty()) {
      const std::string& shader = command.material->Shader();
      const Rest& rest = RestOf(shader);
      const bool resting =
          !rest.property.empty() && std::count(rest.values.begin(), rest.values.end(),
                                               command.material->GetFloat(rest.property)) > 0;
      if (!resting) program = Find(shader);
    }
    if (!program && command.rounded) program = Find("rounded");
    return program;
  }

  // Builds every program the list draws with, before its pictures are uploaded, then lets the
  // compiler go: Mesa keeps its library of built-in GLSL functions (some 6 MiB) while it may be
  // used again, and programs are few and built by the first frames.
  void BuildPrograms(const DrawList& list) {
    for (const DrawCommand& c : list.commands) ProgramFor(c);
    if (compiled && gl.ReleaseShaderCompiler) gl.ReleaseShaderCompiler();
    compiled = false;
  }

  // `format` is GL_RGBA, or GL_LUMINANCE_ALPHA (two bytes a pixel) for white-and-alpha images.
  GLuint Upload(int width, int height, const std::uint8_t* pixels, bool mipmaps,
                GLenum format = GL_RGBA) {
    GLuint id = 0;
    gl.GenTextures(1, &id);
    gl.BindTexture(GL_TEXTURE_2D, id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                  GL_UNSIGNED_BYTE, pixels);
    Sampling(width, height, mipmaps);
    return id;
  }
  // The bound texture's mipmaps and filters, once its level 0 is filled.
  void Sampling(int width, int height, bool mipmaps) {
    // ES 2.0 allows mipmaps and repeat only on power-of-two sizes.
    mipmaps = mipmaps && gl.GenerateMipmap && IsPowerOfTwo(width) && IsPowerOfTwo(height);
    if (mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                     mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  GLuint GlyphTexture() {
    if (glyphs) return glyphs;
    const FontFamily* family = DefaultFontFamily();
    if (!family) return white;
    // The atlas is coverage only: white glyphs whose alpha the vertex colour tints. Luminance and
    // alpha sample as (1, 1, 1, coverage) in the shaders sprites use, at half the size of RGBA.
    const auto& coverage = family->atlas.Pixels();
    std::vector<std::uint8_t> glyphPixels(coverage.size() * 2, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) glyphPixels[i * 2 + 1] = coverage[i];
    glyphs = Upload(family->atlas.Width(), family->atlas.Height(), glyphPixels.data(), true,
                    GL_LUMINANCE_ALPHA);
    return glyphs;
  }

  // Points the list's glyph quads at glyphs drawn at their size, into `vertices`; a command whose
  // glyphs do not all fit keeps the family atlas (`sizedCommands` says which).
  void PlaceGlyphs(const DrawList& list, float pixelsPerUnit) {
    vertices = list.vertices;
    sizedCommands.assign(list.commands.size(), false);
    const FontFamily* family = DefaultFontFamily();
    if (!family) return;
    if (!sized) sized = std::make_unique<SizedGlyphs>(*family);
    for (bool retried = false;;) {
      bool full = false;
      for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.texture != DrawList::kGlyphAtlas || sizedCommands[i]) continue;
        sizedCommands[i] = sized->Place(&vertices[c.firstVertex], c.vertexCount, pixelsPerUnit);
        full = full || !sizedCommands[i];
      }
      // Full of glyphs earlier frames drew: start the texture afresh, once a frame.
      if (!full || retried) break;
      retried = true;
      sized->Clear();
      vertices = list.vertices;
      sizedCommands.assign(list.commands.size(), false);
    }
    // The quads' v count kSize rows; the texture has only the rows the glyphs need.
    const float rows = static_cast<float>(SizedGlyphs::kSize) / static_cast<float>(sized->Height());
    for (std::size_t i = 0; i < list.commands.size() && rows != 1; ++i) {
      if (!sizedCommands[i]) continue;
      const DrawCommand& c = list.commands[i];
      for (std::size_t v = c.firstVertex; v < c.firstVertex + c.vertexCount; ++v)
        vertices[v].uv.y *= rows;
    }
    UploadSizedGlyphs();
  }

  void UploadSizedGlyphs() {
    constexpr int n = SizedGlyphs::kSize;
    // Left unfilled: only the rows the glyphs take are uploaded, and only they are sampled. A
    // texture that grows is made anew; its rows are all dirty then.
    if (sized->Height() != sizedHeight) {
      if (sizedTexture) gl.DeleteTextures(1, &sizedTexture);
      sizedHeight = sized->Height();
      sizedTexture = Upload(n, sizedHeight, nullptr, false, GL_LUMINANCE_ALPHA);
    }
    int begin = 0, end = 0;
    if (!sized->TakeDirtyRows(begin, end)) return;
    // Luminance and alpha, as the family atlas: white, the coverage as alpha.
    const auto& coverage = sized->Pixels();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(end - begin) * n * 2, 255);
    for (std::size_t i = 0; i < rows.size() / 2; ++i)
      rows[i * 2 + 1] = coverage[static_cast<std::size_t>(begin) * n + i];
    gl.BindTexture(GL_TEXTURE_2D, sizedTexture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, n, end - begin, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, rows.data());
  }

  // The pictures a list shows for the first time are decoded side by side, and beside the
  // glyphs' rasterising: on the first frame, one after the other, they are most of the app's own
  // work.
  PictureDecodes pictures;

  // The picture as a texture, or the white one (with a message) when it did not load.
  GLuint TextureOf(const DecodedPicture& picture) {
    if (!picture.ok) {
      LogError("renderer: " + picture.error);
      return white;
    }
    const Pixels& p = picture.pixels;
    const GLuint id = Upload(p.width, p.height, p.rgba.data(), true);
    if (picture.opaque) opaqueTextures.insert(id);
    return id;
  }

#ifdef __EMSCRIPTEN__
  // A picture the browser has decoded (0 where it has none). It is not known to be opaque, so it
  // is blended: the same pixels.
  GLuint BrowserTexture(const std::string& path) {
    GLuint id = 0;
    gl.GenTextures(1, &id);
    gl.BindTexture(GL_TEXTURE_2D, id);
    int width = 0, height = 0;
    if (!UploadBrowserPicture(Assets::Path(path), width, height)) {
      gl.DeleteTextures(1, &id);
      return 0;
    }
    Sampling(width, height, true);
    return id;
  }
#endif

  GLuint Texture(const std::string& path) {
    if (path.empty()) return white;
    if (path == DrawList::kGlyphAtlas) return GlyphTexture();
    if (auto it = textures.find(path); it != textures.end()) return it->second;
#ifdef __EMSCRIPTEN__
    if (GLuint id = BrowserTexture(path)) return textures.emplace(path, id).first->second;
#endif
    return textures.emplace(path, TextureOf(pictures.Take(path))).first->second;
  }

  Look LookOf(const DrawList& list, std::size_t i) {
    const DrawCommand& command = list.commands[i];
    Look look;
    Program* program = ProgramFor(command);
    look.program = program ? program : &programs.at("ui");
    if (command.material) look.floats = command.material->Floats();
    look.texture = sizedCommands[i] ? sizedTexture : Texture(command.texture);
    // An opaque picture drawn whole (the background) needs no blending, which a software
    // renderer pays for at every pixel.
    look.blend = look.program != &programs.at("ui") || !opaqueTextures.contains(look.texture) ||
                 !std::all_of(&vertices[command.firstVertex],
                              &vertices[command.firstVertex] + command.vertexCount,
                              [](const DrawVertex& v) { return v.color.a >= 1; });
    return look;
  }

  void Draw(const DrawList& list, std::size_t i, float time) {
    const DrawCommand& command = list.commands[i];
    const Look& look = looks[i];
    if (look.program != current) {
      current = look.program;
      gl.UseProgram(current->id);
      gl.Uniform2f(current->screenScale, 2 / Screen::window.x, 2 / Screen::window.y);
      gl.Uniform1i(current->texture, 0);
      gl.Uniform1f(current->time, time);
    }
    for (const auto& [name, value] : look.floats) {
      auto it = current->uniforms.find(name);
      if (it == current->uniforms.end())
        it =
            current->uniforms.emplace(name, gl.GetUniformLocation(current->id, name.c_str())).first;
      gl.Uniform1f(it->second, value);
    }
    gl.BindTexture(GL_TEXTURE_2D, look.texture);
    if (look.blend != blending) {
      blending = look.blend;
      blending ? gl.Enable(GL_BLEND) : gl.Disable(GL_BLEND);
    }
    gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(command.firstVertex),
                  static_cast<GLsizei>(command.vertexCount));
  }

  // Where `count` vertices from `v` fall in the drawable.
  static Box PixelBox(const DrawVertex* v, std::size_t count, const Viewport& viewport) {
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const DrawVertex* end = v + count; v != end; ++v) {
      const float x = viewport.x + (v->position.x / Screen::window.x + 0.5f) * viewport.width;
      const float y = viewport.y + (v->position.y / Screen::window.y + 0.5f) * viewport.height;
      box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
    return box;
  }

  // A rect of the drawable as two triangles of the copy shader: centred pixels, and the layer's
  // texel under each.
  static void AddCover(std::vector<DrawVertex>& out, Box b, const Viewport& viewport) {
    const float w = static_cast<float>(viewport.drawableWidth);
    const float h = static_cast<float>(viewport.drawableHeight);
    const Vec2 corners[4] = {{b.x0, b.y1}, {b.x1, b.y1}, {b.x1, b.y0}, {b.x0, b.y0}};
    for (int i : {0, 1, 2, 2, 3, 0}) {
      DrawVertex v{};
      v.position = {corners[i].x - w / 2, corners[i].y - h / 2};
      v.uv = {corners[i].x / w, corners[i].y / h};
      v.color = {1, 1, 1, 1};
      out.push_back(v);
    }
  }

  // The cells of a 32-pixel grid that the layer's quads touch, as rows of rects: a layer is
  // copied only where it drew.
  std::vector<DrawVertex> Cover(const DrawList& list, const Layer& layer,
                                const Viewport& viewport) const {
    constexpr int kCell = 32;
    const int columns = (viewport.drawableWidth + kCell - 1) / kCell;
    const int rows = (viewport.drawableHeight + kCell - 1) / kCell;
    std::vector<bool> touched(static_cast<std::size_t>(columns) * rows);
    auto cell = [](float pixel, int limit) {
      return std::clamp(static_cast<int>(std::floor(pixel / kCell)), 0, limit - 1);
    };
    for (std::uint32_t i : layer.commands) {
      const DrawCommand& c = list.commands[i];
      for (std::uint32_t q = 0; q + 6 <= c.vertexCount; q += 6) {
        // A pixel's margin: edges are shaded out to the pixels they touch.
        const Box b = PixelBox(&vertices[c.firstVertex + q], 6, viewport);
        for (int y = cell(b.y0 - 1, rows); y <= cell(b.y1 + 1, rows); ++y)
          for (int x = cell(b.x0 - 1, columns); x <= cell(b.x1 + 1, columns); ++x)
            touched[static_cast<std::size_t>(y) * columns + x] = true;
      }
    }
    std::vector<DrawVertex> cover;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns;) {
        if (!touched[static_cast<std::size_t>(y) * columns + x]) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < columns && touched[static_cast<std::size_t>(y) * columns + x]) ++x;
        AddCover(cover,
                 {static_cast<float>(start * kCell), static_cast<float>(y * kCell),
                  static_cast<float>(std::min(x * kCell, viewport.drawableWidth)),
                  static_cast<float>(std::min((y + 1) * kCell, viewport.drawableHeight))},
                 viewport);
      }
    return cover;
  }

  // The layer's texture and framebuffer at the drawable's size; false (and no layers from then
  // on) when the GL cannot draw into a texture.
  bool Prepare(Layer& layer, const Viewport& viewport) {
    const int w = viewport.drawableWidth, h = viewport.drawableHeight;
    if (layer.framebuffer && layer.width == w && layer.height == h) return true;
    if (!layer.texture) gl.GenTextures(1, &layer.texture);
    gl.BindTexture(GL_TEXTURE_2D, layer.texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Copied pixel for pixel.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!layer.framebuffer) gl.GenFramebuffers(1, &layer.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.texture, 0);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, screen);
    layer.width = w;
    layer.height = h;
    layer.valid = false;
    if (!complete) {
      LogError("renderer: cannot draw into a texture here; every frame is drawn whole");
      layers = false;
    }
    return complete;
  }

  // What a frame draws from its layers and what as it comes. The commands before the first that
  // changed since the last frame make the back layer; that first one is drawn over it; the
  // unchanged ones after it make the front layer. A later command that changed, or that overlaps
  // one drawn on top, is drawn on top of the front layer, in order: the pixels are the same, since
  // nothing of the front layer that comes after one of those overlaps it.
  struct Plan {
    bool back = false, front = false;
    std::vector<std::uint32_t> middle, top;  // drawn after the back layer, after the front
    GLint backFirst = 0, frontFirst = 0;     // their cover's first vertex
  };
  Plan MakePlan(const DrawList& list, const Viewport& viewport) {
    const std::size_t n = list.commands.size();
    looks.clear();
    for (std::size_t i = 0; i < n; ++i) looks.push_back(LookOf(list, i));
    Plan plan;
    std::vector<std::uint32_t> backCommands, frontCommands;
    if (layers) {
      const bool sameScreen = viewport == lastViewport && Screen::window == lastWindow;
      auto changed = [&](std::size_t i) {
        const DrawCommand& c = list.commands[i];
        return !sameScreen || i >= lastLooks.size() || looks[i] != lastLooks[i] ||
               looks[i].program->time >= 0 || c.vertexCount != lastCounts[i] ||
               std::memcmp(&vertices[c.firstVertex], &lastVertices[lastFirsts[i]],
                           c.vertexCount * sizeof(DrawVertex)) != 0;
      };
      std::size_t first = 0;
      while (first < n && !changed(first)) backCommands.push_back(first++);
      if (first < n) plan.middle.push_back(static_cast<std::uint32_t>(first));
      std::vector<Box> moving;
      for (std::size_t i = first + 1; i < n; ++i) {
        const DrawCommand& c = list.commands[i];
        const Box box = PixelBox(&vertices[c.firstVertex], c.vertexCount, viewport);
        if (changed(i) || std::any_of(moving.begin(), moving.end(),
                                      [&](const Box& m) { return m.Overlaps(box); })) {
          plan.top.push_back(static_cast<std::uint32_t>(i));
          moving.push_back(box);
        } else {
          frontCommands.push_back(static_cast<std::uint32_t>(i));
        }
      }
    }
    lastLooks = looks;
    lastVertices = vertices;
    lastFirsts.clear();
    lastCounts.clear();
    for (const DrawCommand& c : list.commands) {
      lastFirsts.push_back(c.firstVertex);
      lastCounts.push_back(c.vertexCount);
    }
    lastViewport = viewport;
    lastWindow = Screen::window;

    // The copy shader is built when a layer is first used (not on the first frame).
    if (layers && (!backCommands.empty() || !frontCommands.empty()) && !Find("copy")) {
      layers = false;
      backCommands.clear();
      frontCommands.clear();
    }
    plan.back = !backCommands.empty() && Prepare(back, viewport);
    plan.front = !frontCommands.empty() && Prepare(front, viewport);
    if (!layers) {
      plan = {};
      for (std::size_t i = 0; i < n; ++i) plan.middle.push_back(static_cast<std::uint32_t>(i));
    }
    auto use = [&](Layer& layer, bool used, std::vector<std::uint32_t>& commands) {
      layer.valid = used && layer.valid && layer.commands == commands;
      layer.commands = used ? std::move(commands) : std::vector<std::uint32_t>();
    };
    use(back, plan.back, backCommands);
    use(front, plan.front, frontCommands);
    if (plan.back) {
      plan.backFirst = static_cast<GLint>(vertices.size());
      AddCover(vertices,
               {0, 0, static_cast<float>(viewport.drawableWidth),
                static_cast<float>(viewport.drawableHeight)},
               viewport);
    }
    if (plan.front) {
      if (!front.valid) front.cover = Cover(list, front, viewport);
      plan.frontFirst = static_cast<GLint>(vertices.size());
      vertices.insert(vertices.end(), front.cover.begin(), front.cover.end());
    }
    return plan;
  }

  // Draws the layer's commands into its texture, over the clear colour or nothing.
  void Fill(Layer& layer, const DrawList& list, float time, bool opaque) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    opaque ? gl.ClearColor(kClear[0], kClear[1], kClear[2], 1) : gl.ClearColor(0, 0, 0, 0);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    for (std::uint32_t i : layer.commands) Draw(list, i, time);
    gl.BindFramebuffer(GL_FRAMEBUFFER, screen);
    layer.valid = true;
  }

  // Copies the layer onto the screen where it drew: whole when opaque, else over what is there
  // (its colours are already multiplied by their alpha, as blending left them).
  void Composite(const Layer& layer, GLint first, GLsizei count, const Viewport& viewport,
                 bool opaque) {
    Program& copy = programs.at("copy");
    gl.Viewport(0, 0, viewport.drawableWidth, viewport.drawableHeight);
    gl.UseProgram(copy.id);
    gl.Uniform2f(copy.screenScale, 2.0f / viewport.drawableWidth, 2.0f / viewport.drawableHeight);
    gl.Uniform1i(copy.texture, 0);
    current = nullptr;
    gl.BindTexture(GL_TEXTURE_2D, layer.texture);
    if (blending == opaque) {
      blending = !opaque;
      blending ? gl.Enable(GL_BLEND) : gl.Disable(GL_BLEND);
    }
    if (!opaque)
      gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.DrawArrays(GL_TRIANGLES, first, count);
    if (!opaque) Blending();
    gl.Viewport(viewport.x, viewport.y, viewport.width, viewport.height);
  }

  // Streams the vertices into the buffer and points the attributes at them.
  void UseVertices(const DrawVertex* data, std::size_t count) {
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(DrawVertex)), data,
                  GL_STREAM_DRAW);
    for (GLuint i = 0; i < std::size(kAttributes); ++i) {
      gl.EnableVertexAttribArray(i);
      // GL ES 2 takes the offset into the bound buffer as a pointer.
      gl.VertexAttribPointer(i, kAttributes[i].size, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                             reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                                 kAttributes[i].offset));
    }
    gl.ActiveTexture(GL_TEXTURE0);
  }

  // A software renderer (llvmpipe) builds its drawing code for a program at the program's first
  // draw: the triangle set-up alone takes some 7 ms. One empty triangle drawn before the first
  // frame's pictures are waited for has it built while they decode, not after.
  void WarmUp() {
    const DrawVertex empty[3] = {};
    UseVertices(empty, std::size(empty));
    gl.UseProgram(programs.at("ui").id);
    gl.BindTexture(GL_TEXTURE_2D, white);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
  }

  void Blending() {
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
};

GlRenderer::GlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(ProcLoader load, bool es, std::string& error,
                                               std::string programFolder) {
  auto state = std::make_unique<State>();
  std::string missing;
  if (!state->gl.Load(load, missing)) {
    error = "the GL context lacks " + missing;
    state->gl = {};
    return nullptr;
  }
  state->es = es;
  state->UseBinaries(load, std::move(programFolder));
  Program program;
  if (!state->Build("ui", program, error)) {
    state->gl = {};
    return nullptr;
  }
  state->programs.emplace("ui", program);
  Gl& gl = state->gl;
  gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &state->screen);
  state->layers = gl.GenFramebuffers && gl.DeleteFramebuffers && gl.BindFramebuffer &&
                  gl.FramebufferTexture2D && gl.CheckFramebufferStatus;
  gl.GenBuffers(1, &state->buffer);
  // 3x3, not 1x1: llvmpipe builds drawing code apart for each side that is a power of two or not,
  // and the pictures' are not; the warm-up draw, with this texture, then builds theirs.
  const std::vector<std::uint8_t> white(std::size_t{3} * 3 * 4, 255);
  state->white = state->Upload(3, 3, white.data(), false);
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(state)));
}

void GlRenderer::Render(const DrawList& list, const Viewport& viewport, float time) {
  State& s = *state_;
  Gl& gl = s.gl;
  gl.Viewport(0, 0, viewport.drawableWidth, viewport.drawableHeight);
  gl.Enable(GL_BLEND);
  s.Blending();
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  s.pictures.Start(list, [&s](const std::string& path) { return s.textures.contains(path); });
  s.BuildPrograms(list);
  if (!s.warm) s.WarmUp();
  s.warm = true;
  s.PlaceGlyphs(list, static_cast<float>(viewport.width) / Screen::window.x);
  const State::Plan plan = s.MakePlan(list, viewport);
  if (!plan.back) {
    gl.ClearColor(kClear[0], kClear[1], kClear[2], 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
  }
  gl.Viewport(viewport.x, viewport.y, viewport.width, viewport.height);
  if (list.commands.empty()) return;

  s.UseVertices(s.vertices.data(), s.vertices.size());

  s.current = nullptr;
  s.blending = true;
  if (plan.back) {
    if (!s.back.valid) s.Fill(s.back, list, time, true);
    s.Composite(s.back, plan.backFirst, 6, viewport, true);
  }
  for (std::uint32_t i : plan.middle) s.Draw(list, i, time);
  if (plan.front) {
    if (!s.front.valid) s.Fill(s.front, list, time, false);
    s.Composite(s.front, plan.frontFirst, static_cast<GLsizei>(s.front.cover.size()), viewport,
                false);
  }
  for (std::uint32_t i : plan.top) s.Draw(list, i, time);
}

void GlRenderer::Flush() {
  state_->gl.Flush();
}

std::string GlRenderer::Description() const {
  auto text = [this](GLenum name) {
    const GLubyte* s = state_->gl.GetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

Pixels GlRenderer::ReadPixels(int width, int height) {
  Pixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  std::vector<std::uint8_t> bottomUp(pixels.rgba.size());
  state_->gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  state_->gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[(height - 1 - y) * row], row, &pixels.rgba[y * row]);
  for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
  return pixels;
}

}  // namespace engine
