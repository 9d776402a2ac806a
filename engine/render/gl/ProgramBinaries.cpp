/*
 * Hands a program linked at one start back to the driver at a later one, through a ProgramCache.
 * Open checks that the driver offers binary formats, then builds a key prefix from this executable
 * and the driver, which Load and Store both put in front of the caller's key. Load returns 0 for
 * whatever it cannot use, and the caller then links from source and stores the result.
 */
#include "engine/render/gl/ProgramBinaries.h"

#ifndef __EMSCRIPTEN__
#include <elf.h>
#include <link.h>  // dl_iterate_phdr: the executable's build-id note
#endif

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Version.h"

namespace engine {

std::string ProgramBinaries::BuildIdentity() {
  std::string id = std::string("velmora ") + kVersion + " build ";
#ifndef __EMSCRIPTEN__
  // The first object dl_iterate_phdr reports is the executable; its GNU build-id changes with
  // every link.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& header = info->dlpi_phdr[i];
          if (header.p_type != PT_NOTE) continue;
          // Program header addresses are relative to where the executable was loaded, so that base
          // is added.
          const auto* at =
              reinterpret_cast<const unsigned char*>(  // NOLINT(performance-no-int-to-ptr)
                  info->dlpi_addr + header.p_vaddr);
          const unsigned char* end = at + header.p_memsz;
          while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const unsigned char* name = at + sizeof(ElfW(Nhdr));
            // Names and descriptors are padded to 4 bytes: a 5-byte name takes (5 + 3) & ~3 = 8.
            const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
            if (note->n_type == NT_GNU_BUILD_ID && desc + note->n_descsz <= end) {
              auto& text = *static_cast<std::string*>(out);
              for (ElfW(Word) b = 0; b < note->n_descsz; ++b) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", desc[b]);
                text += hex;
              }
              return 1;
            }
            at = desc + ((note->n_descsz + 3) & ~3u);
          }
        }
        return 1;  // only the executable
      },
      &id);
#endif
  return id;
}

ProgramBinaries::ProgramBinaries(const GlFunctions& gl, ProgramCache cache)
    : gl_(gl), cache_(std::move(cache)) {}

std::unique_ptr<ProgramBinaries> ProgramBinaries::Open(const GlFunctions& gl,
                                                       GlFunctions::Loader load, bool es,
                                                       std::string folder) {
  if (folder.empty()) return nullptr;
  const auto programBinary = reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(
      load(es ? "glProgramBinaryOES" : "glProgramBinary"));
  const auto getProgramBinary = reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(
      load(es ? "glGetProgramBinaryOES" : "glGetProgramBinary"));
  GLint count = 0;
  // Asked before the cache is opened, so the folder is left alone where the driver has no formats.
  // The count stays 0 if either function is missing.
  if (programBinary && getProgramBinary) gl.GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &count);
  if (count <= 0) return nullptr;
  ProgramCache cache(std::move(folder));
  std::string note;
  const bool usable = cache.Open(note);
  if (!note.empty()) LogWarning(note);
  if (!usable) return nullptr;
  std::unique_ptr<ProgramBinaries> binaries(new ProgramBinaries(gl, std::move(cache)));
  binaries->programBinary_ = programBinary;
  binaries->getProgramBinary_ = getProgramBinary;
  std::vector<GLint> formats(static_cast<std::size_t>(count));
  gl.GetIntegerv(GL_PROGRAM_BINARY_FORMATS_OES, formats.data());
  binaries->formats_.assign(formats.begin(), formats.end());
  std::string& prefix = binaries->prefix_;
  prefix = BuildIdentity() + '\n';
  // A binary is tied to the driver that made it. An update that changes one of these strings
  // changes every key, so the older entries are no longer found.
  for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
    const GLubyte* text = gl.GetString(name);
    prefix += text ? reinterpret_cast<const char*>(text) : "?";
    prefix += '\n';
  }
  return binaries;
}

GLuint ProgramBinaries::Load(const std::string& key) {
  const auto binary = cache_.Load(prefix_ + key);
  if (!binary || std::count(formats_.begin(), formats_.end(), binary->format) == 0) return 0;
  // A driver that crashes on this binary ends this start only: the next finds the marker.
  if (!cache_.BeginTrial()) return 0;
  const GLuint id = gl_.CreateProgram();
  // The attribute locations fixed at link time come back with the binary, so none are bound here.
  programBinary_(id, binary->format, binary->bytes.data(),
                 static_cast<GLint>(binary->bytes.size()));
  GLint ok = 0;
  gl_.GetProgramiv(id, GL_LINK_STATUS, &ok);
  // The trial ends only after the link status has been read, so a crash in either driver call
  // leaves the marker behind.
  cache_.EndTrial();
  if (ok) return id;
  gl_.DeleteProgram(id);
  return 0;
}

void ProgramBinaries::Store(const std::string& key, GLuint id) {
  GLint size = 0;
  gl_.GetProgramiv(id, GL_PROGRAM_BINARY_LENGTH_OES, &size);
  if (size <= 0) return;
  ProgramCache::Binary binary;
  binary.bytes.resize(static_cast<std::size_t>(size));
  GLsizei written = 0;
  GLenum format = 0;
  getProgramBinary_(id, size, &written, &format, binary.bytes.data());
  // The driver may write fewer bytes than the length it reported; the unused end of the buffer is
  // cut off so that it is not stored.
  binary.bytes.resize(static_cast<std::size_t>(std::max(written, 0)));
  binary.format = format;
  cache_.Store(prefix_ + key, binary);
}

}  // namespace engine
