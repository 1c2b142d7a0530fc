/*
 * Plays parsed commands against a ScriptHost by sending pointer and key input and stepping frames.
 * Run traces each command and hands it to Execute, and every frame goes through Step, which counts
 * the elapsed time and throws Stop at the limit. Errors are thrown as Failure from any depth; Run
 * turns them into status 2, and Stop into 0. The pointer position and held state last from one
 * command to the next, so press, move and release can be separate lines.
 */
#include "app/script_runner.h"

#include <cmath>
#include <iostream>

#include "engine/core/world.h"

namespace app {
namespace {

struct Failure {
  int line;
  std::string what;
};

// Compares a trace field with the text a script wrote.
bool Matches(const nlohmann::json& v, const std::string& want) {
  if (v.is_string()) return v.get<std::string>() == want;
  // The second test keeps other words from matching false: "no" is not "true", but it is not
  // "false" either.
  if (v.is_boolean()) return (want == "true") == v.get<bool>() && (want == "true" || want == "false");
  if (v.is_number()) {
    char* end = nullptr;
    const double w = std::strtod(want.c_str(), &end);
    // The whole word must be a number, so "3x" does not match 3. Integers and fractions are
    // compared as doubles, so "3.0" does.
    if (end == want.c_str() || *end != '\0') return false;
    return std::fabs(v.get<double>() - w) < 1e-9;
  }
  if (v.is_null()) return want == "null";
  return v.dump() == want;
}

// "params.level" looks into nested objects.
const nlohmann::json* Field(const nlohmann::json& ev, const std::string& name) {
  const nlohmann::json* at = &ev;
  std::size_t start = 0;
  while (true) {
    const auto dot = name.find('.', start);
    const std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // For "params.level" the first round steps into params and the second, with no dot left,
    // returns level. A missing key, or a step into something that is no object, gives null, which
    // counts as no match.
    if (!at->is_object() || !at->contains(part)) return nullptr;
    at = &(*at)[part];
    if (dot == std::string::npos) return at;
    start = dot + 1;
  }
}

}  // namespace

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  try {
    for (const auto& c : commands) {
      // Running out of time between commands ends the script early but still with status 0.
      if (LimitReached()) break;
      // Traced before it runs, so the events a command causes follow it in the trace.
      host_.world().trace().Emit("script", {{"line", c.line}, {"cmd", c.text}});
      if (c.op == ScriptCommand::Op::Quit) return 0;
      Execute(c);
    }
  } catch (const Stop&) {
    return 0;
  } catch (const Failure& f) {
    std::cerr << "script line " << f.line << ": " << f.what << std::endl;
    return 2;
  }
  return 0;
}

void ScriptRunner::Step() {
  if (LimitReached()) throw Stop{};
  host_.Frame();
  // Counts game frames, not machine time: 60 steps at 60 fps make one second however fast they
  // ran.
  elapsed_ += 1.0 / host_.world().fps();
}

void ScriptRunner::RunFrames(double seconds) {
  // Rounds to the nearest frame: at 60 fps 0.5 s is 30 frames, and 0.005 s is none.
  const auto frames = static_cast<long>(std::llround(seconds * host_.world().fps()));
  for (long i = 0; i < frames; ++i) Step();
}

engine::GameObject& ScriptRunner::Resolve(const ScriptCommand& c, const std::string& path, bool allowInactive) {
  auto active = host_.world().FindByPath(path, false);
  // A single active match wins even if inactive objects share the path. Several matches are an
  // error, never a silent pick, and inactive ones count only when allowed and no active one was
  // found.
  if (active.size() == 1) return *active[0];
  if (active.size() > 1)
    throw Failure{c.line, "\"" + path + "\" matches " + std::to_string(active.size()) + " active objects"};
  if (allowInactive) {
    auto any = host_.world().FindByPath(path, true);
    if (any.size() == 1) return *any[0];
    if (any.size() > 1) throw Failure{c.line, "\"" + path + "\" matches " + std::to_string(any.size()) + " objects"};
  }
  throw Failure{c.line, "\"" + path + "\" matches no " + std::string(allowInactive ? "" : "active ") + "object"};
}

engine::Vec2 ScriptRunner::Centre(const ScriptCommand& c, engine::GameObject& o) {
  auto rect = host_.ScreenRect(o);
  if (!rect) throw Failure{c.line, "\"" + o.Path() + "\" has no place on the screen"};
  return {rect->x + rect->w / 2, rect->y + rect->h / 2};
}

void ScriptRunner::MoveTo(engine::Vec2 target, double seconds) {
  // At least one frame, so a move in 0 s still arrives. The last step has a fraction of exactly 1;
  // at 30 frames the 15th is halfway.
  const auto frames = std::max<long>(1, std::llround(seconds * host_.world().fps()));
  const engine::Vec2 from = pointer_;
  for (long i = 1; i <= frames; ++i) {
    pointer_ = engine::Lerp(from, target, static_cast<float>(i) / static_cast<float>(frames));
    host_.PointerMove(pointer_);
    Step();
  }
}

void ScriptRunner::WaitUntil(const ScriptCommand& c) {
  bool seen = false;
  auto& trace = host_.world().trace();
  // Only events traced from here on count; one that came before this command is not seen.
  const int id = trace.AddListener([&](const nlohmann::json& ev) {
    if (seen || ev.value("ev", "") != c.kind) return;
    for (const auto& [name, want] : c.fields) {
      const auto* v = Field(ev, name);
      if (!v || !Matches(*v, want)) return;
    }
    seen = true;
  });
  const auto frames = static_cast<long>(std::llround(c.seconds * host_.world().fps()));
  try {
    for (long i = 0; i < frames && !seen; ++i) Step();
  } catch (...) {
    // The listener refers to locals of this call, so it has to go on every way out, including the
    // Stop or Failure that a step may throw.
    trace.RemoveListener(id);
    throw;
  }
  trace.RemoveListener(id);
  if (!seen) throw Failure{c.line, "no " + c.kind + " event came within " + std::to_string(c.seconds) + " s"};
}

