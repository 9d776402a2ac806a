/*
 * Turns the command line into an Options value and supplies the texts for --help and --version.
 * ParseOptions reads the arguments once from left to right, writes into the caller's struct as it
 * goes and stops at the first error, so after a failure the struct can be partly filled. Help and
 * version only set flags, which main acts on after the whole parse has succeeded.
 */
#include "Options.h"

#include <charconv>
#include <string_view>

#include "engine/core/Version.h"

namespace velmora {
namespace {

// Succeeds only if the number takes up the whole text: "60fps" parses as 60 but stops at the "f",
// so ptr differs from end. Empty text, a leading space or "+", and a value too large for T fail
// too.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// The defaults quoted here repeat those in Options (3600000, 60), so change both together.
const char* HelpText() {
  return R"(Usage: velmora [OPTION]...
Ask the Velmora oracle a question, in Turkish or English: a ten-second countdown, then one answer.
Opens a window; without a display, run it with --headless, or with SDL_VIDEODRIVER=offscreen.

      --headless           run without a window, on a virtual clock, printing what happens
      --scenario FILE      drive the app with a script of commands, one a line
      --prefs FILE         the preference database (default: ~/.local/share/velmora/prefs.db)
      --device-clock-ms N  headless: the device's milliseconds since boot (default 3600000)
      --language CODE      the system language, as en, en-US or tr_TR.UTF-8 (default: the environment)
      --seed N             seed the random answer draw (default: entropy)
      --fps N              headless frame rate (default 60)
      --ads MODE           the ad simulator's answer: fill, nofill or error:CODE (default fill)
  -h, --help               display this help and exit
      --version            output version information and exit

One app runs per preference database: a second start on the same one brings the running window to
the front and exits with status 3.
)";
}

std::string VersionText() {
  return std::string("velmora ") + engine::kVersion + "\n";
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument whatever it looks like, and moves i past it so the loop does not
    // read it as an option. `arg` still names the option for error messages.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    // An empty file name would quietly stand for the default.
    auto path = [&](std::string& out) {
      if (!value(v)) return false;
      if (v.empty()) {
        error = std::string(arg) + " needs a file name, not an empty one";
        return false;
      }
      out = v;
      return true;
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // The parse goes on, so "--help --bogus" is still an error.
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--scenario") {
      if (!path(options.scenario)) return false;
    } else if (arg == "--prefs") {
      if (!path(options.prefs)) return false;
    } else if (arg == "--language") {
      if (!value(v)) return false;
      options.language = v;
    } else if (arg == "--device-clock-ms") {
      if (!value(v)) return false;
      // The number is stored before its range is checked: -5 parses, lands in options and is then
      // refused.
      if (!ParseInteger(v, options.deviceClockMs) || options.deviceClockMs < 0 ||
          options.deviceClockMs > kMaxDeviceClockMs) {
        error = "--device-clock-ms needs a count of milliseconds from 0 to " +
                std::to_string(kMaxDeviceClockMs) + ", not " + std::string(v);
        return false;
      }
    } else if (arg == "--seed") {
      // A local keeps options.seed unset until the parse succeeds; "--seed 0" thus differs from no
      // seed. Being unsigned, it refuses "-1".
      std::uint64_t seed = 0;
      if (!value(v)) return false;
      if (!ParseInteger(v, seed)) {
        error = "--seed needs a whole number, not " + std::string(v);
        return false;
      }
      options.seed = seed;
    } else if (arg == "--fps") {
      if (!value(v)) return false;
      if (!ParseInteger(v, options.fps) || options.fps < 1 || options.fps > 1000) {
        error = "--fps needs a frame rate from 1 to 1000, not " + std::string(v);
        return false;
      }
    } else if (arg == "--ads") {
      if (!value(v)) return false;
      const auto fill = engine::AdFill::Parse(v);
      if (!fill) {
        error = "--ads needs fill, nofill or error:CODE, not " + std::string(v);
        return false;
      }
      options.ads = *fill;
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
  }
  return true;
}

}  // namespace velmora
