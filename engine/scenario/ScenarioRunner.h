#pragma once
// Runs a scenario file on a backend: one command per line, "#" starts a comment.
//
//   click NAME | toggle NAME on|off | slide NAME VALUE | wait SECONDS | frames N
//   key back|tab|shift+tab|enter|space|left|right|up|down
//   pause | resume | sleep SECONDS | quit | print NAME | print focus | expect NAME FIELD VALUE
//   tap NAME | tap X Y | drag NAME DX DY
//
// "click" calls a control directly; "tap" presses and releases the pointer where a finger would
// (the centre of NAME on the screen, or layout pixel X, Y from the top-left), and the control
// that the hit test finds there gets it: "t=S tap NAME hit=CONTROL" (or hit=none). "drag" presses
// at the centre of NAME and moves the pointer by DX, DY layout pixels (y down, as on the screen)
// over a quarter of a second of frames, then lets go: "t=S drag NAME hit=CONTROL".
//
// Every runner also has the preference store's commands (PrefsCommands.h). The app adds its own
// commands (AddCommand) and named printouts (AddPrinter, for "print screen" and the like). Commands
// marked pre-start that lead the file run before the app starts. A scenario error prints "scenario
// FILE:LINE: MESSAGE" and the run fails with status 1.

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario/ScenarioHost.h"
#include "engine/ui/PointerInput.h"

namespace engine {

class Object;
class Scene;

// Thrown by command handlers; the runner adds the file and line.
struct ScenarioError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScenarioRunner {
 public:
  enum class Outcome {
    Quit,    // the app quit and ran its quit steps
    Ended,   // the file ended without quit: the process should end at once, as if killed
    Failed,  // a scenario error was printed
  };
  using Args = std::vector<std::string>;

  // `start` loads and starts the app and returns its scene (nullptr on failure, already
  // reported); `quitSteps` runs the app's quit steps and takes the scene down.
  ScenarioRunner(ScenarioHost& host, std::function<Scene*()> start,
                 std::function<void()> quitSteps);

  void AddCommand(const std::string& name, int minArgs, int maxArgs, bool preStart,
                  std::function<void(const Args&)> run);
  // "print NAME" of a name that is no object: the lines to print.
  void AddPrinter(const std::string& name, std::function<std::vector<std::string>()> print);

  // Where "scenario FILE:LINE: MESSAGE" goes (standard output unless set).
  void SetErrorStream(std::ostream& errors) { errors_ = &errors; }

  Outcome Run(const std::string& file);
  Outcome RunText(const std::string& text, const std::string& fileName);

  // The same run a frame at a time, for a host that must return to its caller between frames (a
  // web page's animation frames): Load (false: the file cannot run, said why), then Step until it
  // gives the outcome. Each Step runs the lines up to the next frame, then that frame.
  bool Load(const std::string& file);
  bool LoadText(const std::string& text, const std::string& fileName);
  std::optional<Outcome> Step();
  // What the first Step begins with, for a host that starts the app while it opens its window:
  // the set-up lines at the top, then the app's start. False: the run failed (said why).
  bool Start();

  Scene* GetScene() const { return scene_; }
  // The one object of the screen named `name` (live or hidden, templates excluded).
  Object& FindOne(const std::string& name) const;
  // The one live object named `name`.
  Object& FindLive(const std::string& name) const;
  // The line "print NAME" prints for an object.
  static std::string Describe(Object& object);
  // A text quoted as print shows it: \" \\ and \n escaped.
  static std::string Quote(const std::string& text);
  // The reverse, for a word of a command: "..." with its escapes read, or a bare word as it is.
  static std::string Unquote(const std::string& word);

  // Prints "t=S line" through the backend; the backend's frame rate.
  void Print(std::string_view line) { backend_.Print(line); }
  int Fps() const { return backend_.Fps(); }
  // A number of a command's word; a ScenarioError when it is none (or not finite).
  static double ParseNumber(const std::string& text);
  // The pointer that taps and drags go through: the window's, or the runner's own.
  PointerInput& Pointer();
  // Runs `count` frames after the current line, calling `beforeFrame` with each frame's number
  // (from 1) just before it runs.
  void RunFramesWith(long long count, std::function<void(long long)> beforeFrame);
  // `frames` as a count, or an error when the scenario's frames would pass what it may run.
  long long FramesWithinBudget(double frames, const std::string& command);
  // The centre of an object's rect on the screen.
  static Vec2 Centre(Object& object);

 private:
  struct Command {
    int minArgs, maxArgs;
    bool preStart;
    std::function<void(const Args&)> run;
  };
  struct Line {
    int number;
    std::string name;
    Args args;
    std::string rest;  // the text after the command's second word (expect's VALUE)
  };

  std::vector<Line> Parse(const std::string& text, const std::string& fileName, bool& ok);
  void Execute(const Line& line);
  // Runs lines from the next one until a line asks for frames (nullopt) or the run is over.
  std::optional<Outcome> RunLines();
  Outcome Fail(const Line& line, const std::string& message);
  // The line's frames, run after it by the Steps that follow.
  void RunFrames(long long count);
  void Expect(const Line& line);
  void Tap(const std::string& what, Vec2 point);
  std::vector<std::string> PrintLines(const std::string& name);

  ScenarioHost& backend_;
  std::function<Scene*()> start_;
  std::function<void()> quitSteps_;
  std::map<std::string, Command> commands_;
  std::map<std::string, std::function<std::vector<std::string>()>> printers_;
  std::string fileName_;
  std::vector<Line> lines_;
  std::size_t next_ = 0;      // the line running, or the next to run
  bool started_ = false;      // the app's start step has run
  long long framesLeft_ = 0;  // of the line running
  long long framesRun_ = 0;   // of the line running
  std::function<void(long long)> beforeFrame_;
  Scene* scene_ = nullptr;
  PointerInput pointer_;
  bool quit_ = false;
  long long framesAsked_ = 0;
  double slept_ = 0;
  std::ostream* errors_;
};

}  // namespace engine
