/*
 * Turns script text into a list of commands without touching the game. LoadScript fetches the
 * text, ParseScript goes through it line by line, and the helpers check single words and throw
 * ScriptError with the line number. Optional trailing words are cut off first, so that what
 * remains can be held to an exact word count. One bad line throws the whole result away, so a
 * caller gets every command or none.
 */
#include "app/script.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {
namespace {

// Splits on whitespace and knows no quotes, so a path with a space in it becomes two words.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

double Number(const std::string& word, int line, const char* what) {
  double v = 0;
  const auto* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, v);
  // The whole word must be used up: "1.5" passes, while "1.5s" stops at the s and throws.
  // from_chars takes no leading plus sign, which is why the clock command strips its own.
  if (ec != std::errc() || p != end)
    throw ScriptError(line, std::string("expected ") + what + ", got \"" + word + "\"");
  return v;
}

double Seconds(const std::string& word, int line) {
  const double v = Number(word, line, "seconds");
  if (v < 0) throw ScriptError(line, "seconds must not be negative");
  return v;
}

// Reads a trailing "in S" (or "within S") and removes it from the words.
std::optional<double> TakeOption(std::vector<std::string>& words, const char* keyword, int line) {
  // Looks only at the last two words: "move A in 2" yields 2 and leaves "move A". The same keyword
  // anywhere else stays in place for the caller's own checks.
  if (words.size() >= 2 && words[words.size() - 2] == keyword) {
    const double v = Seconds(words.back(), line);
    words.resize(words.size() - 2);
    return v;
  }
  return std::nullopt;
}

// The count n includes the command word, so "wait S" needs 2.
void Arity(const std::vector<std::string>& w, std::size_t n, int line, const char* usage) {
  if (w.size() != n) throw ScriptError(line, std::string("usage: ") + usage);
}

}  // namespace

