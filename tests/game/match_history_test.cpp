// A finished match remembered in the history file: the record made from the
// match (totals and winner as the Game Score sheet figures them, the hands
// counted, the name in UTF-8), the time of the console's clock, the line added
// when the deciding game is over and only then, and a line that cannot be
// added said once in the message area while the game goes on.
#include "game/flow/match_history.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "game/flow/match_keeper.h"
#include "game/scoring/scores.h"
#include "history/history_file.h"
#include "history/iso_time.h"
#include "tests/game/fixture.h"
#include "tests/options/test_files.h"

namespace qav::testing {
namespace {

using console::ch;
using console::ext;
using history::MatchRecord;
using history::Side;
namespace fs = std::filesystem;
namespace sc = console::sc;
// The message area at the first wait of the player's settlement.
const std::string kMarkingQuestion =
    "Is your hand played the way you want it?|              Y=Yes   N=No";

// One game's tables: scores and boxes, player then computer.
struct GameTables {
  int score1, score2, boxes1, boxes2;
};

TEST(MatchRecordOf, TotalsAndWinnerAsTheSheetFiguresThem) {
  struct Case {
    const char* name;
    bool hollywood;
    std::array<GameTables, 3> games;
    Side winner;
    int playerTotal, computerTotal;
  };
  const Case cases[] = {
      // 125 - 40 + 25 + 100 + 0 = 210.
      {"the player wins game 1", false, {{{125, 40, 3, 2}}}, Side::kPlayer, 210, 0},
      // 100 - 95 - 150 + 100 = -45 for the player: the computer takes
      // 95 - 100 + 150 + 100 = 245.
      {"ahead on points, behind on boxes", false, {{{100, 95, 2, 8}}}, Side::kComputer, 0, 245},
      // Games 2 and 3 do not count without Hollywood.
      {"only game 1 decides", false, {{{20, 100, 1, 4}, {150, 0, 3, 0}}}, Side::kComputer, 0, 255},
      // Game 1 the player's 110 + 75 + 100 + 100 = 385; games 2 and 3 the
      // computer's 80 + 50 + 100 = 230 and 95 + 25 + 100 = 220: the
      // computer leads by 65, the sheet's margin.
      {"Hollywood, the computer leads",
       true,
       {{{110, 0, 3, 0}, {30, 110, 1, 3}, {5, 100, 1, 2}}},
       Side::kComputer,
       385,
       450},
      // 385 + 210 against 230: the player leads.
      {"Hollywood, the player leads",
       true,
       {{{110, 0, 3, 0}, {30, 110, 1, 3}, {125, 40, 3, 2}}},
       Side::kPlayer,
       595,
       230},
  };
  for (const Case& c : cases) {
    Options o;
    o.HOLLYWOOD = c.hollywood ? -1 : 0;
    o.OKLAHOMA = c.hollywood ? 0 : -1;
    Match m;
    for (int g = 1; g <= 3; ++g) {
      const GameTables& t = c.games[g - 1];
      m.GAMESCORE[g] = {0, static_cast<int16_t>(t.score1), static_cast<int16_t>(t.score2)};
      m.BOXES[g] = {0, static_cast<int16_t>(t.boxes1), static_cast<int16_t>(t.boxes2)};
    }
    m.handsPlayed = 21;
    m.gins = {0, 1, 2};
    m.knocks = {0, 3, 4};
    m.underknocks = {0, 5, 6};
    const MatchRecord r = matchRecord(m, o);
    EXPECT_EQ(r.winner, c.winner) << c.name;
    EXPECT_EQ(r.player, (history::SideResult{c.playerTotal, 1, 3, 5})) << c.name;
    EXPECT_EQ(r.computer, (history::SideResult{c.computerTotal, 2, 4, 6})) << c.name;
    EXPECT_EQ(r.hands, 21) << c.name;
    EXPECT_EQ(r.hollywood, c.hollywood) << c.name;
    EXPECT_EQ(r.oklahoma, !c.hollywood) << c.name;
    const MatchTotals sheet = matchTotals(m, o);
    if (c.hollywood) {
      EXPECT_EQ(r.margin(), sheet.margin) << c.name;
    }
    EXPECT_EQ(history::recordProblem(r), "") << c.name;
  }
}

TEST(MatchRecordOf, TheNameAsTheScreensShowItInUtf8) {
  struct Case {
    std::string stored;
    std::string recorded;
  };
  const Case cases[] = {
      {"Kim    ", "Kim"},
      {"\x81"
       "ber",
       "\xc3\xbc"
       "ber"},                                     // u with diaeresis
      {"\x03 \x0e", "\xe2\x99\xa5 \xe2\x99\xab"},  // a heart and two notes
      {"Longname", "Longnam"},                     // a hand-made file's eighth goes
      {"       ", ""},
      {"\\ \"x\"", "\\ \"x\""},
  };
  for (const Case& c : cases) {
    Options o;
    o.PLAYERNAME = c.stored;
    EXPECT_EQ(matchRecord(Match{}, o).name, c.recorded) << c.stored;
  }
}

// Runs the test with the time zone tz, then puts the process's back.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(ClockMoment, TheClocksTimeOnTheNearestDay) {
  struct Case {
    const char* name;
    const char* tz;
    std::time_t system;
    console::TimeOfDay clock;
    std::time_t moment;
  };
  const char* kCet = "CET-1CEST,M3.5.0,M10.5.0/3";
  const Case cases[] = {
      {"the same day", "UTC0", 1717236000, {12, 34, 56}, 1717245296},
      {"the clock just past midnight", "UTC0", 1717286399, {0, 0, 1}, 1717286401},
      {"the clock just before it", "UTC0", 1717286401, {23, 59, 59}, 1717286399},
      // 2024-03-31 00:30 CET; the day before, still winter time.
      {"across the change to summer time", kCet, 1711841400, {23, 59, 0}, 1711839540},
      // 13:00 CEST on that day; 12:00 is summer time too.
      {"on the day of the change", kCet, 1711882800, {12, 0, 0}, 1711879200},
  };
  for (const Case& c : cases) {
    const TimeZone zone(c.tz);
    EXPECT_EQ(clockMoment(c.clock, c.system), c.moment) << c.name;
  }
}

// Matches played on the headless console with stacked deals, the history
// file in a folder of the test's own.
class MatchHistoryTest : public GameTest {
 protected:
  MatchHistoryTest() {
    rememberMatches(g.files, history());
    resetScores(g.match);
    // The message area of the table at each wait.
    b.onWait = [this](const console::ScreenModel& m) {
      if (m.visualPage == kTablePage) tableMessages.push_back(row(22) + "|" + row(23));
    };
  }

