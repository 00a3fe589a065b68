// The match kept in QAV!.SAV: written at the start of every hand without a
// change to the table, offered at start-up (Y resumes with every score and
// the dealer as they were, N lets it go), refused with a note and removed
// when it cannot be taken (nothing of the game's state changed), removed when
// the player leaves on purpose or the match ends, and a failure to write it
// said once. A second game in the same folder leaves the first one's match
// alone and says so.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "fixture.h"
#include "game/flow/endings.h"
#include "game/flow/match_keeper.h"
#include "game/scoring/match_save.h"
#include "game/scoring/scores.h"
#include "tests/options/test_files.h"

namespace qav::testing {
namespace {

using console::ch;
using console::ext;
namespace sc = console::sc;
namespace fs = std::filesystem;

// Runs the game's own entries on the headless console against a save file in a temporary folder,
// then checks the file, the match and the captured screen rows. The constructor points g.files at
// that file, so running Entry::kNewHand writes it and offerKeptMatch reads it back. The tests
// queue their keys before the entry runs, since an entry that waits past the script stops there.
// Screen text is caught through b.onWait while the game waits for a key; those handlers refer to
// locals of the test, so they must not be called once these are gone.
class KeptMatchTest : public GameTest {
 protected:
  KeptMatchTest() : path(dir.file(kMatchSaveFile)) {
    g.opt.HOLLYWOOD = -1;
    resetScores(g.match);
    keepMatches(g.files, path);
  }

  // Scores in the middle of a Hollywood match, dealt next by `dealer`.
  void scoreSomeHands(char dealer) {
    // The wins alternate between the columns: the player gets 10, 12 and 14, the computer 11 and
    // 13. Both sides thus have scores that differ, and a mix-up of columns in the file would show.
    for (int i = 0; i < 5; ++i) {
      const int w = i % 2 == 0 ? kPlayerColumn : kComputerColumn;
      enterHand(g.match, g.opt, w, 10 + i);
      countWonHand(g.match, w, HandWin::kGin);
    }
    countHandWithoutScore(g.match);
    g.match.DEALER = dealer;
  }

  // symlink_status looks at the link itself. Plain fs::exists would follow it, so a link with a
  // missing target would count as no file.
  bool fileThere() const { return fs::exists(fs::symlink_status(path)); }

  // The kept match as the file holds it.
  MatchSaveRead read() const { return parseMatchSave(qavtest::slurp(path), Options{}); }

  qavtest::TempDir dir;
  std::string path;
};

TEST_F(KeptMatchTest, EveryHandStartKeepsTheMatchAndLeavesTheTableAsItWas) {
  scoreSomeHands(kPlayerDeals);
  // Copied before the run, because the second game below has to start from the match as it stood
  // before this hand.
  const Match before = g.match;
  ASSERT_EQ(run(Entry::kNewHand), Entry::kComputerTurn);
  const MatchSaveRead r = read();
  ASSERT_TRUE(r.kept) << r.problem;
  EXPECT_EQ(r.kept->match, before);
  EXPECT_EQ(r.kept->rules.HOLLYWOOD, -1);
  EXPECT_EQ(r.kept->rules.PLAYERNAME, g.opt.PLAYERNAME);

  // The same hand without keeping: the same pages, cell by cell.
  console::HeadlessConsole other;
  Game plain(other.con);
  // Assigns only the GameState part of g; plain stays tied to its own console, other.con.
  static_cast<GameState&>(plain) = g;
  plain.match = before;
  // The fixture's constructor did the same two calls for g. Without them the pages would differ by
  // what was drawn there and not by the keeping.
  setUpScreen(plain);
  installFunctionKeyScreens(plain.fkeys);
  ASSERT_EQ(runEntry(plain, Entry::kNewHand), Entry::kComputerTurn);
  for (int page = 0; page < console::kPages; ++page)
    EXPECT_EQ(console::dumpPage(other.con.model(), page), console::dumpPage(hc.con.model(), page))
        << "page " << page;

  // The next hand keeps the scores it starts with.
  enterHand(g.match, g.opt, kComputerColumn, 20);
  countWonHand(g.match, kComputerColumn, HandWin::kKnock);
  ASSERT_EQ(run(Entry::kNewHand), Entry::kPlayerTurn);
  EXPECT_EQ(read().kept->match, g.match);
}

TEST_F(KeptMatchTest, AtStartUpYResumesTheMatchAndNLetsItGo) {
  scoreSomeHands(kPlayerDeals);
  // Both values differ from the built-in options, so the checks after the answer can tell the kept
  // rules from those of a fresh start.
  g.opt.GAMEPTS = 250;
  g.opt.PLAYERNAME = "Ann";
  ASSERT_EQ(keepMatchAtHandStart(g.files, g.opt, g.match), "");
  const Match kept = g.match;

  // The order matters: Y leaves the file in place for the second pass, while N removes it.
  for (const char answer : {'y', 'n'}) {
    SCOPED_TRACE(answer);
    // A new run of the program: the options file's values, nothing scored.
    g.opt = builtInOptions();
    // A colour set after the match was kept; resuming must not replace it with the one in force at
    // the time of keeping.
    g.opt.TABLECLR = 2;
    resetScores(g.match);
    const Match fresh = g.match;
    setUpScreen(g);
    // The list of sounds grows over both passes, so it is emptied for the count of two beeps
    // below.
    b.sounds.clear();
    // F1 and F8 come first and must each be refused with a beep while the question stays; only the
    // third key answers it.
    keys({ext(sc::f(1)), ext(sc::f(8)), ch(answer)});
    std::vector<std::string> shown;
    b.onWait = [&](const console::ScreenModel&) {
      // The handler is called at each wait, and the two refused keys cause further waits. Only the
      // first one is recorded, which keeps shown at seven rows.
      if (shown.empty())
        for (int r : {1, 8, 9, 10, 11, 12, 14}) shown.push_back(row(r));
    };
    const Entry next = offerKeptMatch(g);
    // The handler refers to shown, which lives for one pass only, and the Y branch still runs a
    // hand after this.
    b.onWait = nullptr;
    EXPECT_EQ(beeps(), 2) << "no function key is served";
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0], "                QAV!");
    EXPECT_EQ(shown[1], " \xc9" + std::string(36, '\xcd') + "\xbb");
    EXPECT_EQ(shown[2], " \xba" + std::string(36, ' ') + "\xba");
    EXPECT_EQ(shown[3], " \xba Your last match was not finished.  \xba");
    EXPECT_EQ(shown[4], " \xba Would you like to go on with it?   \xba");
    EXPECT_EQ(shown[5], " \xba            Y=Yes   N=No            \xba");
    EXPECT_EQ(shown[6], " \xc8" + std::string(36, '\xcd') + "\xbc");
    EXPECT_EQ(hc.con.model().pages[0][9][3].attr, console::makeAttr(g.opt.NOTECLR, g.opt.TABLECLR));

