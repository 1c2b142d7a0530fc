/*
 * Checks the script language in two halves: what ParseScript makes of the text, and what
 * ScriptRunner then does to a host. The run tests pass text through RunScript to a fresh FakeHost,
 * which owns a real world and notes the input it is sent. They then compare the exit status with
 * the recorded events, frame counts or trace. The world advances only when the runner asks for a
 * frame, so the timings are exact and need no real clock.
 */
#include <gtest/gtest.h>

#include "app/script.h"
#include "app/script_runner.h"
#include "engine/core/world.h"

namespace app {
namespace {

using Op = ScriptCommand::Op;

TEST(ScriptParse, ReadsEveryCommand) {
  const auto cmds = ParseScript(
      "# a comment\n"
      "\n"
      "wait 1.5\n"
      "wait-until scene name=Home within 8\n"
      "tap topBar/btnSetting\n"
      "press tool\n"
      "move target in 0.2\n"
      "release\n"
      "drag a to b in 1\n"
      "drag a by 10 -20\n"
      "scrub surface rows 4 in 3\n"
      "key escape\n"
      "network cellular\n"
      "background 12\n"
      "clock +3600\n"
      "restart\n"
      "remote inter_capping_time 20\n"
      "attribution {\"af_status\": \"Organic\"}\n"
      "ads interstitial nofill\n"
      "screenshot out.png\n"
      "quit\n");
  // 21 lines less the comment and the blank one. The assertion stops the test before the indexing
  // below could run past the end.
  ASSERT_EQ(cmds.size(), 19u);
  EXPECT_EQ(cmds[0].op, Op::Wait);
  EXPECT_DOUBLE_EQ(cmds[0].seconds, 1.5);
  EXPECT_EQ(cmds[0].line, 3);
  EXPECT_EQ(cmds[1].kind, "scene");
  ASSERT_EQ(cmds[1].fields.size(), 1u);
  EXPECT_EQ(cmds[1].fields[0].second, "Home");
  // For wait-until, seconds holds the "within" limit; for move, drag and scrub it holds the "in"
  // duration.
  EXPECT_DOUBLE_EQ(cmds[1].seconds, 8);
  EXPECT_DOUBLE_EQ(cmds[4].seconds, 0.2);
  EXPECT_EQ(cmds[6].op, Op::DragTo);
  EXPECT_EQ(cmds[6].path2, "b");
  EXPECT_EQ(cmds[7].op, Op::DragBy);
  EXPECT_FLOAT_EQ(cmds[7].by.y, -20);
  EXPECT_DOUBLE_EQ(cmds[7].seconds, 0.5);
  EXPECT_EQ(cmds[8].rows, 4);
  EXPECT_DOUBLE_EQ(cmds[8].seconds, 3);
  EXPECT_DOUBLE_EQ(cmds[12].seconds, 3600);
  EXPECT_EQ(cmds[14].value, "20");
  // The value is the rest of the line, with the space inside the JSON kept.
  EXPECT_EQ(cmds[15].value, "{\"af_status\": \"Organic\"}");
  EXPECT_EQ(cmds[16].value, "nofill");
}

TEST(ScriptParse, DefaultsOfOptionalParts) {
  const auto cmds = ParseScript("wait-until sound\nmove x\ndrag a to b\nscrub s\n");
  EXPECT_DOUBLE_EQ(cmds[0].seconds, 60);
  EXPECT_DOUBLE_EQ(cmds[1].seconds, 0.3);
  EXPECT_DOUBLE_EQ(cmds[2].seconds, 0.5);
  EXPECT_DOUBLE_EQ(cmds[3].seconds, 2);
  EXPECT_EQ(cmds[3].rows, 8);
}

TEST(ScriptParse, BadLinesNameTheirLine) {
  // Among these, "clock 5" fails for want of a sign, where "clock +3600" parses, and "scrub s rows
  // 0" because at least one row is needed.
  const char* bad[] = {"jump 3",
                       "wait",
                       "wait soon",
                       "wait -1",
                       "tap",
                       "drag a b",
                       "network maybe",
                       "clock 5",
                       "wait-until scene name",
                       "scrub s rows 0",
                       "attribution {nope",
                       "ads interstitial"};
  for (const char* line : bad) {
    try {
      ParseScript(std::string("wait 1\n") + line + "\n");
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), 2) << line;
    }
  }
}