  std::string history() const { return dir.file("QAV!.HIS"); }

  // The player takes the up-card and goes gin: 71 points and the bonus, 91.
  Entry playerGin() {
    EXPECT_EQ(stack('C', looseHand(), cd("9C"), ginHand()), Entry::kPlayerTurn);
    keys({ch('Y'), ext(sc::kF10)});
    EXPECT_EQ(run(Entry::kPlayerTurn), Entry::kGinOrKnock);
    keys({ch('Y'), ch(' '), ch(' '), ch(' ')});
    return settle();
  }

  // The computer knocks for 1; the player lays off two cards and loses 27.
  Entry computerKnock() {
    dealComputerKnocked();
    keys({ch('Y'), ch(' '), ch(' '), ch(' ')});
    return settle();
  }

  // The stock runs down: a hand with no score.
  void noScore() {
    stackInOrder(g.match.DEALER);
    keys({ch(' ')});
    EXPECT_EQ(run(Entry::kNoScore), Entry::kNewHand);
  }

  Entry settle() {
    tableMessages.clear();
    const std::optional<Entry> e = run(Entry::kGinOrKnock);
    return e ? *e : Entry::kLeave;
  }

  // The lines of the history file, each read back.
  std::vector<MatchRecord> remembered() const {
    const history::HistoryRead read = history::readHistory(history());
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.skipped, 0u);
    return read.matches;
  }

  qavtest::ScratchDir dir{"qav-history"};
  std::vector<std::string> tableMessages;
};

// The line's time is the console's clock (12:34:56) on a day near today's.
void expectClockTime(const MatchRecord& r) {
  const std::string iso = history::formatIsoTime(r.endedAt, r.utcOffsetMinutes);
  EXPECT_EQ(iso.substr(10, 9), "T12:34:56") << iso;
  EXPECT_LE(std::llabs(static_cast<long long>(r.endedAt - std::time(nullptr))), 12 * 3600) << iso;
}

TEST_F(MatchHistoryTest, APlainMatchAddsItsLineWhenItIsDecided) {
  g.opt.GAMEPTS = 50;
  EXPECT_EQ(computerKnock(), Entry::kNewHand);
  noScore();
  EXPECT_FALSE(fs::exists(history())) << "a line before the match was over";
  EXPECT_EQ(computerKnock(), Entry::kAnotherGame);

  const std::vector<MatchRecord> lines = remembered();
  ASSERT_EQ(lines.size(), 1u);
  const MatchRecord& r = lines[0];
  EXPECT_FALSE(r.hollywood);
  EXPECT_FALSE(r.oklahoma);
  EXPECT_EQ(r.name, "Player");
  // 54 points, 2 boxes to none, the game and the blitz: 54 + 50 + 100 + 100.
  EXPECT_EQ(r.winner, Side::kComputer);
  EXPECT_EQ(r.player, (history::SideResult{0, 0, 0, 0}));
  EXPECT_EQ(r.computer, (history::SideResult{304, 0, 2, 0}));
  EXPECT_EQ(r.hands, 3);
  expectClockTime(r);
  // Nothing new on the table: the last hand's waits there show what they did.
  EXPECT_EQ(tableMessages, (std::vector<std::string>{kMarkingQuestion, "|", "|"}));
  // The next match adds the next line.
  keys({ch('Y')});
  EXPECT_EQ(run(Entry::kAnotherGame), Entry::kNewGame);
  resetScores(g.match);
  EXPECT_EQ(computerKnock(), Entry::kNewHand);
  EXPECT_EQ(computerKnock(), Entry::kAnotherGame);
  ASSERT_EQ(remembered().size(), 2u);
  EXPECT_EQ(remembered()[1].hands, 2);
}