std::vector<ScriptCommand> ParseScript(const std::string& text) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    // getline leaves the carriage return of a CRLF file at the end of the line, where it would
    // stick to the traced text.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const auto first = raw.find_first_not_of(" \t");
    // A # starts a comment only as the first non-blank character; later in a line it is ordinary
    // text.
    if (first == std::string::npos || raw[first] == '#') continue;
    const std::string trimmed = raw.substr(first, raw.find_last_not_of(" \t") - first + 1);
    auto w = Words(trimmed);
    ScriptCommand c;
    c.line = line;
    c.text = trimmed;
    const std::string cmd = w[0];
    using Op = ScriptCommand::Op;
    if (cmd == "wait") {
      Arity(w, 2, line, "wait S");
      c.op = Op::Wait;
      c.seconds = Seconds(w[1], line);
    } else if (cmd == "wait-until") {
      c.op = Op::WaitUntil;
      // Must come before the fields are read, or "within" would be taken for a field and refused
      // for its missing equals sign.
      c.seconds = TakeOption(w, "within", line).value_or(60.0);
      if (w.size() < 2) throw ScriptError(line, "usage: wait-until KIND [FIELD=VALUE ...] [within S]");
      c.kind = w[1];
      for (std::size_t i = 2; i < w.size(); ++i) {
        // Splits at the first equals sign: a=b=c gives field a and value b=c. An empty value is
        // allowed, an empty name is not.
        const auto eq = w[i].find('=');
        if (eq == std::string::npos || eq == 0) throw ScriptError(line, "expected FIELD=VALUE, got \"" + w[i] + "\"");
        c.fields.emplace_back(w[i].substr(0, eq), w[i].substr(eq + 1));
      }
    } else if (cmd == "tap" || cmd == "press") {
      Arity(w, 2, line, (cmd + " PATH").c_str());
      c.op = cmd == "tap" ? Op::Tap : Op::Press;
      c.path = w[1];
    } else if (cmd == "move") {
      c.op = Op::Move;
      c.seconds = TakeOption(w, "in", line).value_or(0.3);
      Arity(w, 2, line, "move PATH [in S]");
      c.path = w[1];
    } else if (cmd == "release") {
      Arity(w, 1, line, "release");
      c.op = Op::Release;
    } else if (cmd == "drag") {
      c.seconds = TakeOption(w, "in", line).value_or(0.5);
      // With the time removed, the word count and the third word pick the form: "drag A to B" has
      // four words, "drag A by 10 -5" has five.
      if (w.size() == 4 && w[2] == "to") {
        c.op = Op::DragTo;
        c.path = w[1];
        c.path2 = w[3];
      } else if (w.size() == 5 && w[2] == "by") {
        c.op = Op::DragBy;
        c.path = w[1];
        c.by = {static_cast<float>(Number(w[3], line, "DX")), static_cast<float>(Number(w[4], line, "DY"))};
      } else {
        throw ScriptError(line, "usage: drag PATH to PATH [in S] | drag PATH by DX DY [in S]");
      }
    } else if (cmd == "scrub") {
      c.op = Op::Scrub;
      c.seconds = 2.0;
      c.rows = 8;
      // Options may come in either order.
      for (int pass = 0; pass < 2; ++pass) {
        // Each pass can strip one of either option from the end. For "scrub A in 3 rows 4" the
        // first pass takes only rows 4, which uncovers in 3 for the second.
        if (auto s = TakeOption(w, "in", line)) c.seconds = *s;
        if (w.size() >= 2 && w[w.size() - 2] == "rows") {
          const double r = Number(w.back(), line, "a row count");
          // The cast drops any fraction, so 2.5 differs from 2 and is refused.
          if (r < 1 || r != static_cast<int>(r)) throw ScriptError(line, "rows must be a whole number of at least 1");
          c.rows = static_cast<int>(r);
          w.resize(w.size() - 2);
        }
      }
      Arity(w, 2, line, "scrub PATH [in S] [rows N]");
      c.path = w[1];
    } else if (cmd == "key") {
      Arity(w, 2, line, "key NAME");
      c.op = Op::Key;
      c.name = w[1];
    } else if (cmd == "network") {
      Arity(w, 2, line, "network off|cellular|wifi");
      // This is where a misspelt mode is caught, since the host would treat it as wifi.
      if (w[1] != "off" && w[1] != "cellular" && w[1] != "wifi")
        throw ScriptError(line, "network takes off, cellular or wifi, got \"" + w[1] + "\"");
      c.op = Op::Network;
      c.name = w[1];
    } else if (cmd == "background") {
      Arity(w, 2, line, "background S");
      c.op = Op::Background;
      c.seconds = Seconds(w[1], line);
    } else if (cmd == "clock") {
      Arity(w, 2, line, "clock +S");
      if (w[1].empty() || w[1][0] != '+') throw ScriptError(line, "usage: clock +S");
      c.op = Op::Clock;
      // Only the plus sign is cut off, so +30 gives 30, and +-5 reaches Seconds as -5 and is
      // refused. The clock can thus only go forward.
      c.seconds = Seconds(w[1].substr(1), line);
    } else if (cmd == "restart" || cmd == "quit") {
      Arity(w, 1, line, cmd.c_str());
      c.op = cmd == "restart" ? Op::Restart : Op::Quit;
    } else if (cmd == "remote") {
      if (w.size() < 3) throw ScriptError(line, "usage: remote NAME VALUE");
      c.op = Op::Remote;
      c.name = w[1];
      c.value = trimmed.substr(trimmed.find(w[1]) + w[1].size());
      c.value = c.value.substr(c.value.find_first_not_of(" \t"));
    } else if (cmd == "attribution") {
      if (w.size() < 2) throw ScriptError(line, "usage: attribution JSON");
      c.op = Op::Attribution;
      // Cut from the line instead of joined from the words, so that runs of spaces inside JSON
      // strings survive.
      c.value = trimmed.substr(trimmed.find_first_of(" \t"));
      c.value = c.value.substr(c.value.find_first_not_of(" \t"));
      // Only checks the syntax, without throwing a JSON exception; the command keeps the text
      // itself.
      if (!nlohmann::json::accept(c.value)) throw ScriptError(line, "attribution takes a JSON text");
    } else if (cmd == "ads") {
      Arity(w, 3, line, "ads FORMAT BEHAVIOUR");
      c.op = Op::Ads;
      c.name = w[1];
      c.value = w[2];
    } else if (cmd == "screenshot") {
      Arity(w, 2, line, "screenshot FILE");
      c.op = Op::Screenshot;
      c.name = w[1];
    } else {
      throw ScriptError(line, "unknown command \"" + cmd + "\"");
    }
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<ScriptCommand> LoadScript(const std::string& fileOrDash) {
  std::string text;
  if (fileOrDash == "-") {
    // Reads standard input to its end before parsing, so no command runs while more are still
    // being typed.
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(fileOrDash);
    if (!in) throw ScriptError(0, "cannot read the script " + fileOrDash);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return ParseScript(text);
}

}  // namespace app
