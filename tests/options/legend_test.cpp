// The key legend of the options program and of the line editor: what it says
// at each wait (the notes, the option screens, the name as it is edited, in
// both copies of the editor), and, by trying every key there, that it names
// exactly the keys that act.
#include <gtest/gtest.h>

#include "console/headless/headless.h"
#include "options/program.h"
#include "scripts.h"
#include "shared/key_legend.h"
#include "shared/lineedit.h"
#include "test_files.h"
#include "tests/common/legend_probe.h"

namespace {

using console::ch;
using legendprobe::Keys;
using namespace qavtest;

const std::string U = "\x18", D = "\x19", L = "\x1b", R = "\x1a";
const std::string kFile = "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Ann\"\r\n\x1a";

// The options program from its start on a fresh options file.
legendprobe::Run reachProgram(const Keys& keys) {
  TempDir dir;
  spit(dir.optionsFile(), kFile);
  console::HeadlessConsole h;
  legendprobe::Run run;
  legendprobe::record(*h.backend, run);
  for (auto k : keys) h.backend->keys.push_back(k);
  try {
    qav::runOptionsProgram(h.con, dir.optionsFile());
  } catch (const console::ScriptEnded&) {
  } catch (const console::ProgramStarted&) {
    run.left = true;
  }
  return run;
}

// The editor on its own, on a field of width 7 holding `text`.
struct EditorPlace {
  std::string text;
  qav::LineEditExits exits;
};
legendprobe::Run reachEditor(const EditorPlace& place, const Keys& keys) {
  console::HeadlessConsole h;
  legendprobe::Run run;
  legendprobe::record(*h.backend, run);
  for (auto k : keys) h.backend->keys.push_back(k);
  h.con.locate(9, 25);
  try {
    qav::LINEEDIT(h.con, place.text, 7, place.exits);
    run.left = true;
  } catch (const console::ScriptEnded&) {
  }
  return run;
}

const std::vector<std::string> kScreenKeys = {U + " " + D + "  choose option",
                                              L + " " + R + "  change", "PgUp PgDn  screens",
                                              "Esc  save, to menu", "F1 Alt+1  notes"};

struct ProgramWait {
  const char* name;
  Keys keys;
  std::vector<std::string> legend;
};

const std::vector<std::string> kOptionsDone = {"Enter Esc " + U + " " + D + "  ok",
                                               "PgUp PgDn  ok"};
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const ProgramWait kProgramWaits[] = {
    {"the notes at the start", {}, {"any key  continue"}},
    {"the colours", {ch('x')}, kScreenKeys},
    {"the notes again", {ch('x'), kF1}, {"any key  continue"}},
    {"the notes by Shift+F1", {ch('x'), kShiftF1}, {"any key  continue"}},
    {"the colours after the notes", {ch('x'), kF1, ch('x')}, kScreenKeys},
    {"the points", {ch('x'), kPgDn}, kScreenKeys},
    {"the name, passed on the way down",
     {ch('x'), kPgUp, kDown, kDown},
     with(kOptionsDone, {"A-Z 0-9  type", "Space  type", R + "  move", "Ins  insert", "Del  delete",
                         "Backspace  rub out", "Tab  end"})},
    {"the play options after the name", {ch('x'), kPgUp, kDown, kDown, kEnter}, kScreenKeys},
};

struct EditorWait {
  const char* name;
  EditorPlace place;
  Keys keys;
  std::vector<std::string> legend;
};

const std::vector<std::string> kGameDone = {"Enter Esc " + U + " " + D + "  ok"};

const EditorWait kEditorWaits[] = {
    {"an empty field",
     {"", qav::LineEditExits::kGame},
     {},
     with(kGameDone, {"A-Z 0-9  type", "Space  type", "Ins  insert"})},
    {"a name, at its start",
     {"Ann", qav::LineEditExits::kGame},
     {},
     with(kGameDone, {"A-Z 0-9  type", "Space  type", R + "  move", "Ins  insert", "Del  delete",
                      "Backspace  rub out", "Tab  end"})},
    {"inside a name",
     {"Ann", qav::LineEditExits::kGame},
     {kRight},
     with(kGameDone, {"A-Z 0-9  type", "Space  type", L + " " + R + "  move", "Ins  insert",
                      "Del  delete", "Backspace  rub out", "Tab  end", "Shift+Tab  start"})},
    {"after a name",
     {"Ann", qav::LineEditExits::kGame},
     {kTab},
     with(kGameDone, {"A-Z 0-9  type", "Space  type", L + "  move", "Ins  insert",
                      "Backspace  rub out", "Shift+Tab  start"})},
    {"inserting",
     {"Ann", qav::LineEditExits::kGame},
     {kIns},
     with(kGameDone, {"A-Z 0-9  type", "Space  type", R + "  move", "Ins  overwrite", "Del  delete",
                      "Backspace  rub out", "Tab  end", "Shift+Tab  start"})},
    {"after a full field",
     {"Annabel", qav::LineEditExits::kGame},
     {ch('a'), ch('b'), ch('c'), ch('d'), ch('e'), ch('f'), ch('g')},
     with(kGameDone,
          {L + "  move", "Ins  insert", "Backspace  rub out", "Tab  end", "Shift+Tab  start"})},
    {"the options program's copy",
     {"Ann", qav::LineEditExits::kOptions},
     {kRight},
     with(kOptionsDone, {"A-Z 0-9  type", "Space  type", L + " " + R + "  move", "Ins  insert",
                         "Del  delete", "Backspace  rub out", "Tab  end", "Shift+Tab  start"})},
};

// Any character types in the editor; its legend names letters, digits and Space.
Keys otherTypedKeys() {
  Keys out;
  for (int c = 33; c < 127; ++c)
    if (!std::isalnum(c)) out.push_back(ch(static_cast<char>(c)));
  return out;
}

void expectFits(const console::Legend& legend) {
  EXPECT_LE(legend.size(), 13u);
  for (const std::string& line : legendprobe::lines(legend)) EXPECT_LE(line.size(), 18u) << line;
}

TEST(OptionsLegend, EachWaitSaysItsKeys) {
  for (const ProgramWait& w : kProgramWaits) {
    SCOPED_TRACE(w.name);
    const legendprobe::Run run = reachProgram(w.keys);
    ASSERT_FALSE(run.waits.empty());
    ASSERT_FALSE(run.left);
    EXPECT_EQ(legendprobe::lines(run.waits.back().model.legend), w.legend);
    expectFits(run.waits.back().model.legend);
  }
}

TEST(OptionsLegend, NamesTheKeysThatActAndNoOther) {
  // Shift+F1 shows the notes as F1 does; the notes page names F1 only, and so
  // does the legend.
  for (const ProgramWait& w : kProgramWaits) {
    Keys omitted = {kShiftF1};
    if (std::string(w.name).rfind("the name", 0) == 0) omitted = otherTypedKeys();
    legendprobe::checkWait(w.name, reachProgram, w.keys, omitted);
  }
}

TEST(LineEditLegend, EachStateSaysItsKeys) {
  for (const EditorWait& w : kEditorWaits) {
    SCOPED_TRACE(w.name);
    const legendprobe::Run run = reachEditor(w.place, w.keys);
    ASSERT_FALSE(run.waits.empty());
    ASSERT_FALSE(run.left);
    EXPECT_EQ(legendprobe::lines(run.waits.back().model.legend), w.legend);
    expectFits(run.waits.back().model.legend);
  }
}

TEST(LineEditLegend, NamesTheKeysThatActAndNoOther) {
  for (const EditorWait& w : kEditorWaits)
    legendprobe::checkWait(
        w.name, [&w](const Keys& k) { return reachEditor(w.place, k); }, w.keys, otherTypedKeys());
}

}  // namespace