TEST_F(MatchHistoryTest, AHollywoodMatchOnceAllThreeGamesAreDecided) {
  g.opt.HOLLYWOOD = -1;
  g.opt.PLAYERNAME = "Kim    ";
  noScore();
  // 91 a hand: game 1 ends at the second, game 2 at the third, game 3 at the fourth.
  for (int hand = 1; hand <= 3; ++hand) {
    EXPECT_EQ(playerGin(), Entry::kNewHand);
    EXPECT_FALSE(fs::exists(history())) << "a line after hand " << hand;
  }
  EXPECT_EQ(playerGin(), Entry::kAnotherGame);
  const std::vector<MatchRecord> lines = remembered();
  ASSERT_EQ(lines.size(), 1u);
  const MatchRecord& r = lines[0];
  EXPECT_TRUE(r.hollywood);
  EXPECT_EQ(r.name, "Kim");
  // Each game 182 points, 2 boxes to none, the game and the blitz, 432; the
  // sheet's last line "Kim  1296 *".
  EXPECT_EQ(r.winner, Side::kPlayer);
  EXPECT_EQ(r.player, (history::SideResult{1296, 4, 0, 0}));
  EXPECT_EQ(r.computer, (history::SideResult{}));
  EXPECT_EQ(r.hands, 5);
  expectClockTime(r);
}

TEST_F(MatchHistoryTest, AMatchThatEndsDuringItsLastSheetIsRememberedAndNotKept) {
  keepMatches(g.files, dir.file("QAV!.SAV"));
  g.opt.GAMEPTS = 50;
  EXPECT_EQ(computerKnock(), Entry::kNewHand);
  dealComputerKnocked();
  ASSERT_EQ(keepMatchAtHandStart(g.files, g.opt, g.match), "");
  ASSERT_TRUE(fs::exists(dir.file("QAV!.SAV")));
  // The deciding hand; the terminal goes away while the Game Score sheet waits.
  keys({ch('Y'), ch(' ')});
  EXPECT_EQ(run(Entry::kGinOrKnock), std::nullopt);
  EXPECT_EQ(hc.con.model().visualPage, kTextPage);
  EXPECT_EQ(remembered().size(), 1u);
  EXPECT_FALSE(fs::exists(dir.file("QAV!.SAV"))) << "the decided match would be dealt again";
}

TEST_F(MatchHistoryTest, ALineNotAddedIsSaidOnceAndTheGameGoesOn) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> make;
    bool asUser;        // run as a user other than root (root may write anywhere)
    std::string shown;  // rows 22 and 23 at the table's last wait
  };
  const Case cases[] = {
      {"QAV!.HIS is a folder", [](const fs::path& f) { fs::create_directory(f / "QAV!.HIS"); },
       false, "Cannot add the match to QAV!.HIS: it is|not a regular file"},
      {"a folder without write permission",
       [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec); },
       true, "Cannot add the match to QAV!.HIS:|Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qavtest::ScratchDir home{"qav-history-fail"};
    const fs::path folder = home.path() / "game";
    fs::create_directory(folder);
    // The game's folder is its current folder, so the message names the
    // file as the player knows it.
    rememberMatches(g.files, "QAV!.HIS");
    const auto playTheLastHand = [&] {
      if (::chdir(folder.c_str()) != 0) return std::string("no chdir");
      c.make(folder);
      g.opt.GAMEPTS = 50;
      resetScores(g.match);
      computerKnock();
      const Entry last = computerKnock();
      if (last != Entry::kAnotherGame) return std::string("the match did not end");
      // The message area at each table wait of the last hand, and after it.
      std::string said;
      for (const std::string& m : tableMessages) said += m + "\n";
      keys({ch('y')});
      const std::optional<Entry> next = run(Entry::kAnotherGame);
      return said + row(22) + (next == Entry::kNewGame ? "then a new game" : "then nothing");
    };
    if (c.asUser && ::geteuid() == 0 && ::chown(folder.c_str(), qavtest::kNobody, 0) != 0)
      FAIL() << "no chown";
    const std::string got = c.asUser ? qavtest::inChildAsUser(home.path(), playTheLastHand)
                                     : qavtest::inChild([] {}, playTheLastHand);
    // Said at the table's last wait only, cleared by its key.
    EXPECT_EQ(got, kMarkingQuestion + "\n|\n" + c.shown + "\nthen a new game");
  }
}

}  // namespace
}  // namespace qav::testing
