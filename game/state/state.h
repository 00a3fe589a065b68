// The state the game's subsystems share, under the names the whole game uses,
// cut into parts that are plain values: the cards (Cards), who is who (Sides),
// the turn in play (Turn), where drawing goes (Pen), the key reader
// (KeyReader), a hand's settlement (Settlement) and the match (Match).
// GameState holds them as members, with the options and the computer's
// analysis tables. The console, the random source and the function-key
// screens join them in the Game (game/dialog/game.h). Tables are indexed from
// 0 with the zero borders the rules rely on. The names in capitals are the
// names of the rules, the others the program's own; game/GLOSSARY.md says
// what each one holds, its range, which layer writes it and its codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/cards.h"
#include "game/strategy/tables.h"
#include "shared/key_legend.h"
#include "shared/options.h"

namespace qav {

// How far the player's turn has come (TURNSTEP).
enum class TurnStep {
  kNothingTaken,  // no card taken yet
  kTakenApart,    // the card taken (TAKENCARD) lies apart, above the hand
  kInHand,        // it is in the hand, which holds eleven cards
  kDiscarded,     // the turn's discard is made
};

// Where the player's keys act (CTLLEVEL), from the top of the table down.
enum class ControlLevel {
  kPileStock = 1,  // the arrow under the pile and the stock
  kArrows = 2,     // the insertion arrows above the hand
  kHandCard = 3,   // the flashing card in the hand
};

// The two positions of the pile/stock arrow (CTLPOS at kPileStock, psPos).
constexpr int kPilePos = 1, kStockPos = 2;

// The score columns of Match: the player's and the computer's.
constexpr int kPlayerColumn = 1, kComputerColumn = 2;

// Who deals (DEALER).
constexpr char kComputerDeals = 'C', kPlayerDeals = 'P';

// The display pages (PAGE): the table; the pile and stock viewers and the
// questions asked away from the table; the help screens, the score sheets and
// the diagnostic dump.
constexpr int kTablePage = 0, kViewerPage = 1, kTextPage = 2;

// The cards of the hand in play: the deck and its stock, the hands, the pile,
// and what the up-card made of the hand.
struct Cards {
  std::array<int16_t, 53> DECK{};    // 1..52: card numbers in the order they leave the deck
  std::array<int16_t, 5> SUITSYM{};  // suit index 1..4: CP437 symbol 3..6 for this hand
  // Hand 0..6, slot 0..11: cards in slots 1..10 (and 11 while a drawn card is
  // held), kFiller after them. Rows 1 and 2 are the two sides' hands, 3 and 4
  // their work copies (game/state/hands.h); rows 0, 5 and 6 stay empty.
  std::array<std::array<int16_t, 12>, 7> HAND{};
  std::array<int16_t, 36> PILE{};  // 1..PILECNT, 1 = bottom (the up-card)
  int PILECNT = 0;                 // cards on the pile
  int DECKPTR = 0;                 // cards that have left DECK; the stock is DECK(DECKPTR+1..52)
  // The hand's up-card while it may still lie at the bottom of the pile; the
  // computer's analysis sets it to 0 once another card lies there.
  int UPCARD = 0;
  int KNOCKMAX = 10;      // knock limit of the hand (0 = gin only)
  bool SPADEDBL = false;  // the hand's points count double (Oklahoma, a spade turned up)
};

// The two sides of the hand: which row of HAND is whose, whose turn it is,
// who went out, and whether the computer's cards show.
struct Sides {
  int PLYR = 1;  // hand index of the player (1 = non-dealer, 2 = dealer)
  int COMP = 2;  // hand index of the computer, otherSide(PLYR)
  // The hand whose turn it is (1 or 2); while a hand is settled the work copy
  // being settled (3 or 4). The hand the card moves and the controls act on.
  int CURH = 2;
  int KNOCKER = 0;        // hand that went gin or knocked; 0 while playing
  bool SHOWCOMP = false;  // the computer's cards are shown face up (F9)
};

// The turn being played: what limits it (the up-card offer, the last chance
// with two stock cards), the computer's draw decision, and the player's step
// with the controls on the table.
struct Turn {
  bool UPOFFER = false;   // the up-card offer is still running
  bool STOCK2 = false;    // a turn began with only 2 cards left in the stock
  bool TAKEPILE = false;  // the computer's draw decision: take the pile card
  int TOPATSTART = 0;     // pile top when the turn began (for the computer: the pile card it takes)

  // The player's turn.
  TurnStep TURNSTEP = TurnStep::kNothingTaken;       // how far the turn has come
  ControlLevel CTLLEVEL = ControlLevel::kPileStock;  // where the turn's keys act
  // Position within the level: kPilePos or kStockPos at the pile/stock
  // arrow, 1..12 at the insertion arrows, a hand slot at the flashing card.
  int CTLPOS = kPilePos;
  int16_t TAKENCARD = 0;  // the card taken this turn
  int topAtLevel1 = 0;    // pile top when the pile/stock arrow was last entered
  bool HAS11 = false;     // the player's hand holds eleven cards