    if (answer == 'y') {
      EXPECT_EQ(next, Entry::kNewHand);
      EXPECT_EQ(g.match, kept);
      EXPECT_EQ(g.opt.GAMEPTS, 250);
      EXPECT_EQ(g.opt.PLAYERNAME, "Ann");
      EXPECT_EQ(g.opt.TABLECLR, 2) << "the colours stay the player's own";
      EXPECT_TRUE(fileThere());
      // The interrupted hand is dealt afresh by the same dealer.
      ASSERT_EQ(run(next), Entry::kComputerTurn);
      EXPECT_EQ(g.sides.PLYR, 2);
      EXPECT_EQ(row(20), "  Ann");
      // The resumed hand has written the file again at its start, and the match in it is still the
      // one kept before.
      EXPECT_EQ(read().kept->match, kept);
    } else {
      EXPECT_EQ(next, Entry::kNewGame);
      EXPECT_FALSE(fileThere());
      EXPECT_EQ(g.match, fresh) << "nothing of the kept match is taken";
      EXPECT_EQ(g.opt.GAMEPTS, builtInOptions().GAMEPTS);
    }
  }
}

TEST_F(KeptMatchTest, FilesThatCannotBeTakenAreRefusedWithANoteAndNothingChanges) {
  scoreSomeHands(kComputerDeals);
  const std::string good = formatMatchSave(g.opt, g.match);
  std::string flipped = good;
  // Skips the seven characters of "points " and flips the lowest bit of the next one. This turns a
  // digit into its neighbour, 0 into 1 or 8 into 9, so the text keeps its length and form and the
  // change is not plain from the layout.
  flipped[good.find("points ") + 7] ^= 1;
  const std::string elsewhere = dir.file("elsewhere");
  qavtest::spit(elsewhere, "nothing of a match\n");

  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string why;
    bool removed;
  };
  // The special files also guard against a reader that hangs: a plain open of a pipe for reading
  // blocks until there is a writer, and /dev/zero never ends. The oversized file begins with a
  // good match, so its 1,048,576 extra characters are what it must be refused for. A refused link
  // is removed itself, even where the device it leads to is not a regular file.
  const Case cases[] = {
      {"damaged", [&](const std::string& p) { qavtest::spit(p, flipped); }, "It is damaged.", true},
      {"cut short", [&](const std::string& p) { qavtest::spit(p, good.substr(0, 300)); },
       "It is cut short.", true},
      {"foreign", [&](const std::string& p) { qavtest::spit(p, formatOptions(g.opt)); },
       "It is no kept match.", true},
      {"another version", [&](const std::string& p) { qavtest::spit(p, "QAV!.SAV 7\nanything\n"); },
       "It is from another version.", true},
      {"oversized",
       [&](const std::string& p) { qavtest::spit(p, good + std::string(1 << 20, '#')); },
       "The file is too large.", true},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "It is not a regular file.", false},
      {"a folder", [](const std::string& p) { fs::create_directory(p); },
       "It is not a regular file.", false},
      {"a link to another file", [&](const std::string& p) { fs::create_symlink(elsewhere, p); },
       "It is no kept match.", true},
      {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       "It is not a regular file.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pipe and the folder are left in place by their own cases and would block the next one.
    // For a link, remove_all takes the link and not its target.
    fs::remove_all(path);
    c.make(path);
    resetScores(g.match);
    g.match.GAMESCORE[1][1] = 7;  // what the game holds must not change
    const GameState before = g;
    setUpScreen(g);
    keys({ch(' ')});
    std::vector<std::string> shown;
    b.onWait = [&](const console::ScreenModel&) {
      // Nothing limits this to the first wait, so a second wait would make eight rows and fail the
      // size check below.
      for (int r : {10, 11, 13, 24}) shown.push_back(row(r));
    };
    EXPECT_EQ(offerKeptMatch(g), Entry::kNewGame);
    b.onWait = nullptr;
    EXPECT_EQ(g.match, before.match);
    EXPECT_EQ(g.opt, before.opt);
    ASSERT_EQ(shown.size(), 4u) << "one wait, for the note";
    EXPECT_EQ(shown[0], " \xba QAV!.SAV cannot be resumed.        \xba");
    // The text starts at index 3, after a blank, the frame and another blank. Only the length of
    // the reason is compared, not the padding behind it.
    EXPECT_EQ(shown[1].substr(3, c.why.size()), c.why);
    // Both sentences are compared over 26 characters; the first is one shorter and takes in a
    // blank of the padding.
    EXPECT_EQ(shown[2].substr(3, 26),
              c.removed ? "The file will be removed. " : "Remove it to keep matches.");
    EXPECT_EQ(shown[3], "     Press any key to continue...");
    EXPECT_EQ(fileThere(), !c.removed);
  }
  EXPECT_EQ(qavtest::slurp(elsewhere), "nothing of a match\n") << "a link's file stays";
}