void ScriptRunner::Execute(const ScriptCommand& c) {
  using Op = ScriptCommand::Op;
  auto check = [&](const std::string& error) {
    if (!error.empty()) throw Failure{c.line, error};
  };
  switch (c.op) {
    case Op::Wait: RunFrames(c.seconds); break;
    case Op::WaitUntil: WaitUntil(c); break;
    case Op::Tap: {
      pointer_ = Centre(c, Resolve(c, c.path, false));
      // Down and up each get a frame of their own, so the game sees the pointer pressed for one
      // step.
      host_.PointerDown(pointer_);
      Step();
      host_.PointerUp(pointer_);
      Step();
      held_ = false;
      break;
    }
    case Op::Press: {
      pointer_ = Centre(c, Resolve(c, c.path, false));
      host_.PointerDown(pointer_);
      held_ = true;
      Step();
      break;
    }
    case Op::Move: {
      if (!held_) throw Failure{c.line, "move needs a held pointer (press first)"};
      // The target may be inactive, unlike an object that is to be pressed.
      MoveTo(Centre(c, Resolve(c, c.path, true)), c.seconds);
      break;
    }
    case Op::Release: {
      host_.PointerUp(pointer_);
      held_ = false;
      Step();
      break;
    }
    case Op::DragTo:
    case Op::DragBy: {
      const engine::Vec2 start = Centre(c, Resolve(c, c.path, false));
      engine::Vec2 target;
      if (c.op == Op::DragTo) {
        target = Centre(c, Resolve(c, c.path2, true));
      } else {
        // The offset is multiplied by the scale factor to get pixels: at 0.5, "by 100 0" moves 50
        // pixels.
        target = start + c.by * host_.ScaleFactor();
      }
      pointer_ = start;
      host_.PointerDown(pointer_);
      held_ = true;
      Step();
      MoveTo(target, c.seconds);
      host_.PointerUp(pointer_);
      held_ = false;
      Step();
      break;
    }
    case Op::Scrub: {
      auto rect = host_.ScreenRect(Resolve(c, c.path, false));
      if (!rect) throw Failure{c.line, "\"" + c.path + "\" has no rectangle to scrub"};
      // Rows from the top down, alternating direction, the whole sweep spread over the time.
      std::vector<engine::Vec2> points;
      for (int r = 0; r < c.rows; ++r) {
        // Takes the middle of each row, with y growing upwards. For height 80 and 8 rows, row 0
        // lies 75 above the bottom edge and row 7 lies 5 above it.
        const float y = rect->y + rect->h - rect->h * (static_cast<float>(r) + 0.5f) / static_cast<float>(c.rows);
        const bool leftToRight = r % 2 == 0;
        points.push_back({leftToRight ? rect->x : rect->x + rect->w, y});
        points.push_back({leftToRight ? rect->x + rect->w : rect->x, y});
      }
      // A pointer held by an earlier press is used as it is and stays held afterwards; otherwise
      // the scrub presses and releases by itself.
      const bool pressedHere = !held_;
      if (pressedHere) {
        pointer_ = points.front();
        host_.PointerDown(pointer_);
        held_ = true;
        Step();
      }
      float length = 0;
      for (std::size_t i = 1; i < points.size(); ++i) length += engine::Distance(points[i - 1], points[i]);
      const auto frames = std::max<long>(1, std::llround(c.seconds * host_.world().fps()));
      std::size_t seg = 1;
      float before = 0;  // path length before the current segment
      for (long f = 1; f <= frames; ++f) {
        const float at = length * static_cast<float>(f) / static_cast<float>(frames);
        // Moves on to the segment that holds this frame's distance, passing several if the sweep
        // is fast. With segments of 100, 10 and 100, distance 105 lies in the second at t 0.5. The
        // size check stops at the last segment when rounding overshoots.
        while (seg + 1 < points.size() && before + engine::Distance(points[seg - 1], points[seg]) < at) {
          before += engine::Distance(points[seg - 1], points[seg]);
          ++seg;
        }
        const float segLen = engine::Distance(points[seg - 1], points[seg]);
        // A rectangle without size gives segments of length 0; t is then 1, which avoids dividing
        // by zero.
        const float t = segLen > 0 ? std::min(1.0f, (at - before) / segLen) : 1.0f;
        pointer_ = engine::Lerp(points[seg - 1], points[seg], t);
        host_.PointerMove(pointer_);
        Step();
      }
      if (pressedHere) {
        host_.PointerUp(pointer_);
        held_ = false;
        Step();
      }
      break;
    }
    case Op::Key:
      host_.KeyPress(c.name);
      Step();
      host_.KeyRelease(c.name);
      Step();
      break;
    case Op::Network: check(host_.Network(c.name)); break;
    case Op::Background: check(host_.Background(c.seconds)); break;
    // Only the wall clock jumps; no frame runs and the elapsed time stays as it was.
    case Op::Clock: host_.world().clock().Advance(c.seconds); break;
    case Op::Restart: host_.Restart(); break;
    case Op::Remote: check(host_.Remote(c.name, c.value)); break;
    case Op::Attribution: check(host_.Attribution(c.value)); break;
    case Op::Ads: check(host_.Ads(c.name, c.value)); break;
    case Op::Screenshot: check(host_.Screenshot(c.name)); break;
    // Run returns on quit before it gets here, so this case has nothing to do.
    case Op::Quit: break;
  }
}

}  // namespace app
