// Fuzz target for the options file. The reader either refuses the bytes with
// a message, changing nothing, or takes fifteen values that the writer gives
// back unchanged. Since no value is limited when it is read, both programs
// then run on what was read: the game through its Play Options dialog (the
// name edited), a deal, both turns and every function-key screen; the options
// program over its three screens and its Esc, whose file must read back.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/headless/headless.h"
#include "game/app/fkeyscreens.h"
#include "game/flow/loop.h"
#include "game/flow/startup.h"
#include "options/program.h"
#include "shared/options.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch.h"

namespace {

using console::Key;
namespace sc = console::sc;

const Key kEnter = console::ch(13), kEsc = console::ch(27), kSpace = console::ch(' ');
const Key kDown = console::ext(sc::kDown), kLeft = console::ext(sc::kLeft),
          kRight = console::ext(sc::kRight), kPgDn = console::ext(sc::kPgDn),
          kDel = console::ext(sc::kDel), kIns = console::ext(sc::kIns),
          kF10 = console::ext(sc::kF10);

bool printable(std::string_view text) {
  for (char c : text)
    if (c < 32 || c > 126) return false;
  return !text.empty();
}

void push(console::HeadlessBackend& b, std::initializer_list<Key> keys) {
  for (Key k : keys) b.keys.push_back(k);
}

// The game from a new match on, with the values read: the dialog (the name
// edited on its field), the deal, a few moves of the player's turn with every
// function-key screen opened, the computer's turn, and a knock attempt.
void playGame(const qav::Options& o) {
  console::HeadlessConsole hc;
  auto& b = *hc.backend;
  qav::Game g(hc.con);
  g.opt = o;
  qav::installFunctionKeyScreens(g.fkeys);
  qav::setUpScreen(g);
  push(b, {kDown, kDown, kRight, console::ch('Z'), kLeft, kDel, kEnter, kEnter});
  for (int f = 1; f <= 6; ++f) push(b, {console::ext(sc::f(f)), kSpace});
  push(b, {console::ext(sc::f(9)), console::ext(sc::shiftF(3)), kSpace});
  push(b, {console::ch('N'), kIns, kEnter, kLeft, kDel, kSpace, kSpace, kSpace});
  push(b, {console::ch('+'), kF10, console::ch('Y'), kSpace, kSpace, kSpace, kSpace});
  qav::Entry e = qav::Entry::kNewGame;
  try {
    for (int steps = 0; steps < 50; ++steps) e = qav::runEntry(g, e);
  } catch (const console::ScriptEnded&) {
  } catch (const console::ProgramStarted&) {
  }
}

// The options program on the same bytes: notes, a change on every field of
// every screen, the name edited, F1, and Esc, which writes the file.
void runOptionsProgram(std::string_view bytes, const std::string& path) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  console::HeadlessConsole hc;
  auto& b = *hc.backend;
  push(b, {kSpace});
  for (int screen = 0; screen < 2; ++screen) {
    for (int field = 0; field < 6; ++field) push(b, {kRight, kRight, kLeft, kDown});
    push(b, {kPgDn});
  }
  push(b, {kRight, kDown, kLeft, kDown, console::ch('a'), kLeft, kDel, kEnter});
  push(b, {console::ext(sc::kF1), kSpace, kEsc});
  bool started = false;
  try {
    qav::runOptionsProgram(hc.con, path);
  } catch (const console::ProgramStarted& s) {
    started = s.name == "qavmenu";
  }
  FUZZ_CHECK(started, "the options program did not end by starting the menu on Esc");
  std::ifstream in(path, std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  qav::Options back;
  qav::parseOptions(written, back);  // an error stop here aborts the run
  FUZZ_CHECK(written == qav::formatOptions(back), "the written file is not in the file's form");
  FUZZ_CHECK(back.PLAYERNAME.size() <= 7, "the written name is longer than its field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch scratch;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  qav::Options o;
  try {
    qav::parseOptions(bytes, o);
  } catch (const console::SystemError& e) {
    FUZZ_CHECK(o == qav::Options{}, "a refused file changed the values");
    FUZZ_CHECK(printable(e.what()), "the error message is not plain text");
    return 0;
  }

  // The writer's form reads back as the same values; only a double quote in
  // an unquoted name cannot be stored and becomes a single quote.
  qav::Options expected = o;
  expected.PLAYERNAME = qav::storableName(o.PLAYERNAME);
  qav::Options back;
  qav::parseOptions(qav::formatOptions(o), back);
  FUZZ_CHECK(back == expected, "the written form reads back differently");

  playGame(o);
  runOptionsProgram(bytes, scratch.file("QAV!.OPT"));
  return 0;
}