TEST_F(KeptMatchTest, LeavingOnPurposeOrEndingTheMatchRemovesIt) {
  struct Case {
    const char* name;
    Entry entry;
    std::vector<console::Key> keys;
    bool stays;
  };
  const Case cases[] = {
      {"F8 answered N", Entry::kPlayerTurn, {ext(sc::f(8)), ch('N')}, true},
      {"F7, a new deal", Entry::kPlayerTurn, {ext(sc::f(7)), ch('Y')}, true},
      {"F8 confirmed", Entry::kPlayerTurn, {ext(sc::f(8)), ch('Y')}, false},
      {"no further match", Entry::kAnotherGame, {ch('N')}, false},
      {"another match", Entry::kAnotherGame, {ch('Y')}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own deal and its own file, since the case before may have played on or
    // removed the match.
    stackInOrder(kComputerDeals);
    ASSERT_EQ(keepMatchAtHandStart(g.files, g.opt, g.match), "");
    ASSERT_TRUE(fileThere());
    for (const console::Key k : c.keys) b.keys.push_back(k);
    try {
      // The result is not looked at: a case may end by running out of keys, which gives nothing,
      // or by starting the menu program, which throws past run. What counts is whether the file is
      // left.
      run(c.entry);
    } catch (const console::ProgramStarted& p) {
      EXPECT_EQ(p.name, "qavmenu");
    }
    // Keys that a case did not use would otherwise answer the next case's questions.
    b.keys.clear();
    EXPECT_EQ(fileThere(), c.stays);
  }
}

TEST_F(KeptMatchTest, AFailureToKeepTheMatchIsSaidOnceAndPlayGoesOn) {
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string why;
  };
  // The second case first removes the folder left by the first, so that the points are the only
  // reason left for the failure.
  const Case cases[] = {
      {"a folder in the way", [&] { fs::create_directory(path); }, "not a regular file"},
      {"points the options file could not hold",
       [&] {
         fs::remove_all(path);
         g.opt.GAMEPTS = 5000;
       },
       "Its GAMEPTS is out of range."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Naming the file again lets a failure be said again. The second case depends on it, as the
    // first has already had its one note.
    keepMatches(g.files, path);
    c.make();
    keys({ch(' ')});
    std::vector<std::string> shown;
    b.onWait = [&](const console::ScreenModel&) {
      for (int r : {22, 23, 24}) shown.push_back(row(r));
    };
    const Entry first = *run(Entry::kNewHand);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "This match cannot be kept in QAV!.SAV:");
    EXPECT_NE(shown[1].find(c.why), std::string::npos) << shown[1];
    EXPECT_EQ(shown[2], "     Press any key to continue...");
    EXPECT_EQ(row(9).substr(0, 4), "Play") << "the table is there";
    EXPECT_EQ(row(22), "") << "the note is gone after the key";
    // The next hand says nothing more.
    shown.clear();
    // No key is left in the script. A repeated note would therefore be recorded in shown and also
    // end the run with nothing instead of the same entry.
    EXPECT_EQ(run(Entry::kNewHand), first);
    EXPECT_TRUE(shown.empty());
    b.onWait = nullptr;
  }
}

