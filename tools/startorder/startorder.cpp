// startorder: runs a program once, notes which of its functions it calls, in the order it first
// calls them, and writes a GNU ld script that gathers those functions at the start of the code.
//
//   startorder SCRIPT RUNS [--also SECTIONS]... PROGRAM [ARGUMENT...]
//
// RUNS: how many times to run it (a first start may make what later ones find, such as a store).
// --also: input sections (a linker script's pattern) to gather first as well, for code a start
// runs that has no section per function, such as an archive built without -ffunction-sections.
// PROGRAM must be built with -ffunction-sections (each function in .text.NAME) and keep its symbol
// table. A start calls a few hundred KiB of functions spread over all of the code; the kernel maps
// each page of code a program touches with its neighbours (64 KiB at a time), so a start that runs
// gathered functions keeps far fewer pages of code resident. Each function's first instruction
// gets a breakpoint, put back once hit. If the program cannot be traced, the script gathers
// nothing and the link is as without it.

#include <elf.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Function {
  std::uint64_t address;
  std::string name;
};

// The defined functions of an ELF64 file's symbol table.
bool ReadFunctions(const std::string& path, std::vector<Function>& functions, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Elf64_Ehdr header;
  if (bytes.size() < sizeof header || bytes.compare(0, SELFMAG, ELFMAG) != 0 ||
      bytes[EI_CLASS] != ELFCLASS64) {
    error = "not an ELF64 file";
    return false;
  }
  std::memcpy(&header, bytes.data(), sizeof header);
  auto section = [&](std::size_t i) {
    Elf64_Shdr s{};
    const std::size_t at = header.e_shoff + i * sizeof s;
    if (at + sizeof s <= bytes.size()) std::memcpy(&s, bytes.data() + at, sizeof s);
    return s;
  };
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr symbols = section(i);
    if (symbols.sh_type != SHT_SYMTAB) continue;
    const Elf64_Shdr names = section(symbols.sh_link);
    if (symbols.sh_offset + symbols.sh_size > bytes.size() ||
        names.sh_offset + names.sh_size > bytes.size())
      break;
    for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      std::memcpy(&symbol, bytes.data() + symbols.sh_offset + at, sizeof symbol);
      if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF ||
          symbol.st_size == 0 || symbol.st_name >= names.sh_size)
        continue;
      functions.push_back({symbol.st_value, bytes.c_str() + names.sh_offset + symbol.st_name});
    }
    return true;
  }
  error = "no symbol table";
  return false;
}

// Where the kernel mapped the start of `path` in process `pid` (a position-independent
// executable's addresses count from there).
bool LoadAddress(pid_t pid, const std::string& path, std::uint64_t& base) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::string line;
  char real[4096];
  const std::string program = realpath(path.c_str(), real) ? real : path;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, file;
    fields >> range >> perms >> offset >> device >> inode >> file;
    if (file == program && std::stoull(offset, nullptr, 16) == 0) {
      base = std::stoull(range, nullptr, 16);
      return true;
    }
  }
  return false;
}

