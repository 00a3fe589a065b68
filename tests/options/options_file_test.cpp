// The options file: its exact bytes, what the reader accepts and refuses, and
// writes that never damage the file already there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "console/types.h"
#include "scripts.h"
#include "shared/options.h"
#include "test_files.h"
#include "tests/common/odd_files.h"

namespace {

using qav::Options;
using qavtest::slurp;
using qavtest::spit;
using qavtest::stopMessage;
using qavtest::TempDir;

const std::string kStartFile = "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Player \"\r\n\x1a";

TEST(OptionsFile, StartValuesGiveTheFiftyFourBytes) {
  const std::string bytes = qav::formatOptions(Options{});
  EXPECT_EQ(bytes, kStartFile);
  EXPECT_EQ(bytes.size(), 54u);
  EXPECT_EQ(bytes.back(), 26);
}

TEST(OptionsFile, ShippedFileReadsAsTheStartValues) {
  const std::string path = std::string(QAV_SOURCE_DIR) + "/data/QAV!.OPT";
  EXPECT_EQ(slurp(path), kStartFile);
  Options o;
  o.GAMEPTS = 0;
  qav::readOptions(o, path);
  EXPECT_EQ(o, Options{});
}

TEST(OptionsFile, ValuesAndNamesSurviveWriteAndRead) {
  const std::string names[] = {"  Bob", "Jo  Ann", "Bob  ", "A,B", "", "1234567", ",", "  "};
  TempDir dir;
  for (const std::string& name : names) {
    Options o;
    o.TABLECLR = 0;
    o.NOTECLR = 7;
    o.GAMEPTS = 1000;
    o.GINBONUS = 0;
    o.UNDERBONUS = -32768;
    o.BLITZBONUS = 32767;
    o.OKLAHOMA = -1;
    o.HOLLYWOOD = 0;
    o.PLAYERNAME = name;
    qav::writeOptions(o, dir.optionsFile());
    Options back;
    qav::readOptions(back, dir.optionsFile());
    EXPECT_EQ(back, o) << "name \"" << name << "\"";
  }
  EXPECT_EQ(slurp(dir.optionsFile()),
            "0,3,3,15,15,7\r\n1000,0,-32768,25,100,32767\r\n-1,0,\"  \"\r\n\x1a");
  // Only the options file is left: no temporary file behind it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(OptionsFile, NameTheFileCannotHoldIsStoredInItsNearestForm) {
  Options o;
  o.PLAYERNAME = std::string("Al \"X\"\x1a", 7);
  Options back;
  qav::parseOptions(qav::formatOptions(o), back);
  EXPECT_EQ(back.PLAYERNAME, "Al 'X' ");
}

TEST(OptionsFile, ReaderTakesItemsAsTheyCome) {
  struct Case {
    const char* what;
    std::string bytes;
    int16_t tableclr, gamepts, hollywood;
    std::string name;
  };
  const Case cases[] = {
      {"blanks before items",
       "  2, 3,3,15,15,15\r\n 50,25,10,25,100,100\r\n0, -1,  \"Ann\"\r\n\x1a", 2, 50, -1, "Ann"},
      {"unquoted name up to the line end",
       "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0, Jo Jo \r\n", 1, 100, 0, "Jo Jo "},
      {"unquoted name up to a comma", "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,Jo,x\r\n", 1,
       100, 0, "Jo"},
      {"empty unquoted name", "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\r\n", 1, 100, 0, ""},
      {"LF line ends, no end byte", "7,3,3,15,15,15\n100,25,10,25,100,100\n0,0,\"P\"", 7, 100, 0,
       "P"},
      {"one item a line",
       "1\r\n3\r\n3\r\n15\r\n15\r\n15\r\n10\r\n25\r\n10\r\n25\r\n100\r\n100\r\n0\r\n5\r\nZ\r\n", 1,
       10, 5, "Z"},
      {"plus sign and leading zeros", "+3,3,3,15,15,15\r\n0070,25,10,25,100,100\r\n0,0,\"\"\r\n", 3,
       70, 0, ""},
      {"everything after the end byte ignored",
       "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Q\"\r\n\x1agarbage", 1, 100, 0, "Q"},
      {"quoted name keeps what follows the quote out",
       "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"A,B\"junk", 1, 100, 0, "A,B"},
      {"values outside the ranges kept",
       "99,3,3,15,15,15\r\n-10,25,10,25,100,100\r\n0,7,\"Long name\"", 99, -10, 7, "Long name"},
  };
  for (const Case& c : cases) {
    Options o;
    ASSERT_EQ(stopMessage([&] { qav::parseOptions(c.bytes, o); }), "") << c.what;
    EXPECT_EQ(o.TABLECLR, c.tableclr) << c.what;
    EXPECT_EQ(o.GAMEPTS, c.gamepts) << c.what;
    EXPECT_EQ(o.HOLLYWOOD, c.hollywood) << c.what;
    EXPECT_EQ(o.PLAYERNAME, c.name) << c.what;
  }
}

TEST(OptionsFile, BadFilesStopWithAClearMessageAndChangeNothing) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  const std::string line12 = "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n";
  const Case cases[] = {
      {"empty file", "", "Input past end"},
      {"only the end byte", "\x1a", "Input past end"},
      {"cut after line 1", "1,3,3,15,15,15\r\n", "Input past end"},
      {"cut inside line 2", "1,3,3,15,15,15\r\n100,25,1", "Input past end"},
      {"no name", line12 + "0,0\r\n\x1a", "Input past end"},
      {"nothing after the last comma", line12 + "0,0,", "Input past end"},
      {"name without its closing quote", line12 + "0,0,\"Play", "Input past end"},
      {"end byte inside the name", line12 + "0,0,\"Pl\x1a\"\r\n", "Input past end"},
      {"a word", "1,3,blue,15,15,15\r\n",
       "Bad QAV!.OPT: FACECLR (item 3) is not a number: \"blue\""},
      {"a fraction", "1,3,3,15,15,15\r\n1.5,",
       "Bad QAV!.OPT: GAMEPTS (item 7) is not a number: \"1.5\""},
      {"an empty item", "1,,3,15,15,15\r\n",
       "Bad QAV!.OPT: DECKCLR (item 2) is not a number: \"\""},
      {"a lone sign", "-,3,3,15,15,15\r\n",
       "Bad QAV!.OPT: TABLECLR (item 1) is not a number: \"-\""},
      {"digits then letters", line12 + "0x1,0,\"P\"",
       "Bad QAV!.OPT: OKLAHOMA (item 13) is not a number: \"0x1\""},
      {"control bytes are not echoed", "1\x1b[2J,3",
       "Bad QAV!.OPT: TABLECLR (item 1) is not a number: \"1?[2J\""},
      {"above 16 bits", "1,3,3,15,15,15\r\n32768,",
       "Bad QAV!.OPT: GAMEPTS (item 7) is outside -32768..32767: 32768"},
      {"below 16 bits", "1,3,3,15,15,15\r\n100,25,10,25,100,-32769",
       "Bad QAV!.OPT: BLITZBONUS (item 12) is outside -32768..32767: -32769"},
      {"far beyond", "99999999999999999999999,",
       "Bad QAV!.OPT: TABLECLR (item 1) is outside -32768..32767: 99999999999999999999..."},
  };
  for (const Case& c : cases) {
    Options o;
    o.PLAYERNAME = "Kept";
    EXPECT_EQ(stopMessage([&] { qav::parseOptions(c.bytes, o); }), c.message) << c.what;
    Options expected;
    expected.PLAYERNAME = "Kept";
    EXPECT_EQ(o, expected) << c.what;
  }
}