TEST_F(KeptMatchTest, ASecondGameInTheFolderNeitherOffersNorTouchesTheFirstsMatch) {
  using State = posix::FolderClaim::State;
  // The first game claims the kept match and keeps its match in the middle.
  MatchFiles first;
  // Held in an optional so that the claim can be given up at a chosen point further down, as when
  // the first game ends.
  std::optional<posix::FolderClaim> firstClaim(claimKeptMatch(first, path));
  ASSERT_EQ(firstClaim->state(), State::kOurs);
  EXPECT_EQ(first.matchFile, path);
  scoreSomeHands(kPlayerDeals);
  ASSERT_EQ(keepMatchAtHandStart(first, g.opt, g.match), "");
  const std::string kept = qavtest::slurp(path);

  // A second game starts in the same folder.
  MatchFiles& second = g.files;
  // The fixture has already put the path here; it is cleared so that only the claim could set it
  // again.
  second.matchFile.clear();
  const posix::FolderClaim secondClaim = claimKeptMatch(second, path);
  EXPECT_EQ(secondClaim.state(), State::kElsewhere);
  EXPECT_EQ(second.matchFile, "") << "it keeps nothing";
  resetScores(g.match);
  setUpScreen(g);
  keys({ch(' ')});
  std::vector<std::string> shown;
  b.onWait = [&](const console::ScreenModel&) {
    for (int r : {10, 11, 13, 24}) shown.push_back(row(r));
  };
  EXPECT_EQ(offerKeptMatch(g, secondClaim), Entry::kNewGame);
  b.onWait = nullptr;
  ASSERT_EQ(shown.size(), 4u) << "one wait, for the note";
  const auto framed = [](const std::string& text) {
    // The frame is 36 wide inside: one blank, then the text filled up to 35. "QAV!.SAV stays as it
    // is." has 24 characters and gets 11 blanks.
    return " \xba " + text + std::string(35 - text.size(), ' ') + "\xba";
  };
  EXPECT_EQ(shown[0], framed("A match is kept by another window."));
  EXPECT_EQ(shown[1], framed("QAV!.SAV stays as it is."));
  EXPECT_EQ(shown[2], framed("This game will not be kept."));
  EXPECT_EQ(shown[3], "     Press any key to continue...");
  // Its hands write nothing there, and its end (or F8) removes nothing.
  ASSERT_EQ(run(Entry::kNewHand), Entry::kComputerTurn);
  letGoOfMatch(second);
  EXPECT_EQ(qavtest::slurp(path), kept);

  // Once the first game has ended, the next game claims the match and is
  // offered it.
  firstClaim.reset();
  MatchFiles third;
  const posix::FolderClaim thirdClaim = claimKeptMatch(third, path);
  // secondClaim still exists here, so a claim that found the match taken does not stand in the way
  // of a later one.
  EXPECT_EQ(thirdClaim.state(), State::kOurs);
  EXPECT_EQ(third.matchFile, path);
}

TEST_F(KeptMatchTest, TheClaimOfAGameInAnotherProcessIsSeenAndEndsWithIt) {
  // The child reports over ready once it has tried its claim, then blocks on done, so it is sure
  // to be alive while the parent looks.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  // The child leaves through _exit, which runs no destructors: the test's temporary folder is not
  // cleaned up twice, and it is the end of the process that frees the claim.
  if (child == 0) {
    MatchFiles other;
    const posix::FolderClaim claim = claimKeptMatch(other, path);
    // Sent as a character because a failed check in the child would not reach the parent's test
    // results.
    char c = claim.state() == posix::FolderClaim::State::kOurs ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);  // until the parent has looked
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  {
    // The inner block ends this claim before the child is let go, so it plays no part in the last
    // one.
    MatchFiles mine;
    const posix::FolderClaim claim = claimKeptMatch(mine, path);
    EXPECT_EQ(claim.state(), posix::FolderClaim::State::kElsewhere);
  }
  (void)!::write(done[1], "x", 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Claimed only after waitpid has returned; before that the child might still hold the match.
  MatchFiles mine;
  const posix::FolderClaim claim = claimKeptMatch(mine, path);
  EXPECT_EQ(claim.state(), posix::FolderClaim::State::kOurs);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
}  // namespace qav::testing