  // The controls on the table: the pile/stock arrow, the insertion arrow
  // and the flashing card, each with what it remembers.
  bool psRemembered = false;     // pile/stock arrow has a remembered position
  bool psShown = false;          // pile/stock arrow is on the screen
  int psPos = kPilePos;          // kPilePos or kStockPos
  bool arrowExists = false;      // insertion arrow on the screen, bright or dim
  bool arrowBright = false;      // insertion arrow drawn in full ARROWCLR
  int ARROWPOS = 6;              // insertion arrow position 1..12
  bool flashRemembered = false;  // a hand card has been flashed this turn
  bool flashing = false;         // a hand card's symbol is blinking now
  int FLASHPOS = 5;              // slot of the remembered flashing card
  int FLASHCARD = 0;             // the card whose symbol was last made to blink
  int flashRow = 0, flashCol = 0, flashColor = 0, flashSymbol = 0;  // the blinking cell
};

// Where the next card or text goes: the drawing position the card
// primitives, the messages and the text screens share, the page in use and
// the message area.
struct Pen {
  int ROW = 1;            // drawing row 1..25: the top row of a card, the line of a text
  int COL = 1;            // drawing column 1..40: the left column of a card, where a text starts
  int PAGE = kTablePage;  // display page written and shown: kTablePage, kViewerPage, kTextPage
  int MSGROW = 22;        // first row of the message area (rows 22..24)
  int MSGCOL = 1;         // column a message starts at
  bool MSGSHOWN = false;  // a message stands in the message area (the next key clears it)
};

// The key reader's lists and results: which keys the next read takes, which
// function keys it serves, and the key it took.
struct KeyReader {
  std::string K;          // the key taken (letters in capitals; scan-code character if extended)
  int KEYCODE = 0;        // code as typed, or the scan code
  bool EXTKEY = false;    // the key was an extended key
  std::string VALIDKEYS;  // ordinary characters the next read accepts
  std::string VALIDEXT;   // scan-code characters of the extended keys accepted
  // The keys of VALIDKEYS and VALIDEXT with what each does, for the key legend.
  std::vector<LabelledKey> keyLabels;
  int FKEYLO = 0, FKEYHI = 0;  // function keys served: 59..67 (F1..F9) while served, else 0
  int DIAGLO = 0, DIAGHI = 0;  // diagnostic keys served: 84..86 (Shift-F1..F3) while served, else 0
  bool turnBlink = false;      // the turn arrow still blinks (stopped by the first key taken)
};

// The settlement of a hand after a gin or knock: whose hand is settled, the
// counts of the two hands and the result.
struct Settlement {
  int SETTLEH = 0;     // hand being settled (1 or 2): the knocker's, then the defender's; 0 before
  int HANDCOUNT = 0;   // count of the settled hand's cards marked blank
  int KNOCKCOUNT = 0;  // the knocker's count (0 = gin), kept for the second stage
  int WINNER = 0;      // hand index of the hand's winner
  int HANDPTS = 0;     // points won, never negative
  int BONUS = 0;       // bonus won (GINBONUS or UNDERBONUS), or 0
  int HANDSCORE = 0;   // what the hand is worth to the winner: BONUS + HANDPTS, doubled by SPADEDBL
};

// The match in play: who deals, and every score table and counter. Column k
// 1 is the player's, 2 the computer's (kPlayerColumn, kComputerColumn); games
// g 1..3 (2 and 3 only with Hollywood). A plain value, saved and compared whole.
struct Match {
  char DEALER = kComputerDeals;  // who deals the hand: kComputerDeals or kPlayerDeals
  std::array<std::array<int16_t, 3>, 4> BOXES{};      // (g, k): hands won (boxes)
  std::array<std::array<int16_t, 3>, 4> GAMESCORE{};  // (g, k): points
  // (g, k, r): the points of box BOXSCROLL + r, rows 1..17; once rows have
  // scrolled off, row 1 holds their balance.
  std::array<std::array<std::array<int16_t, 18>, 3>, 4> BOXPTS{};
  int BOXSCROLL = 0;                 // box rows scrolled off the top of every game's column
  std::array<int16_t, 4> GAMEWIN{};  // column credited with finished game g, 0 while open
  std::array<int16_t, 4> GAMENET{};  // value of finished game g for GAMEWIN(g)
  // The match's record: the hands that came to an end, scored or with no
  // score (a hand dealt again by F7 is not one), and by column k the hands
  // won by gin, by a knock not undercut, and by an underknock (undercutting
  // the other's knock, a tie included).
  int handsPlayed = 0;
  std::array<int, 3> gins{};
  std::array<int, 3> knocks{};
  std::array<int, 3> underknocks{};

  bool operator==(const Match&) const = default;
};

// Everything the game's subsystems share: the parts above as members, the
// options, and the computer's analysis tables. Each
// part is a plain value, so a function takes the part it reads and a call
// names it (pileTop(g.cards), dealHands(g.cards, g.sides)). The state itself
// has no comparison: two states are compared part by part where a test needs
// it, never through one part mistaken for the whole.
struct GameState {
  Cards cards;
  Sides sides;
  Turn turn;
  Pen pen;
  KeyReader keys;
  Settlement settlement;
  Match match;

  // The fifteen stored option values: the game's built-ins at start-up, then
  // the options file's, then the Play Options dialog's choices for the match.
  Options opt;

  // The computer's analysis of the hand it analyses (its own while the hand
  // is played; the knocker's, then the defender's, while it is settled).
  // A declared gin or knock keeps its saved copy in the Declaration it may
  // go back to (game/state/declaration.h).
  Analysis A;
};

}  // namespace qav