// Runs the program to its end with a breakpoint on each function not in `called` yet, and adds
// those hit, in order; each function under all of its names (a constructor's two are one code).
bool Trace(char** argv, const std::vector<Function>& functions, std::vector<std::string>& called,
           std::string& error) {
  const pid_t pid = fork();
  if (pid == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    if (!freopen("/dev/null", "w", stdout)) _exit(126);
    execv(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
    error = "cannot start it under ptrace";
    return false;
  }
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACECLONE | PTRACE_O_EXITKILL);
  std::uint64_t base = 0;
  if (!LoadAddress(pid, argv[0], base)) {
    error = "its mapping was not found";
    kill(pid, SIGKILL);
    return false;
  }
  struct Breakpoint {
    unsigned char original = 0;
    std::vector<const std::string*> names;
  };
  std::map<std::uint64_t, Breakpoint> breakpoints;
  for (const Function& f : functions) {
    if (std::find(called.begin(), called.end(), f.name) != called.end()) continue;
    const std::uint64_t at = base + f.address;
    if (const auto known = breakpoints.find(at); known != breakpoints.end()) {
      known->second.names.push_back(&f.name);
      continue;
    }
    errno = 0;
    const long word = ptrace(PTRACE_PEEKTEXT, pid, at, nullptr);
    if (errno != 0) continue;
    const long armed = (word & ~0xffL) | 0xcc;
    if (ptrace(PTRACE_POKETEXT, pid, at, armed) == 0)
      breakpoints[at] = {static_cast<unsigned char>(word & 0xff), {&f.name}};
  }
  ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  for (;;) {
    const pid_t stopped = waitpid(-1, &status, __WALL);
    if (stopped < 0) break;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      if (stopped != pid) continue;
      if (WIFSIGNALED(status) || WEXITSTATUS(status) != 0) {
        error = "it failed";
        return false;
      }
      return true;
    }
    int signal = WSTOPSIG(status);
    if (signal == SIGTRAP && (status >> 16) == 0) {
      user_regs_struct registers;
      ptrace(PTRACE_GETREGS, stopped, nullptr, &registers);
      const auto hit = breakpoints.find(registers.rip - 1);
      if (hit != breakpoints.end()) {
        const long word = ptrace(PTRACE_PEEKTEXT, stopped, hit->first, nullptr);
        ptrace(PTRACE_POKETEXT, stopped, hit->first, (word & ~0xffL) | hit->second.original);
        registers.rip -= 1;
        ptrace(PTRACE_SETREGS, stopped, nullptr, &registers);
        for (const std::string* name : hit->second.names) called.push_back(*name);
        breakpoints.erase(hit);
        signal = 0;
      }
    } else if (signal == SIGTRAP || (signal == SIGSTOP && stopped != pid)) {
      signal = 0;  // a new thread's first stop, or a clone event
    }
    ptrace(PTRACE_CONT, stopped, nullptr, signal);
  }
  error = "lost track of it";
  return false;
}

// The input sections a function's code may be in: .text.NAME, and for a this-adjusting thunk
// also its function's (an inline function's thunks share its section: _ZThn16_NK3Foo3BarEv can be
// in .text._ZNK3Foo3BarEv).
std::string SectionsOf(const std::string& name) {
  std::string sections = ".text." + name;
  if (name.rfind("_ZTh", 0) == 0 || name.rfind("_ZTv", 0) == 0) {
    // The call offset: "h" and one number, or "v" and two, each ended by '_'.
    std::size_t at = 4;
    for (int numbers = name[3] == 'h' ? 1 : 2; numbers > 0 && at != 0; --numbers)
      at = name.find('_', at) + 1;
    if (at != 0 && at < name.size()) sections += " .text._Z" + name.substr(at);
  }
  return sections;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc >= 4 ? std::atoi(argv[2]) : 0;
  std::vector<std::string> also;
  int program = 3;
  for (; program + 1 < argc && std::strcmp(argv[program], "--also") == 0; program += 2)
    also.emplace_back(argv[program + 1]);
  if (runs < 1 || program >= argc) {
    std::fputs("usage: startorder SCRIPT RUNS [--also SECTIONS]... PROGRAM [ARGUMENT...]\n",
               stderr);
    return 2;
  }
  std::vector<Function> functions;
  std::vector<std::string> called;
  std::string error;
  bool traced = ReadFunctions(argv[program], functions, error);
  for (int run = 0; traced && run < runs; ++run)
    traced = Trace(argv + program, functions, called, error);
  if (!traced) {
    std::fprintf(stderr, "startorder: %s: %s; its functions stay where they are\n", argv[program],
                 error.c_str());
    called.clear();
    also.clear();
  }
  std::ofstream script(argv[1]);
  script << "/* The functions a start calls, in the order it calls them (made by startorder). */\n"
            "SECTIONS\n{\n  .text.atstart :\n  {\n";
  // Every start runs the static initialisers (and main).
  if (!called.empty()) script << "    *(.text.startup .text.startup.*)\n";
  for (const std::string& sections : also) script << "    " << sections << "\n";
  for (const std::string& name : called) script << "    *(" << SectionsOf(name) << ")\n";
  script << "  }\n}\nINSERT BEFORE .text;\n";
  return script.good() ? 0 : 1;
}