TEST(OptionsFile, MissingFileStopsWithFileNotFound) {
  TempDir dir;
  Options o;
  EXPECT_EQ(stopMessage([&] { qav::readOptions(o, dir.optionsFile()); }), "File not found");
  // The error stop names the file the user has to look for.
  try {
    qav::readOptions(o, dir.optionsFile());
  } catch (const console::SystemError& e) {
    EXPECT_EQ(e.line(), "File not found: " + dir.optionsFile());
  }
  // A folder where the file should be is no options file either.
  std::filesystem::create_directory(dir.optionsFile());
  EXPECT_NE(stopMessage([&] { qav::readOptions(o, dir.optionsFile()); }), "");
}

TEST(OptionsFile, OnlyARegularFileIsReadAndNothingWaitsForAPipe) {
  for (const auto& odd : qavtest::notRegularFiles()) {
    TempDir dir;
    const std::string path = dir.optionsFile();
    odd.make(path);
    EXPECT_EQ(qavtest::stopLineInChild([&] {
                Options o;
                qav::readOptions(o, path);
              }),
              "Not a regular file: " + path)
        << odd.what;
  }
}

TEST(OptionsFile, AFileTooLargeToHoldItsItemsSaysSo) {
  const std::string line12 = "1,3,3,15,15,15\r\n100,25,10,25,100,100\r\n";
  const std::string big(70000, 'n');
  const std::string tooLarge = "Bad QAV!.OPT: the file is too large (over 64 KiB)";
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;  // empty: read as "Ann"
  };
  const Case cases[] = {
      {"a quoted name past 64 KiB", line12 + "0,0,\"" + big + "\"\r\n\x1a", tooLarge},
      {"an unquoted name past 64 KiB", line12 + "0,0," + big + "\r\n\x1a", tooLarge},
      {"blanks past 64 KiB before an item", line12 + std::string(70000, ' ') + "0,0,Ann", tooLarge},
      {"digits past 64 KiB", std::string(70000, '0') + "1,3,3", tooLarge},
      {"a valid file with more after its end byte", line12 + "0,0,\"Ann\"\r\n\x1a" + big, ""},
      {"a valid file with more after its last item", line12 + "0,0,\"Ann\"\r\n" + big, ""},
      {"a short file cut early is still input past end", line12 + "0,0,\"Ann", "Input past end"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    spit(dir.optionsFile(), c.bytes);
    Options fromFile, fromBytes;
    EXPECT_EQ(stopMessage([&] { qav::readOptions(fromFile, dir.optionsFile()); }), c.message)
        << c.what;
    EXPECT_EQ(stopMessage([&] { qav::parseOptions(c.bytes, fromBytes); }), c.message) << c.what;
    if (c.message.empty()) {
      EXPECT_EQ(fromFile.PLAYERNAME, "Ann") << c.what;
    }
  }
}

