// The delivered documentation file: its form as the viewer and the printing
// need it, and the delivered option values it quotes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "menu/document.h"
#include "shared/options.h"

namespace menu {
namespace {

const std::string kDataDir = std::string(QAV_SOURCE_DIR) + "/data/";

std::string delivered() {
  std::ifstream in(kDataDir + "QAV!.DOC", std::ios::binary);
  EXPECT_TRUE(in.is_open());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DeliveredDocumentation, HasTheExpectedForm) {
  const std::string bytes = delivered();
  ASSERT_FALSE(bytes.empty());
  ASSERT_EQ(bytes.substr(bytes.size() - 7), "*****\r\n");
  // Plain text lines, each ended by CR LF, none wider than the screen.
  int lineNo = 1;
  size_t width = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r') {
      ASSERT_EQ(bytes[i + 1], '\n') << "line " << lineNo;
      ++i;
      ++lineNo;
      width = 0;
      continue;
    }
    ASSERT_TRUE(c >= 32 && c < 127) << "line " << lineNo << " has byte " << int(c);
    ASSERT_LE(++width, static_cast<size_t>(kDocWidth)) << "line " << lineNo;
  }

  const Documentation doc = parseDocumentation(bytes);
  EXPECT_FALSE(doc.faults.any());
  EXPECT_LE(doc.lineCount(), kMaxDocLines);
  EXPECT_EQ(doc.secStart[kSections + 1], lineNo - 1);  // the end line is the last line
  const std::vector<std::string> headings = {"INTRODUCTION",
                                             "RULES OF THE GAME",
                                             "SCORING",
                                             "PLAY OPTIONS",
                                             "PLAYING GIN RUMMY WITH THE PC",
                                             "KEYS TO PLAY",
                                             "FUNCTION KEYS",
                                             "CUSTOMIZE YOUR GIN RUMMY"};
  EXPECT_EQ(doc.secStart[1], 1);
  for (int k = 1; k <= kSections; ++k) {
    EXPECT_EQ(doc.line(doc.secStart[static_cast<size_t>(k)]), headings[static_cast<size_t>(k - 1)]);
    EXPECT_GT(doc.secStart[static_cast<size_t>(k + 1)] - doc.secStart[static_cast<size_t>(k)], 10)
        << "section " << k << " is nearly empty";
  }
}

TEST(DeliveredDocumentation, QuotesTheDeliveredOptions) {
  qav::Options o;
  qav::readOptions(o, kDataDir + "QAV!.OPT");
  // The text with its lines joined, so a phrase may run over a line end.
  std::string text = delivered();
  for (size_t i = text.find("\r\n"); i != std::string::npos; i = text.find("\r\n", i))
    text.replace(i, 2, " ");
  const auto says = [&](const std::string& phrase) {
    return text.find(phrase) != std::string::npos;
  };
  EXPECT_TRUE(says("(" + std::to_string(o.GAMEPTS) + " as delivered)"));
  EXPECT_TRUE(says("a game is " + std::to_string(o.GAMEPTS) + " points"));
  const std::string bonuses = "gin " + std::to_string(o.GINBONUS) + ", underknock " +
                              std::to_string(o.UNDERBONUS) + ", box " + std::to_string(o.BOXBONUS) +
                              ", game " + std::to_string(o.GAMEBONUS) + ", blitz " +
                              std::to_string(o.BLITZBONUS) + ".";
  EXPECT_TRUE(says(bonuses)) << bonuses;
  EXPECT_EQ(o.OKLAHOMA, 0);
  EXPECT_EQ(o.HOLLYWOOD, 0);
  EXPECT_TRUE(says("Hollywood and Oklahoma are off"));
  EXPECT_EQ(o.TABLECLR, 1);  // blue
  EXPECT_EQ(o.DECKCLR, 3);   // cyan
  EXPECT_EQ(o.FACECLR, 3);
  for (int c : {o.PRINTCLR, o.ARROWCLR, o.NOTECLR}) EXPECT_EQ(c, 15);  // bright white
}

}  // namespace
}  // namespace menu
