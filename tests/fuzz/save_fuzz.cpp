// Fuzz target for the kept match (QAV!.SAV). Whatever its bytes, the reader
// refuses them with one short plain reason or takes a match the rules could
// have made, which the writer gives back unchanged. The bytes are tried as
// they are and with their check line made anew, so the fuzzer reaches past
// the check into every line. Then the game meets the bytes as its file at
// start-up: a refusal changes nothing of its state and removes the file; a
// match it takes resumes with exactly what was read, and is dealt and played.
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/headless/headless.h"
#include "game/app/fkeyscreens.h"
#include "game/flow/loop.h"
#include "game/flow/match_keeper.h"
#include "game/flow/startup.h"
#include "game/scoring/match_save.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch.h"

namespace {

using console::Key;
namespace sc = console::sc;

bool plainReason(std::string_view text) {
  if (text.empty() || text.size() > qav::kMaxReasonLength) return false;
  for (const char c : text)
    if (c < 32 || c > 126) return false;
  return true;
}

// The base the colours come from: the game's own values at start-up.
qav::Options base() {
  qav::Options o = qav::builtInOptions();
  o.TABLECLR = 2;
  return o;
}

// Reads the bytes and checks what came of them; the match read, if any.
qav::MatchSaveRead readAndCheck(std::string_view bytes) {
  const qav::MatchSaveRead read = qav::parseMatchSave(bytes, base());
  if (!read.kept) {
    FUZZ_CHECK(plainReason(read.problem), "a refusal is no short plain reason");
    return read;
  }
  const qav::KeptMatch& k = *read.kept;
  FUZZ_CHECK(read.problem.empty(), "a match taken with a reason");
  FUZZ_CHECK(qav::matchSaveProblem(k.rules, k.match).empty(), "a match taken breaks the rules");
  FUZZ_CHECK(k.rules.TABLECLR == base().TABLECLR, "the colours came from the file");
  const qav::MatchSaveRead back =
      qav::parseMatchSave(qav::formatMatchSave(k.rules, k.match), base());
  FUZZ_CHECK(back.kept && back.kept->match == k.match && back.kept->rules == k.rules,
             "a match taken does not read back from the writer's form");
  return read;
}

void push(console::HeadlessBackend& b, std::initializer_list<Key> keys) {
  for (const Key k : keys) b.keys.push_back(k);
}

// The game finds the bytes as its kept match at start-up and answers Y.
void startWith(std::string_view bytes, const qav::MatchSaveRead& read, const std::string& path) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  console::HeadlessConsole hc;
  auto& b = *hc.backend;
  qav::Game g(hc.con);
  g.opt = base();
  qav::installFunctionKeyScreens(g.fkeys);
  qav::setUpScreen(g);
  qav::keepMatches(g.files, path);
  const qav::GameState before = g;
  push(b, {console::ch('y')});
  const qav::Entry first = qav::offerKeptMatch(g);
  if (!read.kept) {
    FUZZ_CHECK(first == qav::Entry::kNewGame, "a refused match was resumed");
    FUZZ_CHECK(g.match == before.match && g.opt == before.opt, "a refused file changed the game");
    std::ifstream gone(path);
    FUZZ_CHECK(!gone, "a refused file was not removed");
    return;
  }
  FUZZ_CHECK(first == qav::Entry::kNewHand, "a match read was not resumed");
  FUZZ_CHECK(g.match == read.kept->match, "the game resumed other scores than read");
  // The hand dealt afresh, a few turns and a knock attempt, every screen.
  for (int f = 3; f <= 6; ++f) push(b, {console::ext(sc::f(f)), console::ch(' ')});
  push(b, {console::ch('N'), console::ext(sc::kIns), console::ch(13), console::ext(sc::kDel)});
  push(b, {console::ch(' '), console::ch('+'), console::ext(sc::kF10), console::ch('Y')});
  for (int i = 0; i < 6; ++i) push(b, {console::ch(' ')});
  qav::Entry e = first;
  try {
    for (int steps = 0; steps < 30; ++steps) e = qav::runEntry(g, e);
  } catch (const console::ScriptEnded&) {
  } catch (const console::ProgramStarted&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch scratch;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const qav::MatchSaveRead asIs = readAndCheck(bytes);
  // The same lines with a check that fits them (any last check line dropped).
  std::string body = bytes;
  const size_t check = body.rfind("check ");
  if (check != std::string::npos && (check == 0 || body[check - 1] == '\n')) body.resize(check);
  if (!body.empty() && body.back() != '\n') body += '\n';
  const std::string signedBytes = body + qav::matchSaveCheckLine(body);
  const qav::MatchSaveRead resigned = readAndCheck(signedBytes);

  const std::string path = scratch.file("QAV!.SAV");
  startWith(bytes, asIs, path);
  startWith(signedBytes, resigned, path);
  return 0;
}
