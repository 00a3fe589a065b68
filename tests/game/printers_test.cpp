// The printers of tests/common/printers.h are the ones a failed expectation
// uses: each value shows its fields by name, never the framework's bytes.
#include "tests/common/printers.h"

#include <gtest/gtest.h>

#include <string>

#include "game/scoring/scores.h"
#include "game/scoring/settlement.h"
#include "game/state/state.h"
#include "game/strategy/tables.h"

namespace qav {
namespace {

// The two short results are compared whole; the longer Match and Analysis are searched for
// fragments, so their other fields can change without breaking this test.
TEST(Printers, FailedExpectationsShowFieldsByName) {
  EXPECT_EQ(::testing::PrintToString(HandResult{2, 12, 20}), "{winner 2, handPts 12, bonus 20}");
  EXPECT_EQ(::testing::PrintToString(GameResult{1, 251, 60, 50, 200, 561}),
            "{winner 1, points 251, boxes 60, game 50, blitz 200, total 561}");

  Match m;
  m.DEALER = kPlayerDeals;
  // Printed rows start at index 1, so [1][2] = 37 comes out second after "[1]", as "0 37".
  m.GAMESCORE[1][2] = 37;
  m.gins[2] = 1;
  const std::string match = ::testing::PrintToString(m);
  // Without a printer for the type, the framework falls back to a dump containing "-byte object".
  EXPECT_EQ(match.find("byte object"), std::string::npos) << match;
  EXPECT_NE(match.find("{DEALER P; BOXES [1] 0 0 [2] 0 0 [3] 0 0; GAMESCORE [1] 0 37 "),
            std::string::npos)
      << match;
  // The separators on both sides pin the whole field name and its complete list of values.
  EXPECT_NE(match.find("; gins 0 1; "), std::string::npos) << match;

  Analysis a;
  a.DEADWOOD = 17;
  a.HVAL[1] = 9;
  const std::string analysis = ::testing::PrintToString(a);
  EXPECT_EQ(analysis.find("byte object"), std::string::npos) << analysis;
  EXPECT_NE(analysis.find("; HVAL 9 0 0 0 0 0 0 0 0 0 0; "), std::string::npos) << analysis;
  EXPECT_NE(analysis.find("; DEADWOOD 17; "), std::string::npos) << analysis;
}

}  // namespace
}  // namespace qav