// A host that records the pointer and key events the runner sends.
class FakeHost : public ScriptHost {
 public:
  FakeHost() {
    world_.CreateScene("Test");
    auto* bar = world_.CreateObject("topBar");
    world_.CreateObject("btn", bar);
    world_.CreateObject("btn");  // a second "btn": ambiguous without the parent
    world_.CreateObject("target")->SetActive(false);
    world_.trace().SetRecording(true);
  }
  engine::World& world() override { return world_; }
  void Frame() override {
    world_.Step();
    ++frames;
  }
  void Restart() override { ++restarts; }
  // Every object but "target" has its centre at 10,5. The rectangle of "target" is empty, so its
  // centre is 100,100, a point no other object shares.
  std::optional<engine::CanvasRect> ScreenRect(engine::GameObject& o) override {
    if (o.name() == "target") return engine::CanvasRect{100, 100, 0, 0};
    return engine::CanvasRect{0, 0, 20, 10};
  }
  // Two pixels per canvas unit, so a runner that forgot to scale a distance would miss the
  // expected point.
  float ScaleFactor() override { return 2.0f; }
  void PointerDown(engine::Vec2 p) override { events.push_back("down " + Pt(p)); }
  // Moves are counted rather than added to events, so a long drag leaves events short; only the
  // latest position is kept.
  void PointerMove(engine::Vec2 p) override {
    ++moves;
    last = p;
  }
  void PointerUp(engine::Vec2 p) override { events.push_back("up " + Pt(p)); }
  void KeyPress(const std::string& k) override { events.push_back("key " + k); }
  void KeyRelease(const std::string&) override {}
  std::string Screenshot(const std::string&) override { return {}; }
  // A mode other than wifi gets a reason text back, which the runner must turn into a failed run.
  std::string Network(const std::string& m) override { return m == "wifi" ? "" : "refused"; }
  std::string Background(double) override { return {}; }
  std::string Remote(const std::string&, const std::string&) override { return {}; }
  std::string Attribution(const std::string&) override { return {}; }
  std::string Ads(const std::string&, const std::string&) override { return {}; }

  // The casts drop the fraction, so 10.9 prints as 10.
  static std::string Pt(engine::Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }

  engine::World world_;
  std::vector<std::string> events;
  int frames = 0;
  int moves = 0;
  int restarts = 0;
  engine::Vec2 last;
};

int RunScript(FakeHost& host, const std::string& text, std::optional<double> limit = std::nullopt) {
  ScriptRunner runner(host, limit);
  return runner.Run(ParseScript(text));
}

TEST(ScriptRun, TapPressesAtTheCentreAndReleasesAFrameLater) {
  FakeHost host;
  EXPECT_EQ(RunScript(host, "tap topBar/btn\n"), 0);
  EXPECT_EQ(host.events, (std::vector<std::string>{"down 10,5", "up 10,5"}));
  EXPECT_EQ(host.frames, 2);
  const auto scripts = host.world_.trace().Of("script");
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0]["cmd"], "tap topBar/btn");
  EXPECT_EQ(scripts[0]["line"], 1);
}

TEST(ScriptRun, DragMovesOncePerFrameAndMayEndOnAnInactiveObject) {
  FakeHost host;
  EXPECT_EQ(RunScript(host, "drag topBar/btn to target in 0.5\n"), 0);
  // A frame is 1/60 s, so 0.5 s gives 30 moves.
  EXPECT_EQ(host.moves, 30);
  EXPECT_EQ(host.events.back(), "up 100,100");
}

TEST(ScriptRun, DragByIsInCanvasUnits) {
  FakeHost host;
  EXPECT_EQ(RunScript(host, "drag topBar/btn by 10 20 in 0.1\n"), 0);
  // The start is the centre 10,5; the distance 10,20 doubles to 20,40 at scale 2, which ends at
  // 30,45.
  EXPECT_EQ(FakeHost::Pt(host.last), "30,45");
}

TEST(ScriptRun, FailuresExitWithTwo) {
  const char* cases[] = {
      "tap btn\n",      // two active matches
      "tap nothing\n",  // no match
      "tap target\n",   // only inactive
      "wait-until scene name=Home within 0.5\n",
      "network off\n",  // the host refused
      "move btn\n",     // no held pointer
  };
  for (const char* text : cases) {
    // A new host for each case keeps a pointer or world state left by one failure from affecting
    // the next.
    FakeHost host;
    EXPECT_EQ(RunScript(host, text), 2) << text;
  }
}

TEST(ScriptRun, WaitUntilSeesEventsWithMatchingFields) {
  FakeHost host;
  host.world_.RegisterScene("Home", [](engine::World&, engine::Scene&) {});
  host.world_.LoadSceneAsync("Home");
  EXPECT_EQ(RunScript(host, "wait-until scene name=Home within 1\n"), 0);
  // The load was requested before the run, so its scene event comes with the first step and the
  // wait ends there, well short of its 60 frames.
  EXPECT_EQ(host.frames, 1);
}

TEST(ScriptRun, TheTimeLimitEndsTheRunNormally) {
  FakeHost host;
  // "tap nothing" would exit with 2 if it were reached, so a 0 shows that the limit cut the wait
  // short and dropped the rest.
  EXPECT_EQ(RunScript(host, "wait 5\ntap nothing\n", 1.0), 0);
  EXPECT_EQ(host.frames, 60);
}

TEST(ScriptRun, QuitEndsAtOnce) {
  FakeHost host;
  EXPECT_EQ(RunScript(host, "quit\ntap nothing\n"), 0);
  EXPECT_EQ(host.frames, 0);
}

}  // namespace
}  // namespace app
