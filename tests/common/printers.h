// How a failed expectation shows the game's values: every field by its name
// instead of the framework's "12-byte object <01-00 ...>". The framework finds
// PrintTo beside each type. The types are only declared here, so a test of
// any layer may include this file; each printer is a template bound to its
// one type and made where a test prints that type, with its header included.
#pragma once

#include <concepts>
#include <cstddef>
#include <ostream>

namespace qav {

struct Analysis;
struct GameResult;
struct HandResult;
struct Match;

namespace printers {

// Writes "{name value; name value ...}" a field at a time.
class Fields {
 public:
  explicit Fields(std::ostream& os) : os_(os) { os_ << '{'; }
  ~Fields() { os_ << '}'; }
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;

  template <typename V>
  void value(const char* name, const V& v) {
    next(name) << ' ' << v;
  }
  // The elements from index `from` up to `to` (0: to the end).
  template <typename List>
  void list(const char* name, const List& a, size_t from = 1, size_t to = 0) {
    next(name);
    elements(a, from, to);
  }
  // "[1] ... [2] ...": a table indexed from 1, each row as list() has it.
  template <typename Table>
  void table(const char* name, const Table& t, size_t from = 1, size_t to = 0) {
    next(name);
    for (size_t i = 1; i < t.size(); ++i) {
      os_ << " [" << i << ']';
      elements(t[i], from, to);
    }
  }
  std::ostream& next(const char* name) {
    if (!first_) os_ << "; ";
    first_ = false;
    return os_ << name;
  }

 private:
  template <typename List>
  void elements(const List& a, size_t from, size_t to) {
    for (size_t i = from; i < (to == 0 ? a.size() : to + 1); ++i) os_ << ' ' << a[i];
  }

  std::ostream& os_;
  bool first_ = true;
};

}  // namespace printers

template <typename T>
requires std::same_as<T, HandResult>
void PrintTo(const T& r, std::ostream* os) {
  *os << "{winner " << r.winner << ", handPts " << r.handPts << ", bonus " << r.bonus << '}';
}

template <typename T>
requires std::same_as<T, GameResult>
void PrintTo(const T& r, std::ostream* os) {
  *os << "{winner " << r.winner << ", points " << r.points << ", boxes " << r.boxes << ", game "
      << r.game << ", blitz " << r.blitz << ", total " << r.total << '}';
}

// Tables by game g and column k: "[g] k1 k2"; BOXPTS by "[g,k]" and row.
template <typename T>
requires std::same_as<T, Match>
void PrintTo(const T& m, std::ostream* os) {
  printers::Fields f(*os);
  f.value("DEALER", m.DEALER);
  f.table("BOXES", m.BOXES);
  f.table("GAMESCORE", m.GAMESCORE);
  f.next("BOXPTS");
  for (size_t g = 1; g < m.BOXPTS.size(); ++g)
    for (size_t k = 1; k < m.BOXPTS[g].size(); ++k) {
      *os << " [" << g << ',' << k << ']';
      for (size_t r = 1; r < m.BOXPTS[g][k].size(); ++r) *os << ' ' << m.BOXPTS[g][k][r];
    }
  f.value("BOXSCROLL", m.BOXSCROLL);
  f.list("GAMEWIN", m.GAMEWIN);
  f.list("GAMENET", m.GAMENET);
  f.value("handsPlayed", m.handsPlayed);
  f.list("gins", m.gins);
  f.list("knocks", m.knocks);
  f.list("underknocks", m.underknocks);
}

// The card tables by suit 1..4 ("[suit]" then ranks 1..13), the rank tables
// by rank 1..13, the hand tables by position 1..11 (1..12 for the unmelded).
template <typename T>
requires std::same_as<T, Analysis>
void PrintTo(const T& a, std::ostream* os) {
  printers::Fields f(*os);
  f.table("CDA", a.CDA, 1, 13);
  f.table("CDB", a.CDB, 1, 13);
  f.list("CDCT", a.CDCT, 1, 13);
  f.list("CDP", a.CDP, 1, 13);
  f.list("CDR", a.CDR, 1, 13);
  f.list("CDGONE", a.CDGONE, 1, 13);
  f.list("KNOCKCDR", a.KNOCKCDR, 1, 13);
  f.list("HVAL", a.HVAL);
  f.list("CDPOS", a.CDPOS);
  f.list("DWVAL", a.DWVAL);
  f.list("DWPOS", a.DWPOS);
  f.list("DISCAND", a.DISCAND);
  f.next("TAGP") << " \"" << a.TAGP << '"';
  f.next("TAGQ") << " \"" << a.TAGQ << '"';
  f.value("NUNMELD", a.NUNMELD);
  f.value("DEADWOOD", a.DEADWOOD);
  f.value("MAXHVAL", a.MAXHVAL);
  f.value("FOURMELD", a.FOURMELD);
  f.value("FIRST4", a.FIRST4);
  f.value("CANKNOCK", a.CANKNOCK);
  f.value("NCAND", a.NCAND);
  f.value("MINOUTS", a.MINOUTS);
  f.value("DISCTURNS", a.DISCTURNS);
}

}  // namespace qav