TEST(OptionsFile, FailedWriteLeavesTheOldFileAsItWas) {
  TempDir dir;
  const std::string old = "2,3,3,15,15,15\r\n100,25,10,25,100,100\r\n0,0,\"Old\"\r\n\x1a";
  spit(dir.optionsFile(), old);
  ::chmod(dir.optionsFile().c_str(), 0640);
  Options o;
  o.PLAYERNAME = "New";

  const std::string msg = qavtest::inChildWithFileSizeLimit(
      20, [&] { return stopMessage([&] { qav::writeOptions(o, dir.optionsFile()); }); });
  EXPECT_EQ(msg, "Cannot write " + dir.optionsFile() + ": File too large");
  EXPECT_EQ(slurp(dir.optionsFile()), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "the temporary file was left behind";

  // The same write without the limit goes through and keeps the permissions.
  qav::writeOptions(o, dir.optionsFile());
  EXPECT_EQ(slurp(dir.optionsFile()), qav::formatOptions(o));
  struct stat st {};
  ::stat(dir.optionsFile().c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(OptionsFile, WriteIntoAMissingFolderFails) {
  TempDir dir;
  const std::string path = dir.file("gone/QAV!.OPT");
  EXPECT_EQ(stopMessage([&] { qav::writeOptions(Options{}, path); }),
            "Cannot write " + path + ": No such file or directory");
}

}  // namespace
